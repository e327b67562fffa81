// The editor's scene root on a real device: what it draws (pixels read back),
// projects that it saves as the engine writes them, which a player's
// registries read back as engine classes, and pictures that the user picks.
#include <d3dx9.h>

#include <filesystem>
#include <typeinfo>
#include <utility>

#include "ChosenFiles.h"
#include "DialogAnswer.h"
#include "QN_SlideMedia.h"
#include "SceneRootTestSupport.h"
#include "SlideLights.h"
#include "SlideTestSupport.h"
#include "TestDevice.h"
#include "core/ParamDialogs.h"
#include "core/ProgramPath.h"
#include "core/ProjectFile.h"
#include "mfc/File.h"
#include "render/CoreConnection.h"
#include "render/PictureSource.h"
#include "render/QN_FlameLight.h"
#include "render/QN_GlassBallLight.h"
#include "objects/QN_FireFX.h"
#include "objects/QN_WavesFX.h"

namespace {

constexpr UINT kWidth = 64;
constexpr UINT kHeight = 48;
constexpr D3DCOLOR kGreen = 0xFF00FF00u;
constexpr D3DCOLOR kBlue = 0xFF0000FFu;
constexpr D3DCOLOR kRed = 0xFFFF0000u;
// Copied beside the test by the build: the examples the editor names, with the
// light kind of each one's first slide, how many slides it has, and whether the
// editor saves it byte for byte as the engine wrote it.
struct ExampleCase {
  const wchar_t* fileName;
  int firstLight;
  std::size_t slides;
  bool savesUnchanged;
};
constexpr ExampleCase kExamples[] = {
    {L"Aquarium Example.kve", kUnderwaterLight, 1, true},
    {L"Forest Example.kve", kWaterRingsLight, 2, true},
    {L"Matrix Code Example.kve", kFallingCodeLight, 1, true},
    {L"Seascape Example.kve", kLakeMirrorLight, 1, true},
};

class SceneRootOnDevice : public SceneRootTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(device_.Ok()) << "no Direct3D 9 HAL device";
    ConnectRenderLayerToCore();
    pictures_.AddSolid(L"green", kGreen, kWidth, kHeight);
    pictures_.AddSolid(L"blue", kBlue, kWidth, kHeight);
  }

  // One frame of the root; the colour at the centre.
  std::uint32_t CentreOfFrame(QN_SlideShow_Media& root) {
    root.FrameMove(0.5f);
    device_->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFFFF00FFu, 1.0f, 0);
    root.Render();
    return ReadRenderTarget().RgbAt(kWidth / 2, kHeight / 2);
  }

  static void ShowPicture(QN_2D_Light& light, const wchar_t* name) {
    light.picture.SetKey(ResourceKey{name, 0}, nullptr);
  }

  TestDevice device_{kWidth, kHeight};
  TestPictures pictures_;
};

TEST_F(SceneRootOnDevice, RootDrawsTheShownSlideElseTheDefaultSlide) {
  QN_SlideShow_Media root;
  root.SetViewSize(kWidth, kHeight);
  ShowPicture(*root.DefaultSlide()->light, L"blue");
  EXPECT_EQ(CentreOfFrame(root), kBlue & 0xFFFFFFu);  // no slide shown yet

  root.ShowFirstSlide();
  ShowPicture(*root.GetCurrentLight(), L"green");
  EXPECT_EQ(CentreOfFrame(root), kGreen & 0xFFFFFFu);

  root.SlideList().Invoke(kListRemove, &user);
  EXPECT_EQ(CentreOfFrame(root), kBlue & 0xFFFFFFu);
}

TEST_F(SceneRootOnDevice, SwitchedLightShowsTheSlidesPicture) {
  QN_SlideShow_Media root;
  root.SetViewSize(kWidth, kHeight);
  root.ShowFirstSlide();
  ShowPicture(*root.GetCurrentLight(), L"green");
  QN_SlideMedia& slide = root.SlideInUse();
  slide.lightKind.SetValue(kWaterRingsLight, &user);
  slide.lightKind.SetValue(kPlainLight, &user);
  ShowPicture(*root.GetCurrentLight(), L"blue");
  slide.lightKind.SetValue(kWaterRingsLight, &user);
  ASSERT_EQ(root.GetCurrentLight(), slide.TableLight(kWaterRingsLight).get());
  EXPECT_EQ(root.GetCurrentLight()->picture.Key().name, L"blue");
  slide.lightKind.SetValue(kPlainLight, &user);
  EXPECT_EQ(CentreOfFrame(root), kBlue & 0xFFFFFFu);
}

