/*
 * Registers the editor's readers for the effects, so that reading a project builds these wrappers
 * instead of the engine classes. It also defines each wrapper's page building and the background
 * copy's choice of mouse handler and handles. Every BuildPages puts the mask brush page first. The
 * expand, radial wave and background copy builders keep the returned page window, which their
 * wrappers test with IsPageShown.
 */
#include "EffectMediaCtrls.h"

#include "EditorReaders.h"
#include "core/ReaderRegistry.h"
#include "pages/BrushPropDlg.h"
#include "pages/EffectPages.h"
#include "pages/PageControls.h"
#include "pages/PatternBrushPages.h"

// Each reader is keyed by the class name that records carry; the second template argument is the
// engine class whose record the wrapper reads.
static IOF_OverrideVirtualReader<QN_PatternBrushMediaCtrl, QN_PatternBrush> patternReader(L"QN_PatternBrush");
static IOF_OverrideVirtualReader<QN_CustomPatternBrushMediaCtrl, QN_PatternBrushC> customPatternReader(
    L"QN_PatternBrushC");
static IOF_OverrideVirtualReader<QN_BackgroundCopyMediaCtrl, QN_BackgroundCopy> copyReader(L"QN_BackgroundCopy");
static IOF_OverrideVirtualReader<QN_WavesMediaCtrl, QN_WavesFX> wavesReader(L"QN_WavesFX");
static IOF_OverrideVirtualReader<QN_LightMediaCtrl, QN_LightFX> lightReader(L"QN_LightFX");
static IOF_OverrideVirtualReader<QN_WaterMediaCtrl, QN_WaterFX> waterReader(L"QN_WaterFX");
static IOF_OverrideVirtualReader<QN_MoveMediaCtrl, QN_MoveFX> moveReader(L"QN_MoveFX");
static IOF_OverrideVirtualReader<QN_ExpandMediaCtrl, QN_ExpandFX> expandReader(L"QN_ExpandFX");
static IOF_OverrideVirtualReader<QN_RadialWaveMediaCtrl, QN_RadialWaveFX> radialReader(L"QN_RadialWaveFX");

QN_MouseHandler* QN_BackgroundCopyMediaCtrl::GetMouseHandler(POINT point) {
  // While the copy page is visible, the move handler takes every press over the preview; otherwise
  // the painter offers itself as it does for every effect.
  return IsPageShown(copyPage) ? ActivateHandler(moveHandler) : QN_FX_MediaCtrl::GetMouseHandler(point);
}

void QN_BackgroundCopyMediaCtrl::DrawEditHandles(QN_ABRender* renderer) {
  if (!IsPageShown(copyPage)) QN_FX_MediaCtrl::DrawEditHandles(renderer);
}

QN_PatternBrushMediaCtrl::QN_PatternBrushMediaCtrl(const QN_PatternBrush& engine) : QN_FX_MediaCtrl(engine) {
  LoadPattern();
}

QN_CustomPatternBrushMediaCtrl::QN_CustomPatternBrushMediaCtrl(const QN_PatternBrushC& engine)
    : QN_FX_MediaCtrl(engine) {
  QN_FunLightCtrl2<QN_CustomPatternBrushMediaCtrl>::Create(*binders_, &QN_PatternBrush::LoadPattern, pattern);
  LoadPattern();
}

QN_CustomPatternBrushMediaCtrl::~QN_CustomPatternBrushMediaCtrl() {
  // binders_ goes before browser_, the reverse of the order in which the two members would
  // otherwise be destroyed.
  binders_.reset();
  browser_.reset();
}

void QN_WavesMediaCtrl::BuildPages(PropertyPagePanel& panel) {
  CreateBrushPage(panel, painter);
  CreateWavesPages(panel, *this);
}
void QN_LightMediaCtrl::BuildPages(PropertyPagePanel& panel) {
  CreateBrushPage(panel, painter);
  CreateBlinkingLightPages(panel, *this);
}
void QN_WaterMediaCtrl::BuildPages(PropertyPagePanel& panel) {
  CreateBrushPage(panel, painter);
  CreateWaterPages(panel, *this);
}
void QN_MoveMediaCtrl::BuildPages(PropertyPagePanel& panel) {
  CreateBrushPage(panel, painter);
  CreateMovePages(panel, *this);
}
void QN_ExpandMediaCtrl::BuildPages(PropertyPagePanel& panel) {
  CreateBrushPage(panel, painter);
  // QN_FX_CenterBasedMediaCtrl tests this window: while it is visible, the centre overlay takes
  // presses and becomes the edit target.
  centerPage = PageWindowOf(CreateExpandPages(panel, *this));
}
void QN_RadialWaveMediaCtrl::BuildPages(PropertyPagePanel& panel) {
  CreateBrushPage(panel, painter);
  centerPage = PageWindowOf(CreateRadialWavePages(panel, *this));
}
void QN_BackgroundCopyMediaCtrl::BuildPages(PropertyPagePanel& panel) {
  CreateBrushPage(panel, painter);
  // copyPage gates both the move handler in GetMouseHandler and the brush cursor in
  // DrawEditHandles.
  copyPage = PageWindowOf(CreateBackgroundCopyPage(panel, *this));
}
void QN_PatternBrushMediaCtrl::BuildPages(PropertyPagePanel& panel) {
  CreateBrushPage(panel, painter);
  CreatePatternBrushPages(panel, *this);
}
void QN_CustomPatternBrushMediaCtrl::BuildPages(PropertyPagePanel& panel) {
  CreateBrushPage(panel, painter);
  // browser_ is made with the wrapper by every constructor and is reset only in the destructor, so
  // it is set here.
  CreateCustomPatternBrushPages(panel, *this, *browser_);
}

// The anchor that LinkEditorReaders calls, which keeps this file's static readers in the program.
EDITOR_READER_ANCHOR(EffectMediaCtrls)
