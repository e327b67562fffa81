/*
 * Builds the sound window of a slide over its sound list. The constructor creates the window, and
 * only then does Bind tie the list and its add and remove buttons to the sounds, fill the play
 * types and show the mute icon. The selected sound's controls start disabled; EnableSoundControls
 * switches them all at once. The mute button toggles the list's muted state and redraws its icon.
 */
#include "SoundEffectPropDlg.h"

#include "ButtonMediaControls.h"
#include "EditableSoundList.h"
#include "mfc/App.h"

namespace {

constexpr int kAddIcon = 159;
constexpr int kRemoveIcon = 133;
constexpr int kSoundControls[] = {
    SoundEffectPropDlg::kVolumeSlider,  SoundEffectPropDlg::kVolumeEdit,    SoundEffectPropDlg::kVolumeSpin,
    SoundEffectPropDlg::kBalanceSlider, SoundEffectPropDlg::kBalanceEdit,   SoundEffectPropDlg::kBalanceSpin,
    SoundEffectPropDlg::kPlayType,      SoundEffectPropDlg::kMinDelayEdit,  SoundEffectPropDlg::kMinDelaySpin,
    SoundEffectPropDlg::kMaxDelayEdit,  SoundEffectPropDlg::kMaxDelaySpin};

}  // namespace

SoundEffectPropDlg::SoundEffectPropDlg(EditableSoundList& sounds)
    : AdvancedOptDlg(kTemplate, AfxGetMainWnd()), sounds_(sounds) {
  // Without a window nothing is bound, and CreateSoundEffectPage returns null.
  if (m_hWnd) Bind();
}

void SoundEffectPropDlg::Bind() {
  BindList(kSoundList, sounds_);
  BindIconButton(*this, kAddButton, sounds_, -1, kAddIcon);
  BindIconButton(*this, kRemoveButton, sounds_, -2, kRemoveIcon);
  for (const wchar_t* item : {L"Looped", L"Random"})
    ::SendDlgItemMessageW(m_hWnd, kPlayType, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
  ShowMuteState();
  // No sound is selected yet, so its controls start disabled.
  EnableSoundControls(false);
}

void SoundEffectPropDlg::EnableSoundControls(bool enable) {
  for (int id : kSoundControls)
    if (HWND control = ::GetDlgItem(m_hWnd, id)) ::EnableWindow(control, enable);
}

void SoundEffectPropDlg::ShowMuteState() {
  SetIconButton(kMuteButton, sounds_.IsMuted() ? kMutedIcon : kSoundOnIcon, true);
}

bool SoundEffectPropDlg::OnCommandMessage(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == kMuteButton && HIWORD(wParam) == BN_CLICKED) {
    sounds_.SetMuted(!sounds_.IsMuted());
    // The icon is read back from IsMuted after the toggle, so it shows the state the list reports.
    ShowMuteState();
    return true;
  }
  return AdvancedOptDlg::OnCommandMessage(wParam, lParam);
}

std::unique_ptr<SoundEffectPropDlg> CreateSoundEffectPage(EditableSoundList& sounds) {
  auto window = std::make_unique<SoundEffectPropDlg>(sounds);
  if (!window->m_hWnd) return nullptr;
  return window;
}
