// The records of slides, lights, cameras and scene objects: projects saved,
// read back through the registries and saved again give the same bytes; an
// unknown class tag anywhere fails the whole read and leaves nothing behind.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include "SlideTestSupport.h"
#include "TestSupport.h"
#include "core/ProjectFile.h"
#include "core/QN_AudioFile.h"
#include "core/QN_DocResManager.h"
#include "core/ReaderRegistry.h"
#include "core/RecordLists.h"
#include "render/QN_2D_Light.h"
#include "render/QN_SlideContainer.h"
#include "render/QN_SlideShow_Light.h"

namespace {

// Checks that a slide-show project round-trips through the archive. MakeProject builds two slides,
// each with a light, a camera and scene objects, plus one audio file. Save writes the project with
// WriteProject, and Load reads it back with ReadProject, whose callback hands the show to
// QN_SlideShow_Light::ReadFields. Each parameterised test runs once per reader kind in
// kAllReaders. Bad input is made by overwriting a UTF-16 class tag in the saved bytes with one of
// equal length, so every offset stays valid and only the tag lookup fails. The format tests build
// their expected bytes from record headers and little-endian fields.
struct Project {
  std::unique_ptr<QN_SlideShow_Light> root = std::make_unique<QN_SlideShow_Light>();
  std::unique_ptr<QN_DocResManager> resources = std::make_unique<QN_DocResManager>();
};

std::unique_ptr<TestSceneCtrl> SceneObject(const wchar_t* name, int value) {
  // The colour is offset by value and the two flags follow its parity and divisibility by three,
  // so objects differ in the stored fields; value 12 gives both flags true.
  auto ctrl = MakeSceneCtrl(name, 0xFF102030u + static_cast<D3DCOLOR>(value), value % 2 == 0, value % 3 == 0);
  ctrl->value = value;
  SetPatch(*ctrl, 0.125f, 0.25f, 0.5f, 0.75f);
  return ctrl;
}

SharedRef<QN_SlideContainer> RichSlide(const wchar_t* name, const wchar_t* picture, int seed) {
  // Timings grow with seed: seed 1 gives fade-in 3, show 8 and fade-out 3, and camera zoom 131 and
  // speed 41, all of which the load test expects back.
  auto slide = MakeSlide(picture, 2 + seed, 7 + seed, 3);
  slide->name.SetValue(name, nullptr);
  slide->lightKind.SetValue(seed, nullptr);
  slide->light->picture.AssignKey(ResourceKey{picture, 1700000000 + seed});
  slide->light->camera.enable.SetValue(1, nullptr);
  slide->light->camera.zoom.SetValue(130 + seed, nullptr);
  slide->light->camera.speed.SetValue(40 + seed, nullptr);
  AddObject(*slide, SceneObject(L"first", 10 * seed + 1));
  AddObject(*slide, SceneObject(L"second", 10 * seed + 2));
  // Only the first slide gets a sound, so it has one sound record and the second slide has none.
  if (seed == 1) AddSound(*slide, SceneObject(L"sound", 99));
  return slide;
}

Project MakeProject() {
  Project project;
  project.root->slides.push_back(RichSlide(L"dawn", L"C:\\pictures\\dawn.jpg", 1));
  // The second slide's picture file name is the one the version-1 light keeps as its stock key.
  project.root->slides.push_back(RichSlide(L"dusk", L"Lorvask.dll", 2));
  project.root->audio.emplace_back(std::make_unique<QN_AudioFile>(
      L"song", QN_FileLink(L"C:\\music\\song.mp3", std::span<const std::byte>(B({1, 2, 3, 4})))));
  return project;
}

Bytes Save(const Project& project) {
  return WriteThroughArchive([&](QN_IOF_Virtual& stream) { WriteProject(stream, *project.root, *project.resources); });
}

Project Load(ReaderKind kind, const Bytes& bytes) {
  Project loaded;
  ReadThrough(kind, bytes, [&](QN_IOF_Virtual& stream) {
    // ReadProject's result replaces the fresh resource manager, and the callback receives the
    // version read from the stream.
    loaded.resources = ReadProject(stream, [&](QN_IOF_Virtual& in, int version) {
      QN_SlideShow_Light::ReadFields(in, *loaded.root, version);
    });
  });
  return loaded;
}

// The bytes with every occurrence of one UTF-16 text replaced by another of
// the same length.
Bytes Replaced(Bytes bytes, const std::wstring& from, const std::wstring& to) {
  const Bytes a = Utf16(from), b = Utf16(to);
  for (auto at = std::search(bytes.begin(), bytes.end(), a.begin(), a.end()); at != bytes.end();
       at = std::search(at + 1, bytes.end(), a.begin(), a.end())) {
    // The copy overwrites in place and never changes the size. Searching again from one past the
    // match also finds overlapping occurrences.
    std::copy(b.begin(), b.end(), at);
  }
  return bytes;
}

// As Replaced, only the n-th occurrence (0-based).
Bytes ReplacedNth(Bytes bytes, const std::wstring& from, const std::wstring& to, int n) {
  const Bytes a = Utf16(from), b = Utf16(to);
  auto at = std::search(bytes.begin(), bytes.end(), a.begin(), a.end());
  for (int i = 0; i < n && at != bytes.end(); ++i) at = std::search(at + 1, bytes.end(), a.begin(), a.end());
  // With fewer than n + 1 occurrences the bytes come back unchanged, which the tests'
  // ASSERT_NE(bad, good) guards against.
  if (at != bytes.end()) std::copy(b.begin(), b.end(), at);
  return bytes;
}

class SlideRecords : public ::testing::TestWithParam<ReaderKind> {
 protected:
  // The scene log is shared across tests, so clearing it lets CallsOf see only this test's calls.
  void SetUp() override { SceneLog().clear(); }
};

TEST_P(SlideRecords, ProjectSavedLoadedAndSavedAgainGivesTheSameBytes) {
  // As in the programs, the pictures are in the document before it is saved.
  Project original = MakeProject();
  Bytes first;
  {
    // The original's scope ends before loading, so from here on the loaded project's manager is
    // the current one.
    CurrentDocResManagerScope scope(*original.resources);
    original.root->RebuildSlides();
    first = Save(original);
  }
  Project loaded = Load(GetParam(), first);
  CurrentDocResManagerScope scope(*loaded.resources);

  ASSERT_EQ(loaded.root->slides.size(), 2u);
  const QN_SlideContainer& dawn = *loaded.root->slides[0];
  EXPECT_EQ(dawn.name.Value(), L"dawn");
  EXPECT_EQ(dawn.fadeIn.Value(), 3u);
  EXPECT_EQ(dawn.show.Value(), 8u);
  EXPECT_EQ(dawn.fadeOut.Value(), 3u);
  EXPECT_EQ(dawn.lightKind.Value(), 1);
  ASSERT_TRUE(dawn.light);
  EXPECT_EQ(dawn.light->picture.Key(), (ResourceKey{L"C:\\pictures\\dawn.jpg", 1700000001}));
  EXPECT_EQ(dawn.light->camera.zoom.Value(), 131u);
  EXPECT_EQ(dawn.light->camera.speed.Value(), 41u);
  EXPECT_EQ(dawn.light->camera.enable.Value(), 1);
  EXPECT_EQ(dawn.light->camera.mode.Value(), 0);
  ASSERT_EQ(dawn.objectRecords.size(), 2u);
  ASSERT_EQ(dawn.soundRecords.size(), 1u);
  const auto* second = dynamic_cast<const TestSceneCtrl*>(dawn.objectRecords[1].get());
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->name, L"second");
  EXPECT_EQ(second->value, 12);
  EXPECT_EQ(loaded.root->audio.size(), 1u);

