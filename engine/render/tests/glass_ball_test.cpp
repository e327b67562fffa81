// The glass ball on a real device, as a slide show draws it: the scene inside
// the ball over the light's own background, the ball where its position puts
// it, the highlight, shade and stand, the scene turning or swinging over
// time, the scene edit mode, and a device lost and reset in between.
//
// The slide's picture is red on its left half and blue on its right, so the
// colour at a point of the ball tells which part of the scene it shows. The
// ball has size 50: about 30 pixels of radius about the centre of 128 x 96.
#include <cmath>
#include <cstdint>
#include <memory>
#include <utility>

#include <gtest/gtest.h>

#include "SlideTestSupport.h"
#include "TestDevice.h"
#include "render/QN_GlassBallLight.h"
#include "render/QN_SlideShow_Light.h"
#include "render/RenderDevice.h"
#include "render/ScreenLayout.h"

namespace {

constexpr UINT kWidth = 128;
constexpr UINT kHeight = 96;
constexpr int kCentreX = 64;
constexpr int kCentreY = 48;
constexpr D3DCOLOR kRed = 0xFFFF0000u;
constexpr D3DCOLOR kBlue = 0xFF0000FFu;
constexpr std::uint32_t kRedRgb = 0xFF0000u;
constexpr std::uint32_t kBlueRgb = 0x0000FFu;
constexpr std::uint32_t kGreenRgb = 0x00FF00u;
constexpr std::uint32_t kYellowRgb = 0xFFFF00u;
constexpr std::uint32_t kBlackRgb = 0x000000u;

D3DCOLOR HalvesTexel(UINT x, UINT width) { return x < width / 2 ? kRed : kBlue; }

// Where the probes look: either side of the ball's centre, and a corner of
// the ball's square that lies outside its disc (`corner` pixels down and right,
// for a disc whose radius is 1.15 times that).
struct Probes {
  int x, y, corner;
  std::pair<int, int> Left() const { return {x - 12, y}; }
  std::pair<int, int> Right() const { return {x + 12, y}; }
  std::pair<int, int> Centre() const { return {x, y}; }
  std::pair<int, int> SquareCorner() const { return {x + corner, y + corner}; }
};

std::uint32_t At(const Pixels& pixels, std::pair<int, int> p) {
  return pixels.RgbAt(static_cast<UINT>(p.first), static_cast<UINT>(p.second));
}

struct Blob {
  std::size_t count = 0;
  double x = 0, y = 0;
};

// The pixels that are not the background colour, and their centroid.
Blob NotBackground(const Pixels& pixels, std::uint32_t background) {
  Blob blob;
  for (UINT y = 0; y < pixels.height; ++y) {
    for (UINT x = 0; x < pixels.width; ++x) {
      if (pixels.RgbAt(x, y) == background) continue;
      ++blob.count;
      blob.x += x;
      blob.y += y;
    }
  }
  if (blob.count != 0) {
    blob.x /= static_cast<double>(blob.count);
    blob.y /= static_cast<double>(blob.count);
  }
  return blob;
}

int Channel(std::uint32_t rgb, int shift) { return static_cast<int>((rgb >> shift) & 0xFF); }

class GlassBall : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(device_.Ok()) << "no Direct3D 9 HAL device";
    pictures_.Add(L"scene", MakeTexture(kWidth, kHeight, [](UINT x, UINT) { return HalvesTexel(x, kWidth); }),
                  kWidth, kHeight);
    pictures_.Add(L"half scene", MakeTexture(64, 48, [](UINT x, UINT) { return HalvesTexel(x, 64); }), 64, 48);
    pictures_.AddSolid(L"backdrop", 0xFFFFFF00u, kWidth, kHeight);
    pictures_.AddSolid(L"wide backdrop", 0xFFFFFF00u, kWidth, 48);
    pictures_.AddSolid(L"highlight", 0x80FFFFFFu, 16, 16);
    pictures_.AddSolid(L"shade", 0x80000000u, 16, 16);
    pictures_.AddSolid(L"stand", 0xFFFFFF00u, 16, 8);

