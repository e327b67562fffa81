// What every editor form of a 2D light shares: it owns the binders that push
// the editor's parameter changes into the light's derived state, it offers a
// property window (which the editor's dialogs build), and a kind switch makes
// it with its device objects ready.
//
// The wrappers add no fields to any record: they write as their engine light,
// so the players read what the editor saves.
#pragma once

#include <memory>
#include <utility>

#include "QN_MouseHandler.h"
#include "core/ParamBinders.h"
#include "render/QN_2D_Light.h"

// A height dragged in the preview (the flame's band, the lake's horizon).
inline constexpr int kHeightCursor = 177;

template <class W, class Light>
class EditorLight : public Light {
 public:
  EditorLight() = default;

  bool HasPropertyPage() override { return true; }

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
  OwnedObjectList<W> binders_{static_cast<W*>(this)};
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