  // Unrebuilt, the records are written as read.
  EXPECT_EQ(Save(loaded), first);
  // Rebuilt, the runtime objects' owners are written in the same order.
  loaded.root->RebuildSlides();
  // Rebuilding empties objectRecords and fills objects and sounds from the records, two objects
  // and one sound for the first slide.
  EXPECT_TRUE(loaded.root->slides[0]->objectRecords.empty());
  ASSERT_EQ(loaded.root->slides[0]->objects.size(), 2u);
  EXPECT_EQ(loaded.root->slides[0]->sounds.size(), 1u);
  // Rebuilding must not activate any scene object.
  EXPECT_TRUE(CallsOf("SetActive").empty());
  const Bytes again = Save(loaded);
  EXPECT_EQ(again, first) << Hex(again, 200) << "\n" << Hex(first, 200);
}

TEST_P(SlideRecords, UnknownTagInAnObjectListFailsTheWholeReadAndLeaksNothing) {
  const Bytes good = Save(MakeProject());
  // The last object record of the second slide.
  const Bytes bad = ReplacedNth(good, L"TestSceneCtrl", L"TestSceneCtrX", 4);
  // Counting the tag in order (first, second and sound of the first slide, then first and second
  // of the second slide), occurrence 4 is the second slide's last object.
  ASSERT_NE(bad, good);
  auto read = [](QN_SlideShow_Light& root) {
    return [&root](QN_IOF_Virtual& stream) {
      auto resources = ReadProject(stream, [&](QN_IOF_Virtual& in, int version) {
        QN_SlideShow_Light::ReadFields(in, root, version);
      });
    };
  };
  QN_SlideShow_Light warmUp;
  // A first failing read runs before the counts are taken, so allocations made only on the first
  // read are not counted as leaks.
  ASSERT_TRUE(FailsCleanly(GetParam(), bad, read(warmUp)));

  QN_SlideShow_Light root;
  // After the failed read, both the live allocations and the live TestSceneCtrl objects must be
  // back to these counts.
  const long long allocationsBefore = LiveAllocations();
  const int objectsBefore = TestSceneCtrl::live;
  EXPECT_TRUE(FailsCleanly(GetParam(), bad, read(root)));
  EXPECT_EQ(LiveAllocations(), allocationsBefore);
  EXPECT_EQ(TestSceneCtrl::live, objectsBefore);
  EXPECT_TRUE(root.slides.empty()) << "a partial scene escaped";
}

