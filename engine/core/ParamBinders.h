// Binders: observers that push a parameter into the engine object they drive,
// owned by that object through an OwnedObjectList.
//
// QN_FunLightCtrl<V,T>: on every change (whatever its source) calls a setter of
//   the target with the parameter's value; created, it calls it once at once.
// QN_FunLightCtrl2<T>: on every change calls a method of the target without
//   arguments; created, it waits for the first change.
#pragma once

#include <memory>
#include <vector>

#include "MediaParam.h"
#include "MediaParamT.h"

// What an object owns besides itself: its binders. Destroying the holder
// deletes them in the order they were adopted, then the object when the holder
// owns it.
template <class T>
class OwnedObjectList {
 public:
  explicit OwnedObjectList(T* object, bool owns = false) : object_(object), owns_(owns) {}
  OwnedObjectList(const OwnedObjectList&) = delete;
  OwnedObjectList& operator=(const OwnedObjectList&) = delete;
  ~OwnedObjectList() {
    for (auto& owned : owned_) owned.reset();
    if (owns_) delete object_;
  }

  T* Object() const { return object_; }
  std::size_t Size() const { return owned_.size(); }

  template <class O>
  O* Adopt(std::unique_ptr<O> owned) {
    O* raw = owned.get();
    owned_.push_back(std::move(owned));
    return raw;
  }

 private:
  T* object_;
  bool owns_;
  std::vector<std::unique_ptr<MediaControl>> owned_;
};

template <class V, class T>
class QN_FunLightCtrl final : public MediaControlT<MediaParamTB<V>> {
 public:
  using Setter = void (T::*)(V);

  QN_FunLightCtrl(T* target, Setter setter) : target_(target), setter_(setter) {}

  // The target receives the current value before this returns.
  static QN_FunLightCtrl* Create(OwnedObjectList<T>& holder, Setter setter, MediaParamTB<V>& param) {
    auto* binder = holder.Adopt(std::make_unique<QN_FunLightCtrl>(holder.Object(), setter));
    BindControl(param, *binder);
    return binder;
  }

  void OnParamChanged(MediaControl*) override {
    if (this->param) (target_->*setter_)(this->param->Value());
  }

 private:
  T* target_;
  Setter setter_;
};

template <class T>
class QN_FunLightCtrl2 final : public MediaControlT<MediaParam> {
 public:
  using Method = void (T::*)();

  QN_FunLightCtrl2(T* target, Method method) : target_(target), method_(method) {}

  static QN_FunLightCtrl2* Create(OwnedObjectList<T>& holder, Method method, MediaParam& param) {
    auto* binder = holder.Adopt(std::make_unique<QN_FunLightCtrl2>(holder.Object(), method));
    binder->Observe(&param);
    return binder;
  }

  void OnParamChanged(MediaControl*) override {
    if (param) (target_->*method_)();
  }

 private:
  T* target_;
  Method method_;
};
