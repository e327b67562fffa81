// Editor wrappers of the 3D mesh objects: butterflies (a resize handle on the
// movement bounds, offered while the bounds page is shown) and the clock
// (dragged by a press inside its placement rectangle).
#pragma once

#include "DragHandlers.h"
#include "EditorWrapper.h"
#include "PageBuilders.h"
#include "pages/PageControls.h"
#include "objects/QN_ButterflyConstructor.h"
#include "objects/QN_ClockConstructor.h"

// T: the engine class; W: the concrete wrapper that Clone makes.
template <class T, class W>
class QN_3DSpriteCtrl : public T {
 public:
  QN_3DSpriteCtrl() = default;
  explicit QN_3DSpriteCtrl(const T& engine) : T(engine) {}

  QN_ABObj* GetEditTarget(QN_ABObj* runtime) override { return BoundsShown() ? runtime : nullptr; }
  std::unique_ptr<QN_3D_Obj_Ctrl> Clone() const override { return CloneWrapper<W>(static_cast<const T&>(*this)); }

  void BuildPropertyPages(QN_ObjectListDlg* list) override { ShowWrapperPages(static_cast<W&>(*this), list); }
  // The main page, and the bounds page while the bounds are on.
  void BuildPages(PropertyPagePanel& panel) {
    Create3DObjectPage(panel, *this);
    boundsPage = this->movementBounds ? PageWindowOf(CreateBoundsPage(kSecondTabButton, panel, *this)) : nullptr;
  }

  bool BoundsShown() const { return this->movementBounds && IsPageShown(boundsPage); }

  // Set by the page builder; not owned.
  HWND boundsPage = nullptr;
};

class QN_ButterflyMediaCtrl final : public QN_3DSpriteCtrl<QN_ButterflyConstructor, QN_ButterflyMediaCtrl> {
 public:
  using QN_3DSpriteCtrl::QN_3DSpriteCtrl;

  QN_MouseHandler* GetMouseHandler(POINT point) override;

  QN_ReSizeObjHandler resizeHandler{pixelRegion};
};

class QN_ClockMediaCtrl final : public QN_3DSpriteCtrl<QN_ClockConstructor, QN_ClockMediaCtrl> {
 public:
  using QN_3DSpriteCtrl::QN_3DSpriteCtrl;

  QN_MouseHandler* GetMouseHandler(POINT point) override;
  // The clock's own page (size and dial) in place of the 3D pages.
  void BuildPages(PropertyPagePanel& panel);
  // The clock always shows its handles.
  QN_ABObj* GetEditTarget(QN_ABObj* runtime) override { return runtime; }

  QN_MoveObjHandler moveHandler{rect};
};
