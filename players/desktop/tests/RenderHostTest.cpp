// The player's render host on a real device over a test window: the scene's
// pixels read back from the back buffer, the icon layer laid over them, device
// loss and reset, WM_PRINTCLIENT into a memory context, project replacement
// and failure, and the primary buffer's volume.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "PlayerOnDevice.h"
#include "PlayerTestProjects.h"
#include "ResourceTestSupport.h"
#include "TestDevice.h"
#include "core/D3DDevice.h"
#include "core/ProgramPath.h"
#include "core/QN_DocResManager.h"
#include "desktop/DesktopPlayer.h"
#include "desktop/IconBitmap.h"
#include "desktop/PlayerDeviceCallbacks.h"
#include "desktop/PlayerShell.h"
#include "desktop/QN_Desktop.h"
#include "dxut/DXUT.h"
#include "dxut/DXUTTesting.h"
#include "objects/SoundDevice.h"
#include "render/EngineReaders.h"

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 240;

constexpr std::uint32_t kRed = 0xFF0000;
constexpr std::uint32_t kGreen = 0x00FF00;
constexpr std::uint32_t kBlack = 0x000000;
constexpr std::uint32_t kBlue = 0x0000FF;
// What the icon bitmap holds where the list view drew nothing.
constexpr std::uint32_t kKeyPixel = 0x00010101;

// The icons the tests draw into the icon bitmap: a black and a blue square.
constexpr RECT kBlackIcon{40, 40, 80, 80};
constexpr RECT kBlueIcon{120, 40, 160, 80};
constexpr IconBounds kWholeLayer{0, 0, kWidth, kHeight};

