/*
 * Implements the shared test fixture. The journal callbacks write each framework event by name
 * into the global journal and frames. The global behaviour decides what those callbacks return and
 * how they change the proposed settings. FrameworkTest::SetUp empties these globals and routes the
 * framework's waits into sleeps; CreateJournalDevice initialises the framework, registers the
 * callbacks, hands over a TestWindow and creates the device; TearDown shuts the framework down
 * before the fixture's window is destroyed. ReadBackBuffer copies the back buffer into system
 * memory so that IsFilledWith can sample its pixels.
 */
#include "DxutTestSupport.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

namespace dxut_test {

// Grows for the whole test; SetUp clears it, and tests often clear it again after setup so only
// the steps under test are compared.
std::vector<std::string> journal;
// Filled by RecordSleep once SetUp installs it as the framework's sleep function, so each wait is
// recorded in milliseconds instead of blocking the test.
std::vector<DWORD> sleeps;
// SetUp assigns a default-constructed Behaviour, so a test's changes never carry into the next
// test.
Behaviour behaviour;
// Written only when behaviour.readBack is set or a test's own render callback reads back; tests
// reset it to an empty Image to tell a fresh read from a stale one.
Image lastFrame;
// One record per move and per render callback, in call order, so within each step a move entry is
// followed by its render entry.
std::vector<FrameRecord> frames;

namespace {

void RecordSleep(DWORD milliseconds) { sleeps.push_back(milliseconds); }

constexpr wchar_t kWindowClass[] = L"DxutTestWindow";

// The static initializer runs only on the first call, so the class is registered once per process
// and later TestWindows reuse it.
void RegisterWindowClass() {
  static const bool registered = [] {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    // JournalWndProc is the class procedure, so the window journals its own messages until the
    // framework subclasses it.
    windowClass.lpfnWndProc = &JournalWndProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));
    windowClass.lpszClassName = kWindowClass;
    return RegisterClassExW(&windowClass) != 0;
  }();
  EXPECT_TRUE(registered);
}

}  // namespace

// Asserts that the framework only asks about windowed modes; returning behaviour.accept lets a
// test reject every device.
bool CALLBACK JournalIsAcceptable(D3DCAPS9* caps, D3DFORMAT, D3DFORMAT, bool windowed) {
  journal.push_back("acceptable");
  EXPECT_NE(caps, nullptr);
  EXPECT_TRUE(windowed);
  return behaviour.accept;
}

bool CALLBACK JournalModifySettings(DXUTDeviceSettings* settings, const D3DCAPS9*) {
  journal.push_back("settings");
  // A zero field keeps the proposal; for example, backBufferWidth 480 with height 0 changes only
  // the width.
  if (behaviour.backBufferWidth != 0) settings->pp.BackBufferWidth = behaviour.backBufferWidth;
  if (behaviour.backBufferHeight != 0) settings->pp.BackBufferHeight = behaviour.backBufferHeight;
  return behaviour.settingsAccepted;
}

HRESULT CALLBACK JournalCreated(IDirect3DDevice9* device, const D3DSURFACE_DESC* backBuffer) {
  journal.push_back("created");
  // Checks that the framework has already stored the device it passes in, so DXUTGetD3D9Device is
  // usable from inside the callback.
  EXPECT_EQ(device, DXUTGetD3D9Device());
  EXPECT_NE(backBuffer, nullptr);
  return behaviour.created;
}

HRESULT CALLBACK JournalReset(IDirect3DDevice9* device, const D3DSURFACE_DESC* backBuffer) {
  journal.push_back("reset");
  EXPECT_EQ(device, DXUTGetD3D9Device());
  EXPECT_NE(backBuffer, nullptr);
  return behaviour.reset;
}

void CALLBACK JournalLost() { journal.push_back("lost"); }

void CALLBACK JournalDestroyed() { journal.push_back("destroyed"); }

void CALLBACK JournalFrameMove(IDirect3DDevice9*, double time, float elapsed) {
  journal.push_back("move");
  frames.push_back({"move", time, elapsed});
}

