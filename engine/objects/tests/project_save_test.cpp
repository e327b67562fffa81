// A save writes what the scene uses: the pictures, frames, masks and data of
// objects that are gone (or of a picture the user replaced) stay out of the
// file, while every entry that an object still refers to is written again
// byte for byte. The tables in memory keep everything, for an undo.
#include <gtest/gtest.h>

#include <memory>

#include "TestBytes.h"
#include "core/DocPictures.h"
#include "core/ProjectFile.h"
#include "core/QN_DocResManager.h"
#include "objects/QN_BirdConstructor.h"
#include "objects/QN_WavesFX.h"
#include "render/QN_SlideShow_Light.h"

namespace {

QN_FileLink Blob(const wchar_t* name, unsigned char fill, std::size_t size) {
  return QN_FileLink(name, Bytes(size, std::byte{fill}));
}

struct Project {
  QN_SlideShow_Light show;
  std::unique_ptr<QN_DocResManager> resources = std::make_unique<QN_DocResManager>();
};

Bytes Save(Project& project) {
  return WriteThroughArchive(
      [&](QN_IOF_Virtual& stream) { WriteProject(stream, project.show, *project.resources); });
}

std::unique_ptr<Project> Load(const Bytes& bytes) {
  auto project = std::make_unique<Project>();
  ReadThroughMemory(bytes, [&](QN_IOF_Virtual& stream) {
    project->resources = ReadProject(stream, [&](QN_IOF_Virtual& in, int version) {
      QN_SlideShow_Light::ReadFields(in, project->show, version);
    });
  });
  return project;
}

// A slide whose light shows one picture, with birds of another picture and
// waves that have a painted mask.
std::unique_ptr<Project> MakeProject(ResourceKey& lightPicture, ResourceKey& birdPicture, MaskKey& mask) {
  auto project = std::make_unique<Project>();
  QN_DocResManager& resources = *project->resources;
  SharedRef<QN_SlideContainer> slide(std::make_unique<QN_SlideContainer>());
  slide->light = SharedRef<QN_2D_Light>(std::make_unique<QN_2D_Light>());
  lightPicture = MakeImageLinkFromBlob(Blob(L"meadow.png", 0x11, 300), resources).Key();
  slide->light->picture.AssignKey(lightPicture);
  auto birds = std::make_unique<QN_BirdConstructor>();
  birdPicture = MakeImageLinkFromBlob(Blob(L"birds.png", 0x22, 200), resources).Key();
  birds->image.AssignKey(birdPicture);
  auto waves = std::make_unique<QN_WavesFX>();
  mask = waves->maskKey;
  resources.Table().maskTable[mask] = Blob(L"mask.dds", 0x33, 100);
  slide->objectRecords.emplace_back(std::move(birds));
  slide->objectRecords.emplace_back(std::move(waves));
  project->show.slides.push_back(slide);
  return project;
}

TEST(ProjectSave, WritesEveryEntryThatTheSceneUses) {
  ResourceKey lightPicture, birdPicture;
  MaskKey mask;
  auto project = MakeProject(lightPicture, birdPicture, mask);
  const auto loaded = Load(Save(*project));
  const ResourceTable& table = loaded->resources->Table();
  EXPECT_TRUE(table.workingSet.contains(lightPicture));
  EXPECT_TRUE(table.workingSet.contains(birdPicture));
  ASSERT_TRUE(table.maskTable.contains(mask));
  EXPECT_EQ(table.maskTable.at(mask).Size(), 100);
}

TEST(ProjectSave, LeavesOutWhatNoObjectRefersToAnyMore) {
  ResourceKey lightPicture, birdPicture;
  MaskKey mask;
  auto original = MakeProject(lightPicture, birdPicture, mask);
  const Bytes first = Save(*original);

  // Read back; the birds and the waves are removed, the light gets a new picture.
  auto project = Load(first);
  QN_SlideContainer& slide = *project->show.slides.at(0);
  slide.objectRecords.clear();
  const ResourceKey replacement =
      MakeImageLinkFromBlob(Blob(L"lake.png", 0x44, 250), *project->resources).Key();
  slide.light->picture.AssignKey(replacement);
  const Bytes second = Save(*project);
  EXPECT_LT(second.size() + 300, first.size());

  const auto reloaded = Load(second);
  const ResourceTable& table = reloaded->resources->Table();
  EXPECT_TRUE(table.workingSet.contains(replacement));
  EXPECT_FALSE(table.workingSet.contains(lightPicture)) << "the replaced picture";
  EXPECT_FALSE(table.workingSet.contains(birdPicture)) << "the picture of the removed birds";
  EXPECT_TRUE(table.maskTable.empty()) << "the mask of the removed waves";
  EXPECT_TRUE(table.frameTimeTable.empty());

  // Memory still holds them, for an undo that brings the objects back.
  EXPECT_TRUE(project->resources->Table().workingSet.contains(birdPicture));
  EXPECT_TRUE(project->resources->Table().maskTable.contains(mask));
}

TEST(ProjectSave, EntriesStillInUseAreWrittenByteForByte) {
  ResourceKey lightPicture, birdPicture;
  MaskKey mask;
  auto original = MakeProject(lightPicture, birdPicture, mask);
  const Bytes first = Save(*original);
  // Saved again unchanged after a load, the file is the same file.
  auto project = Load(first);
  EXPECT_EQ(Save(*project), first);
  // Without the birds, the light's picture and the mask keep their bytes.
  project->show.slides.at(0)->objectRecords.erase(project->show.slides.at(0)->objectRecords.begin());
  const auto reloaded = Load(Save(*project));
  const ResourceTable& table = reloaded->resources->Table();
  ASSERT_TRUE(table.workingSet.contains(lightPicture));
  const auto& records = table.workingSet.at(lightPicture);
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(Bytes(records[0].blob.Bytes().begin(), records[0].blob.Bytes().end()), Bytes(300, std::byte{0x11}));
  ASSERT_TRUE(table.maskTable.contains(mask));
  EXPECT_EQ(Bytes(table.maskTable.at(mask).Bytes().begin(), table.maskTable.at(mask).Bytes().end()),
            Bytes(100, std::byte{0x33}));
  EXPECT_FALSE(table.workingSet.contains(birdPicture));
}

}  // namespace