    auto light = std::make_unique<QN_GlassBallLight>();
    ball_ = light.get();
    ball_->picture.AssignKey(ResourceKey{L"scene", 0});
    ball_->highlightImage.AssignKey(ResourceKey{L"highlight", 0});
    ball_->shadeImage.AssignKey(ResourceKey{L"shade", 0});
    ball_->standImage.AssignKey(ResourceKey{L"stand", 0});
    ball_->backgroundPicture.AssignKey(ResourceKey{L"backdrop", 0});
    ball_->topColour.SetValue(RGB(0, 255, 0), nullptr);
    ball_->bottomColour.SetValue(RGB(0, 255, 0), nullptr);
    ball_->size.SetValue(50, nullptr);
    ball_->motion.SetValue(QN_GlassBallLight::kMotionStill, nullptr);
    ball_->highlightOn.SetValue(0, nullptr);
    ball_->shadeOn.SetValue(0, nullptr);
    auto slide = MakeShared<QN_SlideContainer>();
    slide->light = SharedRef<QN_2D_Light>(std::unique_ptr<QN_2D_Light>(std::move(light)));
    show_.slides.push_back(slide);
  }

  // The light makes its device objects from the settings made so far.
  void Start() { show_.RebuildSlides(); }

  Pixels FrameAt(float t) {
    show_.FrameMove(t);
    return DrawnFrame(0xFFFF00FFu, [&] { show_.Render(); });
  }

  // Frame moves that bring the shared turning phase to where `fraction` of
  // it, as the motion reads it, is `target`; returns the time reached.
  float TurnTo(float t, float target) {
    show_.FrameMove(t);
    const float rate = ball_->turnSpeed.Scaled() * glass_ball::kPhasePerSecond;
    const int kind = ball_->motion.Value();
    // Spinning left reads -phase / 2, spinning right and swinging +phase / 2.
    const float direction = kind == QN_GlassBallLight::kMotionSpinLeft ? -1.0f : 1.0f;
    const float now = glass_ball::Fraction(direction * QN_GlassBallLight::TurningPhase() / 2);
    const float step = 2 * glass_ball::Fraction(direction * (target - now));
    return t + step / rate;
  }

  HRESULT ResetTo(UINT width, UINT height) {
    show_.OnLostDevice();
    const HRESULT result = device_.Reset(width, height);
    if (SUCCEEDED(result)) show_.OnResetDevice();
    return result;
  }

  TestDevice device_{kWidth, kHeight};
  TestPictures pictures_;
  QN_SlideShow_Light show_;
  QN_GlassBallLight* ball_ = nullptr;
  const Probes centre_{kCentreX, kCentreY, 26};
};

TEST_F(GlassBall, ShowsTheSceneInsideTheBallOverTheGradient) {
  Start();
  const Pixels pixels = FrameAt(10.0f);
  EXPECT_EQ(At(pixels, {2, 2}), kGreenRgb);
  EXPECT_EQ(At(pixels, {125, 93}), kGreenRgb);
  EXPECT_EQ(At(pixels, centre_.Left()), kRedRgb);
  EXPECT_EQ(At(pixels, centre_.Right()), kBlueRgb);
  // The square's corners are covered by the background again.
  EXPECT_EQ(At(pixels, centre_.SquareCorner()), kGreenRgb);
  // A disc of about 30 pixels of radius.
  const Blob ball = NotBackground(pixels, kGreenRgb);
  EXPECT_NEAR(static_cast<double>(ball.count), 3.14159 * 30 * 30, 300.0);
  EXPECT_NEAR(ball.x, kCentreX, 1.0);
  EXPECT_NEAR(ball.y, kCentreY, 1.0);
}

// A position unit is 1/600 of the view's half height at the field of view's
// slope, whatever the ball's size: 100 units move it 19.3 pixels here.
TEST_F(GlassBall, PositionMovesTheBallRightAndDown) {
  ball_->position.SetValue(POINT{100, 100}, nullptr);
  Start();
  const Blob ball = NotBackground(FrameAt(10.0f), kGreenRgb);
  const double shift = 100.0 / 600.0 / std::tan(D3DX_PI / 8) * (kHeight / 2.0);
  EXPECT_NEAR(ball.x, kCentreX + shift, 1.0);
  EXPECT_NEAR(ball.y, kCentreY + shift, 1.0);
}

