// A WAV sound embedded in the project (or a resource of the sound library),
// played through its own DirectSound buffer.
//
// Record "QN_WAV_Constructor", version 1: the sound link's key (string name,
// int64 stamp; writing registers the sound's data with the current document),
// then the "QN_Sound_Ctrl" record.
//
// Clones share the buffer (each holds a reference) until one loads its own.
// Without a buffer (no device, data that is not a usable WAV) every play
// operation does nothing.
#pragma once

#include <windows.h>
#include <mmsystem.h>
#include <mmreg.h>
#include <dsound.h>

#include <memory>

#include "QN_Sound.h"
#include "core/ComRef.h"
#include "core/QN_FileLink3.h"

class QN_WAV_Constructor : public QN_Sound_Ctrl {
 public:
  static constexpr int kVersion = 1;
  static constexpr const wchar_t* kTag = L"QN_WAV_Constructor";

  QN_FileLink3 soundLink;

  QN_WAV_Constructor() = default;
  QN_WAV_Constructor(const QN_WAV_Constructor&) = default;

  void Write(QN_IOF_Virtual& stream) const override;
  static void ReadFields(QN_IOF_Virtual& stream, QN_WAV_Constructor& sound, int version);

  // A buffer made from the link's data replaces the current one; data that
  // gives no buffer leaves the current one in place.
  void LoadSound() override;
  void PlayLooping() override;
  void Stop() override;
  void PlayOnce() override;
  // In interval mode: once t passes the next play time, plays once from the
  // start and draws the next play time t + [minimum, maximum] seconds.
  void Update(double t) override;
  std::unique_ptr<QN_Sound_Ctrl> Clone() const override;
  void RestartIntervals() override;

  // The editor's live volume and pan controls push their setting here.
  void ApplyVolume();
  void ApplyPan();

  // Borrowed; null until a sound was loaded.
  IDirectSoundBuffer8* Buffer() const { return buffer_.Get(); }
  double NextPlayTime() const { return nextPlayTime_; }

 private:
  ComRef<IDirectSoundBuffer8> buffer_;
  // Scene seconds; 0 makes the first Update play.
  double nextPlayTime_ = 0;
};
