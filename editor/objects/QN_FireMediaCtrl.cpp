/*
 * Registers the fire wrapper as the reader of QN_FireFX records and adds editing to it. A mask
 * painter is bound to the fire's mask key. A quad handler serves the corners while the geometry is
 * shown. Binders switch the noise picture when the shape changes and refit the quad when a corner
 * or the stretch changes. Mouse handling and handle drawing each choose between the painter and
 * the quad by GeometryShown. RenewIdentity binds the painter again to maskKey after the base has
 * renewed it.
 */
#include "QN_FireMediaCtrl.h"

#include <iterator>
#include <span>

#include "EditorReaders.h"
#include "core/ReaderRegistry.h"
#include "core/LinkKeys.h"
#include "core/ScreenMapping.h"
#include "objects/FirstFrameTexture.h"
#include "render/QN_2D_Light.h"
#include "render/QuadOps.h"
#include "render/ScreenQuad.h"
#include "pages/BrushPropDlg.h"
#include "pages/FirePages.h"
#include "pages/PageControls.h"

static IOF_OverrideVirtualReader<QN_FireMediaCtrl, QN_FireFX> g_QN_FireMediaCtrlReader(L"QN_FireFX");

namespace {
using FireBinder = QN_FunLightCtrl2<QN_FireMediaCtrl>;
}

QN_FireMediaCtrl::QN_FireMediaCtrl() {
  // A default-built wrapper binds only the shape; the corners and stretch get binders in the copy
  // constructor.
  FireBinder::Create(*binders_, &QN_FireMediaCtrl::SwitchNoisePicture, shape);
  painter.BindMaskKey(maskKey);
}

QN_FireMediaCtrl::QN_FireMediaCtrl(const QN_FireFX& engine) : QN_FireFX(engine) {
  FireBinder::Create(*binders_, &QN_FireMediaCtrl::SwitchNoisePicture, shape);
  for (MediaParamTB<D3DXVECTOR3>& corner : area.corners)
    FireBinder::Create(*binders_, &QN_FireMediaCtrl::OnCornerChanged, corner);
  FireBinder::Create(*binders_, &QN_FireFX::UpdateQuadTransform, stretch);
  painter.BindMaskKey(maskKey);
}

// The binders are reset in the body, so they go before any member they observe is destroyed.
QN_FireMediaCtrl::~QN_FireMediaCtrl() { binders_.reset(); }

QN_MouseHandler* QN_FireMediaCtrl::GetMouseHandler(POINT point) {
  // With the geometry shown, only the quad's handles take the mouse; otherwise the painter offers
  // its brush.
  return GeometryShown() ? quadHandler.HitTest(point) : painter.Offer();
}

void QN_FireMediaCtrl::Render(QN_ABRender* renderer) {
  QN_FireFX::Render(renderer);
  // The mask overlay is drawn after the fire, over the flames.
  painter.DrawMaskOverlay(renderer);
}

void QN_FireMediaCtrl::RenewIdentity() {
  QN_FireFX::RenewIdentity();
  painter.BindMaskKey(maskKey);
}

std::unique_ptr<QN_FX_Constructor> QN_FireMediaCtrl::Clone() const {
  return CloneWrapper<QN_FireMediaCtrl>(static_cast<const QN_FireFX&>(*this));
}

void QN_FireMediaCtrl::DrawEditHandles(QN_ABRender* renderer) {
  if (!GeometryShown()) {
    painter.DrawBrushCursor(renderer);
    return;
  }
  // Colour quads are a service of the 2D light, which every slide draws through.
  auto* light = dynamic_cast<QN_2D_Light*>(renderer);
  // Renderers that are not the 2D light get no outline.
  if (!light) return;
  ScreenQuad quad;
  quad.Init();
  // The corners come in screen coordinates and are turned into view coordinates in place.
  area.GetCorners(std::span<GridVertex, MediaQuad::kCorners>(quad.corner));
  for (GridVertex& corner : quad.corner) {
    const PointF view = CurrentScreenMapping().ScreenToView({corner.x, corner.y});
    corner.x = view.x;
    corner.y = view.y;
  }
  // The first call fills the outline's buffer with its colour; later calls only move its
  // positions. Nothing is drawn if that step fails.
  const bool ready = outline_.vertexBuffer ? SetColorQuadPositionsRHW(outline_, quad)
                                           : FillColorQuadRHW(outline_, kOutlineColour, quad);
  if (ready) light->DrawColorQuad(outline_);
}

void QN_FireMediaCtrl::SwitchNoisePicture() {
  const int value = shape.Value();
  // A shape outside the noise table leaves the current noise as it is.
  if (value < 0 || value >= static_cast<int>(std::size(kShapeNoiseIds))) return;
  noiseLink.AssignKey(KeyFromModule(kShapeNoiseIds[value], kEffectLibrary));
  // A library without that picture leaves the flames on the noise they had.
  if (ComRef<IDirect3DTexture9> noise = FirstFrameTexture(noiseLink)) noiseTexture = std::move(noise);
}

// The painter's own corner changes keep the quad following the painting.
void QN_FireMediaCtrl::OnCornerChanged() {
  UpdateQuadTransform();
  // A corner moved while the painter is not stamping marks the quad as placed by the user.
  if (!painter.Stamping()) quadMode.StoreQuietly(kPlacedByUser);
}

void QN_FireMediaCtrl::BuildPages(PropertyPagePanel& panel) {
  CreateBrushPage(panel, painter);
  geometryPage = PageWindowOf(CreateFirePages(panel, *this));
}

EDITOR_READER_ANCHOR(QN_FireMediaCtrl)
