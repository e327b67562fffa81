/*
 * Paints a mask into a render target held by the current document: the chosen tool selects an
 * effect technique and strength, each mouse move lays dots along the path, and the end of a stroke
 * reads the target back into the document's mask texture. The same target feeds the live mask, the
 * overlay drawn over the preview and undo, whose history holds read-back copies. EditTarget is
 * asked for the target on each use, under the bound key. Dots are drawn through the painting
 * host's light inside a scene of their own, while the cursor and overlay use the preview's
 * renderer.
 */
#include "QN_TextureEditor.h"

#include <cmath>
#include <cstdlib>
#include <iterator>

#include "MaskPaintingHost.h"
#include "core/D3DDevice.h"
#include "core/DocEffects.h"
#include "core/LinkKeys.h"
#include "core/QN_DocResManager.h"
#include "objects/QN_FX_Constructor.h"
#include "render/PictureLayout.h"
#include "render/QN_2D_Light.h"
#include "render/QuadOps.h"
#include "render/RenderTargetPair.h"
#include "render/ScreenLayout.h"

namespace {

// Per tool: the technique that draws its cursor, the one that draws a dot into the mask, and the
// factor that scales opacity for each dot.
struct ToolTechniques {
  const char* cursor;
  const char* dot;
  float factor;
};

// Indexed by the tool value; entry 0 is never taken by SetTool, and the eraser shares the gradient
// brush's cursor.
constexpr ToolTechniques kTools[] = {
    {nullptr, nullptr, 0.0f},                                   // no tool
    {"GradientBrushCursor", "DrawGradientBrushDot", 0.002f},  // gradient brush
    {"PencilCursor", "DrawPencilDot", 0.01f},                 // pencil
    {"GradientBrushCursor", "EraseDot", 0.001f},              // eraser
};

// Empty when no document is current; the callers check effect_ before using it.
ComRef<ID3DXEffect> LoadPaintingEffect() {
  QN_DocResManager* manager = CurrentDocResManager();
  if (!manager) return {};
  return LoadEffectFromModule(*manager, KeyFromModule(QN_TextureEditor::kEffectId,
                                                      QN_FX_Constructor::kEffectLibrary));
}

// False when the technique is missing or cannot be set, so the caller skips its drawing.
bool UseTechnique(ID3DXEffect* effect, const char* name) {
  const D3DXHANDLE technique = effect->GetTechniqueByName(name);
  return technique && SUCCEEDED(effect->SetTechnique(technique));
}

// Fills the target with kClearedMask; nothing happens without a device or when the target cannot
// begin.
void ClearToNoCoverage(RenderTargetPair& target) {
  if (!g_D3DDevice || !target.Begin()) return;
  g_D3DDevice->Clear(0, nullptr, D3DCLEAR_TARGET, QN_TextureEditor::kClearedMask, 1.0f, 0);
  target.End();
}

// Drawing outside the preview's render step needs a scene of its own.
class SceneScope {
 public:
  // EndScene runs only when BeginScene succeeded, so the pair matches even when drawing returns
  // early.
  SceneScope() : began_(g_D3DDevice && SUCCEEDED(g_D3DDevice->BeginScene())) {}
  ~SceneScope() {
    if (began_) g_D3DDevice->EndScene();
  }
  SceneScope(const SceneScope&) = delete;
  SceneScope& operator=(const SceneScope&) = delete;

 private:
  bool began_;
};

}  // namespace

// Over tints 0 to 100: tint 50 gives w 0, grey 127 and alpha 127; tint 0 gives w 50, grey 254,
// alpha 254; tint 100 gives w -50, grey 0, alpha 254. The grey goes from light to dark across 50
// and alpha grows with the distance from 50.
D3DCOLOR MaskOverlayFactor(unsigned int tint) {
  const double w = 50.0 - static_cast<double>(tint);
  const auto grey = static_cast<unsigned int>(std::trunc(127.0 + w * 127.0 / 50.0));
  const auto alpha = static_cast<unsigned int>(std::trunc(127.0 + std::fabs(w) * 127.0 / 50.0));
  return D3DCOLOR_ARGB(alpha & 0xFF, grey & 0xFF, grey & 0xFF, grey & 0xFF);
}

