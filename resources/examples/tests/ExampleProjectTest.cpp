// The example projects as the players get them: read back through the
// engine's project reader each is the slide show it was written as (its
// light over its own picture, its objects from the catalogue's templates, a
// sound), it carries every picture, mesh, effect source and sound itself (no
// resource library lies beside this test), and on a real device it shows its
// picture after each fade-in, with objects and light that move from frame to
// frame, and black between slides.
#include <gtest/gtest.h>

#include <cstring>
#include <cwctype>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <typeinfo>

#include "ExampleProject.h"
#include "TemplateMakers.h"
#include "TestDevice.h"
#include "core/ProgramPath.h"
#include "core/ProjectFile.h"
#include "core/QN_DocResManager.h"
#include "core/ResourceLibrary.h"
#include "objects/QN_WAV_Constructor.h"
#include "objects/SoundDevice.h"
#include "render/CoreConnection.h"
#include "render/EngineReaders.h"
#include "render/FakeLake2D.h"
#include "render/FakeUndervater.h"
#include "render/QN_MatrixCodeLight.h"
#include "render/QN_SlideShow_Light.h"
#include "render/QN_WaterRingLight.h"

namespace {

constexpr UINT kWidth = 128;
constexpr UINT kHeight = 96;

bool StartsWith(std::span<const std::byte> bytes, std::string_view prefix) {
  return bytes.size() >= prefix.size() && std::memcmp(bytes.data(), prefix.data(), prefix.size()) == 0;
}

bool IsWav(std::span<const std::byte> bytes) {
  return StartsWith(bytes, "RIFF") && bytes.size() > 12 && std::memcmp(bytes.data() + 8, "WAVE", 4) == 0;
}

// The data that the project's tables gave a key.
std::span<const std::byte> StoredBytes(const QN_DocResManager& resources, const ResourceKey& key) {
  const auto records = resources.Table().workingSet.find(key);
  if (records == resources.Table().workingSet.end() || records->second.empty()) return {};
  return records->second.front().blob.Bytes();
}

const std::type_info& LightClassOf(ExampleLight kind) {
  switch (kind) {
    case ExampleLight::Underwater:
      return typeid(FakeUndervater);
    case ExampleLight::LakeMirror:
      return typeid(FakeLake2D);
    case ExampleLight::WaterRings:
      return typeid(QN_WaterRingLight);
    case ExampleLight::FallingCode:
      return typeid(QN_MatrixCodeLight);
    case ExampleLight::Plain:
      break;
  }
  return typeid(QN_2D_Light);
}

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

std::size_t DifferentPixels(const Pixels& a, const Pixels& b) {
  std::size_t different = 0;
  for (std::size_t i = 0; i < a.argb.size() && i < b.argb.size(); ++i)
    if ((a.argb[i] & 0x00FFFFFFu) != (b.argb[i] & 0x00FFFFFFu)) ++different;
  return different;
}

class ExampleProjectTest : public ::testing::TestWithParam<ExampleProject> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(device_.Ok()) << "no Direct3D 9 HAL device";
    for (const wchar_t* library : {L"Lorvask.dll", L"Lorvask_sound.dll"})
      ASSERT_EQ(GetFileAttributesW(ResolveResourceLibrary(library).value_or(L"").c_str()), INVALID_FILE_ATTRIBUTES)
          << "no library may lie beside this test: the project has to carry its data";
    // As every program that reads projects starts.
    LinkEngineReaders();
    ConnectRenderLayerToCore();
    resources_ = ReadProjectFromFile(ProgramFolder() + Example().fileName, [&](QN_IOF_Virtual& stream, int version) {
      QN_SlideShow_Light::ReadFields(stream, show_, version);
    });
    ASSERT_NE(resources_, nullptr);
  }
  void TearDown() override {
    show_.slides.clear();
    PublishDocResManager(nullptr);
  }

  static const ExampleProject& Example() { return GetParam(); }

  // One frame at time t, read back.
  Pixels FrameAt(float t) {
    show_.FrameMove(t);
    return DrawnFrame(0xFF000000u, [&] { show_.Render(); });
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

TEST_P(ExampleProjectTest, ReadsBackAsTheSlidesItWasWrittenAs) {
  ASSERT_EQ(show_.slides.size(), Example().slides.size());
  for (std::size_t i = 0; i < Example().slides.size(); ++i) {
    const ExampleSlide& expected = Example().slides[i];
    const QN_SlideContainer& slide = *show_.slides[i];
    SCOPED_TRACE(testing::PrintToString(std::wstring(expected.name)));
    EXPECT_EQ(slide.name.Value(), expected.name);
    EXPECT_EQ(slide.fadeIn.Value(), expected.fadeIn);
    EXPECT_EQ(slide.show.Value(), expected.show);
    EXPECT_EQ(slide.fadeOut.Value(), expected.fadeOut);
    EXPECT_EQ(slide.lightKind.Value(), static_cast<int>(expected.light));
    ASSERT_TRUE(slide.light);
    EXPECT_EQ(typeid(*slide.light), LightClassOf(expected.light));
    EXPECT_EQ(slide.light->picture.Key(), (ResourceKey{L"Lorvask.dll", expected.picture}));
    EXPECT_EQ(slide.light->camera.enable.Value(), 1) << "a drifting camera";
    EXPECT_EQ(slide.light->camera.zoom.Value(), expected.cameraZoom);
    EXPECT_EQ(slide.light->camera.speed.Value(), expected.cameraSpeed);

    ASSERT_EQ(slide.objectRecords.size(), expected.objectTemplates.size());
    for (std::size_t k = 0; k < expected.objectTemplates.size(); ++k) {
      const TemplateRecipe* recipe = FindTemplateRecipe(expected.objectTemplates[k]);
      ASSERT_NE(recipe, nullptr);
      const auto made = recipe->make();
      EXPECT_EQ(typeid(*slide.objectRecords[k]), typeid(*made)) << "object " << k;
    }
    ASSERT_EQ(slide.soundRecords.size(), expected.soundTemplate != 0 ? 1u : 0u);
    if (expected.soundTemplate == 0) continue;
    const auto* sound = dynamic_cast<const QN_WAV_Constructor*>(slide.soundRecords[0].get());
    ASSERT_NE(sound, nullptr);
    const auto made = FindTemplateRecipe(expected.soundTemplate)->make();
    EXPECT_EQ(sound->soundLink.Key(), dynamic_cast<const QN_WAV_Constructor&>(*made).soundLink.Key());
  }
  ASSERT_EQ(show_.audio.size(), Example().musicName ? 1u : 0u);
  if (Example().musicName) {
    EXPECT_EQ(show_.audio[0]->Name(), Example().musicName);
    EXPECT_EQ(show_.audio[0]->File().Name(), Example().musicFile);
  }
}

TEST_P(ExampleProjectTest, ShowsEachLightWithMovingObjectsAndASound) {
  std::set<int> lights;
  for (const ExampleSlide& slide : Example().slides) {
    EXPECT_FALSE(slide.objectTemplates.empty()) << "moving objects on every slide";
    EXPECT_NE(slide.soundTemplate, 0) << "a sound on every slide";
  }
  // Each example's first slide shows a light that no other example opens with.
  for (const ExampleProject& example : kExampleProjects) lights.insert(static_cast<int>(example.slides[0].light));
  EXPECT_EQ(lights.size(), kExampleProjects.size());
}

TEST_P(ExampleProjectTest, CarriesItsPicturesAndSounds) {
  for (const ExampleSlide& slide : Example().slides) {
    EXPECT_TRUE(StartsWith(StoredBytes(*resources_, ResourceKey{L"Lorvask.dll", slide.picture}), "\x89PNG\r\n\x1a\n"));
    if (slide.soundTemplate == 0) continue;
    const auto made = FindTemplateRecipe(slide.soundTemplate)->make();
    EXPECT_TRUE(IsWav(StoredBytes(*resources_, dynamic_cast<const QN_WAV_Constructor&>(*made).soundLink.Key())));
  }
  if (Example().musicName) {
    EXPECT_TRUE(IsWav(show_.audio[0]->File().Bytes()));
    EXPECT_GT(show_.audio[0]->File().Size(), 22050 * 2 * 4) << "a few seconds of music";
  }
}

TEST_P(ExampleProjectTest, SoundsPlayFromTheProjectsOwnData) {
  const HWND window = CreateWindowExW(0, L"STATIC", L"example sound", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                      GetModuleHandleW(nullptr), nullptr);
  ASSERT_TRUE(InitDirectSound(window));
  show_.RebuildSlides();
  for (std::size_t i = 0; i < show_.slides.size(); ++i) {
    SCOPED_TRACE(i);
    ASSERT_EQ(show_.slides[i]->sounds.size(), 1u);
    const auto* sound = dynamic_cast<QN_Sound*>(show_.slides[i]->sounds[0].get());
    ASSERT_NE(sound, nullptr);
    const auto* wav = dynamic_cast<QN_WAV_Constructor*>(sound->Sound());
    ASSERT_NE(wav, nullptr);
    EXPECT_NE(wav->Buffer(), nullptr) << "a buffer made from the sound stored in the project";
  }
  show_.slides.clear();
  ReleaseDirectSound();
  DestroyWindow(window);
}

TEST_P(ExampleProjectTest, ShowsThePictureMovingAfterEachFadeInAndBlackBetweenSlides) {
  show_.RebuildSlides();
  // The first slide starts fully faded in and ends fully faded out after the
  // rest of its time; the next frame starts the next slide from black.
  float start = 100.0f;
  for (std::size_t i = 0; i < Example().slides.size(); ++i) {
    const ExampleSlide& slide = Example().slides[i];
    SCOPED_TRACE(i);
    const float shown = start + (i == 0 ? 0.0f : static_cast<float>(slide.fadeIn) + 0.5f);
    if (i > 0) {
      EXPECT_EQ(LookAt(FrameAt(start)).nonBlack, 0u) << "a slide starts from black";
      EXPECT_EQ(CurrentSlide(), static_cast<int>(i));
    }
    // Objects step at most 0.2 s a frame: play a second and a half of frames.
    const Pixels first = FrameAt(shown);
    for (float t = shown + 0.1f; t < shown + 1.45f; t += 0.1f) FrameAt(t);
    const Pixels later = FrameAt(shown + 1.5f);
    EXPECT_EQ(CurrentSlide(), static_cast<int>(i));
    for (const Pixels* frame : {&first, &later}) {
      const FrameLook look = LookAt(*frame);
      EXPECT_GT(look.nonBlack, kWidth * kHeight * 90 / 100) << "the picture fills the frame";
      EXPECT_GT(look.colours, 64u) << "a picture, not one colour";
    }
    EXPECT_GT(DifferentPixels(first, later), kWidth * kHeight / 200) << "the light and the objects move";
    const float end = (i == 0 ? start - static_cast<float>(slide.fadeIn) : start) +
                      static_cast<float>(slide.fadeIn + slide.show + slide.fadeOut);
    // Between two slides the show passes through black (a show of one slide
    // goes on showing it).
    if (Example().slides.size() > 1) {
      EXPECT_EQ(LookAt(FrameAt(end)).nonBlack, 0u) << "a slide ends in black";
    }
    start = end + 0.25f;
  }
}

// The lake mirror builds its ripples from the program's own wave heights (this
// test carries the programs' own pictures), since the example was written
// without a device and stores no bump map.
TEST_P(ExampleProjectTest, LakesRippleWithTheProgramsOwnWaveHeights) {
  show_.RebuildSlides();
  int lakes = 0;
  for (const auto& slide : show_.slides) {
    const auto* lake = dynamic_cast<const FakeLake2D*>(slide->light.get());
    if (!lake) continue;
    ++lakes;
    EXPECT_NE(lake->BumpTexture(), nullptr);
  }
  if (lakes == 0) GTEST_SKIP() << "no lake in this example";
}

std::string ExampleName(const testing::TestParamInfo<ExampleProject>& info) {
  std::string name;
  for (const wchar_t c : std::wstring_view(info.param.fileName)) {
    if (c == L'.') break;
    if (iswalnum(c)) name += static_cast<char>(c);
  }
  return name;
}

INSTANTIATE_TEST_SUITE_P(Examples, ExampleProjectTest, ::testing::ValuesIn(kExampleProjects), ExampleName);

}  // namespace
