// Sound objects on the real DirectSound (Wine's, on a silent output): the
// device and its primary buffer, loading a sound from the document, looped and
// interval playback driven by scene time, activation with the slide, volume and
// pan as DirectSound reports them, and sounds that cannot be played.
#include <gtest/gtest.h>

#include <memory>

#include "WavBuilder.h"
#include "core/QN_DocResManager.h"
#include "objects/QN_WAV_Constructor.h"
#include "objects/SoundBuffer.h"
#include "objects/SoundDevice.h"

namespace {

// The key under which SetSoundData stores the WAV bytes and MakeSound links the sound; the file
// name serves only as the name of the stored blob.
const ResourceKey kSoundKey{L"C:\\sounds\\rain.wav", 1234};

// DirectSound needs a window for its cooperative level; a message-only window
// needs no display.
class SoundWindow {
 public:
  // HWND_MESSAGE makes a message-only window, so no desktop or display is needed. If creation
  // fails, window_ stays null and the fixture's SetUp stops at its first assertion.
  SoundWindow() {
    window_ = CreateWindowExW(0, L"STATIC", L"sound test", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                              GetModuleHandleW(nullptr), nullptr);
  }
  ~SoundWindow() {
    if (window_) DestroyWindow(window_);
  }
  HWND Get() const { return window_; }

 private:
  HWND window_ = nullptr;
};

// SetUp opens DirectSound on the window, then puts a two-second PcmWav under kSoundKey, so every
// sound made from then on finds both a device and data. Each test's sounds are locals that die at
// the end of the test body, so their buffers are gone before TearDown releases the device.
class SoundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(window_.Get(), nullptr);
    ASSERT_TRUE(InitDirectSound(window_.Get()));
    // Tests that need other data call SetSoundData again. insert_or_assign replaces the record, so
    // only sounds made afterwards see the new bytes.
    SetSoundData(PcmWav(2.0));
  }
  void TearDown() override { ReleaseDirectSound(); }

  void SetSoundData(const Bytes& bytes) {
    ResourceFileLink record;
    record.blob = QN_FileLink(kSoundKey.name, bytes);
    manager_.Table().workingSet.insert_or_assign(kSoundKey, FrameRecords{record});
  }

  // A sound made the way a slide makes it: a runtime object over a clone.
  std::unique_ptr<QN_Sound> MakeSound() {
    wav_.soundLink.AssignKey(kSoundKey);
    // CreateRuntimeObject hands back a new object owned by the caller. The runtime object plays a
    // clone of wav_, so settings changed on wav_ afterwards do not reach sounds already made.
    return std::unique_ptr<QN_Sound>(static_cast<QN_Sound*>(wav_.CreateRuntimeObject()));
  }

  // Sound() gives the constructor that the runtime object plays; its buffer, play times and Stop
  // are what the tests inspect.
  static QN_WAV_Constructor& Wav(const QN_Sound& sound) { return static_cast<QN_WAV_Constructor&>(*sound.Sound()); }

  static DWORD Status(const QN_Sound& sound) {
    DWORD status = 0;
    // A sound without a buffer reports status 0, so Playing and Looping are both false for it
    // rather than failing.
    if (IDirectSoundBuffer8* buffer = Wav(sound).Buffer()) buffer->GetStatus(&status);
    return status;
  }
  static bool Playing(const QN_Sound& sound) { return (Status(sound) & DSBSTATUS_PLAYING) != 0; }
  static bool Looping(const QN_Sound& sound) { return (Status(sound) & DSBSTATUS_LOOPING) != 0; }

  SoundWindow window_;
  QN_DocResManager manager_;
  // Declared after manager_, so it is constructed after it and destroyed before it. The resource
  // manager is current while wav_ and every sound load.
  CurrentDocResManagerScope scope_{manager_};
  QN_WAV_Constructor wav_;
};

