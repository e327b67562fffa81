// The device's life: choosing its settings, creating, resetting, re-creating
// and releasing it with the program's callbacks. Direct3D and the device are
// made and released here and nowhere else.
#include <algorithm>
#include <iterator>
#include <tuple>
#include <utility>

#include "State.h"

namespace dxut {
namespace {

// All vertex-processing bits. MakeDevice clears them together before falling back to software, so
// no hardware, mixed or pure-device bit stays beside the software one.
constexpr DWORD kVertexProcessingFlags =
    D3DCREATE_HARDWARE_VERTEXPROCESSING | D3DCREATE_MIXED_VERTEXPROCESSING |
    D3DCREATE_SOFTWARE_VERTEXPROCESSING | D3DCREATE_PUREDEVICE;

// Settings and caps travel together from ChooseSettings to StartDevice, which stores both in the
// session.
struct Choice {
  DXUTDeviceSettings settings{};
  D3DCAPS9 caps{};
};

// Reuses the session's IDirect3D9 if there is one. Otherwise it creates one and stores it in the
// session, which keeps that reference until ReleaseDirect3D. The check and the store are separate
// locked steps.
HRESULT OpenDirect3D(IDirect3D9** d3d) {
  *d3d = Locked([](Session& s) { return s.objects.d3d; });
  if (*d3d) return S_OK;
  *d3d = Direct3DCreate9(D3D_SDK_VERSION);
  if (!*d3d) return DXUTERR_NODIRECT3D;
  Locked([&](Session& s) { s.objects.d3d = *d3d; });
  return S_OK;
}

// A non-positive size is taken from the window's client area, and each dimension is at least 1.
// With no window and a width of 0, the client rectangle stays all zero and the width becomes 1.
SIZE SuggestedSize(HWND window, int width, int height) {
  RECT client{};
  if (window) GetClientRect(window, &client);
  if (width <= 0) width = client.right - client.left;
  if (height <= 0) height = client.bottom - client.top;
  return {std::max(width, 1), std::max(height, 1)};
}

// The engine clears and saves a depth-stencil surface, so the device gets one;
// stencil first because its clears name a stencil value.
D3DFORMAT DepthFormat(IDirect3D9* d3d, D3DFORMAT adapterFormat, D3DFORMAT backBufferFormat) {
  // A format must be usable as a depth-stencil surface on the adapter format and must also match
  // the back-buffer format. D3DFMT_UNKNOWN means none fits, and DefaultSettings then turns off the
  // automatic depth-stencil.
  for (D3DFORMAT format : {D3DFMT_D24S8, D3DFMT_D24X8, D3DFMT_D16}) {
    if (SUCCEEDED(d3d->CheckDeviceFormat(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, adapterFormat,
                                         D3DUSAGE_DEPTHSTENCIL, D3DRTYPE_SURFACE, format)) &&
        SUCCEEDED(d3d->CheckDepthStencilMatch(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, adapterFormat,
                                              backBufferFormat, format))) {
      return format;
    }
  }
  return D3DFMT_UNKNOWN;
}

// A windowed device runs on the desktop's format; the back buffer may differ.
// The first format that the HAL device takes and the program accepts wins.
D3DFORMAT AcceptedBackBufferFormat(IDirect3D9* d3d, D3DCAPS9 caps, D3DFORMAT adapterFormat,
                                   LPDXUTCALLBACKISD3D9DEVICEACCEPTABLE isAcceptable) {
  const D3DFORMAT candidates[] = {adapterFormat, D3DFMT_X8R8G8B8, D3DFMT_A8R8G8B8, D3DFMT_R5G6B5};
  for (size_t i = 0; i < std::size(candidates); ++i) {
    const D3DFORMAT format = candidates[i];
    // Skips a format already tried earlier in the list, for example X8R8G8B8 when the desktop
    // already runs in X8R8G8B8, so it is neither checked nor offered to the callback twice.
    if (std::find(candidates, candidates + i, format) != candidates + i) continue;
    // TRUE asks for a windowed device, matching the Windowed flag that DefaultSettings sets.
    if (FAILED(d3d->CheckDeviceType(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, adapterFormat, format, TRUE))) continue;
    // With no acceptance callback, the first format the HAL supports is taken.
    if (!isAcceptable || isAcceptable(&caps, adapterFormat, format, true)) return format;
  }
  return D3DFMT_UNKNOWN;
}

DXUTDeviceSettings DefaultSettings(const D3DCAPS9& caps, D3DFORMAT adapterFormat, D3DFORMAT backBufferFormat,
                                   D3DFORMAT depthFormat, HWND window, SIZE size, const Options& options) {
  // Hardware vertex processing needs hardware transform and lighting in the caps and no forceswvp
  // on the command line.
  const bool hardware =
      (caps.DevCaps & D3DDEVCAPS_HWTRANSFORMANDLIGHT) != 0 && !options.forceSoftwareVertexProcessing;
  DXUTDeviceSettings settings{};
  settings.AdapterOrdinal = D3DADAPTER_DEFAULT;
  settings.DeviceType = D3DDEVTYPE_HAL;
  settings.AdapterFormat = adapterFormat;
  settings.BehaviorFlags = hardware ? D3DCREATE_HARDWARE_VERTEXPROCESSING : D3DCREATE_SOFTWARE_VERTEXPROCESSING;
  D3DPRESENT_PARAMETERS& pp = settings.pp;
  // A positive override from the command line wins over the suggested size.
  pp.BackBufferWidth = static_cast<UINT>(options.widthOverride > 0 ? options.widthOverride : size.cx);
  pp.BackBufferHeight = static_cast<UINT>(options.heightOverride > 0 ? options.heightOverride : size.cy);
  pp.BackBufferFormat = backBufferFormat;
  pp.BackBufferCount = 1;
  pp.MultiSampleType = D3DMULTISAMPLE_NONE;
  pp.SwapEffect = D3DSWAPEFFECT_DISCARD;
  pp.hDeviceWindow = window;
  pp.Windowed = TRUE;
  pp.EnableAutoDepthStencil = depthFormat != D3DFMT_UNKNOWN;
  pp.AutoDepthStencilFormat = depthFormat;
  // vsyncOverride 0 presents immediately, 1 waits for each retrace, and any other value keeps the
  // default interval.
  pp.PresentationInterval = options.vsyncOverride == 0   ? D3DPRESENT_INTERVAL_IMMEDIATE
                            : options.vsyncOverride == 1 ? D3DPRESENT_INTERVAL_ONE
                                                         : D3DPRESENT_INTERVAL_DEFAULT;
  return settings;
}

HRESULT ChooseSettings(IDirect3D9* d3d, const Callbacks& callbacks, const Options& options, HWND window,
                       SIZE size, Choice* choice) {
  D3DDISPLAYMODE mode{};
  if (FAILED(d3d->GetAdapterDisplayMode(D3DADAPTER_DEFAULT, &mode)) ||
      FAILED(d3d->GetDeviceCaps(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, &choice->caps))) {
    return DXUTERR_NOCOMPATIBLEDEVICES;
  }
  const D3DFORMAT backBufferFormat =
      AcceptedBackBufferFormat(d3d, choice->caps, mode.Format, callbacks.isAcceptable);
  if (backBufferFormat == D3DFMT_UNKNOWN) return DXUTERR_NOCOMPATIBLEDEVICES;
  choice->settings = DefaultSettings(choice->caps, mode.Format, backBufferFormat,
                                     DepthFormat(d3d, mode.Format, backBufferFormat), window, size, options);
  // The program's settings callback may edit the choice. When it returns false, the result is
  // E_ABORT, which DXUTCreateDevice does not report.
  if (callbacks.modifySettings && !callbacks.modifySettings(&choice->settings, &choice->caps)) return E_ABORT;
  return S_OK;
}

// Hardware vertex processing when asked for, software when that fails.
HRESULT MakeDevice(IDirect3D9* d3d, HWND focus, DXUTDeviceSettings* settings, IDirect3DDevice9** device) {
  // CreateDevice works on a copy, so changes from the first attempt do not feed the second. Only
  // the successful attempt's parameters are written back.
  D3DPRESENT_PARAMETERS pp = settings->pp;
  HRESULT hr = d3d->CreateDevice(settings->AdapterOrdinal, settings->DeviceType, focus,
                                 settings->BehaviorFlags, &pp, device);
  // Falls back only when software processing was not already requested. The retry keeps the other
  // flags, and the new flags stay in settings so that the session records what was actually
  // created.
  if (FAILED(hr) && (settings->BehaviorFlags & D3DCREATE_SOFTWARE_VERTEXPROCESSING) == 0) {
    settings->BehaviorFlags = (settings->BehaviorFlags & ~kVertexProcessingFlags) | D3DCREATE_SOFTWARE_VERTEXPROCESSING;
    pp = settings->pp;
    hr = d3d->CreateDevice(settings->AdapterOrdinal, settings->DeviceType, focus, settings->BehaviorFlags, &pp,
                           device);
  }
  if (SUCCEEDED(hr)) settings->pp = pp;  // Direct3D fills in a zero size or an unknown format
  return hr;
}

// Returns an all-zero description if the back buffer cannot be fetched.
D3DSURFACE_DESC BackBufferDesc(IDirect3DDevice9* device) {
  D3DSURFACE_DESC desc{};
  IDirect3DSurface9* backBuffer = nullptr;
  if (SUCCEEDED(device->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &backBuffer))) {
    backBuffer->GetDesc(&desc);
    backBuffer->Release();
  }
  return desc;
}

// The callback and the description are copied under the lock, and the callback runs outside it.
// createdCalled is set only on success, so a failed created callback gets no destroyed call to
// match it.
HRESULT CallDeviceCreated(IDirect3DDevice9* device) {
  const auto [callback, desc] = Locked([](Session& s) { return std::pair(s.callbacks.created, s.objects.backBuffer); });
  const HRESULT hr = callback ? callback(device, &desc) : S_OK;
  if (SUCCEEDED(hr)) Locked([](Session& s) { s.objects.createdCalled = true; });
  return hr;
}

// resetCalled records that a lost call is owed, and it is set only when the reset callback
// succeeds.
HRESULT CallDeviceReset(IDirect3DDevice9* device) {
  const auto [callback, desc] = Locked([](Session& s) { return std::pair(s.callbacks.reset, s.objects.backBuffer); });
  const HRESULT hr = callback ? callback(device, &desc) : S_OK;
  if (SUCCEEDED(hr)) Locked([](Session& s) { s.objects.resetCalled = true; });
  return hr;
}

// Fires the lost callback only after a successful reset and clears the flag in the same step.
// ResetDeviceObjects followed by ReleaseDeviceObjects therefore gives one lost call, not two.
void CallDeviceLost() {
  const auto callback = Locked([](Session& s) {
    return std::exchange(s.objects.resetCalled, false) ? s.callbacks.lost : nullptr;
  });
  if (callback) callback();
}

// Fires destroyed only when created had succeeded, and at most once for each creation.
void CallDeviceDestroyed() {
  const auto callback = Locked([](Session& s) {
    return std::exchange(s.objects.createdCalled, false) ? s.callbacks.destroyed : nullptr;
  });
  if (callback) callback();
}

// Creates the device for the chosen settings and runs device created and
// device reset; any failure leaves no device behind.
HRESULT StartDevice(IDirect3D9* d3d, HWND focus, const Choice& choice) {
  // MakeDevice may change the flags and fill in the parameters, so the session keeps this updated
  // copy rather than the chosen one.
  DXUTDeviceSettings settings = choice.settings;
  IDirect3DDevice9* device = nullptr;
  const HRESULT hr = MakeDevice(d3d, focus, &settings, &device);
  if (FAILED(hr)) return hr;
  const D3DSURFACE_DESC desc = BackBufferDesc(device);
  // The device is published before the callbacks run, so the device and back-buffer accessors
  // already answer inside them.
  Locked([&](Session& s) {
    s.objects.device = device;
    s.objects.caps = choice.caps;
    s.objects.settings = settings;
    s.objects.backBuffer = desc;
    s.objects.lost = false;
    s.objects.sizeCheckPending = false;
  });
  HRESULT result = CallDeviceCreated(device);
  if (SUCCEEDED(result)) result = CallDeviceReset(device);
  // A failed created or reset callback releases the device. Lost and destroyed then run only for
  // callbacks that had succeeded.
  if (FAILED(result)) ReleaseDeviceObjects();
  return result;
}

// Compares the adapter, type, format and flags, and every presentation field, so that a reset
// which would change nothing can be skipped.
bool SameSettings(const DXUTDeviceSettings& a, const DXUTDeviceSettings& b) {
  const D3DPRESENT_PARAMETERS& p = a.pp;
  const D3DPRESENT_PARAMETERS& q = b.pp;
  return a.AdapterOrdinal == b.AdapterOrdinal && a.DeviceType == b.DeviceType &&
         a.AdapterFormat == b.AdapterFormat && a.BehaviorFlags == b.BehaviorFlags &&
         p.BackBufferWidth == q.BackBufferWidth && p.BackBufferHeight == q.BackBufferHeight &&
         p.BackBufferFormat == q.BackBufferFormat && p.BackBufferCount == q.BackBufferCount &&
         p.MultiSampleType == q.MultiSampleType && p.MultiSampleQuality == q.MultiSampleQuality &&
         p.SwapEffect == q.SwapEffect && p.hDeviceWindow == q.hDeviceWindow && p.Windowed == q.Windowed &&
         p.EnableAutoDepthStencil == q.EnableAutoDepthStencil &&
         p.AutoDepthStencilFormat == q.AutoDepthStencilFormat && p.Flags == q.Flags &&
         p.FullScreen_RefreshRateInHz == q.FullScreen_RefreshRateInHz &&
         p.PresentationInterval == q.PresentationInterval;
}

// Reset keeps the adapter, the device type and the behaviour flags.
bool NeedsNewDevice(const DXUTDeviceSettings& a, const DXUTDeviceSettings& b) {
  return a.AdapterOrdinal != b.AdapterOrdinal || a.DeviceType != b.DeviceType ||
         a.AdapterFormat != b.AdapterFormat || a.BehaviorFlags != b.BehaviorFlags;
}

// The Direct3D object, focus window and caps are read before the release, and the old caps are
// reused unchanged for the new device. Failures also go to ReportError.
HRESULT RecreateDeviceObjects(const DXUTDeviceSettings& settings) {
  const auto [d3d, focus, caps] =
      Locked([](Session& s) { return std::tuple(s.objects.d3d, s.windows.focus, s.objects.caps); });
  ReleaseDeviceObjects();
  if (!d3d) return DXUTERR_NODIRECT3D;
  const HRESULT hr = StartDevice(d3d, focus, Choice{settings, caps});
  if (FAILED(hr)) ReportError(hr);
  return hr;
}

// Needs both windows: the device window gives the suggested size and becomes hDeviceWindow, and
// the focus window goes to CreateDevice.
HRESULT CreateDeviceObjects(int suggestedWidth, int suggestedHeight) {
  IDirect3D9* d3d = nullptr;
  HRESULT hr = OpenDirect3D(&d3d);
  if (FAILED(hr)) return hr;
  const auto [callbacks, options, windows] =
      Locked([](Session& s) { return std::tuple(s.callbacks, s.options, s.windows); });
  if (!windows.focus || !windows.windowed) return DXUTERR_NOWINDOW;
  Choice choice;
  hr = ChooseSettings(d3d, callbacks, options, windows.windowed,
                      SuggestedSize(windows.windowed, suggestedWidth, suggestedHeight), &choice);
  if (FAILED(hr)) return hr;
  return StartDevice(d3d, windows.focus, choice);
}

// The wanted settings are kept even when Reset finds the device still lost, so
// that the render step's later reset uses them.
HRESULT ResetDeviceObjects(const DXUTDeviceSettings& settings) {
  IDirect3DDevice9* device = Locked([&](Session& s) {
    s.objects.settings = settings;
    return s.objects.device;
  });
  if (!device) return D3DERR_INVALIDCALL;
  // The lost callback runs before Reset, so the program can release the default-pool objects that
  // would make Reset fail.
  CallDeviceLost();
  D3DPRESENT_PARAMETERS pp = settings.pp;
  const HRESULT hr = device->Reset(&pp);
  // A device that is still lost keeps its objects and is marked lost. RestoreLostDevice later
  // retries with the stored settings.
  if (hr == D3DERR_DEVICELOST) {
    Locked([](Session& s) { s.objects.lost = true; });
    return hr;
  }
  // Any other failure releases the device and builds a new one with the same settings.
  if (FAILED(hr)) return RecreateDeviceObjects(settings);
  const D3DSURFACE_DESC desc = BackBufferDesc(device);
  Locked([&](Session& s) {
    // Keeps whatever Reset filled in within pp.
    s.objects.settings.pp = pp;
    s.objects.backBuffer = desc;
    s.objects.lost = false;
  });
  return CallDeviceReset(device);
}

}  // namespace

