// The sound window of a slide ("Звуковые эффекты"): the slide's sound list
// with add and remove, a button that mutes the list's sounds, and the
// controls of the selected sound (volume, balance, play type, delay), which
// stay disabled until a sound is selected and bound to them.
#pragma once

#include <memory>

#include "AdvancedOptDlg.h"

class EditableSoundList;

class SoundEffectPropDlg : public AdvancedOptDlg {
 public:
  static constexpr UINT kTemplate = 247;
  static constexpr int kSoundList = 1155;
  static constexpr int kAddButton = 1015, kRemoveButton = 1016, kMuteButton = 1017;
  static constexpr int kVolumeSlider = 1150, kVolumeEdit = 1149;
  static constexpr int kBalanceSlider = 1152, kBalanceEdit = 1151;
  static constexpr int kPlayType = 1001;
  static constexpr int kMinDelayEdit = 1153, kMaxDelayEdit = 1154;
  static constexpr int kVolumeSpin = 1026, kBalanceSpin = 1027, kMinDelaySpin = 1028, kMaxDelaySpin = 1029;
  static constexpr int kSoundOnIcon = 249, kMutedIcon = 248;

  explicit SoundEffectPropDlg(EditableSoundList& sounds);

  // The controls of the selected sound, enabled or disabled together.
  void EnableSoundControls(bool enable);
  EditableSoundList& Sounds() { return sounds_; }

 protected:
  bool OnCommandMessage(WPARAM wParam, LPARAM lParam) override;

 private:
  void Bind();
  void ShowMuteState();

  EditableSoundList& sounds_;
};

std::unique_ptr<SoundEffectPropDlg> CreateSoundEffectPage(EditableSoundList& sounds);
