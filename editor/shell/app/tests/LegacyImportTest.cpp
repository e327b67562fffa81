// Older projects opened by the editor: one file per magic, made by the
// test-side writer with every version branch and every light and object
// kind, read through the document's load and converted into the editor's
// slides; and files that are cut, mutated or carry records the reader does
// not know, which fail with the archive's error and leave the scene, the
// current resource manager and the heap as they were.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "FireLightMedia2.h"
#include "FlowMediaCtrls.h"
#include "GlobeMedia.h"
#include "LegacyArchive.h"
#include "LegacyFixtures.h"
#include "LegacyLights.h"
#include "LegacyProjectWriter.h"
#include "LegacySlideShow.h"
#include "LegacySpriteMediaCtrls.h"
#include "MatrixMedia.h"
#include "QN_3D_in_2D_MediaCtrl.h"
#include "ResourceTestSupport.h"
#include "SceneRootTestSupport.h"
#include "SpriteMediaCtrls.h"
#include "StaticMediaCtrls.h"
#include "UnderwaterLightMedia.h"
#include "WaterMirrorLightMedia.h"
#include "WaterRingsLightMedia.h"
#include "render/FakeUndervater.h"
#include "render/QN_FlameLight.h"
#include "render/QN_GlassBallLight.h"
#include "render/QN_MatrixCodeLight.h"
#include "render/QN_WaterRingLight.h"
#include "core/QN_AudioFile.h"
#include "core/RecordLists.h"
#include "mfc/ArchiveString.h"
#include "mfc/Exception.h"
#include "mfc/File.h"

namespace {

using legacy::Base;

// --- fixtures ------------------------------------------------------------------------

// Show version 1: the oldest version of every kind's record that has
// versions, item version 0, base records of versions 0, 1 and 3.
Bytes OlderTreeFile() {
  // Four items of item version 0, listed as kinds 2, 3, 4, 1, so the slides follow file order
  // rather than kind order. Each LightRecord takes the kind, the record's version, the base record
  // and the settings. Each Base holds its own version, the fade-in, fade-out and show texts, and
  // the old objects; only the version 3 base here carries objects.
  const std::vector<Bytes> items = {
      legacy::SlideItem(0, 2, L"Old lake", PictureOf(L"lake.bmp", 3),
                        legacy::LightRecord(2, 1, Base{0, L"2", L"3", L"12x", {}}, Uints({30, 45}))),
      legacy::SlideItem(0, 3, L"Old flame", PictureOf(L"flame.bmp", 4),
                        legacy::LightRecord(3, 1, Base{1, L"", L"abc", L"-4", {}}, Uints({99, 5, 52}))),
      legacy::SlideItem(0, 4, L"Old rings", PictureOf(L"rings.bmp", 5),
                        legacy::LightRecord(4, 1, Base{3, L"1", L"1", L"10", ObjectRecords({L"Late"})},
                                            RingSettings())),
      legacy::SlideItem(0, 1, L"Old water", PictureOf(L"under.bmp", 2), legacy::LightRecord(1, 0, Base{}, Le32(51))),
  };
  // This magic is neither the current one nor a first-layout one, so the reader goes on to the
  // show record, here of version 1 and without music.
  return legacy::Project(L"KVE v 2.5.0", legacy::SlideShow(1, items));
}

// Show version 2 (music, no manager) with the remaining version branches.
Bytes MiddleTreeFile() {
  // Item version 1 throughout, in the kind order 0, 3, 1, 2, 5, 6, 4, so each LightOf index in the
  // test below differs from the kind. The plain item's version 2 base carries an object count of
  // zero, and the version 0 flame record holds two values.
  const std::vector<Bytes> items = {
      legacy::SlideItem(1, 0, L"Zero", PictureOf(L"plain.bmp", 1),
                        legacy::LightRecord(0, 0, Base{2, L"1", L"1", L"10", Le32(0)}, {})),
      legacy::SlideItem(1, 3, L"Flame", PictureOf(L"flame.bmp", 4), legacy::LightRecord(3, 0, Base{}, Uints({3, 50}))),
      legacy::SlideItem(1, 1, L"Water", PictureOf(L"under.bmp", 2), legacy::LightRecord(1, 1, Base{}, Le32(20))),
      legacy::SlideItem(1, 2, L"Lake", PictureOf(L"lake.bmp", 3), legacy::LightRecord(2, 2, Base{}, LakeSettings())),
      legacy::SlideItem(1, 5, L"Code", PictureOf(L"code.bmp", 6), legacy::LightRecord(5, 0, Base{}, MatrixSettings())),
      legacy::SlideItem(1, 6, L"Ball", PictureOf(L"ball.bmp", 7), legacy::LightRecord(6, 0, Base{}, GlobeSettings())),
      legacy::SlideItem(1, 4, L"Rings", PictureOf(L"rings.bmp", 5), legacy::LightRecord(4, 0, Base{}, RingSettings())),
  };
  // Show version 2 carries a play list after the items, and its one song becomes the scene's only
  // audio entry.
  return legacy::Project(L"KVE v 3.1.0", legacy::SlideShow(2, items, PlayList({L"Only"})));
}

// Show version 0 with an empty magic and one plain item; only the failure tests read it, through
// AllFixtures.
Bytes OldestShowFile() {
  const std::vector<Bytes> items = {
      legacy::SlideItem(0, 0, L"First", PictureOf(L"plain.bmp", 1), legacy::LightRecord(0, 0, Base{}, {}))};
  return legacy::Project(L"", legacy::SlideShow(0, items));
}

// The first-layout magics hold no show record, only two numbers and a picture. The import turns
// these into one lake slide whose water height and wave speed are 40 and 70, and whose picture
// keeps the full path as its name.
Bytes FirstLayoutFile(const std::wstring& magic) {
  return legacy::Project(magic, legacy::FirstLayout(40, 70, PictureOf(L"C:\\pictures\\lake.bmp", 0x336699)));
}

// --- reading ------------------------------------------------------------------------

// A lake's settings in the legacy record's order.
struct LakeValues {
  // The field order matches kWrittenLake's initialiser and the LakeValues literals below, so
  // reordering the fields silently swaps the expected values.
  unsigned int waterHeight, waveSpeed;
  unsigned long tintColour;
  unsigned int tintOpacity, edgeSize, tintFade, waveAmplitude, waveFade, waveScale;
  int reflectionDetail;
};
// LakeSettings() as written.
constexpr LakeValues kWrittenLake{40, 70, 0x123456, 60, 9, 33, 44, 55, 66, 2};

// Compares every field through Value(), so one call checks that a conversion set each lake
// setting, not only the ones the record carried.
void ExpectLake(const WaterMirrorLightMedia& lake, const LakeValues& v) {
  EXPECT_EQ(lake.waterHeight.Value(), v.waterHeight);
  EXPECT_EQ(lake.waveSpeed.Value(), v.waveSpeed);
  EXPECT_EQ(lake.tintColour.Value(), v.tintColour);
  EXPECT_EQ(lake.tintOpacity.Value(), v.tintOpacity);
  EXPECT_EQ(lake.edgeSize.Value(), v.edgeSize);
  EXPECT_EQ(lake.tintFade.Value(), v.tintFade);
  EXPECT_EQ(lake.waveAmplitude.Value(), v.waveAmplitude);
  EXPECT_EQ(lake.waveFade.Value(), v.waveFade);
  EXPECT_EQ(lake.waveScale.Value(), v.waveScale);
  EXPECT_EQ(lake.reflectionDetail.Value(), v.reflectionDetail);
}

// Each import runs against the fixture's own scene, which the failure tests also snapshot before
// and after a load.
class LegacyImportTest : public SceneRootTest {
 protected:
  // Shows the first slide before any import, so the scene already has one current slide; the count
  // test expects that one slide to remain after a failed load.
  LegacyImportTest() { root.ShowFirstSlide(); }