void CALLBACK JournalFrameRender(IDirect3DDevice9* device, double time, float elapsed) {
  journal.push_back("render");
  frames.push_back({"render", time, elapsed});
  // Clearing the target and depth gives every pixel behaviour.clearColour, which is the value
  // IsFilledWith later checks for.
  EXPECT_EQ(device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, behaviour.clearColour, 1.0f, 0), D3D_OK);
  if (behaviour.readBack) lastFrame = ReadBackBuffer(device);
}

void RegisterJournalCallbacks() {
  // Leaves no message hook, so only tests that set one after this call get one.
  DXUTSetCallbackMsgProc(nullptr);
  DXUTSetCallbackFrameMove(&JournalFrameMove);
  DXUTSetCallbackD3D9FrameRender(&JournalFrameRender);
  DXUTSetCallbackD3D9DeviceAcceptable(&JournalIsAcceptable);
  DXUTSetCallbackDeviceChanging(&JournalModifySettings);
  DXUTSetCallbackD3D9DeviceCreated(&JournalCreated);
  DXUTSetCallbackD3D9DeviceReset(&JournalReset);
  DXUTSetCallbackD3D9DeviceLost(&JournalLost);
  DXUTSetCallbackD3D9DeviceDestroyed(&JournalDestroyed);
}

// Keeps the journal's order and its duplicates; for example, journal {move, render, move} with
// names {move} gives {move, move}. Entries are compared by string content.
std::vector<std::string> JournalOf(std::initializer_list<const char*> names) {
  std::vector<std::string> picked;
  for (const std::string& entry : journal) {
    if (std::any_of(names.begin(), names.end(), [&](const char* name) { return entry == name; })) {
      picked.push_back(entry);
    }
  }
  return picked;
}

LRESULT CALLBACK JournalWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // Only messages from WM_USER up are journaled, numbered from WM_USER: WM_USER + 5 becomes
  // proc:5, and the system's own traffic stays out of the journal.
  if (message >= WM_USER) journal.push_back("proc:" + std::to_string(message - WM_USER));
  return DefWindowProcW(window, message, wParam, lParam);
}

TestWindow::TestWindow(int width, int height, bool visible) {
  RegisterWindowClass();
  // WS_POPUP has no border or caption, so the size given here is also the client size the device
  // sees.
  window_ = CreateWindowExW(0, kWindowClass, L"framework test", WS_POPUP, 0, 0, width, height, nullptr, nullptr,
                            GetModuleHandleW(nullptr), nullptr);
  EXPECT_NE(window_, nullptr);
  // SW_SHOWNOACTIVATE shows the window without taking activation from whatever window has it.
  if (visible) ShowWindow(window_, SW_SHOWNOACTIVATE);
}

TestWindow::~TestWindow() {
  // IsWindow covers a window that was already destroyed, as a test does before shutting the
  // framework down.
  if (IsWindow(window_)) DestroyWindow(window_);
}