TEST_F(SoundTest, DeviceIsMadeOnceWithALoopingPrimaryBuffer) {
  IDirectSound8* device = DirectSoundDevice();
  ASSERT_NE(device, nullptr);
  // A second InitDirectSound succeeds and keeps the device it already made.
  EXPECT_TRUE(InitDirectSound(window_.Get()));
  EXPECT_EQ(DirectSoundDevice(), device);
  ASSERT_NE(PrimarySoundBuffer(), nullptr);
  DWORD status = 0;
  ASSERT_EQ(PrimarySoundBuffer()->GetStatus(&status), DS_OK);
  EXPECT_TRUE(status & DSBSTATUS_PLAYING);
  EXPECT_TRUE(status & DSBSTATUS_LOOPING);
  DSBCAPS caps{};
  caps.dwSize = sizeof(caps);
  ASSERT_EQ(PrimarySoundBuffer()->GetCaps(&caps), DS_OK);
  EXPECT_TRUE(caps.dwFlags & DSBCAPS_PRIMARYBUFFER);
  EXPECT_TRUE(caps.dwFlags & DSBCAPS_CTRLVOLUME);
}

TEST_F(SoundTest, LoadingMakesABufferOfTheSamplesButStartsNothing) {
  const auto sound = MakeSound();
  IDirectSoundBuffer8* buffer = Wav(*sound).Buffer();
  ASSERT_NE(buffer, nullptr);
  DSBCAPS caps{};
  caps.dwSize = sizeof(caps);
  ASSERT_EQ(buffer->GetCaps(&caps), DS_OK);
  // The buffer size equals the byte count that BufferHoldsTheSamples compares with Samples(2 *
  // 22050 * 2).
  EXPECT_EQ(caps.dwBufferBytes, 2u * 22050 * 2);
  EXPECT_TRUE(caps.dwFlags & DSBCAPS_CTRLPAN);
  EXPECT_TRUE(caps.dwFlags & DSBCAPS_CTRLVOLUME);
  EXPECT_FALSE(Playing(*sound));
  // Only the clone inside the runtime object loads a buffer; the edited constructor has none.
  EXPECT_EQ(wav_.Buffer(), nullptr) << "the edited object keeps no buffer";
}

TEST_F(SoundTest, BufferHoldsTheSamples) {
  const auto sound = MakeSound();
  IDirectSoundBuffer8* buffer = Wav(*sound).Buffer();
  ASSERT_NE(buffer, nullptr);
  void* data = nullptr;
  DWORD size = 0;
  // DSBLOCK_ENTIREBUFFER ignores the offset and size and locks the whole buffer. The Unlock below
  // must get back the same pointer and size.
  ASSERT_EQ(buffer->Lock(0, 0, &data, &size, nullptr, nullptr, DSBLOCK_ENTIREBUFFER), DS_OK);
  const Bytes expected = Samples(2 * 22050 * 2);
  ASSERT_EQ(size, expected.size());
  EXPECT_EQ(0, std::memcmp(data, expected.data(), size));
  buffer->Unlock(data, size, nullptr, 0);
}

TEST_F(SoundTest, LoopedSoundLoopsWhileActiveAndStopsWhenNot) {
  const auto sound = MakeSound();
  sound->SetActive(true);
  EXPECT_TRUE(sound->IsActive());
  EXPECT_TRUE(Playing(*sound));
  EXPECT_TRUE(Looping(*sound));
  // For a looped sound, scene time passed to Update neither restarts nor stops the buffer.
  sound->Update(10.0f);
  EXPECT_TRUE(Looping(*sound)) << "scene time does not interrupt a loop";
  sound->SetActive(false);
  EXPECT_FALSE(sound->IsActive());
  EXPECT_FALSE(Playing(*sound));
  sound->SetActive(true);
  EXPECT_TRUE(Looping(*sound));
}

