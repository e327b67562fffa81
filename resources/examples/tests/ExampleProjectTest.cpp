// The example project as the players get it: read back through the engine's
// project reader it is the slide show it was written as (two slides of the
// stock picture under the plain light with a drifting camera, a bird on the
// first, a tune as its music), it carries the picture, the bird's sound and
// the tune itself (no resource library lies beside this test), and on a real
// device it shows the picture after each fade-in and black between slides.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <typeinfo>

#include "ExampleProject.h"
#include "TestDevice.h"
#include "core/ProgramPath.h"
#include "core/ProjectFile.h"
#include "core/QN_DocResManager.h"
#include "core/ResourceLibrary.h"
#include "objects/QN_WAV_Constructor.h"
#include "objects/SoundDevice.h"
#include "render/CoreConnection.h"
#include "render/EngineReaders.h"
#include "render/QN_SlideShow_Light.h"

namespace {

constexpr UINT kWidth = 128;
constexpr UINT kHeight = 96;

std::wstring ExamplePath() { return ProgramFolder() + kExampleFileName; }

bool StartsWith(std::span<const std::byte> bytes, std::string_view prefix) {
  return bytes.size() >= prefix.size() && std::memcmp(bytes.data(), prefix.data(), prefix.size()) == 0;
}

bool IsWav(std::span<const std::byte> bytes) {
  return StartsWith(bytes, "RIFF") && bytes.size() > 12 && std::memcmp(bytes.data() + 8, "WAVE", 4) == 0;
}

// The data that the project's tables gave a key.
std::span<const std::byte> StoredBytes(const QN_DocResManager& resources, const ResourceKey& key) {
  const auto records = resources.Table().workingSet.find(key);
  if (records == resources.Table().workingSet.end() || records->second.size() != 1) return {};
  return records->second.front().blob.Bytes();
}

class ExampleProject : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(device_.Ok()) << "no Direct3D 9 HAL device";
    for (const wchar_t* library : {L"Lorvask.dll", L"Lorvask_sound.dll"})
      ASSERT_EQ(GetFileAttributesW(ResolveResourceLibrary(library).value_or(L"").c_str()), INVALID_FILE_ATTRIBUTES)
          << "no library may lie beside this test: the project has to carry its data";
    // As every program that reads projects starts.
    LinkEngineReaders();
    ConnectRenderLayerToCore();
    resources_ = ReadProjectFromFile(ExamplePath(), [&](QN_IOF_Virtual& stream, int version) {
      QN_SlideShow_Light::ReadFields(stream, show_, version);
    });
    ASSERT_NE(resources_, nullptr);
  }
  void TearDown() override { PublishDocResManager(nullptr); }

  // One frame at time t, read back.
  Pixels FrameAt(float t) {
    show_.FrameMove(t);
    device_->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000u, 1.0f, 0);
    device_->BeginScene();
    show_.Render();
    device_->EndScene();
    return ReadRenderTarget();
  }

  int CurrentSlide() const {
    for (std::size_t i = 0; i < show_.slides.size(); ++i)
      if (show_.slides[i].get() == show_.Current().get()) return static_cast<int>(i);
    return -1;
  }

  TestDevice device_{kWidth, kHeight};
  std::unique_ptr<QN_DocResManager> resources_;
  QN_SlideShow_Light show_;
};

struct FrameLook {
  std::size_t nonBlack = 0;
  std::size_t colours = 0;
};

FrameLook LookAt(const Pixels& frame) {
  FrameLook look;
  std::set<std::uint32_t> colours;
  for (const std::uint32_t argb : frame.argb) {
    const std::uint32_t rgb = argb & 0x00FFFFFFu;
    if (rgb != 0) ++look.nonBlack;
    colours.insert(rgb);
  }
  look.colours = colours.size();
  return look;
}

