/*
 * Registers the WAV sound's reader and gives each wrapper binders so that changes to volume or pan
 * call the engine's apply methods. Binding the sound window ties its rows and play-mode choice to
 * the settings, and lets the play mode steer the interval controls.
 */
#include "WAVMediaCtrl.h"

#include "EditorReaders.h"
#include "core/ReaderRegistry.h"
#include "pages/PageControls.h"

static IOF_OverrideVirtualReader<WAVMediaCtrl, QN_WAV_Constructor> g_WAVMediaCtrlReader(L"QN_WAV_Constructor");

WAVMediaCtrl::WAVMediaCtrl(const QN_WAV_Constructor& engine) : QN_WAV_Constructor(engine) {
  using Binder = QN_FunLightCtrl2<WAVMediaCtrl>;
  Binder::Create(*binders_, &QN_WAV_Constructor::ApplyVolume, volume);
  Binder::Create(*binders_, &QN_WAV_Constructor::ApplyPan, pan);
}

WAVMediaCtrl::~WAVMediaCtrl() { binders_.reset(); }

std::unique_ptr<QN_Sound_Ctrl> WAVMediaCtrl::Clone() const {
  return CloneWrapper<WAVMediaCtrl>(static_cast<const QN_WAV_Constructor&>(*this));
}

void WAVMediaCtrl::BindDialogControls(CWnd* dialog) {
  auto* window = dynamic_cast<MediaDialog*>(dialog);
  // A dialog that is not a MediaDialog gets no bindings at all.
  if (!window) return;
  BindRows(*window, {
                        {SharedRangeRow(1149, 1026, 1150, 0, 100), volume},
                        {SharedRangeRow(1151, 1027, 1152, 0, 100), pan},
                        {EditRow(1153, 1028, 0, 100), intervalMin},
                        {EditRow(1154, 1029, 0, 100), intervalMax},
                    });
  // Choice index 0 stores Looped and 1 stores Random into playMode.
  BindChoice(*window, 1001, {L"Looped", L"Random"}, playMode);
  // The spins go with their edits: a spin of a disabled edit would still
  // write into it.
  playTypeControls.Clear();
  for (int id : {1153, 1028, 1154, 1029}) playTypeControls.AddControl(0, ItemOf(*window, id));
  // From now on, playMode decides whether the four interval controls are enabled.
  window->SteerWindows(playMode, playTypeControls);
}

EDITOR_READER_ANCHOR(WAVMediaCtrl)