TEST_P(SlideRecords, UnknownLightOrSoundTagFailsTheWholeRead) {
  const Bytes good = Save(MakeProject());
  // Occurrence 1 is the second slide's light, so the failure comes after the first slide's records
  // have been read.
  const Bytes unknownLight = ReplacedNth(good, L"QN_2D_Light", L"QN_2D_Lighx", 1);
  // Occurrence 2 is the first slide's sound record.
  const Bytes unknownSound = ReplacedNth(good, L"TestSceneCtrl", L"TestSceneCtrX", 2);
  for (const Bytes* bad : {&unknownLight, &unknownSound}) {
    ASSERT_NE(*bad, good);
    QN_SlideShow_Light root;
    EXPECT_TRUE(FailsCleanly(GetParam(), *bad, [&](QN_IOF_Virtual& stream) {
      auto resources = ReadProject(stream, [&](QN_IOF_Virtual& in, int version) {
        QN_SlideShow_Light::ReadFields(in, root, version);
      });
    }));
    EXPECT_TRUE(root.slides.empty());
  }
}

// The camera's record sits at a fixed place in the light's: its tag is read,
// not looked up.
TEST_P(SlideRecords, NestedCameraIsReadByItsPlace) {
  // Every camera tag is changed, yet the second slide still gets zoom 130 + 2.
  const Bytes renamed = Replaced(Save(MakeProject()), L"QNM_Camera", L"QNM_CameXa");
  Project loaded = Load(GetParam(), renamed);
  ASSERT_EQ(loaded.root->slides.size(), 2u);
  EXPECT_EQ(loaded.root->slides[1]->light->camera.zoom.Value(), 132u);
}

INSTANTIATE_TEST_SUITE_P(Readers, SlideRecords, ::testing::ValuesIn(kAllReaders));

TEST(SlideRecordsFormat, SlidesAndLightsComeThroughTheirRegistries) {
  // Slides, lights and scene objects are each looked up in their own registry, and each tag maps
  // to exactly one reader.
  EXPECT_EQ(GetSlideReaderRegistry().count(L"QN_SlideContainer"), 1u);
  EXPECT_EQ(GetLightReaderRegistry().count(L"QN_2D_Light"), 1u);
  EXPECT_EQ(GetReaderRegistry().count(L"TestSceneCtrl"), 1u);
}

