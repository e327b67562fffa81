// Editor wrappers of the full-screen effects. Every effect wrapper paints its
// mask (QN_TextureEditor) and offers its runtime object, whose edit handles
// are the brush cursor, as the edit target; the centre-based effects (expand, radial
// wave) add an overlay whose handle drags the centre while their centre page
// is shown, and the background copy drags its copied region, from any point,
// while its page is shown (and then draws no handles of its own).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "DragHandlers.h"
#include "EditorWrapper.h"
#include "GifPreviewList.h"
#include "PageBuilders.h"
#include "PreviewControls.h"
#include "QN_TextureEditor.h"
#include "core/MediaParam.h"
#include "core/ParamBinders.h"
#include "core/QN_ImageFileLink.h"
#include "objects/QN_BackgroundCopy.h"
#include "objects/QN_ExpandFX.h"
#include "objects/QN_LightFX.h"
#include "objects/QN_MoveFX.h"
#include "objects/QN_PatternBrush.h"
#include "objects/QN_RadialWaveFX.h"
#include "objects/QN_WaterFX.h"
#include "objects/QN_WavesFX.h"

// FX: the effect class; W: the concrete wrapper that Clone makes. The
// painter edits the effect's mask: the effect draws through its live edit
// target, and while a painting tool is chosen every press in the preview
// paints.
template <class FX, class W>
class QN_FX_MediaCtrl : public FX {
 public:
  QN_FX_MediaCtrl() { painter.BindMaskKey(this->maskKey); }
  explicit QN_FX_MediaCtrl(const FX& engine) : FX(engine) { painter.BindMaskKey(this->maskKey); }

  QN_MouseHandler* GetMouseHandler(POINT /*point*/) override { return painter.Offer(); }
  QN_ABObj* GetEditTarget(QN_ABObj* runtime) override { return runtime; }
  void DrawEditHandles(QN_ABRender* renderer) override { painter.DrawBrushCursor(renderer); }
  IDirect3DTexture9* GetMaskTexture() const override {
    return painter.LiveMask(this->maskKey, FX::GetMaskTexture());
  }
  void Render(QN_ABRender* renderer) override {
    FX::Render(renderer);
    painter.DrawMaskOverlay(renderer);
  }
  // The effect's own mask slot stays empty: it draws through the painter's.
  void SetMaskTexture(IDirect3DTexture9* texture) override { painter.CopyIntoTarget(texture); }
  void RenewIdentity() override {
    FX::RenewIdentity();
    painter.BindMaskKey(this->maskKey);
  }
  std::unique_ptr<QN_FX_Constructor> Clone() const override {
    return CloneWrapper<W>(static_cast<const FX&>(*this));
  }

  // Mutable: the mask that drawing and saving read is made on first use.
  mutable QN_TextureEditor painter;
};

template <class FX, class W>
class QN_FX_CenterBasedMediaCtrl : public QN_FX_MediaCtrl<FX, W> {
 public:
  QN_FX_CenterBasedMediaCtrl() = default;
  explicit QN_FX_CenterBasedMediaCtrl(const FX& engine) : QN_FX_MediaCtrl<FX, W>(engine) {}
  ~QN_FX_CenterBasedMediaCtrl() override { overlay_.reset(); }

  QN_MouseHandler* GetMouseHandler(POINT point) override {
    return IsPageShown(centerPage) ? overlay_->handler.HitTest(point)
                                   : QN_FX_MediaCtrl<FX, W>::GetMouseHandler(point);
  }
  QN_ABObj* GetEditTarget(QN_ABObj* runtime) override {
    return IsPageShown(centerPage) ? overlay_.get() : runtime;
  }

  PointEdidCtrl& Overlay() const { return *overlay_; }

  // Set by the page builder; not owned.
  HWND centerPage = nullptr;

 private:
  std::unique_ptr<PointEdidCtrl> overlay_ = std::make_unique<PointEdidCtrl>(this->center);
};

