/*
 * Sends real mouse and keyboard input through SendInput once the editor's frame is in front. The
 * foreground and focus checks are retried up to kTries times, because another window can take them
 * between check and input.
 */
#include "RealInput.h"

#include <vector>

#include "EditorProcessSupport.h"
#include "TestPrograms.h"

namespace {

// What reaches the editor first: the focus and the front window can move
// between the check and the input on a shared screen, so a few tries.
constexpr int kTries = 5;

INPUT Key(WORD key, bool up) {
  INPUT input{};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = key;
  input.ki.wScan = static_cast<WORD>(MapVirtualKeyW(key, MAPVK_VK_TO_VSC));
  input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
  return input;
}

INPUT MouseButton(DWORD flags) {
  INPUT input{};
  input.type = INPUT_MOUSE;
  input.mi.dwFlags = flags;
  return input;
}

bool Send(std::vector<INPUT> inputs) {
  // SendInput returns how many events it inserted, so anything fewer counts as a failure.
  return SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT)) == inputs.size();
}

}  // namespace

HWND FocusOf(HWND window) {
  GUITHREADINFO info{};
  info.cbSize = sizeof(info);
  if (!GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info)) return nullptr;
  return info.hwndFocus;
}

bool BringToFront(HWND frame) {
  // Each try waits up to 5000 ms for the switch, and the loop stops as soon as frame is in front.
  for (int i = 0; i < kTries && GetForegroundWindow() != frame; ++i) {
    SetForegroundWindow(frame);
    WaitFor([frame] { return GetForegroundWindow() == frame; }, 5000);
  }
  return GetForegroundWindow() == frame;
}

bool ClickInto(HWND frame, HWND window, const POINT* point) {
  if (!BringToFront(frame)) return false;
  RECT client{};
  GetClientRect(window, &client);
  // Client coordinates: a 200 x 100 client area gives (100, 50). They are then converted to screen
  // coordinates for SetCursorPos.
  POINT at = point ? *point : POINT{client.right / 2, client.bottom / 2};
  ClientToScreen(window, &at);
  if (!SetCursorPos(at.x, at.y)) return false;
  const bool sent = Send({MouseButton(MOUSEEVENTF_LEFTDOWN), MouseButton(MOUSEEVENTF_LEFTUP)});
  Settle(frame);
  return sent;
}

bool PressKeys(HWND frame, HWND target, std::initializer_list<WORD> keys) {
  for (int i = 0; i < kTries; ++i) {
    // A failed check sends nothing and tries again, so keys never go to a window without the
    // focus.
    if (!BringToFront(frame) || FocusOf(frame) != target) continue;
    std::vector<INPUT> inputs;
    for (WORD key : keys) inputs.push_back(Key(key, false));
    for (auto key = std::rbegin(keys); key != std::rend(keys); ++key) inputs.push_back(Key(*key, true));
    return Send(inputs);
  }
  return false;
}
