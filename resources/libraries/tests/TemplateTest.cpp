// The object templates as the add-object catalogue and the sound library read
// them: every slot whose engine class exists has its "KQB" template in its
// library (the others are reported as skipped until their classes arrive);
// each reads through the memory stream and the scene registry into the class
// its slot names and writes back the same bytes; a sound template links a
// stock sound of its own library, which a preview made from it plays.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeinfo>

#include "BuiltLibraries.h"
#include "TemplateMakers.h"
#include "TestBytes.h"
#include "core/ObjectRecord.h"
#include "core/QN_DocResManager.h"
#include "core/QN_IOF_BufferStream.h"
#include "core/ReaderRegistry.h"
#include "core/ResourceBuffer.h"
#include "core/ResourceLibrary.h"
#include "objects/QN_BaseSpriteProp.h"
#include "objects/QN_WAV_Constructor.h"
#include "objects/SoundDevice.h"

namespace {

// The template's bytes, found as the programs find them: by library name, in
// the program's folder, as a "KQB" resource.
std::optional<std::span<const std::byte>> TemplateBytes(int slotId) {
  return FindLibraryResource(LibraryOf(SlotById(slotId).catalogue), slotId, L"KQB");
}

// Read as the catalogue and the sound library read a template.
std::unique_ptr<QN_ABObj_Constructor> ReadTemplate(std::span<const std::byte> bytes, std::uint64_t& left) {
  ResourceBuffer buffer(bytes);
  QN_IOF_R<ResourceBuffer> stream(&buffer);
  std::unique_ptr<QN_ABObj_Constructor> object(ReadSceneObject(stream));
  left = buffer.Remaining();
  return object;
}

TEST(TemplateSlots, TemplatesOfExistingClassesArePresent) {
  std::wstring waiting;
  for (const TemplateSlot& slot : kTemplateSlots) {
    const bool present = FindLibraryResource(LibraryOf(slot.catalogue), slot.id, L"KQB").has_value();
    if (FindTemplateRecipe(slot.id))
      EXPECT_TRUE(present) << "template " << slot.id << " missing from its library";
    else if (!present)
      waiting += L" " + std::to_wstring(slot.id);
  }
  if (!waiting.empty())
    GTEST_SKIP() << "templates waiting for their engine classes:" << testing::PrintToString(waiting);
}

class Template : public ::testing::TestWithParam<TemplateRecipe> {};

TEST_P(Template, ReadsThroughTheSceneRegistryIntoItsClass) {
  const auto bytes = TemplateBytes(GetParam().slotId);
  ASSERT_TRUE(bytes.has_value());
  ResourceBuffer header(*bytes);
  QN_IOF_R<ResourceBuffer> headerStream(&header);
  const std::string_view engineClass = SlotById(GetParam().slotId).engineClass;
  EXPECT_EQ(ReadRecordHeader(headerStream).tag, std::wstring(engineClass.begin(), engineClass.end()));

  std::uint64_t left = 1;
  const auto object = ReadTemplate(*bytes, left);
  ASSERT_NE(object, nullptr) << "no reader for the template's class";
  EXPECT_EQ(left, 0u) << "bytes after the record";
  const auto made = GetParam().make();
  EXPECT_EQ(typeid(*object), typeid(*made));
  EXPECT_EQ(object->name, made->name);
  const Bytes rewritten = WriteThroughArchive([&](QN_IOF_Virtual& stream) { object->Write(stream); });
  EXPECT_EQ(rewritten, Bytes(bytes->begin(), bytes->end()));
}

INSTANTIATE_TEST_SUITE_P(Existing, Template, ::testing::ValuesIn(TemplateRecipes().begin(), TemplateRecipes().end()),
                         [](const auto& info) { return std::to_string(info.param.slotId); });

// A particle template links its picture by key into its own library, where the
// picture is; the runtime object then asks the library for its frames. Objects
// drawn through a library effect take their textures from the effect's settings.
TEST(SpriteTemplates, LinkAStockPictureOfTheirLibrary) {
  int sprites = 0;
  for (const TemplateRecipe& recipe : TemplateRecipes()) {
    const auto made = recipe.make();
    const auto* sprite = dynamic_cast<const QN_BaseSpriteProp*>(made.get());
    if (!sprite || SlotById(recipe.slotId).effectId != 0) continue;
    SCOPED_TRACE(recipe.slotId);
    ++sprites;
    const ResourceKey& key = sprite->image.Key();
    EXPECT_EQ(key.name, LibraryOf(SlotById(recipe.slotId).catalogue));
    EXPECT_EQ(sprite->imageSource, QN_BaseSpriteProp::kImageFromModule);
    EXPECT_TRUE(FindLibraryResource(key.name, static_cast<int>(key.stamp), kKqb).has_value())
        << "linked picture " << key.stamp << " not in the library";
  }
  EXPECT_GT(sprites, 0);
}

// DirectSound needs a window for its cooperative level; a message-only window
// needs no display.
class SoundPreview : public ::testing::Test {
 protected:
  void SetUp() override {
    window_ = CreateWindowExW(0, L"STATIC", L"preview", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                              GetModuleHandleW(nullptr), nullptr);
    ASSERT_TRUE(InitDirectSound(window_));
  }
  void TearDown() override {
    ReleaseDirectSound();
    DestroyWindow(window_);
  }

  HWND window_ = nullptr;
  QN_DocResManager manager_;
  CurrentDocResManagerScope scope_{manager_};
};

TEST_F(SoundPreview, SoundTemplatesLinkAStockSoundThatThePreviewPlays) {
  int sounds = 0;
  for (const TemplateSlot& slot : kTemplateSlots) {
    if (slot.catalogue != Catalogue::Sounds || !FindTemplateRecipe(slot.id)) continue;
    SCOPED_TRACE(slot.id);
    ++sounds;
    const auto bytes = TemplateBytes(slot.id);
    ASSERT_TRUE(bytes.has_value());
    std::uint64_t left = 0;
    auto object = ReadTemplate(*bytes, left);
    auto* wav = dynamic_cast<QN_WAV_Constructor*>(object.get());
    ASSERT_NE(wav, nullptr);
    const ResourceKey& key = wav->soundLink.Key();
    EXPECT_EQ(key.name, LibraryOf(Catalogue::Sounds));
    const auto stock = LorvaskSound().Find(static_cast<int>(key.stamp), kKqb);
    ASSERT_TRUE(stock.has_value()) << "linked sound " << key.stamp << " not in the library";

    const std::unique_ptr<QN_ABObj> preview(object->CreateRuntimeObject());
    ASSERT_NE(preview, nullptr);
    const auto* sound = dynamic_cast<QN_Sound*>(preview.get());
    ASSERT_NE(sound, nullptr);
    const auto* playing = dynamic_cast<QN_WAV_Constructor*>(sound->Sound());
    ASSERT_NE(playing, nullptr);
    ASSERT_NE(playing->Buffer(), nullptr) << "no buffer from the library's sound";
    DSBCAPS caps{};
    caps.dwSize = sizeof(caps);
    ASSERT_EQ(playing->Buffer()->GetCaps(&caps), DS_OK);
    EXPECT_EQ(caps.dwBufferBytes, stock->size() - 44) << "the samples of the stock sound";
    preview->Trigger();
    DWORD status = 0;
    playing->Buffer()->GetStatus(&status);
    EXPECT_TRUE(status & DSBSTATUS_PLAYING);
  }
  EXPECT_GT(sounds, 0);
}

}  // namespace
