/*
 * Registers the readers for light rays, rain and the flow, and defines their per-particle refresh,
 * clones and pages. The flow is also a parameter. BuildPages binds the bounds page's four edge
 * buttons to it with edges 1 to 4. Invoke records the edge and shows the edge window.
 * BuildPropertyPages adds that window to the panel after the pages and keeps only its handle.
 */
#include "FlowMediaCtrls.h"

#include "ButtonMediaControls.h"
#include "EditorReaders.h"
#include "QN_BoundaryConditions.h"
#include "core/ReaderRegistry.h"
#include "pages/PageControls.h"
#include "pages/ScenePages.h"

static IOF_OverrideVirtualReader<QN_GodRayMediaCtrl, QN_GodRayConstructor> godRayReader(L"QN_GodRayConstructor");
static IOF_OverrideVirtualReader<QN_FlowMediaCtrl, QN_FlowConstructor> flowReader(L"QN_FlowConstructor");
static IOF_OverrideVirtualReader<QN_RainMediaCtrl, QN_RainConstructor> rainReader(L"QN_RainConstructor");

void QN_GodRayMediaCtrl::UpdateParticle(Particle& particle) {
  QN_GodRayConstructor::UpdateParticle(particle);
  LayoutRay(particle);
}

std::unique_ptr<QN_BaseSpriteProp> QN_GodRayMediaCtrl::Clone() const {
  return CloneWrapper<QN_GodRayMediaCtrl>(static_cast<const QN_GodRayConstructor&>(*this));
}

void QN_GodRayMediaCtrl::BuildPages(PropertyPagePanel& panel) {
  CreateParticleSystemPage(panel, *this);
  CreateColorPage(kColorPageTemplate, panel, *this);
  CreateRayAnglePage(panel, *this);
}

void QN_RainMediaCtrl::UpdateParticle(Particle& particle) {
  QN_RainConstructor::UpdateParticle(particle);
  OrientParticle(particle);
  // Only drops in kTurnedWithFlow mode take rainTurn. Both axes are copied first because the
  // transform writes its result into the axis it reads.
  if (rotationMode.Value() != kTurnedWithFlow) return;
  const D3DXVECTOR3 first = particle.firstAxis;
  const D3DXVECTOR3 second = particle.secondAxis;
  D3DXVec3TransformNormal(&particle.firstAxis, &first, &rainTurn);
  D3DXVec3TransformNormal(&particle.secondAxis, &second, &rainTurn);
}

std::unique_ptr<QN_BaseSpriteProp> QN_RainMediaCtrl::Clone() const {
  return CloneWrapper<QN_RainMediaCtrl>(static_cast<const QN_RainConstructor&>(*this));
}

void QN_RainMediaCtrl::BuildPages(PropertyPagePanel& panel) {
  CreateParticleSystemPage(panel, *this);
  CreateColorPage(kColorPageTemplate, panel, *this);
  CreateMotionPage(panel, *this, MotionControls::kRain);
}

QN_MouseHandler* QN_FlowMediaCtrl::GetMouseHandler(POINT point) {
  // Outside the bounds page the flow offers no handler, and GetEditTarget offers no target: both
  // return null.
  return BoundsShown() ? resizeHandler.HitTest(point) : nullptr;
}

QN_ABObj* QN_FlowMediaCtrl::GetEditTarget(QN_ABObj* runtime) { return BoundsShown() ? runtime : nullptr; }

void QN_FlowMediaCtrl::UpdateParticle(Particle& particle) {
  QN_FlowConstructor::UpdateParticle(particle);
  OrientParticle(particle);
}

std::unique_ptr<QN_BaseSpriteProp> QN_FlowMediaCtrl::Clone() const {
  return CloneWrapper<QN_FlowMediaCtrl>(static_cast<const QN_FlowConstructor&>(*this));
}

void QN_FlowMediaCtrl::Invoke(int edge, MediaControl* /*source*/) {
  // Any other value, kNoEdge included, leaves shownEdge_ and the window as they were.
  if (edge < kTop || edge > kRight) return;
  shownEdge_ = static_cast<Edge>(edge);
  // The window may have gone with the pages it was made with.
  if (auto* window = dynamic_cast<QN_BoundaryConditions*>(CWnd::FromHandlePermanent(edgeWindow)))
    window->ShowEdge(edge);
  // IsWindow guards a handle whose window may be gone. ShowWindow runs even when the cast above
  // found no QN_BoundaryConditions.
  if (edgeWindow && IsWindow(edgeWindow)) ShowWindow(edgeWindow, SW_SHOW);
}

void QN_FlowMediaCtrl::BuildPropertyPages(QN_ObjectListDlg* list) {
  if (!list) return;
  BuildPages(*list);
  // The edge window is made over this flow and handed to the panel; if the panel returns null,
  // edgeWindow stays null and Invoke shows nothing.
  MediaDialog* window = list->AddWindow(0, std::make_unique<QN_BoundaryConditions>(*this), 0);
  edgeWindow = window ? window->m_hWnd : nullptr;
}

void QN_FlowMediaCtrl::BuildPages(PropertyPagePanel& panel) {
  CreateParticleSystemPage(panel, *this);
  CreateColorPage(kColorPageTemplate, panel, *this);
  CreateMotionPage(panel, *this, MotionControls::kFlow);
  movementBounds = true;
  ObjPropSheet* bounds = CreateBoundsPage(kFourthTabButton, panel, *this);
  boundsPage = PageWindowOf(bounds);
  // Without a bounds sheet, the edge buttons stay unbound.
  if (!bounds) return;
  constexpr int kEdgeButtons[] = {1159, 1008, 1009, 1010};
  // kEdgeButtons is indexed by edge - kTop: edge 1 (top) binds control 1159, and edge 4 (right)
  // binds 1010. Each button then invokes this object with its edge.
  for (int edge = kTop; edge <= kRight; ++edge) BindButton(*bounds, kEdgeButtons[edge - kTop], *this, edge);
}

// Named by LinkEditorReaders, which keeps this file's reader in the program.
EDITOR_READER_ANCHOR(FlowMediaCtrls)