TEST_F(SoundTest, IntervalSoundReplaysExactlyAfterAFixedInterval) {
  // Both bounds are 2, so each next play time is exactly 2 s after the update that starts a play.
  // The start at 0.5 gives 2.5, and the start at 2.6 gives 4.6.
  wav_.playMode.SetValue(1, nullptr);
  wav_.intervalMin.SetValue(2, nullptr);
  wav_.intervalMax.SetValue(2, nullptr);
  const auto sound = MakeSound();
  QN_WAV_Constructor& owner = Wav(*sound);

  sound->Update(0.5f);
  EXPECT_FALSE(Playing(*sound)) << "not active yet";
  sound->SetActive(true);
  EXPECT_FALSE(Playing(*sound)) << "an interval sound starts with the next update";

  sound->Update(0.5f);
  EXPECT_TRUE(Playing(*sound));
  EXPECT_FALSE(Looping(*sound));
  EXPECT_FLOAT_EQ(owner.NextPlayTime(), 2.5f);

  // Stop ends the current play, so the following Playing checks can only see a new start caused by
  // Update.
  owner.Stop();
  sound->Update(2.4f);
  EXPECT_FALSE(Playing(*sound)) << "before the interval has passed";
  sound->Update(2.5f);
  // At exactly NextPlayTime (2.5) nothing starts; a play starts only at a later time, here 2.6.
  EXPECT_FALSE(Playing(*sound)) << "only once the time is past";
  sound->Update(2.6f);
  EXPECT_TRUE(Playing(*sound));
  EXPECT_FALSE(Looping(*sound));
  EXPECT_FLOAT_EQ(owner.NextPlayTime(), 4.6f);
}

TEST_F(SoundTest, IntervalSoundPlaysAtOnceThenWithinTheMaximum) {
  wav_.playMode.SetValue(1, nullptr);
  const auto sound = MakeSound();
  QN_WAV_Constructor& owner = Wav(*sound);
  sound->SetActive(true);
  // Each round leaves 10 s of scene time, and the sound plays at each one. The next time is then
  // checked to lie between t and t + 5.
  for (int round = 0; round < 20; ++round) {
    const float t = 100.0f + 10.0f * static_cast<float>(round);
    owner.Stop();
    sound->Update(t);
    EXPECT_TRUE(Playing(*sound)) << "round " << round;
    EXPECT_GE(owner.NextPlayTime(), t);
    EXPECT_LE(owner.NextPlayTime(), t + 5.0f);
  }
}

TEST_F(SoundTest, DeactivatedIntervalSoundIgnoresTimeAndRestartsWhenActivated) {
  wav_.playMode.SetValue(1, nullptr);
  wav_.intervalMin.SetValue(30, nullptr);
  wav_.intervalMax.SetValue(30, nullptr);
  const auto sound = MakeSound();
  QN_WAV_Constructor& owner = Wav(*sound);
  sound->SetActive(true);
  sound->Update(1.0f);
  EXPECT_TRUE(Playing(*sound));
  sound->SetActive(false);
  EXPECT_FALSE(Playing(*sound));
  sound->Update(100.0f);
  EXPECT_FALSE(Playing(*sound));
  // While inactive, Update leaves the schedule alone: the time set by the play at 1.0 (1 + 30) is
  // kept although 100 has passed.
  EXPECT_FLOAT_EQ(owner.NextPlayTime(), 31.0f);

  sound->SetActive(true);
  // After reactivation, Update at 5.0 plays even though 5.0 is before the stored 31. The schedule
  // restarts from that update, giving 5 + 30.
  sound->Update(5.0f);
  EXPECT_TRUE(Playing(*sound)) << "activation restarts the intervals";
  EXPECT_FLOAT_EQ(owner.NextPlayTime(), 35.0f);
}

TEST_F(SoundTest, TriggerPlaysOnceWhateverTheSlideDoes) {
  const auto sound = MakeSound();
  sound->Trigger();
  EXPECT_TRUE(Playing(*sound));
  EXPECT_FALSE(Looping(*sound));
}

struct Mapping {
  unsigned int setting;
  LONG volume;
  LONG pan;
};

TEST_F(SoundTest, VolumeAndPanMapToDirectSoundUnits) {
  // The expected values fit volume = 50 × setting − 5000 and pan = 100 × setting − 5000; for
  // example, setting 37 gives −3150 and −1300.
  const Mapping mappings[] = {{0, -5000, -5000}, {37, -3150, -1300}, {50, -2500, 0}, {100, 0, 5000}};
  for (const Mapping& m : mappings) {
    wav_.volume.SetValue(m.setting, nullptr);
    wav_.pan.SetValue(m.setting, nullptr);
    // A new sound is made for each row, so the settings are read when the buffer is loaded.
    const auto sound = MakeSound();
    IDirectSoundBuffer8* buffer = Wav(*sound).Buffer();
    ASSERT_NE(buffer, nullptr);
    LONG volume = 1;
    LONG pan = 1;
    ASSERT_EQ(buffer->GetVolume(&volume), DS_OK);
    ASSERT_EQ(buffer->GetPan(&pan), DS_OK);
    EXPECT_EQ(volume, m.volume) << "volume " << m.setting;
    EXPECT_EQ(pan, m.pan) << "pan " << m.setting;
  }
}