// The session is copied under the lock and the work runs outside it. Only the size changes unless
// the settings callback changes more. Without force, unchanged settings return S_FALSE; with
// force, an unchanged device is still reset.
HRESULT ChangeBackBufferSize(int suggestedWidth, int suggestedHeight, bool force) {
  const auto [device, settings, caps, modifySettings, window] = Locked([](Session& s) {
    return std::tuple(s.objects.device, s.objects.settings, s.objects.caps, s.callbacks.modifySettings,
                      s.windows.windowed);
  });
  if (!device) return D3DERR_INVALIDCALL;
  const SIZE size = SuggestedSize(window, suggestedWidth, suggestedHeight);
  DXUTDeviceSettings wanted = settings;
  wanted.pp.BackBufferWidth = static_cast<UINT>(size.cx);
  wanted.pp.BackBufferHeight = static_cast<UINT>(size.cy);
  if (modifySettings && !modifySettings(&wanted, &caps)) return E_ABORT;
  if (!force && SameSettings(wanted, settings)) return S_FALSE;
  // A change of adapter, device type, adapter format or flags, possibly made by the callback,
  // needs a new device.
  if (NeedsNewDevice(wanted, settings)) return RecreateDeviceObjects(wanted);
  return ResetDeviceObjects(wanted);
}

