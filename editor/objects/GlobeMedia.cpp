/*
 * Registers the glass-ball light's reader and wires its editor. The constructor sets the default
 * colours and binds the picture, scale and gradient parameters to their refreshes. BindWindow
 * fills and binds the window's controls, then adds the controllers and the two binders that track
 * ball hiding and background kind. Those two binders exist only once the window has been bound.
 */
#include "GlobeMedia.h"

#include "ButtonMediaControls.h"
#include "EditorReaders.h"
#include "PageBuilders.h"
#include "core/ReaderRegistry.h"

namespace {

IOF_OverrideVirtualReader_II<GlobeMedia, QN_GlassBallLight, QN_2D_Light> g_GlobeMediaReader(QN_GlassBallLight::kTag);

}  // namespace

GlobeMedia::GlobeMedia() : DraggedEditorLight(position) {
  // Defaults of the editor's ball, not undoable; a record read later replaces them.
  topColour.SetValue(kTopColour, nullptr);
  bottomColour.SetValue(kBottomColour, nullptr);
  using Binder = QN_FunLightCtrl2<GlobeMedia>;
  // Each binder calls its member whenever its parameter changes: size and magnification share
  // UpdateBallScale, and the two colours share RefreshGradient.
  Binder::Create(binders_, &GlobeMedia::LoadBackgroundPicture, backgroundPicture);
  Binder::Create(binders_, &GlobeMedia::UpdateBallScale, size);
  Binder::Create(binders_, &GlobeMedia::UpdateBallScale, magnification);
  Binder::Create(binders_, &GlobeMedia::RefreshGradient, topColour);
  Binder::Create(binders_, &GlobeMedia::RefreshGradient, bottomColour);
}

void GlobeMedia::OnBallHidden(int hidden) {
  constexpr int kFitMode = 1;
  constexpr int kFillMode = 2;
  // Fit mode when the ball is hidden or a picture is the background, otherwise fill. For example,
  // hidden 0 with the gradient background gives mode 2.
  SetBackgroundKind(hidden == 1 || backgroundKind.Value() == kPictureBackground ? kFitMode : kFillMode);
}

void GlobeMedia::BindWindow(AdvancedOptDlg& window) {
  constexpr int kBrowseIcon = 132;
  // The colour swatches' labels, shown and hidden with them.
  constexpr int kTopColourLabel = 1041;
  constexpr int kBottomColourLabel = 1042;
  window.BindCheckBox(1082, ballHidden);
  FillCombo(window, 1002, {L"Use gradient color", L"Use image"});
  window.BindComboBox(1002, backgroundKind);
  window.BindColor(1039, topColour);
  window.BindColor(1040, bottomColour);
  window.BindFile(1024, backgroundPicture);
  // The browse button keeps the raised look of a push button.
  if (IconButtonMediaCtrl* browse = BindIconButton(window, 1005, backgroundPicture, 0, kBrowseIcon)) {
    browse->SetToolbarStyle(false);
    ::RedrawWindow(browse->m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  }
  window.BindSlider(1080, size);
  window.BindSlider(1081, magnification);
  window.BindCheckBox(1083, highlightOn);
  window.BindCheckBox(1084, shadeOn);
  window.BindCheckBox(1085, standOn);
  FillCombo(window, 1001, {L"Stop", L"Spin left", L"Spin right", L"Periodic"});
  window.BindComboBox(1001, motion);
  window.BindSlider(1086, turnSpeed);

  // One controller shows the swatches and their labels for the gradient kind, and the file box and
  // browse button for the picture kind. BindControl then applies it to the current kind.
  auto& byBackground = MakeController<HideShowCtrl>();
  for (int id : {1039, 1040, kTopColourLabel, kBottomColourLabel})
    byBackground.AddControl(kGradientBackground, ::GetDlgItem(window.m_hWnd, id));
  for (int id : {1024, 1005}) byBackground.AddControl(kPictureBackground, ::GetDlgItem(window.m_hWnd, id));
  BindControl(backgroundKind, byBackground);
  // Value 0: these controls are enabled only while the ball is shown.
  EnableWhile(ballHidden, 0, {1086, 1080, 1081, 1001, 1085, 1083, 1084, 1002, 1024, 1005});

  // From now on the ball's picture position follows the edit mode and the
  // background kind.
  using Binder = QN_FunLightCtrl<int, GlobeMedia>;
  // BindWindow runs only when ShowPropertyPage first makes the window, so these binders are added
  // once per window.
  Binder::Create(binders_, &GlobeMedia::OnBallHidden, ballHidden);
  Binder::Create(binders_, &GlobeMedia::OnBackgroundKind, backgroundKind);
}

EDITOR_READER_ANCHOR(GlobeMedia)