POINT CentreOf(const RECT& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

// A 32-bit top-down DIB section in a memory context, filled with one colour.
class MemoryCanvas {
 public:
  MemoryCanvas(int width, int height, std::uint32_t fill) : width_(width) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    dc_ = CreateCompatibleDC(nullptr);
    void* bits = nullptr;
    bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    bits_ = static_cast<std::uint32_t*>(bits);
    previous_ = SelectObject(dc_, bitmap_);
    std::fill(bits_, bits_ + static_cast<std::size_t>(width) * height, fill);
  }
  ~MemoryCanvas() {
    SelectObject(dc_, previous_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
  }
  MemoryCanvas(const MemoryCanvas&) = delete;
  MemoryCanvas& operator=(const MemoryCanvas&) = delete;

  HDC Dc() const { return dc_; }
  std::uint32_t RgbAt(int x, int y) const {
    GdiFlush();
    return bits_[static_cast<std::size_t>(y) * width_ + x] & 0x00FFFFFFu;
  }

 private:
  int width_;
  HDC dc_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ previous_ = nullptr;
  std::uint32_t* bits_ = nullptr;
};

class RenderHost : public PlayerOnDevice {
 protected:
  RenderHost() : PlayerOnDevice(kWidth, kHeight) {}

  // The player over the window, playing a one-colour picture project.
  void Start(bool useIconLayer, std::uint32_t sceneRgb = kRed) {
    player_ = std::make_unique<DesktopPlayer>(desktop_, useIconLayer);
    ASSERT_TRUE(player_->Init(window_, window_));
    ASSERT_EQ(CurrentPlayer(), player_.get());
    ASSERT_EQ(Load(SolidPictureProject(sceneRgb)), std::nullopt);
  }

  std::optional<std::wstring> Load(const Bytes& project) {
    const TempFile file(project);
    auto result = player_->LoadProject(file.Path());
    if (!result) player_->SetPicturePosition(0);
    return result;
  }

  // An icon bitmap as the list view leaves it: the key colour, and the two
  // icons.
  std::unique_ptr<IconBitmap> PaintedIcons() const {
    auto bitmap = IconBitmap::Create(window_, kWidth, kHeight);
    if (!bitmap) return nullptr;
    bitmap->Clear();
    Fill(*bitmap, kBlackIcon, kBlack);
    Fill(*bitmap, kBlueIcon, kBlue);
    return bitmap;
  }

  static void Fill(IconBitmap& bitmap, const RECT& r, std::uint32_t rgb) {
    GdiFlush();
    for (LONG y = r.top; y < r.bottom; ++y)
      for (LONG x = r.left; x < r.right; ++x) bitmap.Row(y)[x] = rgb;
  }

  static ::testing::AssertionResult ShowsScene(const Pixels& frame, std::uint32_t rgb) {
    for (const POINT p : {POINT{0, 0}, POINT{kWidth - 1, 0}, POINT{0, kHeight - 1}, POINT{kWidth - 1, kHeight - 1},
                          POINT{kWidth / 2, kHeight / 2}}) {
      if (frame.argb.empty() || frame.RgbAt(p.x, p.y) != rgb)
        return ::testing::AssertionFailure() << "pixel (" << p.x << ", " << p.y << ") is " << std::hex
                                             << (frame.argb.empty() ? 0 : frame.RgbAt(p.x, p.y));
    }
    return ::testing::AssertionSuccess();
  }

};

TEST_F(RenderHost, ProjectWithoutMusicShowsItsPicture) {
  for (const std::uint32_t rgb : {kRed, kGreen}) {
    SCOPED_TRACE(rgb);
    Start(true, rgb);
    EXPECT_TRUE(ShowsScene(Frame(), rgb));
    player_.reset();
    EXPECT_EQ(CurrentPlayer(), nullptr);
    DXUTShutdown();
  }
}

struct FilterCase {
  int filter;
  bool blendsEdges;  // linear filtering mixes an icon's edge with the scene
};

class IconFilter : public RenderHost, public ::testing::WithParamInterface<FilterCase> {};

TEST_P(IconFilter, IconsAreOpaqueAndTheKeyColourIsTransparent) {
  Start(true);
  player_->SetIconFilter(GetParam().filter);
  const auto icons = PaintedIcons();
  ASSERT_TRUE(icons);
  player_->UploadIconLayer(*icons, kWholeLayer);
  const Pixels frame = Frame();

  EXPECT_EQ(frame.RgbAt(CentreOf(kBlackIcon).x, CentreOf(kBlackIcon).y), kBlack);
  EXPECT_EQ(frame.RgbAt(CentreOf(kBlueIcon).x, CentreOf(kBlueIcon).y), kBlue);
  EXPECT_EQ(frame.RgbAt(100, 60), kRed) << "the key colour between the icons";
  EXPECT_EQ(frame.RgbAt(kWidth / 2, 200), kRed);
  // Across the black icon's row every pixel is scene or icon, unless the
  // filter blends them.
  const std::size_t pure = frame.CountRgb(kRed, 0, 60, 100, 61) + frame.CountRgb(kBlack, 0, 60, 100, 61);
  EXPECT_EQ(pure < 100, GetParam().blendsEdges) << pure << " of 100 pixels are pure";
}

INSTANTIATE_TEST_SUITE_P(Filters, IconFilter,
                         ::testing::Values(FilterCase{D3DTEXF_POINT, false}, FilterCase{D3DTEXF_LINEAR, true}));

TEST_F(RenderHost, IconsHiddenOrWithoutIconLayerDrawNoIconQuad) {
  for (const bool useIconLayer : {true, false}) {
    SCOPED_TRACE(useIconLayer ? "icons hidden" : "no icon layer");
    Start(useIconLayer);
    if (useIconLayer) player_->SetIconsShown(false);
    const auto icons = PaintedIcons();
    ASSERT_TRUE(icons);
    player_->UploadIconLayer(*icons, kWholeLayer);
    EXPECT_TRUE(ShowsScene(Frame(), kRed));
    EXPECT_EQ(Frame().RgbAt(CentreOf(kBlackIcon).x, CentreOf(kBlackIcon).y), kRed);
    player_.reset();
    DXUTShutdown();
  }
}

TEST_F(RenderHost, DeviceLossRecreatesTheIconTextureAndDrawingGoesOn) {
  Start(true);
  const auto icons = PaintedIcons();
  ASSERT_TRUE(icons);
  player_->UploadIconLayer(*icons, kWholeLayer);
  ASSERT_EQ(Frame().RgbAt(CentreOf(kBlackIcon).x, CentreOf(kBlackIcon).y), kBlack);

  DXUTSimulateDeviceLostForTesting();
  DXUTRender3DEnvironment();  // device lost, Reset, device reset
  ASSERT_EQ(g_D3DDevice, DXUTGetD3D9Device());
  EXPECT_TRUE(ShowsScene(Frame(), kRed));

  // The list view's next paint uploads into the new texture.
  player_->UploadIconLayer(*icons, kWholeLayer);
  const Pixels frame = Frame();
  EXPECT_EQ(frame.RgbAt(CentreOf(kBlackIcon).x, CentreOf(kBlackIcon).y), kBlack);
  EXPECT_EQ(frame.RgbAt(CentreOf(kBlueIcon).x, CentreOf(kBlueIcon).y), kBlue);
  EXPECT_EQ(frame.RgbAt(0, 0), kRed);
}

TEST_F(RenderHost, PaintingBetweenLossAndResetIsSkipped) {
  Start(true);
  Frame();
  OnPlayerDeviceLost();
  const auto icons = PaintedIcons();
  ASSERT_TRUE(icons);
  player_->UploadIconLayer(*icons, kWholeLayer);
  GdiFlush();
  EXPECT_EQ(icons->Row(CentreOf(kBlackIcon).y)[CentreOf(kBlackIcon).x], kBlack) << "the bitmap was converted";
  const MemoryCanvas canvas(kWidth, kHeight, 0x123456);
  player_->PrintClient(canvas.Dc());
  EXPECT_EQ(canvas.RgbAt(kWidth / 2, kHeight / 2), 0x123456u);

  OnPlayerDeviceReset(g_D3DDevice, DXUTGetD3D9BackBufferSurfaceDesc());
  player_->UploadIconLayer(*icons, kWholeLayer);
  const Pixels frame = Frame();
  EXPECT_EQ(frame.RgbAt(CentreOf(kBlackIcon).x, CentreOf(kBlackIcon).y), kBlack);
  EXPECT_EQ(frame.RgbAt(0, 0), kRed);
}

TEST_F(RenderHost, PrintClientCopiesTheBackBufferUnderTheClipBox) {
  const RECT whole{0, 0, kWidth, kHeight};
  const RECT leftHalf{0, 0, kWidth / 2, kHeight};
  const RECT patch{100, 50, 140, 90};
  Start(true);
  for (const RECT& clip : {whole, leftHalf, patch}) {
    SCOPED_TRACE(testing::Message() << clip.left << "," << clip.top << "," << clip.right << "," << clip.bottom);
    const MemoryCanvas canvas(kWidth, kHeight, 0x123456);
    const HRGN region = CreateRectRgnIndirect(&clip);
    SelectClipRgn(canvas.Dc(), region);
    DeleteObject(region);
    Frame();
    player_->PrintClient(canvas.Dc());
    for (int y = 0; y < kHeight; y += 10) {
      for (int x = 0; x < kWidth; x += 10) {
        const POINT p{x, y};
        const std::uint32_t expected = PtInRect(&clip, p) ? kRed : 0x123456u;
        ASSERT_EQ(canvas.RgbAt(x, y), expected) << "at " << x << ", " << y;
      }
    }
  }
}

TEST_F(RenderHost, PrintClientBeforeTheDeviceDoesNothing) {
  player_ = std::make_unique<DesktopPlayer>(desktop_, true);
  const MemoryCanvas canvas(kWidth, kHeight, 0x123456);
  player_->PrintClient(canvas.Dc());
  EXPECT_EQ(canvas.RgbAt(0, 0), 0x123456u);
  EXPECT_EQ(canvas.RgbAt(kWidth / 2, kHeight / 2), 0x123456u);
  EXPECT_EQ(player_->RenderFrame(), E_FAIL);
}

TEST_F(RenderHost, DamagedProjectKeepsThePlayingSceneAndManager) {
  Start(true);
  const Bytes good = SolidPictureProject(kGreen);
  const Bytes damaged[] = {
      Bytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(SlideCountOffset() + 20)),
      Bytes(good.begin(), good.end() - 1),
      SolidPictureProject(kGreen, L"KVE v 2.0.0"),
  };
  const QN_DocResManager* playing = CurrentDocResManager();
  ASSERT_NE(playing, nullptr);
  for (const Bytes& bytes : damaged) {
    EXPECT_NE(Load(bytes), std::nullopt);
    EXPECT_EQ(CurrentDocResManager(), playing);
    EXPECT_TRUE(ShowsScene(Frame(), kRed));
  }
  // A good project replaces the scene and its manager.
  ASSERT_EQ(Load(good), std::nullopt);
  EXPECT_NE(CurrentDocResManager(), playing);
  EXPECT_TRUE(ShowsScene(Frame(), kGreen));
}

