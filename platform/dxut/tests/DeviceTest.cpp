// Device creation and shutdown through the framework, on the real Direct3D 9
// device: callback order, the settings that reach the device, refusals.
#include <set>

#include "DxutTestSupport.h"

namespace dxut_test {
namespace {

using Journal = std::vector<std::string>;

// The acceptability test runs before the settings hook, and both run before device created and
// reset, because the proposal must be settled before the device exists.
TEST_F(FrameworkTest, CreationRunsAcceptableSettingsCreatedResetInOrder) {
  ASSERT_EQ(CreateJournalDevice(320, 240), S_OK);
  EXPECT_EQ(journal, (Journal{"acceptable", "settings", "created", "reset"}));
  EXPECT_NE(DXUTGetD3D9Device(), nullptr);
  EXPECT_NE(DXUTGetD3D9Object(), nullptr);
}

TEST_F(FrameworkTest, ShutdownRunsLostThenDestroyedAndReleasesTheDevice) {
  ASSERT_EQ(CreateJournalDevice(320, 240), S_OK);
  IDirect3DDevice9* device = DXUTGetD3D9Device();
  // The extra reference keeps the pointer usable after shutdown. Release then returns 0 only if
  // this reference was the last one left.
  device->AddRef();
  journal.clear();
  DXUTShutdown();
  EXPECT_EQ(journal, (Journal{"lost", "destroyed"}));
  EXPECT_EQ(DXUTGetD3D9Device(), nullptr);
  EXPECT_EQ(DXUTGetD3D9Object(), nullptr);
  EXPECT_EQ(device->Release(), 0u) << "the framework kept a reference";
}

// The hook's 400 by 300 replaces the suggested 640 by 480. Both the recorded description and the
// device's real back buffer are checked, so the description follows the device rather than the
// proposal.
TEST_F(FrameworkTest, SettingsHookSizeIsWhatTheDeviceGets) {
  behaviour.backBufferWidth = 400;
  behaviour.backBufferHeight = 300;
  ASSERT_EQ(CreateJournalDevice(200, 150, 640, 480), S_OK);
  const D3DSURFACE_DESC* desc = DXUTGetD3D9BackBufferSurfaceDesc();
  EXPECT_EQ(desc->Width, 400u);
  EXPECT_EQ(desc->Height, 300u);
  IDirect3DSurface9* backBuffer = nullptr;
  ASSERT_EQ(DXUTGetD3D9Device()->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &backBuffer), D3D_OK);
  D3DSURFACE_DESC actual{};
  backBuffer->GetDesc(&actual);
  backBuffer->Release();
  EXPECT_EQ(actual.Width, 400u);
  EXPECT_EQ(actual.Height, 300u);
}

// When the hook keeps the size, the suggested 256 by 128 is used instead of the 200 by 150 given
// by the first two arguments.
TEST_F(FrameworkTest, SuggestedSizeIsTheBackBufferSizeWhenTheHookKeepsIt) {
  ASSERT_EQ(CreateJournalDevice(200, 150, 256, 128), S_OK);
  EXPECT_EQ(DXUTGetD3D9BackBufferSurfaceDesc()->Width, 256u);
  EXPECT_EQ(DXUTGetD3D9BackBufferSurfaceDesc()->Height, 128u);
}

// With no suggested size, the layer takes the client size, here 224 by 168.
TEST_F(FrameworkTest, NoSuggestedSizeTakesTheClientSize) {
  ASSERT_EQ(CreateJournalDevice(224, 168), S_OK);
  EXPECT_EQ(DXUTGetD3D9BackBufferSurfaceDesc()->Width, 224u);
  EXPECT_EQ(DXUTGetD3D9BackBufferSurfaceDesc()->Height, 168u);
}

// Calls an accessor from inside a callback. This works because callbacks run with the lock
// released. It rejects the device when there is no Direct3D object.
bool CALLBACK ProgramsAcceptabilityTest(D3DCAPS9* caps, D3DFORMAT adapterFormat, D3DFORMAT, bool) {
  IDirect3D9* d3d = DXUTGetD3D9Object();
  return d3d && (caps->TextureOpCaps & D3DTEXOPCAPS_BUMPENVMAP) &&
         SUCCEEDED(d3d->CheckDeviceFormat(caps->AdapterOrdinal, caps->DeviceType, adapterFormat, 0,
                                          D3DRTYPE_TEXTURE, D3DFMT_V8U8));
}

bool CALLBACK ProgramsSettingsHook(DXUTDeviceSettings* settings, const D3DCAPS9*) {
  settings->pp.BackBufferWidth = 800;
  settings->pp.BackBufferHeight = 600;
  settings->pp.SwapEffect = D3DSWAPEFFECT_DISCARD;
  settings->pp.PresentationInterval = D3DPRESENT_INTERVAL_ONE;
  return true;
}

// The callbacks passed here replace the registered ones. The device window and Windowed are still
// the layer's own values, whatever the hook leaves.
TEST_F(FrameworkTest, CallbacksGivenToCreateDeviceDecideLikeTheProgramsOnes) {
  DXUTInit(false, false);
  HWND window = HandOverWindow(300, 200);
  ASSERT_EQ(DXUTCreateDevice(true, 300, 200, &ProgramsAcceptabilityTest, &ProgramsSettingsHook), S_OK);
  const DXUTDeviceSettings settings = DXUTGetDeviceSettings();
  EXPECT_EQ(settings.pp.BackBufferWidth, 800u);
  EXPECT_EQ(settings.pp.SwapEffect, D3DSWAPEFFECT_DISCARD);
  EXPECT_EQ(settings.pp.PresentationInterval, static_cast<UINT>(D3DPRESENT_INTERVAL_ONE));
  EXPECT_EQ(settings.pp.hDeviceWindow, window);
  EXPECT_TRUE(settings.pp.Windowed);
  EXPECT_EQ(DXUTGetHWND(), window);
  EXPECT_EQ(DXUTGetHWNDFocus(), window);
}

TEST_F(FrameworkTest, DeviceHasHardwareVertexProcessingAndADepthBuffer) {
  ASSERT_EQ(CreateJournalDevice(160, 120), S_OK);
  // Hardware vertex processing is expected only with hardware transform and lighting; without it,
  // software vertex processing is a valid outcome.
  if (DXUTGetD3D9DeviceCaps()->DevCaps & D3DDEVCAPS_HWTRANSFORMANDLIGHT) {
    EXPECT_TRUE(DXUTGetDeviceSettings().BehaviorFlags & D3DCREATE_HARDWARE_VERTEXPROCESSING);
  }
  IDirect3DSurface9* depth = nullptr;
  ASSERT_EQ(DXUTGetD3D9Device()->GetDepthStencilSurface(&depth), D3D_OK);
  D3DSURFACE_DESC desc{};
  depth->GetDesc(&desc);
  depth->Release();
  // The automatic depth buffer has the back buffer's size and the format named in the settings.
  EXPECT_EQ(desc.Width, 160u);
  EXPECT_EQ(desc.Format, DXUTGetDeviceSettings().pp.AutoDepthStencilFormat);
}

// A rejected device runs neither the settings hook nor created or reset. A later render step then
// draws nothing, and shutdown has no pair to close, so no callback runs.
TEST_F(FrameworkTest, UnacceptableDeviceFailsWithoutCreatedOrReset) {
  behaviour.accept = false;
  EXPECT_EQ(CreateJournalDevice(320, 240), DXUTERR_NOCOMPATIBLEDEVICES);
  EXPECT_EQ(JournalOf({"settings", "created", "reset"}), Journal{});
  EXPECT_FALSE(JournalOf({"acceptable"}).empty());
  EXPECT_EQ(DXUTGetD3D9Device(), nullptr);
  DXUTRender3DEnvironment();
  EXPECT_TRUE(frames.empty());
  journal.clear();
  DXUTShutdown();
  EXPECT_EQ(journal, Journal{});
}

// A settings hook that returns false stops creation with E_ABORT before any device is made.
TEST_F(FrameworkTest, SettingsHookThatRefusesAbortsCreation) {
  behaviour.settingsAccepted = false;
  EXPECT_EQ(CreateJournalDevice(320, 240), E_ABORT);
  EXPECT_EQ(journal, (Journal{"acceptable", "settings"}));
  EXPECT_EQ(DXUTGetD3D9Device(), nullptr);
}

// Device destroyed never runs, because device created did not return success.
TEST_F(FrameworkTest, FailingDeviceCreatedLeavesNoDeviceAndNoDestroyed) {
  behaviour.created = E_OUTOFMEMORY;
  EXPECT_EQ(CreateJournalDevice(320, 240), E_OUTOFMEMORY);
  EXPECT_EQ(journal, (Journal{"acceptable", "settings", "created"}));
  EXPECT_EQ(DXUTGetD3D9Device(), nullptr);
}

// Device destroyed runs because device created succeeded. Lost does not run, because reset failed.
TEST_F(FrameworkTest, FailingDeviceResetDestroysWhatWasCreated) {
  behaviour.reset = E_FAIL;
  EXPECT_EQ(CreateJournalDevice(320, 240), E_FAIL);
  EXPECT_EQ(journal, (Journal{"acceptable", "settings", "created", "reset", "destroyed"}));
  EXPECT_EQ(DXUTGetD3D9Device(), nullptr);
}

// Without DXUTSetWindow, creation fails before any callback runs.
TEST_F(FrameworkTest, CreatingWithoutAWindowFailsCleanly) {
  DXUTInit(false, false);
  RegisterJournalCallbacks();
  EXPECT_EQ(DXUTCreateDevice(true, 320, 240), DXUTERR_NOWINDOW);
  EXPECT_EQ(journal, Journal{});
}

// Only windowed devices are made. The refusal calls nothing and leaves the existing device in
// place.
TEST_F(FrameworkTest, FullScreenIsRefused) {
  ASSERT_EQ(CreateJournalDevice(320, 240), S_OK);
  journal.clear();
  EXPECT_EQ(DXUTCreateDevice(false, 320, 240), D3DERR_NOTAVAILABLE);
  EXPECT_EQ(journal, Journal{});
  EXPECT_NE(DXUTGetD3D9Device(), nullptr);
}

// A second creation first closes both pairs of the old device (lost, destroyed) and then runs the
// full creation again.
TEST_F(FrameworkTest, SecondCreationReplacesTheFirstDevice) {
  ASSERT_EQ(CreateJournalDevice(320, 240), S_OK);
  journal.clear();
  ASSERT_EQ(DXUTCreateDevice(true, 160, 120), S_OK);
  EXPECT_EQ(journal, (Journal{"lost", "destroyed", "acceptable", "settings", "created", "reset"}));
  EXPECT_EQ(DXUTGetD3D9BackBufferSurfaceDesc()->Width, 160u);
}

// The extra parameters are read even when command-line parsing is off. The plain file name is
// ignored, and '/' with upper case is accepted. The width and height options override the window's
// 100 by 100. forcevsync:0 gives the immediate interval, and forceswvp gives software vertex
// processing.
TEST_F(FrameworkTest, CommandLineOptionsShapeTheProposal) {
  DXUTInit(false, false, L"file.kve -width:320 /HEIGHT:200 -forcevsync:0 -forceswvp");
  RegisterJournalCallbacks();
  HandOverWindow(100, 100);
  ASSERT_EQ(DXUTCreateDevice(true), S_OK);
  const DXUTDeviceSettings settings = DXUTGetDeviceSettings();
  EXPECT_EQ(settings.pp.BackBufferWidth, 320u);
  EXPECT_EQ(settings.pp.BackBufferHeight, 200u);
  EXPECT_EQ(settings.pp.PresentationInterval, static_cast<UINT>(D3DPRESENT_INTERVAL_IMMEDIATE));
  EXPECT_TRUE(settings.BehaviorFlags & D3DCREATE_SOFTWARE_VERTEXPROCESSING);
}

// With parsing off, the test program's own arguments do not reach the proposal. The size comes
// from the window and the interval stays at the default.
TEST_F(FrameworkTest, ProgramsCommandLineIsNotReadWhenParsingIsOff) {
  DXUTInit(false, false);
  RegisterJournalCallbacks();
  HandOverWindow(100, 80);
  ASSERT_EQ(DXUTCreateDevice(true), S_OK);
  EXPECT_EQ(DXUTGetDeviceSettings().pp.BackBufferWidth, 100u);
  EXPECT_EQ(DXUTGetDeviceSettings().pp.PresentationInterval, static_cast<UINT>(D3DPRESENT_INTERVAL_DEFAULT));
}

// Closes every message box of this thread while a modal loop runs.
std::set<HWND> boxes;

// Matches a dialog-class window captioned "Direct3D" and posts OK to it. The set records each box
// once, however many timer ticks find it. Returning TRUE keeps the enumeration going.
BOOL CALLBACK CloseBox(HWND window, LPARAM) {
  wchar_t className[16]{};
  wchar_t caption[32]{};
  GetClassNameW(window, className, 16);
  GetWindowTextW(window, caption, 32);
  if (std::wstring(className) == L"#32770" && std::wstring(caption) == L"Direct3D") {
    boxes.insert(window);
    PostMessageW(window, WM_COMMAND, IDOK, 0);
  }
  return TRUE;
}

void CALLBACK CloseBoxes(HWND, UINT, UINT_PTR, DWORD) { EnumThreadWindows(GetCurrentThreadId(), &CloseBox, 0); }

class MessageBoxTest : public FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    boxes.clear();
    // A thread timer with no window is dispatched by any message loop on this thread, including a
    // message box's modal loop, so a box the framework opens closes within about 100 ms.
    timer_ = SetTimer(nullptr, 0, 100, &CloseBoxes);
  }
  void TearDown() override {
    KillTimer(nullptr, timer_);
    FrameworkTest::TearDown();
  }
  UINT_PTR timer_ = 0;
};

// With error boxes turned on in DXUTInit, a failed creation shows exactly one box.
TEST_F(MessageBoxTest, FailureShowsAnErrorBoxWhenAsked) {
  behaviour.accept = false;
  DXUTInit(false, true);
  RegisterJournalCallbacks();
  HandOverWindow(100, 100);
  EXPECT_EQ(DXUTCreateDevice(true), DXUTERR_NOCOMPATIBLEDEVICES);
  EXPECT_EQ(boxes.size(), 1u);
}

// The same failure through CreateJournalDevice shows no box, while the timer would still have
// caught one.
TEST_F(MessageBoxTest, FailureShowsNoBoxWhenToldNotTo) {
  behaviour.accept = false;
  EXPECT_EQ(CreateJournalDevice(100, 100), DXUTERR_NOCOMPATIBLEDEVICES);
  EXPECT_TRUE(boxes.empty());
}

}  // namespace
}  // namespace dxut_test
