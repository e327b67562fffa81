// One counted reference on a COM object (a Direct3D texture, buffer, surface or
// effect). Copying adds a reference and destruction releases it, so the classes
// that hold device objects need no hand-written copy or release code, and a
// reference can never be dropped twice or forgotten.
#pragma once

#include <utility>

template <class T>
class ComRef {
 public:
  ComRef() = default;

  // Takes over a reference that the caller already owns (a creation result).
  static ComRef Adopt(T* object) noexcept {
    ComRef ref;
    ref.object_ = object;
    return ref;
  }
  // Adds a reference of its own to a borrowed object.
  static ComRef Share(T* object) noexcept {
    if (object) object->AddRef();
    return Adopt(object);
  }

  ComRef(const ComRef& other) noexcept : object_(other.object_) {
    if (object_) object_->AddRef();
  }
  ComRef(ComRef&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
  ComRef& operator=(ComRef other) noexcept {
    std::swap(object_, other.object_);
    return *this;
  }
  ~ComRef() { Reset(); }

  void Reset() noexcept {
    if (T* old = std::exchange(object_, nullptr)) old->Release();
  }
  // For creation functions that write a new reference through a T**: whatever
  // was held before is released first.
  T** Put() noexcept {
    Reset();
    return &object_;
  }
  // Hands the reference to the caller, who must release it.
  T* Detach() noexcept { return std::exchange(object_, nullptr); }

  T* Get() const noexcept { return object_; }
  T* operator->() const noexcept { return object_; }
  explicit operator bool() const noexcept { return object_ != nullptr; }

 private:
  T* object_ = nullptr;
};