TEST_F(SoundTest, LiveVolumeAndPanReachThePlayingBuffer) {
  const auto sound = MakeSound();
  QN_WAV_Constructor& owner = Wav(*sound);
  owner.volume.SetValue(20, nullptr);
  owner.pan.SetValue(90, nullptr);
  // On a live sound, the settings changed on the owner take effect only through ApplyVolume and
  // ApplyPan. With 20 and 90 the formulas give −4000 and 4000.
  owner.ApplyVolume();
  owner.ApplyPan();
  LONG volume = 1;
  LONG pan = 1;
  owner.Buffer()->GetVolume(&volume);
  owner.Buffer()->GetPan(&pan);
  EXPECT_EQ(volume, -4000);
  EXPECT_EQ(pan, 4000);
}

TEST(SoundMapping, SettingsAboveTheScaleCountAsItsTop) {
  // Any setting above 100, up to the largest unsigned value, gives the top of the scale: volume 0
  // and pan 5000.
  EXPECT_EQ(SoundVolumeToDirectSound(101), 0);
  EXPECT_EQ(SoundVolumeToDirectSound(0xFFFFFFFFu), 0);
  EXPECT_EQ(SoundPanToDirectSound(0xFFFFFFFFu), 5000);
}

TEST_F(SoundTest, ClonesShareTheBufferUntilTheyLoadTheirOwn) {
  const auto sound = MakeSound();
  std::unique_ptr<QN_Sound_Ctrl> copy = Wav(*sound).Clone();
  auto& wavCopy = static_cast<QN_WAV_Constructor&>(*copy);
  EXPECT_EQ(wavCopy.Buffer(), Wav(*sound).Buffer());
  // LoadSound gives the clone a buffer of its own; the original sound keeps its buffer.
  wavCopy.LoadSound();
  ASSERT_NE(wavCopy.Buffer(), nullptr);
  EXPECT_NE(wavCopy.Buffer(), Wav(*sound).Buffer());
}

TEST_F(SoundTest, TwoRuntimeObjectsOfOneSoundPlayApart) {
  const auto first = MakeSound();
  const auto second = MakeSound();
  // Two runtime objects made from one constructor each load their own buffer, so activating one
  // leaves the other silent.
  ASSERT_NE(Wav(*first).Buffer(), Wav(*second).Buffer());
  first->SetActive(true);
  EXPECT_TRUE(Playing(*first));
  EXPECT_FALSE(Playing(*second));
}

TEST_F(SoundTest, ListChunksAndOtherFormatSizesStillPlay) {
  // The first layout puts a LIST chunk before fmt and uses an extended format body. The second
  // uses an extensible format and puts LIST between fmt and data. Both must still give a buffer
  // that loops.
  const Bytes layouts[] = {
      Riff("WAVE", Chunk("LIST", Text("INFO")) + Chunk("fmt ", ExtendedFormatBody(1, 22050, 16, {})) +
                       Chunk("data", Samples(22050))),
      Riff("WAVE", Chunk("fmt ", ExtensibleFormatBody(2, 44100, 16)) + Chunk("LIST", Text("INFOabcd")) +
                       Chunk("data", Samples(44100))),
  };
  for (const Bytes& layout : layouts) {
    SetSoundData(layout);
    const auto sound = MakeSound();
    ASSERT_NE(Wav(*sound).Buffer(), nullptr);
    sound->SetActive(true);
    EXPECT_TRUE(Looping(*sound));
  }
}

// Sounds that give no buffer stay silent through every operation.
void ExerciseSilently(QN_Sound& sound) {
  // These calls cover activation, interval updates, a trigger and live volume and pan. None of
  // them may fail when Buffer() is null.
  sound.SetActive(true);
  sound.Update(1.0f);
  sound.Update(50.0f);
  sound.Trigger();
  sound.SetActive(false);
  static_cast<QN_WAV_Constructor*>(sound.Sound())->ApplyVolume();
  static_cast<QN_WAV_Constructor*>(sound.Sound())->ApplyPan();
}