// D3DERR_DEVICELOST means the device cannot be reset yet, and a driver internal error needs a new
// device. Any other result, success included, leads to a Reset with the stored settings.
HRESULT RestoreLostDevice() {
  const auto [device, settings] = Locked([](Session& s) { return std::pair(s.objects.device, s.objects.settings); });
  if (!device) return D3DERR_INVALIDCALL;
  const HRESULT hr = device->TestCooperativeLevel();
  if (hr == D3DERR_DEVICELOST) return hr;
  if (hr == D3DERR_DRIVERINTERNALERROR) return RecreateDeviceObjects(settings);
  return ResetDeviceObjects(settings);
}

// The callbacks run first, while the device is still in the session. The pointer is then taken out
// under the lock and released outside it. With no device, only the session fields are cleared.
void ReleaseDeviceObjects() {
  CallDeviceLost();
  CallDeviceDestroyed();
  IDirect3DDevice9* device = Locked([](Session& s) {
    s.objects.backBuffer = D3DSURFACE_DESC{};
    s.objects.lost = false;
    s.objects.sizeCheckPending = false;
    return std::exchange(s.objects.device, nullptr);
  });
  if (device) device->Release();
}

// Takes the pointer out under the lock, so a second call releases nothing.
void ReleaseDirect3D() {
  IDirect3D9* d3d = Locked([](Session& s) { return std::exchange(s.objects.d3d, nullptr); });
  if (d3d) d3d->Release();
}

}  // namespace dxut