TEST_F(SceneRootOnDevice, AfterMaskPaintingDrawingReturnsToTheBackBufferAndTheView) {
  QN_SlideShow_Media root;
  root.SetViewSize(kWidth, kHeight);
  root.ShowFirstSlide();
  QN_2D_Light& light = *root.GetCurrentLight();
  ShowPicture(light, L"green");
  const ComRef<IDirect3DSurface9> backBuffer = CurrentRenderTarget();

  // What mask painting does while it paints: its own target, its view size, no overlays.
  RenderTargetPair paint;
  ASSERT_TRUE(paint.Create(kWidth / 2, kHeight / 2));
  root.SetPaintTarget(&paint);
  root.SetOverlay(false);
  light.PushViewSize(paint, 3);
  ASSERT_TRUE(paint.Begin());
  ASSERT_NE(CurrentRenderTarget().Get(), backBuffer.Get());

  root.ResetLightRendering(paint);
  EXPECT_EQ(CurrentRenderTarget().Get(), backBuffer.Get());
  EXPECT_EQ(ReadRenderTarget().RgbAt(1, 1), 0u);  // cleared to black
  EXPECT_EQ(root.PaintTarget(), nullptr);
  EXPECT_TRUE(root.Overlay());
  EXPECT_EQ(light.OutputWidth(), kWidth);
  EXPECT_EQ(light.OutputHeight(), kHeight);
  EXPECT_EQ(CentreOfFrame(root), kGreen & 0xFFFFFFu);
}

// --- saved projects ------------------------------------------------------------------

// What the engine writes of a project that a player read.
Bytes WrittenByEngine(PlayerReading& reading) {
  return WriteThroughArchive(
      [&](QN_IOF_Virtual& stream) { WriteProject(stream, reading.show, *reading.resources); });
}

// Each example opens through the editor's readers into editor slides that show
// the light of its kind with objects and a sound, and saves into a project
// that a player reads back whole.
TEST_F(SceneRootOnDevice, ExampleProjectsOpenInTheEditorAndSaveForThePlayers) {
  for (const ExampleCase& example : kExamples) {
    SCOPED_TRACE(testing::PrintToString(std::wstring(example.fileName)));
    const Bytes bytes = ReadFileBytes(ProgramFolder() + example.fileName);
    ASSERT_FALSE(bytes.empty());
    QN_SlideShow_Media root;
    LoadProjectBytes(root, bytes);
    ASSERT_EQ(root.slides.size(), example.slides);
    EXPECT_EQ(root.Current().get(), root.slides[0].get());
    const auto& first = dynamic_cast<QN_SlideMedia&>(*root.slides[0]);
    EXPECT_EQ(first.lightKind.Value(), example.firstLight);
    ASSERT_TRUE(first.light);
    const auto editorLight = CreateLightOfKind(example.firstLight);
    EXPECT_EQ(typeid(*first.light), typeid(*editorLight)) << "the editor's light";
    EXPECT_FALSE(first.objects.empty()) << "moving objects";
    EXPECT_EQ(first.sounds.size(), 1u) << "a sound";

    const Bytes saved = SaveProjectBytes(root);
    if (example.savesUnchanged) {
      EXPECT_TRUE(saved == bytes) << "saved:   " << Hex(saved, 300) << "\nexample: " << Hex(bytes, 300);
    }
    const auto player = ReadAsPlayer(saved);
    ASSERT_NE(player->resources, nullptr);
    ASSERT_EQ(player->show.slides.size(), example.slides);
    EXPECT_EQ(player->show.audio.size(), root.audio.size());
    for (std::size_t i = 0; i < example.slides; ++i) {
      EXPECT_EQ(player->show.slides[i]->lightKind.Value(), root.slides[i]->lightKind.Value());
      EXPECT_EQ(player->show.slides[i]->objectRecords.size(), root.slides[i]->objects.size());
      EXPECT_EQ(player->show.slides[i]->soundRecords.size(), root.slides[i]->sounds.size());
    }
  }
}

TEST_F(SceneRootOnDevice, EditorLightsSaveAsTheEngineLightsThatPlayersRead) {
  QN_SlideShow_Media root;
  root.ShowFirstSlide();
  root.SlideList().AddSlideFromPicture(L"");
  auto& first = static_cast<QN_SlideMedia&>(*root.slides[0]);
  auto& second = static_cast<QN_SlideMedia&>(*root.slides[1]);
  first.lightKind.SetValue(kFlameLight, &user);
  second.lightKind.SetValue(kGlassBallLight, &user);
  const Bytes saved = SaveProjectBytes(root);

  const auto player = ReadAsPlayer(saved);
  ASSERT_EQ(player->show.slides.size(), 2u);
  for (const auto& slide : player->show.slides) EXPECT_EQ(typeid(*slide), typeid(QN_SlideContainer));
  EXPECT_EQ(typeid(*player->show.slides[0]->light), typeid(QN_FlameLight));
  EXPECT_EQ(typeid(*player->show.slides[1]->light), typeid(QN_GlassBallLight));
  EXPECT_EQ(player->show.slides[1]->lightKind.Value(), kGlassBallLight);
  const Bytes engine = WrittenByEngine(*player);
  EXPECT_TRUE(engine == saved) << "engine: " << Hex(engine, 300) << "\neditor: " << Hex(saved, 300);
}

// --- masks -----------------------------------------------------------------------------

