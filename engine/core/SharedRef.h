// A counted handle on an object: copies share one control block {object, count};
// the last release deletes the object (through its virtual destructor) and the
// block. Plain counts: the engine runs on one thread.
//
// The deleter is fixed where the handle is made from the object, where the
// object's type is complete; handles of a type that is only declared can then be
// copied, stored and released anywhere (lists of slides in the engine core, whose
// classes live in the render layer).
#pragma once

#include <memory>
#include <utility>

template <class T>
class SharedRef {
 public:
  SharedRef() = default;

  explicit SharedRef(std::unique_ptr<T> object) {
    if (!object) return;
    block_ = new Block{object.get(), 1, &DeleteObject};  // may throw: object still owned
    object.release();
  }

  SharedRef(const SharedRef& other) noexcept : block_(other.block_) {
    if (block_) ++block_->refs;
  }
  SharedRef(SharedRef&& other) noexcept : block_(std::exchange(other.block_, nullptr)) {}

  SharedRef& operator=(SharedRef other) noexcept {
    std::swap(block_, other.block_);
    return *this;
  }

  ~SharedRef() { Release(); }

  void Release() noexcept {
    Block* block = std::exchange(block_, nullptr);
    if (!block || --block->refs >= 1) return;
    block->destroy(block->object);
    delete block;
  }

  T* get() const { return block_ ? block_->object : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  int UseCount() const { return block_ ? block_->refs : 0; }

 private:
  struct Block {
    T* object;
    int refs;
    void (*destroy)(T*);
  };

  static void DeleteObject(T* object) { delete object; }

  Block* block_ = nullptr;
};

template <class T, class... Args>
SharedRef<T> MakeShared(Args&&... args) {
  return SharedRef<T>(std::make_unique<T>(std::forward<Args>(args)...));
}
