// Observable parameters and their observers.
//
// A parameter holds a value (in its derived classes) and a list of observers. A
// change names its source, the observer that made it: every other observer is
// told, the source is not. A null source is the program's own change (loading,
// defaults, synchronisation) and is never recorded as an undo step.
//
// Lifetime: whichever side dies first tells the other. A dying parameter tells
// each observer OnParamDestroyed; a dying MediaControlT leaves its parameter's
// list. Neither side ever deletes the other.
//
// Notification walks a snapshot of the list, so observers may attach, detach or
// die while it runs: one detached (or deleted) before its turn is not called,
// one attached during the walk waits for the next notification, and nobody is
// called twice for one listing. An observer may even delete the parameter; the
// walk then stops.
#pragma once

#include <cstdint>
#include <memory>
#include <type_traits>
#include <vector>

class MediaControl {
 public:
  MediaControl() = default;
  MediaControl(const MediaControl&) = delete;
  MediaControl& operator=(const MediaControl&) = delete;
  virtual ~MediaControl() = default;

  // The parameter is going away; it must not be touched afterwards.
  virtual void OnParamDestroyed() {}
  // True while a change made by this control must not become an undo step (a
  // slider or an arrow that records one step per drag).
  virtual bool SuppressUndo() { return false; }
  virtual void OnParamChanged(MediaControl* source) = 0;
};

class MediaParam {
 public:
  MediaParam() = default;
  // A copy starts without observers: they were bound to the original.
  MediaParam(const MediaParam&) : MediaParam() {}
  MediaParam& operator=(const MediaParam&) = delete;
  virtual ~MediaParam();

  // A user action that belongs to the parameter (a colour dialog, a file
  // dialog, a list command); nothing by default.
  virtual void Invoke(int arg, MediaControl* source);

  // The same control may be listed more than once; it is then told once per
  // listing.
  void AddObserver(MediaControl* control);
  // Removes every listing of the control.
  void RemoveObserver(MediaControl* control);
  void NotifyObservers(MediaControl* source);

  bool IsObservedBy(const MediaControl* control) const;
  int ObserverCount() const { return static_cast<int>(observers_.size()); }

 private:
  // Serials tell listings apart, so that a control freed during a walk and a new
  // one allocated at the same address are never mistaken for each other.
  struct Listing {
    MediaControl* control;
    std::uint64_t serial;
  };
  bool IsListed(std::uint64_t serial) const;

  std::vector<Listing> observers_;
  std::uint64_t nextSerial_ = 0;
  // Made by the first notification and shared with every running one, which
  // learns through it that an observer has deleted the parameter.
  std::shared_ptr<bool> alive_;
};

// An observer of one parameter of type P. Base is MediaControl or a class
// derived from it (the undo controllers observe their parameter this way).
template <class P, class Base = MediaControl>
class MediaControlT : public Base {
  static_assert(std::is_base_of_v<MediaControl, Base>);

 public:
  MediaControlT() = default;
  ~MediaControlT() override { Detach(); }

  P* Param() const { return param; }

  // Overrides must call this: it is what keeps the control from touching a
  // freed parameter.
  void OnParamDestroyed() override {
    param = nullptr;
    Base::OnParamDestroyed();
  }

  // Leaves the old parameter, if any, and joins the list of newParam (or none).
  void Observe(P* newParam) {
    Detach();
    param = newParam;
    if (param) param->AddObserver(this);
  }

 protected:
  P* param = nullptr;

 private:
  void Detach() {
    if (param) param->RemoveObserver(this);
    param = nullptr;
  }
};

// Binds the control to param and refreshes it at once (a change with no
// source), so it shows the current value. A control bound elsewhere moves.
template <class P, class Base>
void BindControl(std::type_identity_t<P>& param, MediaControlT<P, Base>& control) {
  control.Observe(&param);
  control.OnParamChanged(nullptr);
}