// The tool's current value picks the techniques at once; without a document effect_ stays empty.
QN_TextureEditor::QN_TextureEditor() : effect_(LoadPaintingEffect()) { SetTool(tool.Value()); }

QN_TextureEditor::~QN_TextureEditor() = default;

void QN_TextureEditor::BindMaskKey(const MaskKey& key) { key_ = key; }

// Looked up each time rather than kept: the target belongs to the document
// that is current, and lives only as long as it does.
RenderTargetPair* QN_TextureEditor::EditTarget() {
  QN_DocResManager* manager = CurrentDocResManager();
  if (!manager) return nullptr;
  // Asked before GetEditTarget, so made tells whether the key had no target in the table before
  // this call.
  const bool made = !manager->Table().editTargets.contains(key_);
  RenderTargetPair* target = manager->GetEditTarget(key_);
  // A target made from a stored picture already shows the mask; only a mask
  // that has none starts from the cleared value.
  if (target && made && !manager->GetEditTexture(key_)) ClearToNoCoverage(*target);
  return target;
}

void QN_TextureEditor::SetTool(int value) {
  // Values at or below kNoTool or past the table leave the previous techniques in place.
  if (value <= kNoTool || value >= static_cast<int>(std::size(kTools))) return;
  cursorTechnique_ = kTools[value].cursor;
  dotTechnique_ = kTools[value].dot;
  dotFactor_ = kTools[value].factor;
}

QN_MouseHandler* QN_TextureEditor::Offer() {
  // Offered only while a painting tool is chosen; otherwise the preview gets no handler from the
  // painter.
  return PaintingToolChosen(tool.Value()) ? ActivateHandler(*this) : nullptr;
}

IDirect3DTexture9* QN_TextureEditor::LiveMask(const MaskKey& key, IDirect3DTexture9* fallback) {
  // A key other than the bound one gets its fallback, as does a target with no current texture, so
  // only the mask being edited shows the live target.
  if (!(key == key_)) return fallback;
  RenderTargetPair* target = EditTarget();
  return target && target->Current() ? target->Current() : fallback;
}

void QN_TextureEditor::CopyIntoTarget(IDirect3DTexture9* texture) {
  // A null texture leaves the target as it is.
  if (!texture) return;
  if (RenderTargetPair* target = EditTarget())
    target->CreateFromTexture(texture, QN_DocResManager::kEditTargetSide, QN_DocResManager::kEditTargetSide);
}

void QN_TextureEditor::ShowInTarget(IDirect3DTexture9* picture) {
  RenderTargetPair* target = EditTarget();
  if (!target) return;
  constexpr std::uint32_t side = QN_DocResManager::kEditTargetSide;
  // A null picture gives a fresh target cleared to no coverage, the way a new mask starts.
  if (picture) {
    target->CreateFromTexture(picture, side, side);
  } else {
    target->Create(side, side);
    ClearToNoCoverage(*target);
  }
}

// --- the mouse -----------------------------------------------------------------

void QN_TextureEditor::SetCursor() {
  ::SetCursor(PaintingToolChosen(tool.Value()) ? nullptr : ::LoadCursorW(nullptr, IDC_ARROW));
}

// Truncation goes toward zero: 3.9 gives 3 and -0.5 gives 0.
POINT QN_TextureEditor::GetPosition() {
  return POINT{static_cast<LONG>(std::trunc(last_.x)), static_cast<LONG>(std::trunc(last_.y))};
}