TEST_F(ExampleProject, ReadsBackAsTheSlidesItWasWrittenAs) {
  ASSERT_EQ(show_.slides.size(), kExampleSlides.size());
  for (std::size_t i = 0; i < kExampleSlides.size(); ++i) {
    const ExampleSlide& expected = kExampleSlides[i];
    const QN_SlideContainer& slide = *show_.slides[i];
    SCOPED_TRACE(testing::PrintToString(std::wstring(expected.name)));
    EXPECT_EQ(slide.name.Value(), expected.name);
    EXPECT_EQ(slide.fadeIn.Value(), expected.fadeIn);
    EXPECT_EQ(slide.show.Value(), expected.show);
    EXPECT_EQ(slide.fadeOut.Value(), expected.fadeOut);
    EXPECT_EQ(slide.lightKind.Value(), 0) << "the plain light";
    ASSERT_TRUE(slide.light);
    EXPECT_EQ(typeid(*slide.light), typeid(QN_2D_Light));
    EXPECT_EQ(slide.light->picture.Key(), QN_2D_Light::DefaultPictureKey());
    EXPECT_EQ(slide.light->camera.enable.Value(), 1) << "a drifting camera";
    EXPECT_EQ(slide.light->camera.zoom.Value(), expected.cameraZoom);
    EXPECT_EQ(slide.light->camera.speed.Value(), expected.cameraSpeed);
    EXPECT_TRUE(slide.objectRecords.empty());
    ASSERT_EQ(slide.soundRecords.size(), expected.soundTemplate != 0 ? 1u : 0u);
  }
  const auto* bird = dynamic_cast<const QN_WAV_Constructor*>(show_.slides[0]->soundRecords[0].get());
  ASSERT_NE(bird, nullptr);
  EXPECT_EQ(bird->name, L"Bird");
  EXPECT_EQ(bird->soundLink.Key(), (ResourceKey{L"Lorvask_sound.dll", LORVASK_SOUND_WAV_CHIRP}));
  EXPECT_NE(bird->playMode.Value(), 0) << "a bird comes back at intervals";

  ASSERT_EQ(show_.audio.size(), 1u);
  EXPECT_EQ(show_.audio[0]->Name(), kExampleMusicName);
  EXPECT_EQ(show_.audio[0]->File().Name(), kExampleMusicFile);
}

TEST_F(ExampleProject, CarriesItsPictureSoundAndMusic) {
  EXPECT_TRUE(StartsWith(StoredBytes(*resources_, QN_2D_Light::DefaultPictureKey()), "\x89PNG\r\n\x1a\n"));
  EXPECT_TRUE(IsWav(StoredBytes(*resources_, ResourceKey{L"Lorvask_sound.dll", LORVASK_SOUND_WAV_CHIRP})));
  EXPECT_TRUE(IsWav(show_.audio[0]->File().Bytes()));
  EXPECT_GT(show_.audio[0]->File().Size(), 22050 * 2 * 4) << "a few seconds of music";
}

TEST_F(ExampleProject, BirdPlaysFromTheProjectsOwnData) {
  const HWND window = CreateWindowExW(0, L"STATIC", L"example sound", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                      GetModuleHandleW(nullptr), nullptr);
  ASSERT_TRUE(InitDirectSound(window));
  show_.RebuildSlides();
  ASSERT_EQ(show_.slides[0]->sounds.size(), 1u);
  const auto* sound = dynamic_cast<QN_Sound*>(show_.slides[0]->sounds[0].get());
  ASSERT_NE(sound, nullptr);
  const auto* wav = dynamic_cast<QN_WAV_Constructor*>(sound->Sound());
  ASSERT_NE(wav, nullptr);
  EXPECT_NE(wav->Buffer(), nullptr) << "a buffer made from the sound stored in the project";
  show_.slides.clear();
  ReleaseDirectSound();
  DestroyWindow(window);
}

TEST_F(ExampleProject, ShowsThePictureAfterEachFadeInAndBlackBetweenSlides) {
  show_.RebuildSlides();
  const ExampleSlide& first = kExampleSlides[0];
  const ExampleSlide& second = kExampleSlides[1];
  // The first slide starts fully faded in; it ends fully faded out after the
  // rest of its time, and the next frame starts the second slide from black.
  const float start = 100.0f;
  const float firstEnd = start - static_cast<float>(first.fadeIn) +
                         static_cast<float>(first.fadeIn + first.show + first.fadeOut);
  const float secondStart = firstEnd + 0.25f;
  struct Step {
    float t;
    int slide;
    bool black;
  };
  const Step timeline[] = {
      {start, 0, false},
      {start + 1.0f, 0, false},
      {firstEnd, 0, true},
      {secondStart, 1, true},
      {secondStart + static_cast<float>(second.fadeIn) + 0.5f, 1, false},
  };
  for (const Step& step : timeline) {
    SCOPED_TRACE(step.t);
    const FrameLook look = LookAt(FrameAt(step.t));
    EXPECT_EQ(CurrentSlide(), step.slide);
    if (step.black) {
      EXPECT_EQ(look.nonBlack, 0u);
    } else {
      EXPECT_GT(look.nonBlack, kWidth * kHeight * 95 / 100) << "the picture fills the frame";
      EXPECT_GT(look.colours, 64u) << "a picture, not one colour";
    }
  }
}

}  // namespace
