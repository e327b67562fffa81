// Editor wrapper of the fire effect: while its geometry page is shown the
// four corners of its drawing quad are dragged in the preview, otherwise the
// mouse paints the fire's mask (FireMaskEditor), which also grows the quad
// until the user places it. The flame shape switches the noise picture, and a
// corner that the user drags or types places the quad for good (quad mode 2).
#pragma once

#include <memory>

#include "DragHandlers.h"
#include "EditorWrapper.h"
#include "FireMaskEditor.h"
#include "PageBuilders.h"
#include "core/ParamBinders.h"
#include "objects/QN_FireFX.h"
#include "render/QN_SimpleMesh.h"
#include "render/VertexFormats.h"

class QN_FireMediaCtrl final : public QN_FireFX {
 public:
  // Flame-shape pictures of the effect library, by shape.
  static constexpr int kShapeNoiseIds[] = {8, 94};
  static constexpr int kPlacedByUser = FireMaskEditor::kQuadPlacedByUser;
  // The quad's shade while its corners are edited.
  static constexpr D3DCOLOR kOutlineColour = 0x88000000u;

  // Binds only the shape.
  QN_FireMediaCtrl();
  // Binds the shape, the four corners and the stretch.
  explicit QN_FireMediaCtrl(const QN_FireFX& engine);
  ~QN_FireMediaCtrl() override;

  // The corner handles while the geometry page is shown, else the painter
  // while a painting tool is chosen.
  QN_MouseHandler* GetMouseHandler(POINT point) override;
  QN_ABObj* GetEditTarget(QN_ABObj* runtime) override { return runtime; }
  // While the geometry page is shown, the drawing quad shaded over the scene;
  // else the brush.
  void DrawEditHandles(QN_ABRender* renderer) override;
  IDirect3DTexture9* GetMaskTexture() const override {
    return painter.LiveMask(maskKey, QN_FireFX::GetMaskTexture());
  }
  void Render(QN_ABRender* renderer) override;
  void SetMaskTexture(IDirect3DTexture9* texture) override { painter.CopyIntoTarget(texture); }
  void RenewIdentity() override;
  std::unique_ptr<QN_FX_Constructor> Clone() const override;
  void BuildPropertyPages(QN_ObjectListDlg* list) override { ShowWrapperPages(*this, list, L"fire"); }
  // The flame and geometry pages (after the mask brush page).
  void BuildPages(PropertyPagePanel& panel);

  bool GeometryShown() const { return IsPageShown(geometryPage); }

  // Mutable: the mask that drawing and saving read is made on first use.
  mutable FireMaskEditor painter{*this};
  QN_DXQuadHandler quadHandler{area};
  // Set by the page builder; not owned.
  HWND geometryPage = nullptr;

 private:
  // Shape 0 or 1 takes that shape's noise picture; other values keep it.
  void SwitchNoisePicture();
  void OnCornerChanged();

  QN_SimpleMesh<DX_V::RHWPC> outline_;
  std::unique_ptr<OwnedObjectList<QN_FireMediaCtrl>> binders_ =
      std::make_unique<OwnedObjectList<QN_FireMediaCtrl>>(this);
};