TEST_F(GlassBall, PictureBackgroundShowsTheLightsOwnPicture) {
  ball_->backgroundKind.SetValue(QN_GlassBallLight::kPictureBackground, nullptr);
  Start();
  EXPECT_EQ(ball_->BallMode(), kPictureFit);
  const Pixels pixels = FrameAt(10.0f);
  EXPECT_EQ(At(pixels, {2, 2}), kYellowRgb);
  EXPECT_EQ(At(pixels, centre_.SquareCorner()), kYellowRgb);
  EXPECT_EQ(At(pixels, centre_.Left()), kRedRgb);
  EXPECT_EQ(At(pixels, centre_.Right()), kBlueRgb);
}

// A picture wider than the output is letterboxed: black bars above and below,
// none at the sides, not even a one-pixel line.
TEST_F(GlassBall, WideBackgroundPictureIsLetterboxed) {
  ball_->backgroundKind.SetValue(QN_GlassBallLight::kPictureBackground, nullptr);
  ball_->backgroundPicture.AssignKey(ResourceKey{L"wide backdrop", 0});
  Start();
  const Pixels pixels = FrameAt(10.0f);
  EXPECT_EQ(At(pixels, {64, 2}), kBlackRgb);
  EXPECT_EQ(At(pixels, {64, 93}), kBlackRgb);
  EXPECT_EQ(At(pixels, {0, 48}), kYellowRgb);
  EXPECT_EQ(At(pixels, {2, 48}), kYellowRgb);
  EXPECT_EQ(At(pixels, {127, 48}), kYellowRgb);
  EXPECT_EQ(At(pixels, {64 - 6, 48}), kRedRgb);
  EXPECT_EQ(At(pixels, {64 + 6, 48}), kBlueRgb);
}

struct OverlayCase {
  const char* name;
  int highlight, shade, stand;
  std::pair<int, int> probe;
  std::uint32_t expected;
};

TEST_F(GlassBall, HighlightShadeAndStandLieOverTheBall) {
  Start();
  const std::pair<int, int> left = centre_.Left(), corner = centre_.SquareCorner(), underBall{kCentreX, 88};
  const OverlayCase cases[] = {
      {"nothing", 0, 0, 0, underBall, kGreenRgb},
      {"highlight brightens", 1, 0, 0, left, 0xFF8080u},
      {"highlight stays in the disc", 1, 0, 0, corner, kGreenRgb},
      {"shade darkens", 0, 1, 0, left, 0x800000u},
      {"shade stays in the disc", 0, 1, 0, corner, kGreenRgb},
      {"stand under the ball", 0, 0, 1, underBall, kYellowRgb},
  };
  for (const OverlayCase& c : cases) {
    ball_->highlightOn.SetValue(c.highlight, nullptr);
    ball_->shadeOn.SetValue(c.shade, nullptr);
    ball_->standOn.SetValue(c.stand, nullptr);
    const std::uint32_t seen = At(FrameAt(10.0f), c.probe);
    for (int shift : {0, 8, 16})
      EXPECT_NEAR(Channel(seen, shift), Channel(c.expected, shift), 2) << c.name << std::hex << " 0x" << seen;
  }
}

// The editor's scene edit mode: no ball, no render-target chain, the slide as
// a plain light shows it, fitted by its own picture.
TEST_F(GlassBall, HiddenBallDrawsTheSceneStraightToTheOutput) {
  ball_->picture.AssignKey(ResourceKey{L"half scene", 0});
  ball_->ballHidden.SetValue(1, nullptr);
  Start();
  EXPECT_FALSE(ball_->NeedsSceneTexture());
  const Pixels pixels = FrameAt(10.0f);
  // Twice the picture's size: the column on the seam is a blend of both.
  const UINT seam = kWidth / 2;
  EXPECT_EQ(pixels.CountRgb(kRedRgb, 0, 0, seam, kHeight), std::size_t{seam} * kHeight);
  EXPECT_EQ(pixels.CountRgb(kBlueRgb, seam + 1, 0, kWidth, kHeight), std::size_t{seam - 1} * kHeight);

  ball_->ballHidden.SetValue(0, nullptr);
  EXPECT_TRUE(ball_->NeedsSceneTexture());
}

