// Sound objects: the editable sound settings (QN_Sound_Ctrl, whose concrete
// class holds the sound and its DirectSound buffer) and the runtime object
// QN_Sound that a slide keeps in its list of sounds. Sounds are updated and
// switched on and off with their slide, never drawn.
//
// A sound plays only while its slide is current: making the runtime object
// loads the buffer but starts nothing; SetActive(true) starts it (a looped
// sound loops, an interval sound plays at the next Update and then again after
// each drawn interval) and SetActive(false) stops it. Trigger plays it once
// whatever the slide does (the sound library's preview).
//
// Record "QN_Sound_Ctrl", version 2: volume (uint), pan (uint), play mode
// (ulong), interval minimum (uint), interval maximum (uint), then the
// "QN_ABObj_Constructor" record. Its reader takes this layout whatever the
// version.
#pragma once

#include <memory>

#include "QN_ABObj.h"
#include "core/MediaParamT.h"

class QN_Sound_Ctrl : public QN_ABObj_Constructor {
 public:
  static constexpr int kVersion = 2;
  static constexpr const wchar_t* kTag = L"QN_Sound_Ctrl";

  // 0-100: -50 dB at 0, full at 100.
  MediaParamT<unsigned int> volume{100};
  // 0-100: left at 0, centre at 50, right at 100.
  MediaParamT<unsigned int> pan{50};
  // 0 loops; any other value replays at random intervals.
  MediaParamT<int> playMode{0};
  // Seconds between interval replays, drawn anew each time.
  MediaParamT<unsigned int> intervalMin{0};
  MediaParamT<unsigned int> intervalMax{5};

  QN_Sound_Ctrl() = default;
  QN_Sound_Ctrl(const QN_Sound_Ctrl&) = default;

  void Write(QN_IOF_Virtual& stream) const override;
  // A QN_Sound over a clone, which loads its buffer.
  QN_ABObj* CreateRuntimeObject() override;

  // Builds the buffer from the sound data with the current volume and pan.
  virtual void LoadSound() = 0;
  virtual void PlayLooping() = 0;
  virtual void Stop() = 0;
  virtual void PlayOnce() = 0;
  // t: scene time in seconds; drives the interval replays.
  virtual void Update(double t) = 0;
  virtual std::unique_ptr<QN_Sound_Ctrl> Clone() const = 0;
  // The next Update replays an interval sound at once.
  virtual void RestartIntervals() = 0;

  bool IsLooped() const { return playMode.Value() == 0; }

  // Reads the nested "QN_Sound_Ctrl" record (tag checked, any version).
  static void ReadBaseRecord(QN_IOF_Virtual& stream, QN_Sound_Ctrl& sound);
};

class QN_Sound : public QN_ABObj {
 public:
  // Takes the clone and loads its buffer.
  explicit QN_Sound(std::unique_ptr<QN_Sound_Ctrl> sound);

  void Render(QN_ABRender* renderer) override;
  void DrawEditHandles(QN_ABRender* renderer, bool handlesOnly) override;
  // Forwarded to the sound while it is active.
  void Update(double t) override;
  void SyncLayout() override;
  void SetActive(bool active) override;
  void Trigger() override;

  QN_Sound_Ctrl* Sound() const { return sound_; }
  bool IsActive() const { return active_ != 0; }

 private:
  QN_Sound_Ctrl* sound_;  // the owner, typed; the base owns it
  int active_ = 0;
};