  // Loads through ImportLegacyProject; LoadProjectBytes without that loader, as in the save test,
  // reads the current format instead.
  void Import(const Bytes& file) { LoadProjectBytes(root, file, ImportLegacyProject); }

  // EXPECT_LT only records a bad index; at() then throws std::out_of_range, which ends the test
  // instead of reading past the end. The reference dynamic_cast throws std::bad_cast if the slide
  // is not a QN_SlideMedia.
  QN_SlideMedia& Slide(std::size_t index) {
    EXPECT_LT(index, root.slides.size());
    return dynamic_cast<QN_SlideMedia&>(*root.slides.at(index));
  }

  // Checks the light's type as well as fetching it: a slide whose light is another kind makes the
  // reference dynamic_cast throw std::bad_cast.
  template <class Light>
  Light& LightOf(std::size_t index) {
    return dynamic_cast<Light&>(*Slide(index).light);
  }

  // Names come from each object's Owner(), in the slide's order, so comparing with a vector also
  // checks the order.
  std::vector<std::wstring> ObjectNames(std::size_t index) {
    std::vector<std::wstring> names;
    for (const auto& object : Slide(index).objects) names.push_back(object->Owner()->name);
    return names;
  }

  QN_SlideShow_Media root;
};

TEST_F(LegacyImportTest, TheOldestLayoutBecomesOneLakeSlideNamedSlideOne) {
  // The same layout is read under both oldest magics; each Import replaces the scene, so the
  // one-slide assertions hold on each pass.
  for (const wchar_t* magic : {L"KVE v 1.0.0", L"KVE v 2.0.0"}) {
    SCOPED_TRACE(testing::Message() << std::wstring(magic));
    Import(FirstLayoutFile(magic));
    ASSERT_EQ(root.slides.size(), 1u);
    QN_SlideMedia& slide = Slide(0);
    // No name is among the layout's written values; the import names the slide itself.
    EXPECT_EQ(slide.name.Value(), L"Slide 1");
    EXPECT_EQ(slide.lightKind.Value(), kLakeMirrorLight);
    // The fades of 1 and the show time of 10 are not in the layout's bytes either.
    EXPECT_EQ(slide.fadeIn.Value(), 1u);
    EXPECT_EQ(slide.fadeOut.Value(), 1u);
    EXPECT_EQ(slide.show.Value(), 10u);
    EXPECT_TRUE(slide.objects.empty());
    auto& lake = LightOf<WaterMirrorLightMedia>(0);
    // Only water height and wave speed come from the file. The other eight values are the same
    // defaults the older lake record versions leave, as the older-tree test shows with 30 and 45.
    ExpectLake(lake, LakeValues{40, 70, 0x408000, 31, 7, 58, 25, 100, 100, 1});
    EXPECT_EQ(lake.picture.Key().name, L"C:\\pictures\\lake.bmp");
    // The slide's table entry for the lake kind is the same light object the slide shows.
    EXPECT_EQ(slide.TableLight(kLakeMirrorLight).get(), slide.light.get());
    EXPECT_TRUE(root.audio.empty());
    // After an import the first slide is current, and the scene's resource manager is the
    // published one.
    EXPECT_EQ(root.Current().get(), root.slides[0].get());
    EXPECT_EQ(root.Resources(), CurrentDocResManager());
  }
}

TEST_F(LegacyImportTest, TheNewestTreeConvertsEveryKindWithItsSettings) {
  // NewestFixture writes one slide of each kind in kind order, so slide index and light kind match
  // throughout this test.
  const NewestFixture fixture;
  // Kept to show that the import replaces the scene's resource manager.
  QN_DocResManager* previous = root.Resources();
  Import(fixture.File());
  ASSERT_EQ(root.slides.size(), 7u);
  const std::type_index lights[] = {typeid(QN_2D_Light),   typeid(UnderwaterLightMedia), typeid(WaterMirrorLightMedia),
                                    typeid(FireLightMedia2), typeid(WaterRingsLightMedia), typeid(MatrixMedia),
                                    typeid(GlobeMedia)};
  const wchar_t* names[] = {L"Plain", L"Under", L"Lake", L"Flame", L"Rings", L"Code", L"Ball"};
  for (int kind = 0; kind < 7; ++kind) {
    QN_SlideMedia& slide = Slide(static_cast<std::size_t>(kind));
    EXPECT_EQ(slide.lightKind.Value(), kind);
    EXPECT_EQ(slide.name.Value(), names[kind]);
    EXPECT_EQ(std::type_index(typeid(*slide.light)), lights[kind]) << kind;
    EXPECT_EQ(slide.TableLight(kind).get(), slide.light.get());
  }
  // Durations, and objects in the reverse of the legacy list's order.
  EXPECT_EQ(Slide(0).fadeIn.Value(), 4u);
  EXPECT_EQ(Slide(0).fadeOut.Value(), 5u);
  EXPECT_EQ(Slide(0).show.Value(), 6u);
  // Only the second and third objects are checked by type; the first is checked by name alone.
  EXPECT_EQ(ObjectNames(0), (std::vector<std::wstring>{L"Leaves", L"Flower", L"Fish"}));
  EXPECT_EQ(std::type_index(typeid(*Slide(0).objects[1]->Owner())), std::type_index(typeid(QN_FlowerMediaCtrl)));
  EXPECT_EQ(std::type_index(typeid(*Slide(0).objects[2]->Owner())), std::type_index(typeid(QN_FishMediaCtrl)));
  EXPECT_EQ(ObjectNames(1), (std::vector<std::wstring>{L"B", L"A"}));
  EXPECT_EQ(std::type_index(typeid(*Slide(1).objects[0]->Owner())), std::type_index(typeid(QN_FlowMediaCtrl)));
  EXPECT_EQ(Slide(2).fadeIn.Value(), 7u);
  EXPECT_EQ(Slide(2).fadeOut.Value(), 8u);
  EXPECT_EQ(Slide(2).show.Value(), 9u);
  // No slide receives sounds; the songs go to the scene's audio list instead.
  for (const auto& slide : root.slides) EXPECT_TRUE(slide->sounds.empty());

  // The newest underwater record's speed reads as 25, the same value the older test expects from a
  // version 0 record.
  EXPECT_EQ(LightOf<UnderwaterLightMedia>(1).effect.speed.Value(), 25u);

  auto& lake = LightOf<WaterMirrorLightMedia>(2);
  ExpectLake(lake, kWrittenLake);
  // The stored 66 scales to 0.66.
  EXPECT_FLOAT_EQ(lake.waveScale.Scaled(), 0.66f);
  // The mask key written with the lake record comes through the conversion unchanged.
  EXPECT_TRUE(lake.maskKey == fixture.lake.maskKey);
  EXPECT_EQ(lake.picture.Key().name, L"lake.bmp");

  auto& flame = LightOf<FireLightMedia2>(3);
  EXPECT_EQ(flame.fireOffset.Value(), 12u);
  EXPECT_EQ(flame.fire.speed.Value(), 61u);
  // The newest flame record stores the haze switch, and its 0 stays 0 through the conversion.
  EXPECT_EQ(flame.distortionOn.Value(), 0);
  EXPECT_EQ(flame.fireOn.Value(), 1);
  EXPECT_EQ(flame.bumpLayer.bumpImage.Key(), (ResourceKey{L"bump.png", 5}));
  EXPECT_EQ(flame.bumpLayer.effectLink.Key(), (ResourceKey{L"haze.fx", 6}));
  EXPECT_EQ(flame.bumpLayer.bumpScale.Value(), 30u);
  // Bump scale scales downward: 30 gives 1 - 0.009 × 30 = 0.73.
  EXPECT_FLOAT_EQ(flame.bumpLayer.bumpScale.Scaled(), 1.0f - 0.009f * 30);
  EXPECT_EQ(flame.bumpLayer.speed.Value(), 70u);
  EXPECT_EQ(flame.bumpLayer.strength.Value(), 40u);
  // Strength scales upward: 40 gives 0.002 × 40 = 0.08.
  EXPECT_FLOAT_EQ(flame.bumpLayer.strength.Scaled(), 0.002f * 40);

  auto& rings = LightOf<WaterRingsLightMedia>(4);
  EXPECT_EQ(rings.mode.Value(), 1);
  EXPECT_EQ(rings.rowsFactor.Value(), 1u);
  EXPECT_EQ(rings.waveSpeed.Value(), 2u);
  EXPECT_EQ(rings.density.Value(), 3u);
  EXPECT_EQ(rings.dropRate.Value(), 40u);
  EXPECT_EQ(rings.dropStrength.Value(), 51u);
  EXPECT_EQ(rings.damping.Value(), 52u);
  EXPECT_EQ(rings.refraction.Value(), 23u);
  EXPECT_EQ(rings.specular.Value(), 80u);
  EXPECT_EQ(rings.shininess.Value(), 45u);

  auto& code = LightOf<MatrixMedia>(5);
  EXPECT_EQ(code.cellSize.Value(), 24u);
  EXPECT_EQ(code.density.Value(), 35u);
  EXPECT_EQ(code.spinners.Value(), 10u);
  EXPECT_EQ(code.opacity.Value(), 20u);
  EXPECT_EQ(code.glints.Value(), 1);
  EXPECT_EQ(code.normalColour.Value(), 0x102030ul);
  EXPECT_EQ(code.brightColour.Value(), 0x405060ul);
  EXPECT_EQ(code.dropMode.Value(), 1);
  EXPECT_EQ(code.background.Value(), 1);
  EXPECT_EQ(code.glyphLink.Key().name, L"glyphs.bmp");

  auto& ball = LightOf<GlobeMedia>(6);
  EXPECT_EQ(ball.size.Value(), 80u);
  EXPECT_EQ(ball.magnification.Value(), 15u);
  EXPECT_EQ(ball.turnSpeed.Value(), 25u);
  EXPECT_EQ(ball.shadeOn.Value(), 0);
  EXPECT_EQ(ball.standOn.Value(), 1);
  EXPECT_EQ(ball.highlightOn.Value(), 0);
  EXPECT_EQ(ball.topColour.Value(), 0xAABBCCul);
  EXPECT_EQ(ball.bottomColour.Value(), 0x010203ul);
  EXPECT_EQ(ball.motion.Value(), 1);
  EXPECT_EQ(ball.backgroundKind.Value(), 1);
  EXPECT_EQ(ball.position.Value().x, 100);
  EXPECT_EQ(ball.position.Value().y, 50);
  EXPECT_EQ(ball.highlightImage.Key(), (ResourceKey{L"Lorvask.dll", 58}));
  EXPECT_EQ(ball.shadeImage.Key().name, L"shade.bmp");
  EXPECT_EQ(ball.backgroundPicture.Key().name, L"C:\\pictures\\behind.bmp");

  // Two songs come from the play list. The second one's file holds two bytes, so the audio data is
  // carried along, not only its name.
  ASSERT_EQ(root.PlayList().GetCount(), 2);
  EXPECT_EQ(root.audio[0]->Name(), L"Song");
  EXPECT_EQ(root.audio[1]->Name(), L"Tune");
  EXPECT_EQ(root.audio[1]->File().Size(), 2u);
  // The file's manager holds the converted pictures and is the scene's.
  EXPECT_NE(root.Resources(), previous);
  EXPECT_EQ(root.Resources(), CurrentDocResManager());
  // The slide list's current index follows the import to the first slide.
  EXPECT_EQ(root.SlideList().CurrentIndex(), 0);
  EXPECT_EQ(root.Current().get(), root.slides[0].get());
  // An import starts the undo history afresh, so there is nothing to undo.
  EXPECT_FALSE(TheUndoStack().CanUndo());
}

TEST_F(LegacyImportTest, OlderRecordVersionsKeepTheLegacyDefaults) {
  Import(OlderTreeFile());
  ASSERT_EQ(root.slides.size(), 4u);
  // The version 1 lake record gives only water height and wave speed (30, 45); the rest keep the
  // defaults the first layout also gets.
  ExpectLake(LightOf<WaterMirrorLightMedia>(0), LakeValues{30, 45, 0x408000, 31, 7, 58, 25, 100, 100, 1});
  // Durations as the legacy number conversion read them, within the ranges a
  // saved slide is read into (a slide shows for at least a second).
  EXPECT_EQ(Slide(0).fadeIn.Value(), 2u);
  EXPECT_EQ(Slide(0).fadeOut.Value(), 3u);
  EXPECT_EQ(Slide(0).show.Value(), 12u);
  // The flame's texts "", "abc" and "-4" all read as 0, and the show time is then raised to 1
  // second.
  EXPECT_EQ(Slide(1).fadeIn.Value(), 0u);
  EXPECT_EQ(Slide(1).fadeOut.Value(), 0u);
  EXPECT_EQ(Slide(1).show.Value(), 1u);

  // A version 1 flame has its haze switched off.
  auto& flame = LightOf<FireLightMedia2>(1);
  EXPECT_EQ(flame.distortionOn.Value(), 0);
  EXPECT_EQ(flame.fireOn.Value(), 1);
  // The written 5 and 52 of the version 1 flame record reappear as offset and speed, next to a
  // bump scale of 88.
  EXPECT_EQ(flame.fireOffset.Value(), 5u);
  EXPECT_EQ(flame.fire.speed.Value(), 52u);
  EXPECT_EQ(flame.bumpLayer.bumpScale.Value(), 88u);

  // A version 1 rings record gives the picture-only mode.
  EXPECT_EQ(LightOf<WaterRingsLightMedia>(2).mode.Value(), QN_WaterRingLight::kPictureOnly);
  // Objects of current records reach their slide whatever the show's version.
  EXPECT_EQ(ObjectNames(2), (std::vector<std::wstring>{L"Late"}));
  // The written 51 does not reach the speed: a version 0 record leaves it at 25.
  EXPECT_EQ(LightOf<UnderwaterLightMedia>(3).effect.speed.Value(), 25u);
  // Show version 1 carries no play list, so there is no audio.
  EXPECT_TRUE(root.audio.empty());
}

TEST_F(LegacyImportTest, TheMiddleVersionsReadMusicAndEveryKind) {
  Import(MiddleTreeFile());
  ASSERT_EQ(root.slides.size(), 7u);
  // The version 2 base's object count of zero leaves the slide empty.
  EXPECT_TRUE(Slide(0).objects.empty());
  EXPECT_EQ(LightOf<FireLightMedia2>(1).fireOffset.Value(), 3u);
  // The version 1 underwater record's written 20 reads back as a speed of 10.
  EXPECT_EQ(LightOf<UnderwaterLightMedia>(2).effect.speed.Value(), 10u);
  ExpectLake(LightOf<WaterMirrorLightMedia>(3), kWrittenLake);
  EXPECT_EQ(LightOf<MatrixMedia>(4).cellSize.Value(), 24u);
  EXPECT_EQ(LightOf<GlobeMedia>(5).size.Value(), 80u);
  EXPECT_EQ(LightOf<WaterRingsLightMedia>(6).dropRate.Value(), 40u);
  // Show version 2's play list holds one song.
  ASSERT_EQ(root.audio.size(), 1u);
  EXPECT_EQ(root.audio[0]->Name(), L"Only");
}

// The slides a later-layout file converts to, before any slide is rebuilt
// (a rebuild without a device switches a flame's haze off).
std::vector<SharedRef<QN_SlideContainer>> ConvertedSlides(const Bytes& file) {
  // CFile opens a path, so the bytes go to a temporary file first. temp is declared first so that
  // it is destroyed last, after the archive and the file that read it.
  const TempFile temp(file);
  CFile in(temp.Path().c_str(), CFile::modeRead);
  CArchive archive(&in, CArchive::load);
  std::wstring magic;
  // The magic is read and dropped; this helper expects a file whose body is the show record.
  archive >> magic;
  // Reads and converts outside LoadProjectBytes, so the fixture's scene is not touched and no
  // slide is rebuilt.
  const std::unique_ptr<SlideShowLight> show = CreateSlideShowLight();
  show->ReadRecord(archive);
  return show->ConvertSlides();
}

// Returns the haze switch of the first flame slide, or -1 when no slide has a flame light.
int FlameDistortion(const std::vector<SharedRef<QN_SlideContainer>>& slides) {
  for (const auto& slide : slides)
    if (auto* flame = dynamic_cast<FireLightMedia2*>(slide->light.get())) return flame->distortionOn.Value();
  return -1;
}

TEST_F(LegacyImportTest, TheFlamesHazeIsOnUntilVersionOneSwitchesItOffAndVersionTwoStoresIt) {
  // A version 0 flame record gives the haze on, version 1 switches it off, and the newest fixture
  // keeps its stored 0.
  EXPECT_EQ(FlameDistortion(ConvertedSlides(MiddleTreeFile())), 1);  // version 0
  EXPECT_EQ(FlameDistortion(ConvertedSlides(OlderTreeFile())), 0);   // version 1
  EXPECT_EQ(FlameDistortion(ConvertedSlides(NewestFixture().File())), 0);
  // Nothing was published for good: the scene's manager is current again.
  EXPECT_EQ(CurrentDocResManager(), root.Resources());
}

TEST_F(LegacyImportTest, EachLegacyLightHoldsTheEngineLightOfItsKindWithTheItemsPictureAndRecords) {
  const NewestFixture fixture;
  // ReadLegacyShow stops before conversion, so the legacy lights and their engine lights can be
  // inspected.
  const std::unique_ptr<SlideShowLight> show = ReadLegacyShow(fixture.File());
  ASSERT_EQ(show->Slides().size(), 7u);
  const std::type_index engines[] = {typeid(QN_2D_Light),    typeid(FakeUndervater),     typeid(FakeLake2D),
                                     typeid(QN_FlameLight),  typeid(QN_WaterRingLight),  typeid(QN_MatrixCodeLight),
                                     typeid(QN_GlassBallLight)};
  // Slide index equals kind in the newest fixture.
  for (std::size_t kind = 0; kind < 7; ++kind) {
    const QN_2D_Light& engine = show->Slides()[kind]->Light().EngineLight();
    EXPECT_EQ(std::type_index(typeid(engine)), engines[kind]) << kind;
    // The item's picture, unless the legacy record embeds the engine light's
    // own record (the lake's and the water rings'), which names its picture.
    const bool embedsLight = kind == kLakeMirrorLight || kind == kWaterRingsLight;
    const ResourceKey shown =
        embedsLight ? QN_2D_Light::DefaultPictureKey() : ResourceKey{fixture.pictures[kind].name, engine.picture.Key().stamp};
    EXPECT_EQ(engine.picture.Key(), shown) << kind;
  }
  // The engine records and switches of the legacy records are the engine lights'.
  const auto& lake = dynamic_cast<const FakeLake2D&>(show->Slides()[2]->Light().EngineLight());
  EXPECT_TRUE(lake.maskKey == fixture.lake.maskKey);
  const auto& flame = dynamic_cast<const QN_FlameLight&>(show->Slides()[3]->Light().EngineLight());
  // The engine flame already has the haze off and the fire on before any conversion.
  EXPECT_EQ(flame.distortionOn.Value(), 0);
  EXPECT_EQ(flame.fireOn.Value(), 1);
  EXPECT_EQ(flame.bumpLayer.bumpImage.Key(), (ResourceKey{L"bump.png", 5}));
  EXPECT_EQ(flame.bumpLayer.speed.Value(), 70u);
  EXPECT_EQ(dynamic_cast<const QN_WaterRingLight&>(show->Slides()[4]->Light().EngineLight()).mode.Value(), 1);
  // The old objects are runtime objects of the legacy light; the current
  // records were made once the file was read.
  EXPECT_EQ(show->Slides()[0]->Light().Media().objects.size(), 3u);
  EXPECT_EQ(show->Slides()[1]->Light().Media().objects.size(), 2u);
  EXPECT_TRUE(show->Slides()[1]->Light().Media().pending.empty());
}

// What the engine lights load stays out of the document: after the
// conversion it holds each slide's picture once, under the new light's key.
TEST_F(LegacyImportTest, TheDocumentHoldsEachPictureOnceAfterTheConversion) {
  // All three tree files, so every show version and record version the fixtures write is covered.
  for (const Bytes& file : {MiddleTreeFile(), NewestFixture().File(), OlderTreeFile()}) {
    const std::unique_ptr<SlideShowLight> show = ReadLegacyShow(file);
    const std::vector<SharedRef<QN_SlideContainer>> slides = show->ConvertSlides();
    // The working set of the show's own manager, not of the published one.
    const ResourceTable& table = show->Resources().Table();
    for (const auto& slide : slides) {
      const ResourceKey& key = slide->light->picture.Key();
      std::size_t named = 0;
      // Counts entries by name alone, whatever their stamp, so a second copy of a picture under
      // another key also fails the check.
      for (const auto& [held, records] : table.workingSet) named += held.name == key.name ? 1 : 0;
      EXPECT_EQ(named, 1u) << key.name;
      // The single entry must also be the one under the light's own key.
      EXPECT_TRUE(table.workingSet.contains(key));
    }
  }
}

TEST_F(LegacyImportTest, AConvertedProjectSavesInTheCurrentFormat) {
  const NewestFixture fixture;
  Import(fixture.File());
  const Bytes saved = SaveProjectBytes(root);
  // The current magic, as StringBytes encodes it.
  const Bytes magic = StringBytes(L"KVE v 4.0.0");
  ASSERT_GE(saved.size(), magic.size());
  // Only the saved file's leading bytes are compared with the magic.
  EXPECT_EQ(Bytes(saved.begin(), saved.begin() + static_cast<std::ptrdiff_t>(magic.size())), magic);
  QN_SlideShow_Media reread;
  // With no loader argument, the saved bytes are read as a current project into a fresh scene.
  LoadProjectBytes(reread, saved);
  ASSERT_EQ(reread.slides.size(), 7u);
  // Kinds and light types survive the save; the settings are not compared here.
  for (int kind = 0; kind < 7; ++kind) {
    EXPECT_EQ(reread.slides[static_cast<std::size_t>(kind)]->lightKind.Value(), kind);
    EXPECT_EQ(std::type_index(typeid(*reread.slides[static_cast<std::size_t>(kind)]->light)),
              std::type_index(typeid(*root.slides[static_cast<std::size_t>(kind)]->light)));
  }
  // Slide 0's three objects and both songs survive the round trip too.
  EXPECT_EQ(reread.slides[0]->objects.size(), 3u);
  EXPECT_EQ(reread.audio.size(), 2u);
}

TEST_F(LegacyImportTest, DurationTextsReadAsTheLegacyNumberConversion) {
  const std::pair<const wchar_t*, unsigned int> cases[] = {
      {L"12a", 12}, {L"", 0}, {L"x1", 0}, {L"  3", 3}, {L"+4", 4}, {L"-4", 0}, {L"99999999999", 4294967295u}};
  for (const auto& [text, value] : cases) EXPECT_EQ(ParseLegacyDuration(text), value) << text;
}

// --- failures ---------------------------------------------------------------------------

// What a failed open must leave as it was.
struct SceneState {
  // The slide count and first slide's name stand for the slide list's content, while the pointers
  // catch a replaced current slide or resource manager.
  std::size_t slides;
  std::wstring firstName;
  const QN_SlideContainer* current;
  const QN_DocResManager* resources;
  // The process-wide published manager, which a load can change even when the scene's own manager
  // stays the same.
  const QN_DocResManager* published;

