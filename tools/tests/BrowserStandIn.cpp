/*
 * Points the http and https open commands in HKEY_CLASSES_ROOT at fake_browser.exe for the
 * object's lifetime. Replace keeps each key open together with its previous default value. Restore
 * writes that value back, or deletes it when there was none. The destructor undoes https before
 * http, the reverse of the order they were set.
 */
#include "BrowserStandIn.h"

#include <cstdio>

#include "TestPrograms.h"

namespace {

constexpr wchar_t kHttpCommandKey[] = L"http\\shell\\open\\command";
constexpr wchar_t kHttpsCommandKey[] = L"https\\shell\\open\\command";

void SetCommand(HKEY key, const std::wstring& command) {
  // The byte count includes the terminating null, so a 10-character command writes 22 bytes.
  RegSetValueExW(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(command.c_str()),
                 static_cast<DWORD>((command.size() + 1) * sizeof(wchar_t)));
}

std::optional<std::wstring> ReadUtf16File(const std::wstring& path) {
  FILE* file = _wfopen(path.c_str(), L"rb");
  if (!file) return std::nullopt;
  std::wstring text;
  wchar_t unit = 0;
  while (std::fread(&unit, sizeof unit, 1, file) == 1) text.push_back(unit);
  std::fclose(file);
  return text;
}

}  // namespace

BrowserStandIn::Handler BrowserStandIn::Replace(const wchar_t* commandKey, const std::wstring& command) {
  Handler handler;
  RegCreateKeyExW(HKEY_CLASSES_ROOT, commandKey, 0, nullptr, 0, KEY_QUERY_VALUE | KEY_SET_VALUE, nullptr, &handler.key,
                  nullptr);
  wchar_t old[1024]{};
  // One character is held back so that the zeroed buffer stays null-terminated however much of it
  // the value fills.
  DWORD size = sizeof old - sizeof(wchar_t);
  if (RegQueryValueExW(handler.key, nullptr, nullptr, nullptr, reinterpret_cast<BYTE*>(old), &size) == ERROR_SUCCESS)
    handler.old = old;
  SetCommand(handler.key, command);
  return handler;
}

void BrowserStandIn::Restore(const Handler& handler) {
  if (handler.old) SetCommand(handler.key, *handler.old);
  else RegDeleteValueW(handler.key, nullptr);
  RegCloseKey(handler.key);
}

// The shell opens an address with its scheme's handler; the programs fall
// back on the http handler's program.
BrowserStandIn::BrowserStandIn() {
  const std::wstring command = L"\"" + TestProgramDirectory() + L"fake_browser.exe\" \"%1\"";
  http_ = Replace(kHttpCommandKey, command);
  https_ = Replace(kHttpsCommandKey, command);
  // Deleting the calls file first means Calls() reports only what was opened after this point.
  DeleteFileW(CallsFile().c_str());
}

BrowserStandIn::~BrowserStandIn() {
  Restore(https_);
  Restore(http_);
}

std::wstring BrowserStandIn::CallsFile() { return TestProgramDirectory() + L"browser_calls.txt"; }

std::optional<std::wstring> BrowserStandIn::Calls() const { return ReadUtf16File(CallsFile()); }