void QN_TextureEditor::BeginDrag(POINT point) {
  if (!PaintingToolChosen(tool.Value())) return;
  recording_ = true;
  Record(this);
  recording_ = false;
  // The stroke starts at the press point; no dot is drawn until the mouse moves past the spacing
  // or the drag ends.
  last_ = PointF{static_cast<float>(point.x), static_cast<float>(point.y)};
}

// The dots follow the path at even steps; what is left of the distance
// carries over to the next move, measured from the last dot.
void QN_TextureEditor::MoveTo(POINT point) {
  if (!PaintingToolChosen(tool.Value())) return;
  const float dx = static_cast<float>(point.x) - last_.x;
  const float dy = static_cast<float>(point.y) - last_.y;
  const float distance = std::sqrt(dx * dx + dy * dy);
  // A move of kDotSpacing or less draws nothing and keeps last_, so small moves add up until they
  // pass the spacing.
  if (distance <= kDotSpacing) return;
  const PointF step{dx / distance * kDotSpacing, dy / distance * kDotSpacing};
  // With a spacing of 2 and a distance of 5, travelled starts at 2; dots land 2 and 4 along the
  // path, travelled reaches 6 and the loop stops, leaving last_ 1 short of the point.
  float travelled = kDotSpacing;
  do {
    last_ = PointF{last_.x + step.x, last_.y + step.y};
    DrawDot(last_, dotFactor_);
    travelled += kDotSpacing;
    // Marks the stroke as moved, so EndDrag adds no click dots.
    moved_ = true;
  } while (travelled < distance);
}

// A click that did not move still leaves a visible dot. The stroke's result
// becomes the document's mask.
void QN_TextureEditor::EndDrag(POINT /*point*/) {
  if (!PaintingToolChosen(tool.Value())) return;
  if (!moved_) {
    DrawDot(last_, kClickDotFactor);
    DrawDot(last_, kClickDotFactor);
  }
  // Reset here so the next stroke starts unmoved.
  moved_ = false;
  QN_DocResManager* manager = CurrentDocResManager();
  RenderTargetPair* target = EditTarget();
  // The read-back copy becomes the document's mask; without a manager or a target the mask stays
  // as it was.
  if (manager && target) manager->SetEditTexture(key_, target->ReadBack());
}

// --- drawing ---------------------------------------------------------------------

D3DXVECTOR3 QN_TextureEditor::PreviewToPicture(PointF point) {
  const PictureLayout& layout = PublishedPictureLayout();
  // Preview pixels are first scaled by the published layout, then taken into screen space.
  D3DXVECTOR3 picture = ViewToScreen(D3DXVECTOR3(point.x * layout.scaleX, point.y * layout.scaleY, 0.0f));
  // The view shows the picture through the camera, which painting leaves out.
  D3DXMATRIX inverse;
  // If the camera matrix cannot be inverted, the point stays in screen space with the camera still
  // applied.
  if (D3DXMatrixInverse(&inverse, nullptr, &ScreenLayout::Instance().Camera()))
    D3DXVec3TransformCoord(&picture, &picture, &inverse);
  return picture;
}

void QN_TextureEditor::UploadBrush(float translucency) {
  effect_->SetFloat("translucency", translucency);
  // Hardness 30 gives 0.7 and 100 gives 0.
  effect_->SetFloat("hardness", 1.0f - static_cast<float>(hardness.Value()) * 0.01f);
}

