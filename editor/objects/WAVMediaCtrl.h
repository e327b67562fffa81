// Editor wrapper of the WAV sound: volume and pan changes reach the playing
// buffer at once, and the interval fields of the slide's sound window are
// enabled only while the sound plays at random intervals.
#pragma once

#include <memory>

#include "EditorWrapper.h"
#include "WindowStateCtrls.h"
#include "core/ParamBinders.h"
#include "objects/QN_WAV_Constructor.h"

class WAVMediaCtrl final : public QN_WAV_Constructor {
 public:
  WAVMediaCtrl() = default;
  // Binds the volume and the pan to the playing buffer.
  explicit WAVMediaCtrl(const QN_WAV_Constructor& engine);
  ~WAVMediaCtrl() override;

  std::unique_ptr<QN_Sound_Ctrl> Clone() const override;
  // Binds the slide's sound window (a MediaDialog) to this sound, taking its
  // controls from the sound selected before.
  void BindDialogControls(CWnd* dialog) override;

  QN_DisableEnableCtrl playTypeControls;

 private:
  std::unique_ptr<OwnedObjectList<WAVMediaCtrl>> binders_ = std::make_unique<OwnedObjectList<WAVMediaCtrl>>(this);
};
