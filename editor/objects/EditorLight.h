// What every editor form of a 2D light shares: it owns the binders that push
// the editor's parameter changes into the light's derived state, it owns its
// property window (made on first use from the wrapper's template, W::kWindow,
// and bound by W::BindWindow; afterwards only shown and hidden), and a kind
// switch makes it with its device objects ready.
//
// The wrappers add no fields to any record: they write as their engine light,
// so the players read what the editor saves.
#pragma once

#include <windows.h>

#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

#include "AdvancedOptDlg.h"
#include "QN_MouseHandler.h"
#include "WindowStateCtrls.h"
#include "core/ParamBinders.h"
#include "render/QN_2D_Light.h"

// A height dragged in the preview (the flame's band, the lake's horizon).
inline constexpr int kHeightCursor = 177;

template <class W, class Light>
class EditorLight : public Light {
 public:
  EditorLight() = default;

  bool HasPropertyPage() override { return true; }

  HWND ShowPropertyPage(int /*value*/, int x, int y) override {
    if (window_) {
      window_->Toggle();
      return window_->m_hWnd;
    }
    window_ = std::make_unique<AdvancedOptDlg>(W::kWindow);
    if (!window_->m_hWnd) {
      window_.reset();
      return nullptr;
    }
    static_cast<W*>(this)->BindWindow(*window_);
    window_->ShowWithLowerLeftAt(x, y);
    return window_->m_hWnd;
  }

  // The property window, once it was shown.
  AdvancedOptDlg* PropertyWindow() const { return window_.get(); }

  // Work a kind switch adds after the device objects exist.
  void AfterCreate() {}

  // A new wrapper for a light-kind switch: constructed, device objects made.
  static std::unique_ptr<QN_2D_Light> Create() {
    auto light = std::make_unique<W>();
    light->CreateDeviceObjects();
    light->AfterCreate();
    return light;
  }

 protected:
  // A controller of the window's controls (enable, show), owned by the light;
  // the caller fills it and binds it to its parameter, which applies it.
  template <class Controller>
  Controller& MakeController() {
    auto made = std::make_unique<Controller>();
    Controller& controller = *made;
    controllers_.push_back(std::move(made));
    return controller;
  }

  // The window's controls ids are enabled while flag holds value (0 or 1)
  // and disabled otherwise; applied at once.
  void EnableWhile(MediaParamTB<int>& flag, int value, std::initializer_list<int> ids) {
    auto& controller = MakeController<EnableDisableCtrl>();
    for (int id : ids) controller.AddControl(value, ::GetDlgItem(window_->m_hWnd, id));
    BindControl(flag, controller);
  }

  OwnedObjectList<W> binders_{static_cast<W*>(this)};

 private:
  // The controllers observe the light's parameters and act on the window's
  // controls; they go before the window.
  std::unique_ptr<AdvancedOptDlg> window_;
  std::vector<std::unique_ptr<MediaControl>> controllers_;
};

// The form of a light that one drag handler edits. No hit test is made: over
// the preview the handler always offers itself, so it takes the mouse whenever
// no selected object takes it first.
template <class W, class Light, class Handler>
class DraggedEditorLight : public EditorLight<W, Light> {
 public:
  QN_MouseHandler* GetMouseHandler(POINT /*point*/) override { return ActivateHandler(handler_); }
  Handler& DragHandler() { return handler_; }

 protected:
  template <class... Args>
  explicit DraggedEditorLight(Args&&... handlerArgs) : handler_(std::forward<Args>(handlerArgs)...) {}

 private:
  Handler handler_;
};