void QN_TextureEditor::DrawDot(PointF point, float factor) {
  MaskPaintingHost* host = CurrentMaskPaintingHost();
  RenderTargetPair* target = EditTarget();
  if (!host || !target || !effect_ || !g_D3DDevice || !dotTechnique_) return;
  QN_2D_Light* light = host->PaintingLight();
  if (!light) return;
  const D3DXVECTOR3 at = PreviewToPicture(point);
  // The camera's x scale: dividing the brush by it keeps a dot the same size on the preview at any
  // zoom; a zero scale counts as 1.
  const float zoom = ScreenLayout::Instance().Camera()._11;
  const float side = static_cast<float>(brushSize.Value()) / (zoom != 0 ? zoom : 1.0f);

  const SceneScope scene;
  host->BeginMaskPainting(*target);
  // The quad is made at the origin with the dot's side, then moved to the point through its local
  // matrix.
  if (PlaceQuadAtPoint(D3DXVECTOR3(0, 0, 0), dot_, side) && UseTechnique(effect_.Get(), dotTechnique_)) {
    D3DXMatrixTranslation(&dot_.local, at.x, at.y, 0.0f);
    dot_.UpdateTransforms(nullptr);
    // Example: the pencil's 0.01 at opacity 50 gives translucency 0.5.
    UploadBrush(factor * static_cast<float>(opacity.Value()));
    light->DrawMeshWithEffect(dot_, effect_.Get());
  }
  // Runs even when the quad or the technique failed, so every BeginMaskPainting has its end.
  host->EndMaskPainting(*target);
}

void QN_TextureEditor::DrawBrushCursor(QN_ABRender* renderer) {
  MaskPaintingHost* host = CurrentMaskPaintingHost();
  if (!renderer || !host || !effect_ || !PaintingToolChosen(tool.Value()) || !cursorTechnique_) return;
  const POINT mouse = host->CursorInPreview();
  const D3DXVECTOR3 at = PreviewToPicture({static_cast<float>(mouse.x), static_cast<float>(mouse.y)});
  // The cursor quad is placed at the picture point itself, with the brush size not divided by the
  // zoom and an identity world.
  if (!PlaceQuadAtPoint(at, cursor_, static_cast<float>(brushSize.Value()))) return;
  D3DXMatrixIdentity(&cursor_.world);
  if (!UseTechnique(effect_.Get(), cursorTechnique_)) return;
  // Unlike a dot, the cursor's translucency is opacity in hundredths, with no tool factor.
  UploadBrush(static_cast<float>(opacity.Value()) * 0.01f);
  renderer->DrawMeshWithEffect(cursor_, effect_.Get());
}

void QN_TextureEditor::DrawMaskOverlay(QN_ABRender* renderer) {
  // A showArea of 0 hides the overlay.
  if (!renderer || !effect_ || !g_D3DDevice || showArea.Value() == 0) return;
  RenderTargetPair* target = EditTarget();
  if (!target || !target->Current() || !UseTechnique(effect_.Get(), "DrawMaskPreview")) return;
  g_D3DDevice->SetTexture(0, target->Current());
  // The tint reaches the technique as the texture factor; stage 0 is cleared after the draw so
  // later draws do not sample the mask.
  g_D3DDevice->SetRenderState(D3DRS_TEXTUREFACTOR, MaskOverlayFactor(overlayTint.Value()));
  renderer->DrawMeshWithEffect(renderer->GetPictureQuad(), effect_.Get());
  g_D3DDevice->SetTexture(0, nullptr);
}

// --- undo --------------------------------------------------------------------------

void QN_TextureEditor::SaveState() {
  RenderTargetPair* target = EditTarget();
  // Without a target an empty handle is pushed.
  history_.Push(target ? target->ReadBack() : ComRef<IDirect3DTexture9>());
}

void QN_TextureEditor::Undo() { StepMask(UndoDirection::Back); }
void QN_TextureEditor::Redo() { StepMask(UndoDirection::Forward); }

void QN_TextureEditor::StepMask(UndoDirection direction) {
  QN_DocResManager* manager = CurrentDocResManager();
  if (!manager) return;
  // The document's current mask goes to Step, and whatever current holds afterwards is shown in
  // the target and becomes the document's mask.
  ComRef<IDirect3DTexture9> current = ComRef<IDirect3DTexture9>::Share(manager->GetEditTexture(key_));
  history_.Step(direction, current);
  ShowInTarget(current.Get());
  manager->SetEditTexture(key_, std::move(current));
}
