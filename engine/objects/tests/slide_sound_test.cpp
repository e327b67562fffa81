// A WAV sound in a slide's sound list, end to end: the slide show switches it
// on with its slide and off when the show moves on, and DirectSound (Wine's,
// on a silent output) reports the buffer playing and looping accordingly.
#include <gtest/gtest.h>

#include <memory>

#include "SlideTestSupport.h"
#include "TestDevice.h"
#include "WavBuilder.h"
#include "core/QN_DocResManager.h"
#include "objects/QN_WAV_Constructor.h"
#include "objects/SoundDevice.h"
#include "render/QN_SlideShow_Light.h"

namespace {

const ResourceKey kSoundKey{L"C:\\sounds\\birds.wav", 77};
constexpr UINT kSide = 32;

// DirectSound on a message-only window of its own for as long as it lives;
// whatever holds sound buffers must go before it.
class SoundSession {
 public:
  SoundSession()
      : window_(CreateWindowExW(0, L"STATIC", L"slide sound", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                GetModuleHandleW(nullptr), nullptr)),
        ok_(window_ && InitDirectSound(window_)) {}
  ~SoundSession() {
    ReleaseDirectSound();
    if (window_) DestroyWindow(window_);
  }
  SoundSession(const SoundSession&) = delete;
  SoundSession& operator=(const SoundSession&) = delete;
  bool Ok() const { return ok_; }

 private:
  HWND window_;
  bool ok_;
};

class SlideSound : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(device_.Ok()) << "no Direct3D 9 HAL device";
    ASSERT_TRUE(sound_.Ok());
    ResourceFileLink record;
    record.blob = QN_FileLink(kSoundKey.name, PcmWav(1.0));
    manager_.Table().workingSet.insert_or_assign(kSoundKey, FrameRecords{record});
    pictures_.AddSolid(L"grey", 0xFF808080u, kSide, kSide);
  }

  // Slides of 1 s fade-in, 1 s show and 1 s fade-out; the first one has the sound.
  void MakeShow(int slides) {
    for (int i = 0; i < slides; ++i) show_.slides.push_back(MakeSlide(L"grey", 1, 1, 1));
    auto wav = std::make_unique<QN_WAV_Constructor>();
    wav->soundLink.AssignKey(kSoundKey);
    show_.slides[0]->soundRecords.emplace_back(std::unique_ptr<QN_ABObj_Constructor>(std::move(wav)));
    show_.RebuildSlides();
  }

  DWORD Status() const {
    const auto& sound = static_cast<const QN_Sound&>(*show_.slides[0]->sounds.at(0));
    const auto& wav = static_cast<const QN_WAV_Constructor&>(*sound.Sound());
    DWORD status = 0;
    if (wav.Buffer()) wav.Buffer()->GetStatus(&status);
    return status;
  }
  bool Looping() const { return (Status() & DSBSTATUS_LOOPING) != 0; }
  bool Playing() const { return (Status() & DSBSTATUS_PLAYING) != 0; }

  TestDevice device_{kSide, kSide};
  SoundSession sound_;
  QN_DocResManager manager_;
  CurrentDocResManagerScope scope_{manager_};
  TestPictures pictures_;
  QN_SlideShow_Light show_;
};

TEST_F(SlideSound, LoopsWhileItsSlideIsCurrentAndStopsWhenTheShowMovesOn) {
  MakeShow(2);
  ASSERT_EQ(show_.slides[0]->sounds.size(), 1u);
  EXPECT_FALSE(Playing()) << "loading started the sound";

  struct Step {
    float t;
    bool playing;
  };
  // Slide 0 starts at -1 (its fade-in counts as over) and gives way after 2;
  // slide 1 then runs from 2.5 to past 5.5, when slide 0 comes back.
  const Step steps[] = {{0.0f, true}, {1.5f, true}, {2.5f, false}, {4.0f, false}, {5.6f, true}};
  for (const Step& step : steps) {
    SCOPED_TRACE(step.t);
    show_.FrameMove(step.t);
    EXPECT_EQ(Playing(), step.playing);
    EXPECT_EQ(Looping(), step.playing);
  }
}

TEST_F(SlideSound, OneSlideShowKeepsItsSoundLooping) {
  MakeShow(1);
  for (float t : {0.0f, 5.0f, 50.0f}) {
    show_.FrameMove(t);
    EXPECT_TRUE(Looping()) << t;
  }
}

}  // namespace
