// Initialisation, callback registration, pause, shutdown and the accessors.
#include <algorithm>
#include <cwchar>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "State.h"

namespace dxut {

// Never destroyed: a program may end with its device still alive (the players
// leave on WM_QUIT), and releasing it or calling its callbacks during static
// destruction would reach program objects that are already gone.
State& Global() {
  // Allocated on first use and never freed. Because it is a function-local static, the allocation
  // happens once even when threads race.
  static State* state = new State;
  return *state;
}

// Only the scope that finds busy false becomes the owner. A nested scope leaves the flag alone in
// its destructor, so the outer claim stands.
BusyScope::BusyScope() {
  owner_ = Locked([](Session& s) { return !std::exchange(s.busy, true); });
}

BusyScope::~BusyScope() {
  if (owner_) Locked([](Session& s) { s.busy = false; });
}

// The function is read under the lock but called outside it, so a long sleep does not hold the
// lock. With none set, ::Sleep is used.
void SleepFor(DWORD milliseconds) {
  DXUTSleepFunction sleep;
  {
    std::lock_guard<std::mutex> guard(Global().lock);
    sleep = Global().sleep;
  }
  if (sleep) {
    sleep(milliseconds);
  } else {
    ::Sleep(milliseconds);
  }
}

namespace {

// "-name:value" or "/name:value", name compared without case.
std::optional<int> ValueOf(std::wstring_view argument, std::wstring_view name) {
  // The argument must be longer than the name, so "width:" with nothing after it yields no value.
  // _wtoi turns text that is not a number into 0, so "width:abc" gives 0.
  if (argument.size() <= name.size() || _wcsnicmp(argument.data(), name.data(), name.size()) != 0) {
    return std::nullopt;
  }
  return _wtoi(std::wstring(argument.substr(name.size())).c_str());
}

bool Is(std::wstring_view argument, std::wstring_view name) {
  return argument.size() == name.size() && _wcsnicmp(argument.data(), name.data(), name.size()) == 0;
}

void ApplyArgument(std::wstring_view argument, Options& options) {
  // Needs a leading '-' or '/' and at least one more character. Anything else, such as the program
  // path, is ignored.
  if (argument.size() < 2 || (argument[0] != L'-' && argument[0] != L'/')) return;
  argument.remove_prefix(1);
  // A negative value becomes 0, which DefaultSettings treats as no override. Any nonzero
  // forcevsync becomes 1.
  if (auto width = ValueOf(argument, L"width:")) options.widthOverride = std::max(*width, 0);
  if (auto height = ValueOf(argument, L"height:")) options.heightOverride = std::max(*height, 0);
  if (auto vsync = ValueOf(argument, L"forcevsync:")) options.vsyncOverride = *vsync != 0 ? 1 : 0;
  // A flag without a value must match the whole argument, so "forceswvpx" is ignored.
  if (Is(argument, L"forceswvp")) options.forceSoftwareVertexProcessing = true;
}

// Options never hold blanks, so splitting at blanks is enough; the pieces of a
// quoted path start with neither '-' nor '/' and are passed over.
void ParseArguments(std::wstring_view line, Options& options) {
  constexpr std::wstring_view kBlanks = L" \t\r\n";
  // Each pass skips leading blanks, takes the text up to the next blank and applies it. For "a.exe
  // -width:640" the pieces are "a.exe", which is ignored, and "-width:640".
  while (!line.empty()) {
    const size_t start = line.find_first_not_of(kBlanks);
    if (start == std::wstring_view::npos) break;
    line.remove_prefix(start);
    const size_t end = std::min(line.find_first_of(kBlanks), line.size());
    ApplyArgument(line.substr(0, end), options);
    line.remove_prefix(end);
  }
}

// The framework's own errors get their own text. Every other HRESULT, such as one from a failed
// created callback, gets the general text.
const wchar_t* ErrorText(HRESULT hr) {
  switch (hr) {
    case DXUTERR_NODIRECT3D:
      return L"Direct3D 9 could not be started. Please check that DirectX 9 is installed.";
    case DXUTERR_NOCOMPATIBLEDEVICES:
      return L"The graphics adapter does not offer the Direct3D 9 features that this program needs.";
    case DXUTERR_NOWINDOW:
      return L"There is no window to show Direct3D in.";
    default:
      return L"The Direct3D device or its resources could not be created.";
  }
}

}  // namespace

// Runs DXUTInit with its default arguments when it has not run yet. Reading the flag and making
// the call are not one locked step.
void EnsureInitialized() {
  const bool initialized = Locked([](Session& s) { return s.options.initialized; });
  if (!initialized) DXUTInit();
}

// The box appears only when DXUTInit asked for message boxes.
void ReportError(HRESULT hr) {
  if (Locked([](Session& s) { return s.options.showMsgBoxOnError; })) {
    MessageBoxW(nullptr, ErrorText(hr), L"Direct3D", MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
  }
}

}  // namespace dxut

using namespace dxut;

HRESULT DXUTInit(bool parseCommandLine, bool showMsgBoxOnError, const WCHAR* extraCommandLineParams) {
  // Starts from the current options, so earlier settings such as the cursor options survive.
  // Arguments apply in order, so extra parameters override the command line.
  Options options = Locked([](Session& s) { return s.options; });
  options.initialized = true;
  options.showMsgBoxOnError = showMsgBoxOnError;
  if (parseCommandLine) ParseArguments(GetCommandLineW(), options);
  if (extraCommandLineParams) ParseArguments(extraCommandLineParams, options);
  Locked([&](Session& s) { s.options = options; });
  return S_OK;
}

void DXUTSetCursorSettings(bool showCursorWhenFullScreen, bool clipCursorWhenFullScreen) {
  Locked([&](Session& s) {
    s.options.showCursorWhenFullScreen = showCursorWhenFullScreen;
    s.options.clipCursorWhenFullScreen = clipCursorWhenFullScreen;
  });
}

void DXUTSetCallbackMsgProc(LPDXUTCALLBACKMSGPROC callback) {
  Locked([&](Session& s) { s.callbacks.msgProc = callback; });
}
void DXUTSetCallbackFrameMove(LPDXUTCALLBACKFRAMEMOVE callback) {
  Locked([&](Session& s) { s.callbacks.frameMove = callback; });
}
void DXUTSetCallbackD3D9FrameRender(LPDXUTCALLBACKD3D9FRAMERENDER callback) {
  Locked([&](Session& s) { s.callbacks.frameRender = callback; });
}
void DXUTSetCallbackD3D9DeviceAcceptable(LPDXUTCALLBACKISD3D9DEVICEACCEPTABLE callback) {
  Locked([&](Session& s) { s.callbacks.isAcceptable = callback; });
}
void DXUTSetCallbackDeviceChanging(LPDXUTCALLBACKMODIFYDEVICESETTINGS callback) {
  Locked([&](Session& s) { s.callbacks.modifySettings = callback; });
}
void DXUTSetCallbackD3D9DeviceCreated(LPDXUTCALLBACKD3D9DEVICECREATED callback) {
  Locked([&](Session& s) { s.callbacks.created = callback; });
}
void DXUTSetCallbackD3D9DeviceReset(LPDXUTCALLBACKD3D9DEVICERESET callback) {
  Locked([&](Session& s) { s.callbacks.reset = callback; });
}
void DXUTSetCallbackD3D9DeviceLost(LPDXUTCALLBACKD3D9DEVICELOST callback) {
  Locked([&](Session& s) { s.callbacks.lost = callback; });
}
void DXUTSetCallbackD3D9DeviceDestroyed(LPDXUTCALLBACKD3D9DEVICEDESTROYED callback) {
  Locked([&](Session& s) { s.callbacks.destroyed = callback; });
}

// Each pause adds one to its count and each unpause takes one away, never going below zero.
// DXUTPause(true, true) twice followed by DXUTPause(false, false) once leaves both counts at 1, so
// both stay paused. The timer follows the time count on every call.
void DXUTPause(bool pauseTime, bool pauseRendering) {
  Locked([&](Session& s) {
    s.timePauses = std::max(0, s.timePauses + (pauseTime ? 1 : -1));
    s.renderingPauses = std::max(0, s.renderingPauses + (pauseRendering ? 1 : -1));
    if (s.timePauses > 0) {
      s.timer.Stop();
    } else {
      s.timer.Start();
    }
  });
}

// Releases the device with its callbacks, then Direct3D, then the window subclassing, and finally
// returns the whole session, options included, to its defaults.
void DXUTShutdown() {
  BusyScope busy;
  if (!busy) return;
  ReleaseDeviceObjects();
  ReleaseDirect3D();
  UnsubclassWindows();
  Locked([](Session& s) {
    // The fresh session has busy cleared while this scope still owns it, so the flag is set again
    // and the scope's destructor clears it.
    s = Session{};
    s.busy = true;  // until the scope ends
  });
}

void DXUTSetSleepFunctionForTesting(DXUTSleepFunction sleep) {
  std::lock_guard<std::mutex> guard(Global().lock);
  Global().sleep = sleep;
}

// Marks the device lost only when one exists, without any Direct3D call.
void DXUTSimulateDeviceLostForTesting() {
  Locked([](Session& s) { s.objects.lost = s.objects.device != nullptr; });
}

IDirect3D9* DXUTGetD3D9Object() {
  return Locked([](Session& s) { return s.objects.d3d; });
}
IDirect3DDevice9* DXUTGetD3D9Device() {
  return Locked([](Session& s) { return s.objects.device; });
}
// This and the back-buffer accessor return pointers into the session, and the data they point to
// can change after the lock is released, for example on the next reset.
const D3DCAPS9* DXUTGetD3D9DeviceCaps() {
  return Locked([](Session& s) { return &s.objects.caps; });
}
const D3DSURFACE_DESC* DXUTGetD3D9BackBufferSurfaceDesc() {
  return Locked([](Session& s) { return &s.objects.backBuffer; });
}
DXUTDeviceSettings DXUTGetDeviceSettings() {
  return Locked([](Session& s) { return s.objects.settings; });
}
HWND DXUTGetHWND() {
  return Locked([](Session& s) { return s.windows.windowed; });
}
HWND DXUTGetHWNDFocus() {
  return Locked([](Session& s) { return s.windows.focus; });
}
bool DXUTIsActive() {
  return Locked([](Session& s) { return s.active; });
}
bool DXUTIsRenderingPaused() {
  return Locked([](Session& s) { return s.renderingPauses > 0; });
}
bool DXUTIsTimePaused() {
  return Locked([](Session& s) { return s.timePauses > 0; });
}
double DXUTGetTime() {
  return Locked([](Session& s) { return s.timer.GetTime(); });
}
float DXUTGetElapsedTime() {
  return Locked([](Session& s) { return s.timer.GetElapsedTime(); });
}
CDXUTTimer* DXUTGetGlobalTimer() {
  return Locked([](Session& s) { return &s.timer; });
}
