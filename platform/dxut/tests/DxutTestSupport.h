// Shared pieces of the framework tests: a window of the tests' own, callbacks
// that write what happens into a journal, recorded waits and back-buffer
// read-back.
#pragma once

#include <windows.h>

#include <d3d9.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "dxut/DXUT.h"
#include "dxut/DXUTTesting.h"

namespace dxut_test {

// Every callback and the test window procedure append their name here.
extern std::vector<std::string> journal;
// The render step's waits, recorded instead of slept.
extern std::vector<DWORD> sleeps;

// The back buffer's pixels as 0x00RRGGBB (the unused alpha of X8R8G8B8
// masked off), read with GetRenderTargetData into system memory.
struct Image {
  UINT width = 0;
  UINT height = 0;
  std::vector<D3DCOLOR> pixels;
  D3DCOLOR At(UINT x, UINT y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};
// What the journal callbacks do; reset before every test.
struct Behaviour {
  bool accept = true;
  bool settingsAccepted = true;
  UINT backBufferWidth = 0;  // 0: leave the proposal alone
  UINT backBufferHeight = 0;
  HRESULT created = S_OK;
  HRESULT reset = S_OK;
  D3DCOLOR clearColour = D3DCOLOR_XRGB(0x33, 0x66, 0xCC);
  bool readBack = false;  // frame render reads the cleared back buffer into lastFrame
};
extern Behaviour behaviour;
extern Image lastFrame;

struct FrameRecord {
  std::string name;  // "move" or "render"
  double time;
  float elapsed;
};
extern std::vector<FrameRecord> frames;

// Journal callbacks, without a user context as the framework wants them.
bool CALLBACK JournalIsAcceptable(D3DCAPS9* caps, D3DFORMAT adapterFormat, D3DFORMAT backBufferFormat,
                                  bool windowed);
bool CALLBACK JournalModifySettings(DXUTDeviceSettings* settings, const D3DCAPS9* caps);
HRESULT CALLBACK JournalCreated(IDirect3DDevice9* device, const D3DSURFACE_DESC* backBuffer);
HRESULT CALLBACK JournalReset(IDirect3DDevice9* device, const D3DSURFACE_DESC* backBuffer);
void CALLBACK JournalLost();
void CALLBACK JournalDestroyed();
void CALLBACK JournalFrameMove(IDirect3DDevice9* device, double time, float elapsed);
// Clears the back buffer to behaviour.clearColour; Present's discard swap
// leaves no defined back buffer behind, so the read-back happens here.
void CALLBACK JournalFrameRender(IDirect3DDevice9* device, double time, float elapsed);

// Registers every journal callback with the framework.
void RegisterJournalCallbacks();
// The journal entries that are one of the given names, in order.
std::vector<std::string> JournalOf(std::initializer_list<const char*> names);

// A top-level pop-up window whose client area is exactly width x height; its
// procedure writes "proc:<message>" for messages from WM_USER up.
class TestWindow {
 public:
  TestWindow(int width, int height, bool visible = true);
  ~TestWindow();
  TestWindow(const TestWindow&) = delete;
  TestWindow& operator=(const TestWindow&) = delete;

  HWND get() const { return window_; }
  void Resize(int width, int height);

 private:
  HWND window_ = nullptr;
};

LRESULT CALLBACK JournalWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

Image ReadBackBuffer(IDirect3DDevice9* device);
// Corners and centre all of one colour (alpha ignored).
::testing::AssertionResult IsFilledWith(const Image& image, D3DCOLOR colour);

// Each test starts with fresh journals, recorded waits and the journal
// callbacks' default behaviour, and ends with the framework shut down before
// its window goes.
class FrameworkTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A window of that client size, handed over as all three windows.
  HWND HandOverWindow(int width, int height, bool visible = true);
  // DXUTInit without command line or message boxes, the journal callbacks, a
  // window, then DXUTCreateDevice with the suggested size.
  HRESULT CreateJournalDevice(int windowWidth, int windowHeight, int suggestedWidth = 0, int suggestedHeight = 0);

  std::unique_ptr<TestWindow> window_;
};

}  // namespace dxut_test