TEST_F(GlassBall, StillBallKeepsTheSameImage) {
  Start();
  const Pixels first = FrameAt(10.0f);
  const Pixels later = FrameAt(17.5f);
  EXPECT_EQ(first.argb, later.argb);
  EXPECT_EQ(ball_->Swing(), 0.0f);
}

struct TurnCase {
  int motion;
  float fraction;
  std::uint32_t centre;
};

// Spinning moves the scene sideways through the ball, wrapping: a quarter
// turn right shows the red half at the centre, three quarters the blue one.
TEST_F(GlassBall, SpinningScrollsTheSceneThroughTheBall) {
  ball_->turnSpeed.SetValue(50, nullptr);
  Start();
  const TurnCase cases[] = {
      {QN_GlassBallLight::kMotionSpinLeft, 0.25f, kRedRgb},
      {QN_GlassBallLight::kMotionSpinLeft, 0.75f, kBlueRgb},
      {QN_GlassBallLight::kMotionSpinRight, 0.25f, kRedRgb},
      {QN_GlassBallLight::kMotionSpinRight, 0.75f, kBlueRgb},
  };
  float t = 100.0f;
  for (const TurnCase& c : cases) {
    ball_->motion.SetValue(c.motion, nullptr);
    t = TurnTo(t, c.fraction);
    const Pixels pixels = FrameAt(t);
    EXPECT_NEAR(glass_ball::ScrollFraction(QN_GlassBallLight::TurningPhase(), c.motion), c.fraction, 1e-3f);
    EXPECT_EQ(At(pixels, centre_.Centre()), c.centre) << c.motion << " " << c.fraction;
    EXPECT_EQ(At(pixels, {2, 2}), kGreenRgb);
  }
}

// Swinging moves the scene by at most 0.125 of its width (magnification 0):
// to the right half at one end of the swing, to the left at the other.
TEST_F(GlassBall, SwingingMovesTheSceneToAndFro) {
  ball_->motion.SetValue(QN_GlassBallLight::kMotionSwing, nullptr);
  ball_->turnSpeed.SetValue(50, nullptr);
  Start();
  float t = 200.0f;
  const std::pair<float, std::uint32_t> ends[] = {{0.0f, kBlueRgb}, {0.5f, kRedRgb}};
  for (const auto& [at, colour] : ends) {
    t = TurnTo(t, at);
    const Pixels pixels = FrameAt(t);
    EXPECT_NEAR(std::fabs(ball_->Swing()), 1.0f, 1e-3f);
    EXPECT_EQ(At(pixels, centre_.Centre()), colour) << at;
  }
}

TEST_F(GlassBall, TurnSpeedSetsHowFastThePhaseRuns) {
  ball_->motion.SetValue(QN_GlassBallLight::kMotionSwing, nullptr);
  Start();
  const std::pair<unsigned, float> cases[] = {{0, 0.0625f}, {50, 0.125f}, {100, 0.1875f}};
  float t = 300.0f;
  for (const auto& [speed, perSecond] : cases) {
    ball_->turnSpeed.SetValue(speed, nullptr);
    show_.FrameMove(t);
    const float before = QN_GlassBallLight::TurningPhase();
    show_.FrameMove(t + 1.0f);
    // The phase is kept within its period of 2: the step is read across it.
    EXPECT_NEAR(std::remainder(QN_GlassBallLight::TurningPhase() - before, 2.0f), perSecond, 1e-4f) << speed;
    t += 2.0f;
  }
  // A still ball leaves the phase where it is.
  ball_->motion.SetValue(QN_GlassBallLight::kMotionStill, nullptr);
  const float before = QN_GlassBallLight::TurningPhase();
  show_.FrameMove(t + 5.0f);
  EXPECT_EQ(QN_GlassBallLight::TurningPhase(), before);
}