// A picture record that names a file of the user's disk and holds no bytes:
// the file (a green picture) is never read, the slide shows as with a missing
// picture, and the scene plays on in place of the one before.
TEST_F(RenderHost, APictureRecordNamingAFileTheUserDidNotChooseShowsAsMissing) {
  Start(true);
  const TempFile green(MakeSolidBmp(32, 24, kGreen));
  ASSERT_EQ(Load(PictureFileProject(green.Path())), std::nullopt);
  for (int frame = 0; frame < 3; ++frame) {
    const Pixels shown = Frame();
    ASSERT_FALSE(shown.argb.empty());
    EXPECT_NE(shown.RgbAt(kWidth / 2, kHeight / 2), kGreen) << "the named file was read";
    EXPECT_NE(shown.RgbAt(kWidth / 2, kHeight / 2), kRed) << "the scene before still plays";
  }
}

// Whatever fails on a project's way in, the player says so only while the
// scene it played before still plays, and never while the new scene plays:
// every one of the last allocations of a load is made to fail in turn, up to
// starting the new scene's music.
TEST_F(RenderHost, ALoadThatFailsLateSaysSoOnlyWhileTheOldSceneStillPlays) {
  Start(true);
  const TempFile red(SolidPictureProject(kRed));
  const TempFile green(SolidPictureProjectWithMusic(kGreen, L"C:\\music\\late failure.wav", Bytes(64, std::byte{7})));
  const auto allocationsOfALoad = [&] {
    EXPECT_EQ(player_->LoadProject(red.Path()), std::nullopt);
    const long long before = AllocationsMade();
    EXPECT_EQ(player_->LoadProject(green.Path()), std::nullopt);
    return AllocationsMade() - before;
  };
  allocationsOfALoad();
  const long long total = allocationsOfALoad();
  ASSERT_GT(total, 0);
  for (long long failing = std::max(1LL, total - 80); failing <= total; ++failing) {
    ASSERT_EQ(player_->LoadProject(red.Path()), std::nullopt);
    FailAllocation(failing);
    const std::optional<std::wstring> message = player_->LoadProject(green.Path());
    FailAllocation(0);
    player_->SetPicturePosition(0);
    const Pixels frame = Frame();
    if (message) {
      EXPECT_EQ(*message, L"Cannot open file: Wrong file format.") << "allocation " << failing << " of " << total;
      EXPECT_TRUE(ShowsScene(frame, kRed)) << "a failure was told while the new scene plays, allocation " << failing;
    } else {
      EXPECT_TRUE(ShowsScene(frame, kGreen)) << "allocation " << failing << " of " << total;
    }
  }
}

