// The render step on the real device: frame order and time, pixels read back,
// resets in the middle of rendering, pause and the step's waits.
#include "DxutTestSupport.h"

#include <chrono>

namespace dxut_test {
namespace {

using Journal = std::vector<std::string>;

// Sleep(20) between steps makes each step's time strictly later and the last elapsed time exceed
// 15 ms; for the other steps, elapsed is only checked to be non-negative.
TEST_F(FrameworkTest, StepCallsFrameMoveThenFrameRenderWithIncreasingTime) {
  ASSERT_EQ(CreateJournalDevice(160, 120), S_OK);
  // Drops the creation callbacks' entries so only the steps' entries are compared.
  journal.clear();
  for (int step = 0; step < 3; ++step) {
    DXUTRender3DEnvironment();
    Sleep(20);
  }
  EXPECT_EQ(journal, (Journal{"move", "render", "move", "render", "move", "render"}));
  ASSERT_EQ(frames.size(), 6u);
  for (size_t i = 0; i < frames.size(); i += 2) {
    // A move and its render share one time, so the pairs are compared at even indices.
    EXPECT_EQ(frames[i].time, frames[i + 1].time) << "one step, one time";
    EXPECT_GE(frames[i].elapsed, 0.0f);
  }
  EXPECT_LT(frames[0].time, frames[2].time);
  EXPECT_LT(frames[2].time, frames[4].time);
  EXPECT_GT(frames[4].elapsed, 0.015f);
  // An active, unpaused program waits nothing between steps.
  EXPECT_TRUE(sleeps.empty());
}

TEST_F(FrameworkTest, FrameRenderClearColourIsReadBack) {
  behaviour.readBack = true;
  // A colour different from the default, so the check cannot pass on a default clear.
  behaviour.clearColour = D3DCOLOR_XRGB(0x12, 0xA4, 0x5C);
  ASSERT_EQ(CreateJournalDevice(200, 100), S_OK);
  DXUTRender3DEnvironment();
  // No suggested size was given, so the back buffer takes the 200x100 client size.
  EXPECT_EQ(lastFrame.width, 200u);
  EXPECT_EQ(lastFrame.height, 100u);
  EXPECT_TRUE(IsFilledWith(lastFrame, behaviour.clearColour));
}

// A render-target texture in the default pool: made in device reset, released
// in device lost, drawn through every frame.
IDirect3DTexture9* target = nullptr;

HRESULT CALLBACK MakeTarget(IDirect3DDevice9* device, const D3DSURFACE_DESC* backBuffer) {
  journal.push_back("reset");
  // Sized from the back buffer so that StretchRect in DrawThroughTarget copies one to one. It
  // replaces the journal reset callback and therefore journals reset itself.
  return device->CreateTexture(backBuffer->Width, backBuffer->Height, 1, D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8,
                               D3DPOOL_DEFAULT, &target, nullptr);
}

void CALLBACK DropTarget() {
  journal.push_back("lost");
  // Releasing here is what lets Reset succeed; a default-pool resource that is still held makes
  // Direct3D refuse the reset, which ResetThatDirect3DRefusesBuildsTheDeviceAnew depends on.
  if (target) target->Release();
  target = nullptr;
}

// Clears the texture, then copies it onto the back buffer.
void CALLBACK DrawThroughTarget(IDirect3DDevice9* device, double, float) {
  journal.push_back("render");
  // An ASSERT in a void callback returns from the callback on failure and skips the rest of the
  // frame.
  ASSERT_NE(target, nullptr);
  IDirect3DSurface9* surface = nullptr;
  IDirect3DSurface9* backBuffer = nullptr;
  ASSERT_EQ(target->GetSurfaceLevel(0, &surface), D3D_OK);
  ASSERT_EQ(device->GetRenderTarget(0, &backBuffer), D3D_OK);
  EXPECT_EQ(device->SetRenderTarget(0, surface), D3D_OK);
  EXPECT_EQ(device->Clear(0, nullptr, D3DCLEAR_TARGET, behaviour.clearColour, 1.0f, 0), D3D_OK);
  EXPECT_EQ(device->SetRenderTarget(0, backBuffer), D3D_OK);
  // The back buffer is cleared to black first, so the expected colour can only come from the
  // texture copy.
  EXPECT_EQ(device->Clear(0, nullptr, D3DCLEAR_TARGET, D3DCOLOR_XRGB(0, 0, 0), 1.0f, 0), D3D_OK);
  EXPECT_EQ(device->StretchRect(surface, nullptr, backBuffer, nullptr, D3DTEXF_NONE), D3D_OK);
  // Read before Present, while the back buffer still holds this frame.
  lastFrame = ReadBackBuffer(device);
  surface->Release();
  backBuffer->Release();
}

class DefaultPoolTest : public FrameworkTest {
 protected:
  HRESULT CreateDevice(int width, int height) {
    // Set before creation so that every frame of these tests expects this colour.
    behaviour.clearColour = D3DCOLOR_XRGB(0xE0, 0x40, 0x20);
    DXUTInit(false, false);
    RegisterJournalCallbacks();
    // Set after RegisterJournalCallbacks, so these three replace the journal versions.
    DXUTSetCallbackD3D9DeviceReset(&MakeTarget);
    DXUTSetCallbackD3D9DeviceLost(&DropTarget);
    DXUTSetCallbackD3D9FrameRender(&DrawThroughTarget);
    HandOverWindow(width, height);
    return DXUTCreateDevice(true, width, height);
  }
};

TEST_F(DefaultPoolTest, ResetWithANewSizeInTheMiddleOfRendering) {
  ASSERT_EQ(CreateDevice(320, 240), S_OK);
  DXUTRender3DEnvironment();
  EXPECT_EQ(lastFrame.width, 320u);
  EXPECT_TRUE(IsFilledWith(lastFrame, behaviour.clearColour));

  journal.clear();
  behaviour.backBufferWidth = 480;
  behaviour.backBufferHeight = 200;
  // The settings hook changes the size, so the reset goes through lost and reset with a 480x200
  // back buffer, and MakeTarget rebuilds the texture at that size.
  ASSERT_EQ(DXUTResetDevice(), S_OK);
  EXPECT_EQ(journal, (Journal{"settings", "lost", "reset"})) << "Reset itself must have worked";
  EXPECT_EQ(DXUTGetD3D9BackBufferSurfaceDesc()->Width, 480u);
  EXPECT_EQ(DXUTGetD3D9BackBufferSurfaceDesc()->Height, 200u);

  // Cleared so the checks below cannot pass on the 320-wide frame read before the reset.
  lastFrame = Image{};
  DXUTRender3DEnvironment();
  EXPECT_EQ(lastFrame.width, 480u);
  EXPECT_EQ(lastFrame.height, 200u);
  EXPECT_TRUE(IsFilledWith(lastFrame, behaviour.clearColour));
}

TEST_F(DefaultPoolTest, ExplicitResetWithTheSameSizeStillGoesThroughLostAndReset) {
  ASSERT_EQ(CreateDevice(160, 120), S_OK);
  journal.clear();
  ASSERT_EQ(DXUTResetDevice(), S_OK);
  // An unchanged size still yields lost and reset: an explicit reset is not skipped.
  EXPECT_EQ(journal, (Journal{"settings", "lost", "reset"}));
  DXUTRender3DEnvironment();
  EXPECT_TRUE(IsFilledWith(lastFrame, behaviour.clearColour));
}

TEST_F(DefaultPoolTest, LostDeviceIsResetByTheNextStep) {
  ASSERT_EQ(CreateDevice(160, 120), S_OK);
  DXUTRender3DEnvironment();
  journal.clear();
  // Marks the device as lost; the next step must notice this, reset the device and still draw.
  DXUTSimulateDeviceLostForTesting();
  lastFrame = Image{};
  DXUTRender3DEnvironment();
  EXPECT_EQ(journal, (Journal{"lost", "reset", "move", "render"}));
  // The step that handles the lost device waits 100 ms once.
  EXPECT_EQ(sleeps, std::vector<DWORD>{100});
  EXPECT_TRUE(IsFilledWith(lastFrame, behaviour.clearColour));
}

TEST_F(FrameworkTest, ResetThatDirect3DRefusesBuildsTheDeviceAnew) {
  ASSERT_EQ(CreateJournalDevice(160, 120), S_OK);
  // Kept alive across the reset so that Direct3D refuses Reset; the framework then destroys the
  // device and creates a new one.
  IDirect3DTexture9* leaked = nullptr;
  ASSERT_EQ(DXUTGetD3D9Device()->CreateTexture(16, 16, 1, D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT,
                                               &leaked, nullptr),
            D3D_OK);
  journal.clear();
  EXPECT_EQ(DXUTResetDevice(), S_OK);
  leaked->Release();
  // A refused reset gives lost, then destroyed, created and reset on a new device, all within one
  // DXUTResetDevice call.
  EXPECT_EQ(journal, (Journal{"settings", "lost", "destroyed", "created", "reset"}));
  behaviour.readBack = true;
  DXUTRender3DEnvironment();
  EXPECT_TRUE(IsFilledWith(lastFrame, behaviour.clearColour));
}

TEST_F(FrameworkTest, ResizedWindowResetsTheDeviceToItsClientSize) {
  ASSERT_EQ(CreateJournalDevice(320, 240), S_OK);
  journal.clear();
  // The resize is only noticed by the next step, which resets the device to 400x300 before
  // drawing.
  window_->Resize(400, 300);
  behaviour.readBack = true;
  DXUTRender3DEnvironment();
  EXPECT_EQ(journal, (Journal{"settings", "lost", "reset", "move", "render"}));
  EXPECT_EQ(lastFrame.width, 400u);
  EXPECT_EQ(lastFrame.height, 300u);
  EXPECT_TRUE(IsFilledWith(lastFrame, behaviour.clearColour));
}

// With the hook forcing 640x480, the resized window's proposal equals the current settings, so
// only settings is journaled and no reset happens.
TEST_F(FrameworkTest, ResizedWindowKeepsTheDeviceWhenTheHookFixesTheSize) {
  behaviour.backBufferWidth = 640;
  behaviour.backBufferHeight = 480;
  ASSERT_EQ(CreateJournalDevice(320, 240), S_OK);
  journal.clear();
  window_->Resize(400, 300);
  DXUTRender3DEnvironment();
  EXPECT_EQ(journal, (Journal{"settings", "move", "render"}));
  EXPECT_EQ(DXUTGetD3D9BackBufferSurfaceDesc()->Width, 640u);
}

TEST_F(FrameworkTest, PauseStopsFrameRenderAndUnpauseResumes) {
  ASSERT_EQ(CreateJournalDevice(160, 120), S_OK);
  // The wall-clock start, compared at the end with how far the frames' time advanced.
  const auto wallStart = std::chrono::steady_clock::now();
  DXUTRender3DEnvironment();
  const double before = frames.back().time;
  journal.clear();

  DXUTPause(true, true);
  EXPECT_TRUE(DXUTIsRenderingPaused());
  DXUTRender3DEnvironment();
  EXPECT_EQ(journal, Journal{});
  // A paused render step runs no callbacks and waits 100 ms.
  EXPECT_EQ(sleeps, std::vector<DWORD>{100});
  // 400 ms spent paused, so the frames' clock must lag the wall clock by more than 0.3 s.
  Sleep(400);

  DXUTPause(false, false);
  EXPECT_FALSE(DXUTIsRenderingPaused());
  DXUTRender3DEnvironment();
  EXPECT_EQ(journal, (Journal{"move", "render"}));
  const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - wallStart;
  // Drawing and presenting take what they take on a busy machine; only the
  // 400 ms spent paused must be missing from the frames' clock.
  EXPECT_LT(frames.back().time - before, wall.count() - 0.3) << "paused time does not count";
}

// Pauses are counted: two pauses need two unpauses, and an extra unpause does not go below zero,
// so one new pause pauses rendering again.
TEST_F(FrameworkTest, PausesNest) {
  ASSERT_EQ(CreateJournalDevice(160, 120), S_OK);
  journal.clear();
  DXUTPause(true, true);
  DXUTPause(true, true);
  DXUTPause(false, false);
  DXUTRender3DEnvironment();
  EXPECT_EQ(journal, Journal{});
  DXUTPause(false, false);
  DXUTPause(false, false);  // one too many: no pause is left to take away
  DXUTRender3DEnvironment();
  EXPECT_EQ(journal, (Journal{"move", "render"}));
  DXUTPause(true, true);
  EXPECT_TRUE(DXUTIsRenderingPaused());
}

// An inactive program waits 20 ms per step, on top of the paused step's 100 ms.
TEST_F(FrameworkTest, InactiveProgramWaitsTwentyMillisecondsMorePerStep) {
  ASSERT_EQ(CreateJournalDevice(160, 120), S_OK);
  // WM_ACTIVATEAPP with FALSE marks the program inactive through the framework's subclassed
  // procedure.
  SendMessageW(window_->get(), WM_ACTIVATEAPP, FALSE, 0);
  EXPECT_FALSE(DXUTIsActive());
  DXUTRender3DEnvironment();
  EXPECT_EQ(sleeps, std::vector<DWORD>{20});
  EXPECT_EQ(JournalOf({"render"}).size(), 1u);

  sleeps.clear();
  DXUTPause(true, true);
  DXUTRender3DEnvironment();
  // Paused and inactive: first 100 ms, then 20 ms, in that order.
  EXPECT_EQ(sleeps, (std::vector<DWORD>{100, 20}));

  sleeps.clear();
  DXUTPause(false, false);
  SendMessageW(window_->get(), WM_ACTIVATEAPP, TRUE, 0);
  DXUTRender3DEnvironment();
  EXPECT_TRUE(sleeps.empty());
}

// Counts calls to the render callback; the test resets it to 0 before stepping.
int nestedRenders = 0;

void CALLBACK RenderThatStepsAgain(IDirect3DDevice9*, double, float) {
  ++nestedRenders;
  // Both the nested step and the reset are refused while a callback runs: the step does nothing,
  // and the reset returns E_FAIL.
  DXUTRender3DEnvironment();
  EXPECT_EQ(DXUTResetDevice(), E_FAIL);
}

TEST_F(FrameworkTest, StepFromInsideACallbackIsRefused) {
  ASSERT_EQ(CreateJournalDevice(160, 120), S_OK);
  nestedRenders = 0;
  DXUTSetCallbackD3D9FrameRender(&RenderThatStepsAgain);
  DXUTRender3DEnvironment();
  EXPECT_EQ(nestedRenders, 1);
  // Only one move: the nested step did not run a frame.
  EXPECT_EQ(JournalOf({"move"}).size(), 1u);
}

// With no window or device, the step runs no callbacks and waits nothing.
TEST_F(FrameworkTest, StepWithoutADeviceDoesNothing) {
  DXUTInit(false, false);
  RegisterJournalCallbacks();
  DXUTRender3DEnvironment();
  EXPECT_EQ(journal, Journal{});
  EXPECT_TRUE(sleeps.empty());
}

}  // namespace
}  // namespace dxut_test
