// What a save costs: it writes from what the document holds, so the heap does
// not grow by a copy of every picture with the first save nor with the saves
// after it, and each mask's picture is taken from its texture once a save.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "AllocationCounter.h"
#include "TestBytes.h"
#include "TestDevice.h"
#include "core/DocPictures.h"
#include "core/ProjectFile.h"
#include "core/QN_DocResManager.h"
#include "core/RenderServices.h"
#include "objects/QN_BirdConstructor.h"
#include "objects/QN_WavesFX.h"
#include "render/CoreConnection.h"
#include "render/QN_SlideShow_Light.h"

namespace {

constexpr int kSlides = 3;
constexpr int kPictureSide = 1024;  // a 4 MiB picture file per slide
constexpr int kMasksPerSlide = 2;

// A 32-bit bottom-up Windows bitmap of one colour.
Bytes BitmapFile(int side, std::uint32_t colour) {
  const std::uint32_t pixels = static_cast<std::uint32_t>(side * side * 4);
  Bytes file = Text("BM") + Le32(54 + pixels) + Le32(0) + Le32(54) + Le32(40) + Le32(side) + Le32(side) +
               Le16(1) + Le16(32) + Le32(0) + Le32(pixels) + Le32(2835) + Le32(2835) + Le32(0) + Le32(0);
  const Bytes texel = Le32(colour);
  file.reserve(file.size() + pixels);
  for (std::uint32_t i = 0; i < pixels; ++i) file.push_back(texel[i % 4]);
  return file;
}

// Counts every mask picture taken from a texture, passing it on to the
// rendering layer's own encoder.
std::vector<std::byte> (*g_encoder)(IDirect3DTexture9*) = nullptr;
int g_encoded = 0;
std::vector<std::byte> CountedEncode(IDirect3DTexture9* texture) {
  ++g_encoded;
  return g_encoder(texture);
}

class SaveCost : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(device_.Ok());
    ConnectRenderLayerToCore();
    RenderServices counting = InstalledRenderServices();
    g_encoder = counting.saveTextureAsDds;
    ASSERT_NE(g_encoder, nullptr);
    counting.saveTextureAsDds = &CountedEncode;
    InstallRenderServices(counting);
  }
  void TearDown() override { ConnectRenderLayerToCore(); }

  // Slides with a large picture each, birds of that picture and waves with a
  // painted mask.
  void MakeScene() {
    for (int s = 0; s < kSlides; ++s) {
      SharedRef<QN_SlideContainer> slide(std::make_unique<QN_SlideContainer>());
      slide->light = SharedRef<QN_2D_Light>(std::make_unique<QN_2D_Light>());
      const Bytes picture = BitmapFile(kPictureSide, 0xFF203040u + static_cast<std::uint32_t>(s));
      pictureBytes_ += static_cast<long long>(picture.size());
      const ResourceKey key = MakeImageLinkFromBlob(QN_FileLink(L"meadow.bmp", picture), resources_).Key();
      slide->light->picture.AssignKey(key);
      auto birds = std::make_unique<QN_BirdConstructor>();
      birds->image.AssignKey(key);
      slide->objectRecords.emplace_back(std::move(birds));
      for (int m = 0; m < kMasksPerSlide; ++m) {
        auto waves = std::make_unique<QN_WavesFX>();
        const ComRef<IDirect3DTexture9> mask = MakeSolidTexture(512, 512, 0x80FFFFFFu);
        waves->SetMaskTexture(mask.Get());
        slide->objectRecords.emplace_back(std::move(waves));
      }
      show_.slides.push_back(slide);
    }
  }

  Bytes Save() {
    return WriteThroughArchive([&](QN_IOF_Virtual& stream) { WriteProject(stream, show_, resources_); });
  }

  TestDevice device_{64, 64};
  QN_DocResManager resources_;
  QN_SlideShow_Light show_;
  long long pictureBytes_ = 0;
};

TEST_F(SaveCost, TenSavesKeepTheHeapAndEncodeEachMaskOnce) {
  MakeScene();
  const long long before = LiveAllocatedBytes();

  std::vector<long long> after;
  for (int i = 0; i < 10; ++i) {
    g_encoded = 0;
    const std::size_t written = Save().size();
    after.push_back(LiveAllocatedBytes());
    EXPECT_EQ(g_encoded, kSlides * kMasksPerSlide) << "save " << i + 1;
    EXPECT_GT(written, static_cast<std::size_t>(pictureBytes_)) << "every picture is in the file";
  }
  // The first save keeps no copy of the pictures: what it adds is the masks'
  // pictures and the table entries, well below the pictures themselves.
  EXPECT_LT(after.front() - before, pictureBytes_ / 2)
      << "held before " << before << ", after the first save " << after.front();
  // And the saves after it hold what the first held, within a few percent.
  const long long limit = after.front() / 50;
  for (std::size_t i = 1; i < after.size(); ++i)
    EXPECT_LE(std::llabs(after[i] - after.front()), limit) << "after save " << i + 1;
}

}  // namespace