TEST(SlideRecordsFormat, CameraRecordIsTagVersionAndThreeSettings) {
  QNM_Camera camera;
  camera.enable.SetValue(1, nullptr);
  camera.zoom.SetValue(150, nullptr);
  camera.speed.SetValue(25, nullptr);
  camera.mode.SetValue(1, nullptr);  // not stored
  const Bytes bytes = WriteThroughArchive([&](QN_IOF_Virtual& s) { camera.Write(s); });
  // The three settings follow the header as little-endian 32-bit values; mode is not among them,
  // so it reads back as 0.
  EXPECT_EQ(bytes, RecordHeaderBytes(L"QNM_Camera", 1) + Le32(1) + Le32(150) + Le32(25));

  QNM_Camera read;
  ReadThrough(ReaderKind::Memory, bytes, [&](QN_IOF_Virtual& s) { ReadCameraRecord(s, read); });
  EXPECT_EQ(read.enable.Value(), 1);
  // Zoom 150 scales to 1.5 but speed 25 scales to 0.5, so the two settings use different divisors.
  EXPECT_FLOAT_EQ(read.zoom.Scaled(), 1.5f);
  EXPECT_FLOAT_EQ(read.speed.Scaled(), 0.5f);
  EXPECT_EQ(read.mode.Value(), 0);
}

TEST(SlideRecordsFormat, LightRecordIsVersion3WithKeyAndCamera) {
  QN_2D_Light light;
  light.picture.AssignKey(ResourceKey{L"a.png", 42});
  const Bytes bytes = WriteThroughArchive([&](QN_IOF_Virtual& s) { light.Write(s); });
  // A fresh light writes its camera's defaults: enable 0, zoom 120 and speed 50.
  EXPECT_EQ(bytes, RecordHeaderBytes(L"QN_2D_Light", 3) + StringBytes(L"a.png") + Le64(42) +
                       RecordHeaderBytes(L"QNM_Camera", 1) + Le32(0) + Le32(120) + Le32(50));
}

TEST(SlideRecordsFormat, OlderLightRecordsKeepTheStockPictureOrTheDefaultCamera) {
  std::unique_ptr<QN_2D_Light> v1, v2;
  ReadThrough(ReaderKind::Memory, RecordHeaderBytes(L"QN_2D_Light", 1),
              [&](QN_IOF_Virtual& s) { v1.reset(ReadLightRecord(s)); });
  // A version-1 light has no key or camera fields, so it keeps the stock key and the default
  // camera, with zoom 120 read as 1.2.
  ASSERT_TRUE(v1);
  EXPECT_EQ(v1->picture.Key(), (ResourceKey{L"Lorvask.dll", 5}));
  EXPECT_FLOAT_EQ(v1->camera.zoom.Scaled(), 1.2f);
  EXPECT_EQ(v1->camera.enable.Value(), 0);

  ReadThrough(ReaderKind::Memory, RecordHeaderBytes(L"QN_2D_Light", 2) + StringBytes(L"b.jpg") + Le64(7),
              [&](QN_IOF_Virtual& s) { v2.reset(ReadLightRecord(s)); });
  ASSERT_TRUE(v2);
  // Version 2 adds the key but no camera, so speed stays at its default, 50 read as 1.0.
  EXPECT_EQ(v2->picture.Key(), (ResourceKey{L"b.jpg", 7}));
  EXPECT_FLOAT_EQ(v2->camera.speed.Scaled(), 1.0f);
}

