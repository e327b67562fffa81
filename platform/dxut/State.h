// The framework's state: one struct, guarded by the framework's one lock, and
// the internal steps that the public functions are made of.
#pragma once

#include <mutex>
#include <vector>

#include "dxut/DXUT.h"
#include "dxut/DXUTTesting.h"

namespace dxut {

struct Callbacks {
  LPDXUTCALLBACKMSGPROC msgProc = nullptr;
  LPDXUTCALLBACKFRAMEMOVE frameMove = nullptr;
  LPDXUTCALLBACKD3D9FRAMERENDER frameRender = nullptr;
  LPDXUTCALLBACKISD3D9DEVICEACCEPTABLE isAcceptable = nullptr;
  LPDXUTCALLBACKMODIFYDEVICESETTINGS modifySettings = nullptr;
  LPDXUTCALLBACKD3D9DEVICECREATED created = nullptr;
  LPDXUTCALLBACKD3D9DEVICERESET reset = nullptr;
  LPDXUTCALLBACKD3D9DEVICELOST lost = nullptr;
  LPDXUTCALLBACKD3D9DEVICEDESTROYED destroyed = nullptr;
};

struct Options {
  bool initialized = false;
  bool showMsgBoxOnError = true;
  int widthOverride = 0;  // 0: none
  int heightOverride = 0;
  int vsyncOverride = -1;  // -1: none, else 0 or 1
  bool forceSoftwareVertexProcessing = false;
  bool showCursorWhenFullScreen = false;
  bool clipCursorWhenFullScreen = false;
};

struct Windows {
  HWND focus = nullptr;
  HWND fullScreen = nullptr;
  HWND windowed = nullptr;
  std::vector<HWND> subclassed;
};

// Made and released only in Device.cpp.
struct DeviceObjects {
  IDirect3D9* d3d = nullptr;
  IDirect3DDevice9* device = nullptr;
  D3DCAPS9 caps{};
  DXUTDeviceSettings settings{};
  D3DSURFACE_DESC backBuffer{};
  bool createdCalled = false;  // device created returned success, destroyed not yet called
  bool resetCalled = false;    // device reset returned success, lost not yet called
  bool lost = false;
  bool sizeCheckPending = false;
};

// Everything that DXUTShutdown forgets.
struct Session {
  Callbacks callbacks;
  Options options;
  Windows windows;
  DeviceObjects objects;
  CDXUTTimer timer;  // the global timer: its address outlives a shutdown
  int timePauses = 0;
  int renderingPauses = 0;
  bool active = true;
  bool busy = false;  // inside a render step, creation, reset or shutdown
};

struct State {
  std::mutex lock;
  Session session;
  DXUTSleepFunction sleep = nullptr;  // null: ::Sleep; kept over a shutdown
};

State& Global();

// Runs f on the session with the lock held; f must not call out of the layer.
template <class F>
auto Locked(F&& f) {
  State& state = Global();
  std::lock_guard<std::mutex> guard(state.lock);
  return f(state.session);
}

// Claims the busy flag for one creation, reset, shutdown or render step;
// a nested one finds it taken.
class BusyScope {
 public:
  BusyScope();
  ~BusyScope();
  BusyScope(const BusyScope&) = delete;
  BusyScope& operator=(const BusyScope&) = delete;
  explicit operator bool() const { return owner_; }

 private:
  bool owner_ = false;
};

void SleepFor(DWORD milliseconds);
void EnsureInitialized();
void ReportError(HRESULT hr);

// Device.cpp: the only place where device objects are made and released.
// Asks the settings hook about a new suggested size (0: the client size) and
// resets the device when the settings change, or always when forced.
HRESULT ChangeBackBufferSize(int suggestedWidth, int suggestedHeight, bool force);
// Lost device: resets it once it can be reset; D3DERR_DEVICELOST while not yet.
HRESULT RestoreLostDevice();
void ReleaseDeviceObjects();
void ReleaseDirect3D();

// Window.cpp
void SubclassWindow(HWND window);
void UnsubclassWindows();

}  // namespace dxut
