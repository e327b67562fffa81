// The mask painter of an effect: a drag handler of the preview that stamps
// brush dots into the mask's 512 x 512 edit target (owned by the document's
// resource manager and shared by every painter bound to the same mask), one
// dot every 4 preview pixels along the mouse path. Each stroke is one step of
// the program-wide undo stack; at its end the target's picture becomes the
// mask's edit texture in the document, which saving stores with the project.
//
// Coordinates: the mouse in preview client pixels; dots and the cursor are
// squares of the brush size in picture pixels. Coverage is the mask's alpha
// (the effects read it); a mask that was never stored starts cleared to
// 0x00FFFFFF, a stored one shows its picture.
//
// The painter's settings (tool, size, opacity, hardness, overlay) belong to
// the editor session: they are never saved, and every new painter starts from
// the defaults.
#pragma once

#include <d3dx9effect.h>

#include "QN_MouseHandler.h"
#include "core/ComRef.h"
#include "core/MediaParamT.h"
#include "core/ResourceKey.h"
#include "core/ScreenMapping.h"
#include "render/QN_SimpleMesh.h"
#include "render/VertexFormats.h"

class QN_ABRender;
class RenderTargetPair;

class QN_TextureEditor : public QN_MouseHandler {
 public:
  enum Tool : int { kNoTool = 0, kGradientBrush = 1, kPencil = 2, kEraser = 3 };
  // The painting shader in the effect library.
  static constexpr int kEffectId = 74;
  // Preview pixels between two dots of a stroke.
  static constexpr float kDotSpacing = 4.0f;
  // Strength of each of the two dots that a click without a move stamps.
  static constexpr float kClickDotFactor = 0.01f;
  // White, no coverage.
  static constexpr D3DCOLOR kClearedMask = 0x00FFFFFFu;

  // The painting shader from the current document; the gradient brush.
  QN_TextureEditor();
  ~QN_TextureEditor() override;

  // Only the painter's own recording at the start of a stroke is a step.
  bool SuppressUndo() override { return !recording_; }
  void Undo() override;
  void Redo() override;
  // The mask as it was before the stroke.
  void SaveState() override;
  // A painting tool hides the system cursor (the brush is drawn instead).
  void SetCursor() override;
  void MoveTo(POINT point) override;
  POINT GetPosition() override;
  void BeginDrag(POINT point) override;
  void EndDrag(POINT point) override;
  // One dot at a preview point, of strength factor x opacity.
  virtual void DrawDot(PointF point, float factor);

  // The painter edits the mask of this key from now on. Its edit target is
  // the current document's; a target made for a mask that has no picture yet
  // starts cleared, one made from a stored picture shows it.
  void BindMaskKey(const MaskKey& key);
  // Techniques and dot strength of a tool; 0 and unknown tools change nothing.
  void SetTool(int value);

  // Null while no tool is chosen; else the painter becomes the active handler.
  QN_MouseHandler* Offer();
  // The mask that the owner of key draws with: the edit target's picture
  // while the painter is bound to that key and has a target, else fallback.
  IDirect3DTexture9* LiveMask(const MaskKey& key, IDirect3DTexture9* fallback);
  // The texture's top level into the edit target (a null texture changes
  // nothing).
  void CopyIntoTarget(IDirect3DTexture9* texture);
  // The brush square at the mouse (none without a tool).
  void DrawBrushCursor(QN_ABRender* renderer);
  // The painted area over the scene while the overlay is on.
  void DrawMaskOverlay(QN_ABRender* renderer);

  // The current document's target of the key (made on first use); null
  // without a document or a device.
  RenderTargetPair* EditTarget();
  const MaskKey& Key() const { return key_; }
  PointF LastPoint() const { return last_; }
  const char* DotTechnique() const { return dotTechnique_; }
  const char* CursorTechnique() const { return cursorTechnique_; }
  float DotFactor() const { return dotFactor_; }
  ID3DXEffect* Effect() const { return effect_.Get(); }

  MediaParamTB<unsigned int> brushSize{100};
  MediaParamTB<unsigned int> opacity{100};
  MediaParamTB<unsigned int> hardness{0};
  MediaParamTB<int> tool{kGradientBrush};
  MediaParamTB<int> showArea{0};
  MediaParamTB<unsigned int> overlayTint{50};

 protected:
  // The document's mask for the key becomes the state the step passes, the
  // state it replaces goes into the history, and the target shows it.
  void StepMask(UndoDirection direction);
  // A preview point in picture pixels, as the light draws without its camera.
  static D3DXVECTOR3 PreviewToPicture(PointF point);
  static bool PaintingToolChosen(int value) { return value != kNoTool; }

 private:
  void ShowInTarget(IDirect3DTexture9* picture);
  // Shader parameters of a dot or the cursor.
  void UploadBrush(float translucency);

  ComRef<ID3DXEffect> effect_;
  const char* cursorTechnique_ = "GradientBrushCursor";
  const char* dotTechnique_ = "DrawGradientBrushDot";
  float dotFactor_ = 0.002f;
  PointF last_{0, 0};
  MaskKey key_;
  bool recording_ = false;
  UndoHistory<ComRef<IDirect3DTexture9>> history_;
  bool moved_ = false;
  // Rewritten for every dot and every frame, made once per device.
  QN_SimpleMesh<DX_V::PT> dot_;
  QN_SimpleMesh<DX_V::PT> cursor_;
};

// The texture factor of the mask overlay for a tint of 0..100: grey falling
// from 254 to 0 and alpha 254 at both ends, 127 for both at 50.
D3DCOLOR MaskOverlayFactor(unsigned int tint);