// A mask whose coverage (alpha) falls from left to right, with a notch that
// tells one mask from another.
ComRef<IDirect3DTexture9> MakeMaskPicture(UINT notch) {
  constexpr UINT kSide = QN_DocResManager::kEditTargetSide;
  return MakeTexture(kSide, kSide, [notch](UINT x, UINT y) -> D3DCOLOR {
    const UINT alpha = (y / 8 == notch) ? 0 : 255 - x / 2;
    return (alpha << 24) | 0x00FFFFFFu;
  });
}

// An effect and a fire whose masks were painted before: opened in the editor
// (its wrappers), copied as the editor copies an object, and saved, they keep
// their masks byte for byte.
TEST_F(SceneRootOnDevice, StoredMasksSurviveOpeningCopyingAndSaving) {
  Bytes project;
  {
    QN_SlideShow_Media root;
    root.ShowFirstSlide();
    QN_SlideMedia& slide = root.SlideInUse();
    QN_WavesFX waves;
    QN_FireFX fire;
    root.Resources()->SetEditTexture(waves.maskKey, MakeMaskPicture(3));
    root.Resources()->SetEditTexture(fire.maskKey, MakeMaskPicture(40));
    slide.objects.emplace_back(std::unique_ptr<QN_ABObj>(waves.CreateRuntimeObject()));
    slide.objects.emplace_back(std::unique_ptr<QN_ABObj>(fire.CreateRuntimeObject()));
    project = SaveProjectBytes(root);
  }
  const auto stored = StoredMasks(project);
  ASSERT_EQ(stored.size(), 2u);
  for (const auto& [key, bytes] : stored) EXPECT_GT(bytes.size(), 512u * 512u) << "a whole A8 picture";

  QN_SlideShow_Media root;
  LoadProjectBytes(root, project);
  QN_SlideMedia& slide = root.SlideInUse();
  ASSERT_EQ(slide.objects.size(), 2u);
  std::vector<std::unique_ptr<QN_ABObj>> copies;
  for (const SharedRef<QN_ABObj>& object : slide.objects) {
    ASSERT_TRUE(object && object->Owner());
    copies.emplace_back(object->Owner()->CreateRuntimeObject());
  }
  root.FrameMove(0.5f);
  root.Render();
  const Bytes saved = SaveProjectBytes(root);

  EXPECT_TRUE(StoredMasks(saved) == stored);
  EXPECT_TRUE(saved == project) << "saved:   " << Hex(saved, 300) << "\nproject: " << Hex(project, 300);
}

// --- pictures the user picks -----------------------------------------------------------

// The open dialog answered with path, as the editor answers it (FilePickers.h):
// the name, once the editor's check of a chosen picture has taken it.
class PictureDialogAnswer {
 public:
  explicit PictureDialogAnswer(std::wstring path)
      : saved_(std::exchange(TheParamDialogs().pickFileToOpen, [path = std::move(path)](int) {
          return IsReadableChosenPicture(path) ? path : std::wstring();
        })) {}
  ~PictureDialogAnswer() { TheParamDialogs().pickFileToOpen = std::move(saved_); }
  PictureDialogAnswer(const PictureDialogAnswer&) = delete;
  PictureDialogAnswer& operator=(const PictureDialogAnswer&) = delete;

 private:
  std::function<qn_string(int)> saved_;
};

// A picture that the user opens from a mapped network drive (Y:, which the
// test session's Wine reports as one) is read as a local one: the preview
// shows it, filling the view of the same shape, and the user hears of no
// failure.
TEST_F(SceneRootOnDevice, APictureOpenedFromANetworkDriveIsShown) {
  ASSERT_EQ(GetDriveTypeW(L"Y:\\"), static_cast<UINT>(DRIVE_REMOTE)) << "Y: is no network drive";
  namespace fs = std::filesystem;
  const fs::path folder = L"Y:\\orvendel_scene_root_device";
  fs::create_directories(folder);
  const std::wstring picture = (folder / L"red.png").wstring();
  ASSERT_EQ(D3DXSaveTextureToFileW(picture.c_str(), D3DXIFF_PNG, MakeSolidTexture(800, 600, kRed).Get(), nullptr),
            D3D_OK);

  SetPictureSource(nullptr);  // the lights' pictures from the document, as in the editor
  QN_SlideShow_Media root;
  root.SetViewSize(kWidth, kHeight);
  root.ShowFirstSlide();
  {
    const PictureDialogAnswer dialog(picture);
    DialogAnswer told(IDOK);
    root.PickBackgroundPicture(&user);
    EXPECT_FALSE(told.Came()) << told.Text();
  }
  EXPECT_EQ(CentreOfFrame(root), kRed & 0xFFFFFFu) << "the preview does not show the picture";
  EXPECT_EQ(ReadRenderTarget().CountRgb(kRed & 0xFFFFFFu, 0, 0, kWidth, kHeight), std::size_t{kWidth} * kHeight)
      << "the picture does not fill the preview";
  std::error_code ignored;
  fs::remove_all(folder, ignored);
}

}  // namespace