  // Snapshots the scene and the published manager; an empty scene records an empty name instead of
  // reading slides[0].
  explicit SceneState(QN_SlideShow_Media& root)
      : slides(root.slides.size()),
        firstName(root.slides.empty() ? L"" : root.slides[0]->name.Value()),
        current(root.Current().get()),
        resources(root.Resources()),
        published(CurrentDocResManager()) {}

  // Compares all five fields, with pointers compared by address, so an equal but different object
  // counts as a change.
  bool operator==(const SceneState&) const = default;
};

// Whether the open failed with the archive's error and left scene and heap
// as they were; an open that succeeds is no failure when succeeded is given.
testing::AssertionResult FailsCleanly(QN_SlideShow_Media& root, const Bytes& file, bool* succeeded = nullptr) {
  const SceneState before(root);
  // The heap block count before the load; any block still live after a failed load counts as kept.
  const long long live = LiveAllocations();
  bool failed = false;
  try {
    LoadProjectBytes(root, file, ImportLegacyProject);
  } catch (const CArchiveException&) {
    failed = true;
  } catch (const CMemoryException&) {
    failed = true;
  }
  // A successful read sets *succeeded and passes only when the caller asked for that. *succeeded
  // is never reset, so the caller must start it at false.
  if (!failed) {
    if (succeeded) *succeeded = true;
    return succeeded ? testing::AssertionSuccess() : testing::AssertionFailure() << "the file was read";
  }
  // The scene is checked before the heap, so the message names the first difference.
  if (!(SceneState(root) == before)) return testing::AssertionFailure() << "the scene changed";
  // The message gives how many blocks more (or fewer) are live than before the load.
  if (LiveAllocations() != live) return testing::AssertionFailure() << LiveAllocations() - live << " blocks left";
  return testing::AssertionSuccess();
}

// Six files: both first layouts, then the newest, older, middle and oldest show trees.
std::vector<Bytes> AllFixtures() {
  const NewestFixture newest;
  return {FirstLayoutFile(L"KVE v 1.0.0"), FirstLayoutFile(L"KVE v 2.0.0"), newest.File(), OlderTreeFile(),
          MiddleTreeFile(), OldestShowFile()};
}

class LegacyFailureTest : public LegacyImportTest {
 protected:
  // Lets every lazily made program-wide table exist before the heap is counted.
  void WarmUp() {
    // Each file is read once in full and once without its last byte, so both the success path and
    // the cut-file failure run before FailsCleanly counts blocks.
    for (const Bytes& file : AllFixtures()) {
      // A scratch scene, so the warm-up leaves the fixture's root untouched.
      QN_SlideShow_Media scratch;
      LoadProjectBytes(scratch, file, ImportLegacyProject);
      Bytes cut = file;
      cut.pop_back();
      EXPECT_THROW(LoadProjectBytes(scratch, cut, ImportLegacyProject), CArchiveException);
    }
  }
};

TEST_F(LegacyFailureTest, EveryTruncationFailsCleanly) {
  // Without the warm-up, tables made on first use would count as blocks left behind.
  WarmUp();
  for (const Bytes& file : AllFixtures()) {
    // Every length from 0 to one byte short, including the empty file; ASSERT stops at the first
    // cut that fails and reports it.
    for (std::size_t length = 0; length < file.size(); ++length)
      ASSERT_TRUE(FailsCleanly(root, Bytes(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(length))))
          << "cut at " << length << " of " << file.size();
  }
}

// Changed bytes either still read (a value changed) or fail cleanly; the
// scene of a read is dropped before the next try.
TEST_F(LegacyFailureTest, MutatedFilesReadOrFailCleanly) {
  WarmUp();
  // A fixed seed, so every run makes the same mutations and a failing round can be repeated.
  TestRandom random(0x1E6AC7);
  // Held on the heap so that a scene changed by a successful read can be replaced.
  auto scene = std::make_unique<QN_SlideShow_Media>();
  scene->ShowFirstSlide();
  int failed = 0;
  int read = 0;
  for (const Bytes& file : AllFixtures()) {
    // 2000 rounds for each of the six files: 12000 tries in all.
    for (int round = 0; round < 2000; ++round) {
      Bytes mutated = file;
      const std::size_t changes = 1 + random.Below(4);
      for (std::size_t i = 0; i < changes; ++i) {
        // Bytes of a count or size become large, small or random values.
        const std::byte values[] = {std::byte{0xFF}, std::byte{0x7F}, std::byte{0x80}, std::byte{0},
                                    static_cast<std::byte>(random.Below(256))};
        // Each change picks a position in the file and one of the five values.
        mutated[random.Below(mutated.size())] = values[random.Below(std::size(values))];
      }
      bool succeeded = false;
      ASSERT_TRUE(FailsCleanly(*scene, mutated, &succeeded)) << "round " << round;
      // A clean failure left the scene as it was, so the same scene is reused.
      if (!succeeded) {
        ++failed;
        continue;
      }
      ++read;
      // A read changed the scene's content, so a fresh one-slide scene takes its place before the
      // next comparison.
      scene = std::make_unique<QN_SlideShow_Media>();
      scene->ShowFirstSlide();
    }
  }
  // More than half of the 12000 tries must fail, so most mutations must actually be rejected
  // rather than still read.
  EXPECT_GT(failed, 6000);
  // The counts are recorded in the test report.
  RecordProperty("read", read);
  RecordProperty("failed", failed);
}

Bytes WithShowVersion(int version) {
  // The show prologue with the given version, followed by an item count of zero, so only the
  // version can be rejected.
  return legacy::Project(L"KVE v 3.0.0", legacy::Prologue(legacy::kShowGuid, version) + Le32(0));
}

// A version 1 show holding the one item.
Bytes WithItem(const Bytes& item) { return legacy::Project(L"KVE v 3.0.0", legacy::SlideShow(1, {item})); }

// Only item version, kind and light record vary; the name and picture are fixed.
Bytes PlainItem(int itemVersion, int kind, const Bytes& lightRecord) {
  return legacy::SlideItem(itemVersion, kind, L"S", PictureOf(L"p.bmp", 1), lightRecord);
}

TEST_F(LegacyFailureTest, UnknownClassesAndVersionsFailAsBadClass) {
  // A version 1 plain record, valid on its own, for cases where the fault lies in the item.
  const Bytes plainLight = legacy::LightRecord(0, 1, Base{}, {});
  const struct {
    const char* what;
    Bytes file;
  } cases[] = {
      {"show version 4", WithShowVersion(4)},
      {"show version -1", WithShowVersion(-1)},
      {"slide item version 2", WithItem(PlainItem(2, 0, plainLight))},
      {"light kind 7", WithItem(PlainItem(1, 7, plainLight))},
      {"light kind -1", WithItem(PlainItem(1, -1, plainLight))},
      {"flame record version 3", WithItem(PlainItem(1, 3, legacy::LightRecord(3, 3, Base{}, Uints({1, 2}))))},
      {"lake record version 4", WithItem(PlainItem(1, 2, legacy::LightRecord(2, 4, Base{}, Uints({1, 2}))))},
      {"plain record version 2", WithItem(PlainItem(1, 0, legacy::LightRecord(0, 2, Base{}, {})))},
      {"a flame record for a lake item", WithItem(PlainItem(1, 2, legacy::LightRecord(3, 1, Base{}, Uints({1, 2, 3}))))},
      {"base record version 4", WithItem(PlainItem(1, 0, legacy::LightRecord(0, 1, Base{4, L"1", L"1", L"10", {}}, {})))},
      {"unknown old object GUID",
       WithItem(PlainItem(
           1, 0,
           legacy::LightRecord(0, 1, Base{2, L"1", L"1", L"10", Le32(1) + legacy::GuidText(legacy::kShowGuid) + Le32(1)},
                               {})))},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const SceneState before(root);
    try {
      LoadProjectBytes(root, c.file, ImportLegacyProject);
      ADD_FAILURE() << "read";
    } catch (const CArchiveException& failure) {
      // Each case fails as a bad class rather than as an end of file.
      EXPECT_EQ(failure.m_cause, kBadClassCause);
    }
    // The scene is compared after each case, so one bad file cannot hide a change made by another.
    EXPECT_TRUE(SceneState(root) == before);
  }
}

TEST_F(LegacyFailureTest, CountsBeyondTheFileFailBeforeAnythingIsMade) {
  // Counts far beyond the bytes that remain: the show's item count, a base record's object count,
  // a play list's count, and the count after the first layout's picture name.
  const Bytes counts[] = {
      legacy::Project(L"KVE v 3.0.0", legacy::Prologue(legacy::kShowGuid, 1) + Le32(0x7FFFFFFF)),
      WithItem(PlainItem(1, 0, legacy::LightRecord(0, 1, Base{2, L"1", L"1", L"10", Le32(0x20000000)}, {}))),
      legacy::Project(L"KVE v 3.0.0", legacy::SlideShow(2, {}, Le32(0x40000000))),
      legacy::Project(L"KVE v 2.0.0", Le32(1) + Le32(2) + StringBytes(L"p") + Le32(0x7FFFFFF0)),
  };
  for (const Bytes& file : counts) {
    try {
      LoadProjectBytes(root, file, ImportLegacyProject);
      ADD_FAILURE() << "read";
    } catch (const CArchiveException& failure) {
      // End of file rather than a memory error: the count is checked against the data left before
      // anything is allocated.
      EXPECT_EQ(failure.m_cause, CArchiveException::endOfFile);
    }
    // The fixture's scene keeps its one slide.
    EXPECT_EQ(root.slides.size(), 1u);
  }
}

// Any magic but the current and the oldest leads to the show's record: data
// that does not begin with the show's class text is no project at all, which
// the user is told apart from a damaged one.
TEST_F(LegacyFailureTest, DataThatDoesNotBeginWithTheShowIsNoProject) {
  // The cases are a GUID in lower case (the class text is matched exactly), a class text length
  // past the file's end, a slide item's class where the show's belongs, and no data after the
  // magic.
  const struct {
    const char* what;
    Bytes file;
  } cases[] = {
      {"lower-case show GUID",
       legacy::Project(L"KVE v 3.0.0", legacy::Prologue(L"{06545d1b-597b-4b32-8617-611ad97401d9}", 1) + Le32(0))},
      {"a class text longer than the file", legacy::Project(L"KVE v 3.0.0", Le32(0x10000000) + Le16(L'{'))},
      {"a slide item's record first", legacy::Project(L"KVE v 3.0.0", legacy::Prologue(legacy::kSlideItemGuid, 1) + Le32(0))},
      {"nothing after the magic", legacy::Project(L"KVE v 3.0.0", {})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const SceneState before(root);
    try {
      LoadProjectBytes(root, c.file, ImportLegacyProject);
      ADD_FAILURE() << "read";
    } catch (const CArchiveException& failure) {
      // All four cases share this one cause, whichever part of the class text is wrong.
      EXPECT_EQ(failure.m_cause, CArchiveException::notADocument);
    }
    EXPECT_TRUE(SceneState(root) == before);
  }
}

}  // namespace