// The example projects that the installer puts beside the programs (copied
// beside the test): each loads from its file and plays, its picture filling
// the screen and its light and objects moving between frames.
TEST_F(RenderHost, ExampleProjectsPlayWithMovingScenes) {
  // The readers of every engine class, as the player's start-up keeps them.
  LinkEngineReaders();
  for (const wchar_t* example : {L"Aquarium Example.kve", L"Forest Example.kve", L"Matrix Code Example.kve",
                                 L"Seascape Example.kve"}) {
    SCOPED_TRACE(testing::PrintToString(std::wstring(example)));
    player_ = std::make_unique<DesktopPlayer>(desktop_, false);
    ASSERT_TRUE(player_->Init(window_, window_));
    ASSERT_EQ(player_->LoadProject(ProgramFolder() + example), std::nullopt);
    player_->SetPicturePosition(0);
    // Objects step at most 0.2 s a frame: play a second and a half of frames.
    const Pixels first = Frame(3.0);
    for (double t = 3.1; t < 4.45; t += 0.1) Frame(t);
    const Pixels later = Frame(4.5);
    ASSERT_FALSE(first.argb.empty());
    ASSERT_FALSE(later.argb.empty());
    std::size_t lit = 0, different = 0;
    for (std::size_t i = 0; i < first.argb.size() && i < later.argb.size(); ++i) {
      if ((first.argb[i] & 0xFFFFFFu) != 0) ++lit;
      if ((first.argb[i] & 0xFFFFFFu) != (later.argb[i] & 0xFFFFFFu)) ++different;
    }
    EXPECT_GT(lit, first.argb.size() * 9 / 10) << "the scene fills the screen";
    EXPECT_GT(different, first.argb.size() / 200) << "the light and the objects move";
    player_.reset();
    DXUTShutdown();
  }
}

