// Our own small stand-in for the DirectX sample framework (DXUT), Direct3D 9
// edition, with callbacks that take no user context. It covers what the editor's
// preview and the two players call:
//  - callbacks: message hook, frame move, frame render, device acceptable,
//    modify device settings, device created / reset / lost / destroyed;
//  - DXUTInit (command-line parsing, error message boxes), DXUTSetWindow,
//    DXUTSetCursorSettings;
//  - DXUTCreateDevice (windowed, default adapter, HAL device), DXUTResetDevice,
//    DXUTRender3DEnvironment, DXUTPause, DXUTShutdown;
//  - accessors: DXUTGetD3D9Object, DXUTGetD3D9Device, DXUTGetD3D9DeviceCaps,
//    DXUTGetD3D9BackBufferSurfaceDesc, DXUTGetDeviceSettings, DXUTGetHWND,
//    DXUTGetHWNDFocus, DXUTIsActive, DXUTIsRenderingPaused, DXUTIsTimePaused,
//    DXUTGetTime, DXUTGetElapsedTime;
//  - the global timer, CDXUTTimer through DXUTGetGlobalTimer.
// Not covered: full-screen devices and their toggling (the cursor settings are
// kept but only matter there), other adapters, the keyboard and mouse
// callbacks, a window of the framework's own, its main loop, and the GUI, font,
// camera and statistics helpers. No reference-rasteriser fallback: end users'
// systems lack its library, Wine has none, and it would be far too slow for a
// moving background anyway.
//
// The proposal that the settings hook sees: the default adapter's HAL device,
// the desktop format as adapter format, the first back-buffer format of the
// desktop format, X8R8G8B8, A8R8G8B8 and R5G6B5 that Direct3D allows and the
// acceptability test accepts, the suggested size, one back buffer, discard
// swap, no multisampling, an automatic depth-stencil buffer (D24S8, else D24X8,
// else D16), the default presentation interval, and hardware vertex processing
// when the device has hardware transform and lighting. A device that cannot be
// made with hardware vertex processing is made with software vertex processing.
//
// Window hand-over. DXUTSetWindow(..., handleMessages = true) subclasses the
// focus window and the windowed device window. The program keeps its own window
// procedure (or DefWindowProc) and calls nothing from it: every message goes to
// the message hook first; unless the hook sets *noFurtherProcessing the layer
// notes WM_SIZE (the next render step asks the settings hook about the new
// client size and resets the device when the settings change) and
// WM_ACTIVATEAPP (not active: each render step sleeps 20 ms more), and the
// original procedure gets the message. DXUTShutdown and WM_NCDESTROY remove the
// subclass. Child windows never receive WM_ACTIVATEAPP, so with a child window
// the program always counts as active.
//
// Device life. Device created and device reset run inside DXUTCreateDevice,
// in that order; device lost and device destroyed run inside DXUTShutdown.
// Callbacks come in pairs: device lost only after a device reset that returned
// success, device destroyed only after a device created that did. A lost device
// is reset inside a later render step (lost, Reset, reset); a Reset that fails
// for any other reason than a still-lost device makes the layer build the device
// anew (lost, destroyed, created, reset).
//
// Threads. Call everything from the thread that owns the windows. One lock
// guards the framework state so that its accessors never see it half-changed;
// callbacks are called with the lock released, so they may call any function
// here. A render step, creation, reset or shutdown asked for from inside a
// callback (for example by a WM_PAINT that a callback's message box dispatches)
// is refused: the render step and shutdown return at once, creation and reset
// fail with E_FAIL.
//
// Differences from the original, on purpose:
//  - DXUTCreateDevice(windowed, width, height, isAcceptable, modifySettings)
//    always uses the default adapter and a HAL device; windowed must be true,
//    otherwise it fails with D3DERR_NOTAVAILABLE. The two callbacks given here
//    replace the registered ones when not null.
//  - The device settings are one D3D9 struct (adapter, device type, adapter
//    format, behaviour flags, present parameters).
//  - DXUTResetDevice(width, height) resets the device with a new suggested
//    back-buffer size at once and returns the result.
//  - DXUTInit understands only -width:N, -height:N, -forcevsync:0|1 and
//    -forceswvp (also with '/'); other arguments are ignored.
//  - The global timer's methods are not guarded by the lock: use it on the
//    thread that renders.
#pragma once

#include <windows.h>

#include <d3d9.h>

// Failures of the layer's own steps; callback and Direct3D failures are passed
// on as they come.
constexpr HRESULT DXUTERR_NODIRECT3D = MAKE_HRESULT(SEVERITY_ERROR, FACILITY_ITF, 0x0901);
constexpr HRESULT DXUTERR_NOCOMPATIBLEDEVICES = MAKE_HRESULT(SEVERITY_ERROR, FACILITY_ITF, 0x0902);
constexpr HRESULT DXUTERR_NOWINDOW = MAKE_HRESULT(SEVERITY_ERROR, FACILITY_ITF, 0x0910);

struct DXUTDeviceSettings {
  UINT AdapterOrdinal;
  D3DDEVTYPE DeviceType;
  D3DFORMAT AdapterFormat;
  DWORD BehaviorFlags;
  D3DPRESENT_PARAMETERS pp;
};

typedef LRESULT(CALLBACK* LPDXUTCALLBACKMSGPROC)(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam,
                                                   bool* pbNoFurtherProcessing);
typedef void(CALLBACK* LPDXUTCALLBACKFRAMEMOVE)(IDirect3DDevice9* pd3dDevice, double fTime, float fElapsedTime);
typedef void(CALLBACK* LPDXUTCALLBACKD3D9FRAMERENDER)(IDirect3DDevice9* pd3dDevice, double fTime,
                                                       float fElapsedTime);
