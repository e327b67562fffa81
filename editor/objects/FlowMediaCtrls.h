// Editor wrappers of the flowing objects: light rays, rain and the flow of
// images. Each refreshes its particles every frame after the engine's step
// (layout, orientation) so page edits show on particles already on screen.
// The flow's handle resizes its movement bounds while its bounds page is
// shown; it is also the parameter that the bounds page's four edge buttons
// invoke to open its edge window on one edge.
#pragma once

#include "DragHandlers.h"
#include "EditorWrapper.h"
#include "PageBuilders.h"
#include "core/MediaParam.h"
#include "objects/QN_FlowConstructor.h"
#include "objects/QN_GodRayConstructor.h"
#include "objects/QN_RainConstructor.h"

class QN_GodRayMediaCtrl final : public QN_GodRayConstructor {
 public:
  QN_GodRayMediaCtrl() = default;
  explicit QN_GodRayMediaCtrl(const QN_GodRayConstructor& engine) : QN_GodRayConstructor(engine) {}

  void UpdateParticle(Particle& particle) override;
  std::unique_ptr<QN_BaseSpriteProp> Clone() const override;
  void BuildPropertyPages(QN_ObjectListDlg* list) override { ShowWrapperPages(*this, list); }
  // The main, colour and ray-angle pages.
  void BuildPages(PropertyPagePanel& panel);
};

class QN_RainMediaCtrl final : public QN_RainConstructor {
 public:
  QN_RainMediaCtrl() = default;
  explicit QN_RainMediaCtrl(const QN_RainConstructor& engine) : QN_RainConstructor(engine) {}

  // Oriented again; drops turned with the flow also take the rain's turn, as
  // when they are spawned.
  void UpdateParticle(Particle& particle) override;
  std::unique_ptr<QN_BaseSpriteProp> Clone() const override;
  void BuildPropertyPages(QN_ObjectListDlg* list) override { ShowWrapperPages(*this, list); }
  // The main, colour and motion pages.
  void BuildPages(PropertyPagePanel& panel);
};

class QN_FlowMediaCtrl : public QN_FlowConstructor, public MediaParam {
 public:
  // The edges that Invoke takes.
  enum Edge { kNoEdge = 0, kTop = 1, kBottom = 2, kLeft = 3, kRight = 4 };

  QN_FlowMediaCtrl() = default;
  explicit QN_FlowMediaCtrl(const QN_FlowConstructor& engine) : QN_FlowConstructor(engine) {}

  QN_MouseHandler* GetMouseHandler(POINT point) override;
  QN_ABObj* GetEditTarget(QN_ABObj* runtime) override;
  void UpdateParticle(Particle& particle) override;
  std::unique_ptr<QN_BaseSpriteProp> Clone() const override;
  // edge 1 top, 2 bottom, 3 left, 4 right: that edge becomes the edge
  // window's, and the window (when there is one) is shown. Other values do
  // nothing.
  void Invoke(int edge, MediaControl* source) override;
  // The pages, and the edge window, which the panel keeps with them.
  void BuildPropertyPages(QN_ObjectListDlg* list) override;
  // The main, colour and motion pages; then the movement bounds go on for
  // good, with their page, whose four edge buttons invoke this object.
  void BuildPages(PropertyPagePanel& panel);

  bool BoundsShown() const { return movementBounds && IsPageShown(boundsPage); }
  Edge ShownEdge() const { return shownEdge_; }

  QN_ReSizeObjHandler resizeHandler{pixelRegion};
  // Set by the page builder; not owned.
  HWND boundsPage = nullptr;
  // The edge window (a QN_BoundaryConditions), owned by the panel.
  HWND edgeWindow = nullptr;

 private:
  Edge shownEdge_ = kNoEdge;
};