TEST_F(GlassBall, LostAndResetDeviceDrawsTheSameBall) {
  ball_->motion.SetValue(QN_GlassBallLight::kMotionSpinLeft, nullptr);
  ball_->turnSpeed.SetValue(50, nullptr);
  Start();
  FrameAt(400.0f);
  const Pixels before = FrameAt(401.0f);
  ASSERT_EQ(ResetTo(kWidth, kHeight), D3D_OK) << "a default-pool object survived the loss";
  EXPECT_EQ(FrameAt(401.0f).argb, before.argb);

  // A new back-buffer size: the ball stays in the middle, at the same share.
  ball_->motion.SetValue(QN_GlassBallLight::kMotionStill, nullptr);
  ASSERT_EQ(ResetTo(160, 120), D3D_OK);
  const Pixels resized = FrameAt(402.0f);
  const Probes middle{80, 60, 33};
  EXPECT_EQ(At(resized, {2, 2}), kGreenRgb);
  EXPECT_EQ(At(resized, middle.SquareCorner()), kGreenRgb);
  EXPECT_EQ(At(resized, middle.Left()), kRedRgb);
  EXPECT_EQ(At(resized, middle.Right()), kBlueRgb);
  const Blob ball = NotBackground(resized, kGreenRgb);
  EXPECT_NEAR(ball.x, 80.0, 1.0);
  EXPECT_NEAR(ball.y, 60.0, 1.0);
}

struct ModeCase {
  int kind, value, expected;
};

TEST_F(GlassBall, BallModeFollowsTheBackgroundKind) {
  Start();
  const ModeCase handler[] = {{0, 1, kPictureFit}, {0, 0, kPictureFill}, {1, 0, kPictureStretch},
                              {1, 2, kPictureFill}, {0, 3, kPictureFill}};
  for (const ModeCase& c : handler) {
    ball_->backgroundKind.SetValue(c.kind, nullptr);
    ball_->SetBackgroundKind(c.value);
    EXPECT_EQ(ball_->BallMode(), c.expected) << c.kind << " " << c.value;
  }
  const ModeCase position[] = {{1, kPictureStretch, kPictureStretch}, {0, kPictureStretch, kPictureFill}};
  for (const ModeCase& c : position) {
    ball_->backgroundKind.SetValue(c.kind, nullptr);
    ball_->SetPicturePosition(c.value);
    EXPECT_EQ(ball_->BallMode(), c.expected);
  }
  for (const ModeCase& c : {ModeCase{1, 0, kPictureFit}, ModeCase{0, 0, kPictureFill}}) {
    ball_->backgroundKind.SetValue(c.kind, nullptr);
    ball_->ApplyBackgroundKind();
    EXPECT_EQ(ball_->BallMode(), c.expected);
  }
}

// Drawing into a target of its own size and back: the light returns to the
// output size it had, whatever mode the target was drawn in.
TEST_F(GlassBall, ViewSizeReturnsToTheOutputAfterAPush) {
  Start();
  FrameAt(10.0f);
  RenderTargetPair target;
  ASSERT_TRUE(target.Create(32, 24));
  for (int mode : {kRenderTargetStretch, kPictureFit}) {
    ball_->PushViewSize(target, mode);
    EXPECT_EQ(ball_->OutputWidth(), 32u) << mode;
    EXPECT_EQ(ball_->OutputHeight(), 24u) << mode;
    ball_->PopViewSize();
    EXPECT_EQ(ball_->OutputWidth(), kWidth) << mode;
    EXPECT_EQ(ball_->OutputHeight(), kHeight) << mode;
    EXPECT_EQ(ball_->BallMode(), kPictureFill) << mode;
  }
  ball_->PopViewSize();  // nothing pushed: nothing changes
  EXPECT_EQ(ball_->OutputWidth(), kWidth);
  const Pixels after = FrameAt(10.0f);
  EXPECT_EQ(At(after, centre_.Left()), kRedRgb);
  EXPECT_EQ(At(after, {2, 2}), kGreenRgb);
}

TEST_F(GlassBall, WithoutDeviceNothingIsDrawnAndNothingFails) {
  IDirect3DDevice9* device = g_D3DDevice;
  g_D3DDevice = nullptr;
  {
    auto light = CreateGlassBallLight(L"QN_GlassBallLight");
    light->Resize(kWidth, kHeight);
    light->FrameMove(1.0f);
    light->BeginRenderToTexture();
    light->DrawBackground(false);
    light->DrawOverlay();
    light->ResetDeviceObjects();
    light->LostDeviceObjects();
    EXPECT_FALSE(static_cast<QN_GlassBallLight&>(*light).HasBallQuad());
  }
  g_D3DDevice = device;
}

}  // namespace