TEST_F(RenderHost, VolumeGoesToThePrimaryBuffer) {
  ASSERT_TRUE(InitDirectSound(window_));
  ASSERT_NE(PrimarySoundBuffer(), nullptr);
  player_ = std::make_unique<DesktopPlayer>(desktop_, true);
  struct Case {
    int volume;
    bool mute;
    long expected;
  };
  for (const Case& c : {Case{0, false, -5000}, Case{50, false, -2500}, Case{100, false, 0}, Case{70, true, -10000},
                        Case{0, true, -10000}, Case{150, false, 0}, Case{-20, false, -5000}}) {
    SCOPED_TRACE(testing::Message() << c.volume << (c.mute ? " muted" : ""));
    player_->SetVolume(c.volume, c.mute);
    LONG volume = 1;
    ASSERT_TRUE(SUCCEEDED(PrimarySoundBuffer()->GetVolume(&volume)));
    EXPECT_EQ(volume, c.expected);
  }
  ReleaseDirectSound();
}

// A muted player lowered the primary buffer, which may be the system's wave
// volume: at exit it goes back to 0, not to the minimum.
TEST_F(RenderHost, AtExitThePrimaryBufferIsStoppedWithItsVolumeBackAtZero) {
  ASSERT_TRUE(InitDirectSound(window_));
  ASSERT_NE(PrimarySoundBuffer(), nullptr);
  player_ = std::make_unique<DesktopPlayer>(desktop_, true);
  player_->SetVolume(40, true);
  RestorePrimarySoundBuffer();
  LONG volume = 1;
  ASSERT_TRUE(SUCCEEDED(PrimarySoundBuffer()->GetVolume(&volume)));
  EXPECT_EQ(volume, 0);
  DWORD status = DSBSTATUS_PLAYING;
  ASSERT_TRUE(SUCCEEDED(PrimarySoundBuffer()->GetStatus(&status)));
  EXPECT_EQ(status & DSBSTATUS_PLAYING, 0u);
  ReleaseDirectSound();
}

}  // namespace