TEST(SlideRecordsFormat, VersionOneSlideHasNoSoundList) {
  const Bytes light = RecordHeaderBytes(L"QN_2D_Light", 1);
  const Bytes object = RecordHeaderBytes(L"TestSceneCtrl", 1) + Le32(5) + Le32(0) + B({0, 0}) + Le32(0) + Le32(0) +
                       Le32(0) + Le32(0) + RecordHeaderBytes(L"QN_ABObj_Constructor", 1) + StringBytes(L"old");
  auto slideV1 = [&](const std::wstring& name) {
    // A version-1 slide is followed by its light, an object count of one and one object, with no
    // sound list after it.
    return RecordHeaderBytes(L"QN_SlideContainer", 1) + Le32(1) + Le32(2) + Le32(3) + Le32(0) + StringBytes(name) +
           light + Le32(1) + object;
  };
  const Bytes list = Le32(2) + slideV1(L"one") + slideV1(L"two");
  std::vector<SharedRef<QN_SlideContainer>> slides;
  ReadThrough(ReaderKind::Memory, list, [&](QN_IOF_Virtual& s) {
    slides = ReadSlideList<QN_SlideContainer>(s);
    // A remainder of zero shows the reader consumed every byte and did not look for a sound list
    // after either slide.
    EXPECT_EQ(RemainingOf(s), 0u);
  });
  ASSERT_EQ(slides.size(), 2u);
  EXPECT_EQ(slides[1]->name.Value(), L"two");
  EXPECT_EQ(slides[1]->show.Value(), 3u);
  EXPECT_TRUE(slides[1]->soundRecords.empty());
  ASSERT_EQ(slides[1]->objectRecords.size(), 1u);
  EXPECT_EQ(slides[1]->objectRecords[0]->name, L"old");
}

TEST(SlideRecordsFormat, SceneObjectBaseRecordIsTheName) {
  TestSceneCtrl ctrl;
  ctrl.name = L"bird";
  // The base class's Write is called directly, so only the base record is written: its header and
  // the name.
  const Bytes bytes = WriteThroughArchive([&](QN_IOF_Virtual& s) { ctrl.QN_ABObj_Constructor::Write(s); });
  EXPECT_EQ(bytes, RecordHeaderBytes(L"QN_ABObj_Constructor", 1) + StringBytes(L"bird"));

  // Any version reads.
  TestSceneCtrl read;
  // The header says version 9, higher than the 1 that is written, yet the name still reads.
  ReadThrough(ReaderKind::Memory, RecordHeaderBytes(L"QN_ABObj_Constructor", 9) + StringBytes(L"x"),
              [&](QN_IOF_Virtual& s) { QN_ABObj_Constructor::ReadBaseRecord(s, read); });
  EXPECT_EQ(read.name, L"x");
  EXPECT_TRUE(read.positioned);
}

TEST(SceneObjects, RuntimeObjectsOwnPrivateClones) {
  auto ctrl = MakeSceneCtrl(L"source");
  ctrl->value = 3;
  const int liveBefore = TestSceneCtrl::live;
  // Each call makes a new TestSceneCtrl clone for the runtime object to own. The live count rises
  // by two, and each owner differs from the other and from the source.
  std::unique_ptr<QN_ABObj> a(ctrl->CreateRuntimeObject());
  std::unique_ptr<QN_ABObj> b(ctrl->CreateRuntimeObject());
  EXPECT_EQ(TestSceneCtrl::live, liveBefore + 2);
  ASSERT_NE(a->Owner(), nullptr);
  EXPECT_NE(a->Owner(), b->Owner());
  EXPECT_NE(a->Owner(), ctrl.get());
  // A change to one clone reaches neither the source nor the other clone, and destroying a runtime
  // object destroys its clone.
  static_cast<TestSceneCtrl*>(a->Owner())->value = 99;
  a.reset();
  EXPECT_EQ(TestSceneCtrl::live, liveBefore + 1);
  EXPECT_EQ(ctrl->value, 3);
  EXPECT_EQ(static_cast<TestSceneCtrl*>(b->Owner())->value, 3);
  // No editor wrapper: nothing is ever an edit target.
  EXPECT_EQ(b->GetEditTarget(), nullptr);
}

TEST(SceneObjects, SlideWithoutLightStillWritesAReadableRecord) {
  QN_SlideContainer slide;
  const Bytes bytes = WriteThroughArchive([&](QN_IOF_Virtual& s) { slide.Write(s); });
  std::unique_ptr<QN_SlideContainer> read;
  // A slide written without a light still reads back with one, and with the default timings of
  // fade-in 1 and show 10.
  ReadThrough(ReaderKind::Memory, bytes, [&](QN_IOF_Virtual& s) { read.reset(ReadSlideRecord(s)); });
  ASSERT_TRUE(read);
  EXPECT_TRUE(read->light);
  EXPECT_EQ(read->fadeIn.Value(), 1u);
  EXPECT_EQ(read->show.Value(), 10u);
}

}  // namespace