typedef bool(CALLBACK* LPDXUTCALLBACKISD3D9DEVICEACCEPTABLE)(D3DCAPS9* pCaps, D3DFORMAT AdapterFormat,
                                                              D3DFORMAT BackBufferFormat, bool bWindowed);
typedef bool(CALLBACK* LPDXUTCALLBACKMODIFYDEVICESETTINGS)(DXUTDeviceSettings* pDeviceSettings,
                                                            const D3DCAPS9* pCaps);
typedef HRESULT(CALLBACK* LPDXUTCALLBACKD3D9DEVICECREATED)(IDirect3DDevice9* pd3dDevice,
                                                            const D3DSURFACE_DESC* pBackBufferSurfaceDesc);
typedef HRESULT(CALLBACK* LPDXUTCALLBACKD3D9DEVICERESET)(IDirect3DDevice9* pd3dDevice,
                                                          const D3DSURFACE_DESC* pBackBufferSurfaceDesc);
typedef void(CALLBACK* LPDXUTCALLBACKD3D9DEVICELOST)();
typedef void(CALLBACK* LPDXUTCALLBACKD3D9DEVICEDESTROYED)();

void DXUTSetCallbackMsgProc(LPDXUTCALLBACKMSGPROC callback);
void DXUTSetCallbackFrameMove(LPDXUTCALLBACKFRAMEMOVE callback);
void DXUTSetCallbackD3D9FrameRender(LPDXUTCALLBACKD3D9FRAMERENDER callback);
void DXUTSetCallbackD3D9DeviceAcceptable(LPDXUTCALLBACKISD3D9DEVICEACCEPTABLE callback);
void DXUTSetCallbackDeviceChanging(LPDXUTCALLBACKMODIFYDEVICESETTINGS callback);
void DXUTSetCallbackD3D9DeviceCreated(LPDXUTCALLBACKD3D9DEVICECREATED callback);
void DXUTSetCallbackD3D9DeviceReset(LPDXUTCALLBACKD3D9DEVICERESET callback);
void DXUTSetCallbackD3D9DeviceLost(LPDXUTCALLBACKD3D9DEVICELOST callback);
void DXUTSetCallbackD3D9DeviceDestroyed(LPDXUTCALLBACKD3D9DEVICEDESTROYED callback);

// Reads the command line now (and extraCommandLineParams, always, after it).
// Called with the defaults by the first function that needs it when the program
// did not call it.
HRESULT DXUTInit(bool parseCommandLine = true, bool showMsgBoxOnError = true,
                 const WCHAR* extraCommandLineParams = nullptr);
HRESULT DXUTSetWindow(HWND hWndFocus, HWND hWndDeviceFullScreen, HWND hWndDeviceWindowed,
                      bool handleMessages = true);
void DXUTSetCursorSettings(bool showCursorWhenFullScreen, bool clipCursorWhenFullScreen);

// A suggested size of 0 takes the windowed device window's client size.
HRESULT DXUTCreateDevice(bool windowed = true, int suggestedWidth = 0, int suggestedHeight = 0,
                         LPDXUTCALLBACKISD3D9DEVICEACCEPTABLE isAcceptable = nullptr,
                         LPDXUTCALLBACKMODIFYDEVICESETTINGS modifySettings = nullptr);
// Asks the settings hook again with the suggested size (0: the client size) and
// resets the device (lost, Reset, reset) even when nothing changed.
HRESULT DXUTResetDevice(int suggestedWidth = 0, int suggestedHeight = 0);
void DXUTRender3DEnvironment();
// Counts: each true adds one pause, each false takes one away (not below none).
void DXUTPause(bool pauseTime, bool pauseRendering);
// Releases the device (lost, destroyed) and Direct3D, gives the windows back
// and forgets every callback and setting.
void DXUTShutdown();

IDirect3D9* DXUTGetD3D9Object();
IDirect3DDevice9* DXUTGetD3D9Device();
const D3DCAPS9* DXUTGetD3D9DeviceCaps();
// Valid until the next reset; zeroed while there is no device.
const D3DSURFACE_DESC* DXUTGetD3D9BackBufferSurfaceDesc();
DXUTDeviceSettings DXUTGetDeviceSettings();
HWND DXUTGetHWND();
HWND DXUTGetHWNDFocus();
bool DXUTIsActive();
bool DXUTIsRenderingPaused();
bool DXUTIsTimePaused();
double DXUTGetTime();
float DXUTGetElapsedTime();

// Performance-counter clock. Times are seconds as doubles; every time is -1
// when the system has no performance counter.
class CDXUTTimer {
 public:
  CDXUTTimer();

  void Reset();  // base time = now; running
  void Start();  // resumes where Stop left off: stopped time does not count
  void Stop();
  bool IsStopped() const { return stopped_; }

  double GetAbsoluteTime() const;  // counter now, unaffected by Stop
  double GetTime() const;          // since the base time; the stop time while stopped
  float GetElapsedTime();          // since the previous elapsed reading; 0 while stopped
  void GetTimeValues(double* time, double* absoluteTime, float* elapsedTime);

 private:
  LONGLONG Now() const;
  LONGLONG AdjustedNow() const;
  double Seconds(LONGLONG ticks) const;

  LONGLONG frequency_ = 0;
  LONGLONG base_ = 0;
  LONGLONG stop_ = 0;
  LONGLONG lastElapsed_ = 0;
  bool stopped_ = false;
};

CDXUTTimer* DXUTGetGlobalTimer();