using namespace dxut;

HRESULT DXUTCreateDevice(bool windowed, int suggestedWidth, int suggestedHeight,
                         LPDXUTCALLBACKISD3D9DEVICEACCEPTABLE isAcceptable,
                         LPDXUTCALLBACKMODIFYDEVICESETTINGS modifySettings) {
  // Only windowed devices are made.
  if (!windowed) return D3DERR_NOTAVAILABLE;
  // A create, reset or shutdown that is already under way elsewhere makes this one fail with
  // E_FAIL.
  BusyScope busy;
  if (!busy) return E_FAIL;
  EnsureInitialized();
  // A null argument keeps the callback already registered.
  Locked([&](Session& s) {
    if (isAcceptable) s.callbacks.isAcceptable = isAcceptable;
    if (modifySettings) s.callbacks.modifySettings = modifySettings;
  });
  // Any previous device is released, with its lost and destroyed callbacks, before the new one is
  // made.
  ReleaseDeviceObjects();
  const HRESULT hr = CreateDeviceObjects(suggestedWidth, suggestedHeight);
  if (FAILED(hr)) {
    if (hr != E_ABORT) ReportError(hr);
    return hr;
  }
  // The timer restarts with the new device but stays stopped while time is paused.
  Locked([](Session& s) {
    s.timer.Reset();
    if (s.timePauses > 0) s.timer.Stop();
  });
  return S_OK;
}

HRESULT DXUTResetDevice(int suggestedWidth, int suggestedHeight) {
  BusyScope busy;
  if (!busy) return E_FAIL;
  // force resets the device even when the size and settings are unchanged.
  return ChangeBackBufferSize(suggestedWidth, suggestedHeight, true);
}