// BuildPages: the effect's own pages, after the mask brush page; helpTopic:
// the online help of the kind.
#define DECLARE_EFFECT_WRAPPER(Wrapper, Template, Engine, helpTopic)            \
  class Wrapper final : public Template<Engine, Wrapper> {                      \
   public:                                                                      \
    using Template::Template;                                                   \
    void BuildPropertyPages(QN_ObjectListDlg* list) override {                  \
      ShowWrapperPages(*this, list, helpTopic);                                 \
    }                                                                           \
    void BuildPages(PropertyPagePanel& panel);                                  \
  };

DECLARE_EFFECT_WRAPPER(QN_WavesMediaCtrl, QN_FX_MediaCtrl, QN_WavesFX, L"wave")
DECLARE_EFFECT_WRAPPER(QN_LightMediaCtrl, QN_FX_MediaCtrl, QN_LightFX, L"blinkinglight")
DECLARE_EFFECT_WRAPPER(QN_WaterMediaCtrl, QN_FX_MediaCtrl, QN_WaterFX, L"water")
DECLARE_EFFECT_WRAPPER(QN_MoveMediaCtrl, QN_FX_MediaCtrl, QN_MoveFX, L"move")
DECLARE_EFFECT_WRAPPER(QN_ExpandMediaCtrl, QN_FX_CenterBasedMediaCtrl, QN_ExpandFX, L"expand")
DECLARE_EFFECT_WRAPPER(QN_RadialWaveMediaCtrl, QN_FX_CenterBasedMediaCtrl, QN_RadialWaveFX, L"wave_r")

#undef DECLARE_EFFECT_WRAPPER

class QN_BackgroundCopyMediaCtrl final : public QN_FX_MediaCtrl<QN_BackgroundCopy, QN_BackgroundCopyMediaCtrl> {
 public:
  using QN_FX_MediaCtrl::QN_FX_MediaCtrl;

  // While the copy page is shown, the region is dragged from any point.
  QN_MouseHandler* GetMouseHandler(POINT point) override;
  void DrawEditHandles(QN_ABRender* renderer) override;
  void BuildPropertyPages(QN_ObjectListDlg* list) override { ShowWrapperPages(*this, list, L"copybg"); }
  void BuildPages(PropertyPagePanel& panel);

  QN_MoveObjHandler moveHandler{rect};
  // Set by the page builder; not owned.
  HWND copyPage = nullptr;
};

// The pattern brush loads its pattern once when it becomes the edited copy.
class QN_PatternBrushMediaCtrl final : public QN_FX_MediaCtrl<QN_PatternBrush, QN_PatternBrushMediaCtrl> {
 public:
  QN_PatternBrushMediaCtrl() = default;
  explicit QN_PatternBrushMediaCtrl(const QN_PatternBrush& engine);
  void BuildPropertyPages(QN_ObjectListDlg* list) override { ShowWrapperPages(*this, list, L"pattern"); }
  void BuildPages(PropertyPagePanel& panel);
};

// The custom pattern brush reloads its pattern whenever the user picks
// another picture.
class QN_CustomPatternBrushMediaCtrl final
    : public QN_FX_MediaCtrl<QN_PatternBrushC, QN_CustomPatternBrushMediaCtrl> {
 public:
  QN_CustomPatternBrushMediaCtrl() = default;
  // Binds the pattern to its reload, then loads it once.
  explicit QN_CustomPatternBrushMediaCtrl(const QN_PatternBrushC& engine);
  // The binders and the browser first.
  ~QN_CustomPatternBrushMediaCtrl() override;

  void BuildPropertyPages(QN_ObjectListDlg* list) override { ShowWrapperPages(*this, list, L"pattern"); }
  // With the quick browser, which then browses for this brush's pattern.
  void BuildPages(PropertyPagePanel& panel);

  GifPreviewList& Browser() { return *browser_; }

 private:
  std::unique_ptr<OwnedObjectList<QN_CustomPatternBrushMediaCtrl>> binders_ =
      std::make_unique<OwnedObjectList<QN_CustomPatternBrushMediaCtrl>>(this);
  std::unique_ptr<GifPreviewList> browser_ = std::make_unique<GifPreviewList>();
};