void TestWindow::Resize(int width, int height) {
  // Keeps the window's position, z-order and activation; with WS_POPUP the client area becomes
  // exactly width x height.
  SetWindowPos(window_, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

Image ReadBackBuffer(IDirect3DDevice9* device) {
  Image image;
  IDirect3DSurface9* backBuffer = nullptr;
  IDirect3DSurface9* copy = nullptr;
  D3DSURFACE_DESC desc{};
  D3DLOCKED_RECT locked{};
  // On failure an empty Image comes back, which IsFilledWith reports as nothing read back.
  if (FAILED(device->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &backBuffer))) return image;
  backBuffer->GetDesc(&desc);
  EXPECT_TRUE(desc.Format == D3DFMT_X8R8G8B8 || desc.Format == D3DFMT_A8R8G8B8) << "format " << desc.Format;
  // A render target cannot be locked directly, so its contents go through GetRenderTargetData into
  // a system-memory surface of the same size. The chain stops at the first failed call and leaves
  // image empty.
  if (SUCCEEDED(device->CreateOffscreenPlainSurface(desc.Width, desc.Height, desc.Format, D3DPOOL_SYSTEMMEM,
                                                    &copy, nullptr)) &&
      SUCCEEDED(device->GetRenderTargetData(backBuffer, copy)) &&
      SUCCEEDED(copy->LockRect(&locked, nullptr, D3DLOCK_READONLY))) {
    image.width = desc.Width;
    image.height = desc.Height;
    image.pixels.resize(static_cast<size_t>(desc.Width) * desc.Height);
    for (UINT y = 0; y < desc.Height; ++y) {
      // Rows are Pitch bytes apart, which can exceed Width * 4, so each row start is computed in
      // bytes before D3DCOLOR values are read.
      const auto* row = reinterpret_cast<const D3DCOLOR*>(static_cast<const BYTE*>(locked.pBits) + y * locked.Pitch);
      // Masking with 0xFFFFFF drops the top byte, so X8R8G8B8 and A8R8G8B8 buffers compare alike.
      for (UINT x = 0; x < desc.Width; ++x) image.pixels[static_cast<size_t>(y) * desc.Width + x] = row[x] & 0xFFFFFF;
    }
    copy->UnlockRect();
  }
  // copy stays null if its creation failed; backBuffer is non-null here because GetBackBuffer
  // succeeded.
  if (copy) copy->Release();
  backBuffer->Release();
  return image;
}

::testing::AssertionResult IsFilledWith(const Image& image, D3DCOLOR colour) {
  // An empty image fails here rather than passing with no samples taken.
  if (image.pixels.empty()) return ::testing::AssertionFailure() << "nothing was read back";
  const UINT right = image.width - 1;
  const UINT bottom = image.height - 1;
  // Samples the four corners and the centre; for a 200x100 image these are (0,0), (199,0), (0,99),
  // (199,99) and (99,49).
  const UINT xs[] = {0, right, 0, right, right / 2};
  const UINT ys[] = {0, 0, bottom, bottom, bottom / 2};
  for (size_t i = 0; i < std::size(xs); ++i) {
    const D3DCOLOR found = image.At(xs[i], ys[i]);
    // The expected colour is masked the same way as the pixels, so any alpha byte in colour is
    // ignored.
    if (found != (colour & 0xFFFFFF)) {
      char text[96];
      std::snprintf(text, sizeof text, "pixel (%u, %u) is %06lX, not %06lX", xs[i], ys[i],
                    static_cast<unsigned long>(found), static_cast<unsigned long>(colour & 0xFFFFFF));
      return ::testing::AssertionFailure() << text;
    }
  }
  return ::testing::AssertionSuccess();
}

void FrameworkTest::SetUp() {
  journal.clear();
  sleeps.clear();
  frames.clear();
  lastFrame = Image{};
  behaviour = Behaviour{};
  // Installed before any framework call, so no render step in a test actually sleeps.
  DXUTSetSleepFunctionForTesting(&RecordSleep);
}

void FrameworkTest::TearDown() {
  // Runs before the fixture's window_ is destroyed, so the framework lets go of a window that
  // still exists.
  DXUTShutdown();
  // Restores the framework's own sleep function.
  DXUTSetSleepFunctionForTesting(nullptr);
}

HWND FrameworkTest::HandOverWindow(int width, int height, bool visible) {
  window_ = std::make_unique<TestWindow>(width, height, visible);
  EXPECT_EQ(DXUTSetWindow(window_->get(), window_->get(), window_->get()), S_OK);
  return window_->get();
}

HRESULT FrameworkTest::CreateJournalDevice(int windowWidth, int windowHeight, int suggestedWidth,
                                           int suggestedHeight) {
  DXUTInit(false, false);
  RegisterJournalCallbacks();
  HandOverWindow(windowWidth, windowHeight);
  // Asks for a windowed device; a suggested size of 0 lets the window's client size decide, as
  // FrameRenderClearColourIsReadBack checks with 200x100.
  return DXUTCreateDevice(true, suggestedWidth, suggestedHeight);
}

}  // namespace dxut_test