TEST_F(SoundTest, UnplayableSoundsGiveNoBufferAndNoFailure) {
  const Bytes samples = Samples(400);
  // The cases are: no bytes, a bare RIFF tag, a data chunk that claims far more than its 400
  // bytes, no fmt chunk, an MP3 format tag, and another non-PCM tag.
  const Bytes unplayable[] = {
      {},
      Text("RIFF"),
      Riff("WAVE", Chunk("fmt ", PcmFormatBody(1, 22050, 16)) + ChunkClaiming("data", 0x7FFFFFFFu, samples)),
      Riff("WAVE", Chunk("data", samples)),
      Riff("WAVE", Chunk("fmt ", PcmFormatBody(1, 22050, 16, WAVE_FORMAT_MPEGLAYER3)) + Chunk("data", samples)),
      Riff("WAVE", Chunk("fmt ", PcmFormatBody(1, 22050, 16, 0x1234)) + Chunk("data", samples)),
  };
  for (const Bytes& bytes : unplayable) {
    SetSoundData(bytes);
    const auto sound = MakeSound();
    EXPECT_EQ(Wav(*sound).Buffer(), nullptr) << bytes.size() << " bytes";
    ExerciseSilently(*sound);
  }
}

TEST_F(SoundTest, ALinkToNothingGivesNoBuffer) {
  // An empty key links to nothing, so loading finds no data.
  wav_.soundLink.AssignKey(ResourceKey{});
  std::unique_ptr<QN_Sound> sound(static_cast<QN_Sound*>(wav_.CreateRuntimeObject()));
  EXPECT_EQ(Wav(*sound).Buffer(), nullptr);
  ExerciseSilently(*sound);
}

TEST_F(SoundTest, WithoutADeviceSoundsStaySilent) {
  // With the device released before the sound is made, loading has no device to make a buffer on.
  ReleaseDirectSound();
  EXPECT_EQ(DirectSoundDevice(), nullptr);
  const auto sound = MakeSound();
  EXPECT_EQ(Wav(*sound).Buffer(), nullptr);
  ExerciseSilently(*sound);
}

TEST_F(SoundTest, RuntimeObjectIsNeverDrawnNorHit) {
  const auto sound = MakeSound();
  // Each call gets null, so these methods must not touch the device or the argument for a sound.
  sound->Render(nullptr);
  sound->DrawEditHandles(nullptr, false);
  sound->SyncLayout();
  EXPECT_FALSE(sound->NeedsSceneTexture());
  const POINT point{10, 10};
  EXPECT_FALSE(sound->HitTest(&point, 0));
  EXPECT_EQ(sound->GetEditTarget(), nullptr);
}

TEST(SoundDeviceFlags, ExtraFlagsReachEveryNewBuffer) {
  SoundWindow window;
  // The extra flags must be set before the buffer is created, since only new buffers get them.
  // They are set back to 0 afterwards so later tests make plain buffers.
  SetSoundBufferExtraFlags(DSBCAPS_STICKYFOCUS);
  ASSERT_TRUE(InitDirectSound(window.Get()));
  QN_DocResManager manager;
  CurrentDocResManagerScope scope(manager);
  ResourceFileLink record;
  record.blob = QN_FileLink(kSoundKey.name, PcmWav(0.5));
  manager.Table().workingSet.insert_or_assign(kSoundKey, FrameRecords{record});
  QN_WAV_Constructor wav;
  wav.soundLink.AssignKey(kSoundKey);
  std::unique_ptr<QN_ABObj> sound(wav.CreateRuntimeObject());
  IDirectSoundBuffer8* buffer = static_cast<QN_WAV_Constructor*>(sound->Owner())->Buffer();
  ASSERT_NE(buffer, nullptr);
  DSBCAPS caps{};
  caps.dwSize = sizeof(caps);
  ASSERT_EQ(buffer->GetCaps(&caps), DS_OK);
  EXPECT_TRUE(caps.dwFlags & DSBCAPS_STICKYFOCUS);
  SetSoundBufferExtraFlags(0);
  // The sound and its buffer go before ReleaseDirectSound. The window, a local declared first,
  // outlives both.
  sound.reset();
  ReleaseDirectSound();
}

}  // namespace
