#include "BrowserStandIn.h"

#include <cstdio>

#include "TestPrograms.h"

namespace {

constexpr wchar_t kCommandKey[] = L"http\\shell\\open\\command";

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

BrowserStandIn::BrowserStandIn() {
  RegCreateKeyExW(HKEY_CLASSES_ROOT, kCommandKey, 0, nullptr, 0, KEY_QUERY_VALUE | KEY_SET_VALUE, nullptr, &key_,
                  nullptr);
  wchar_t old[1024]{};
  DWORD size = sizeof old - sizeof(wchar_t);
  if (RegQueryValueExW(key_, nullptr, nullptr, nullptr, reinterpret_cast<BYTE*>(old), &size) == ERROR_SUCCESS)
    old_ = old;
  Set(L"\"" + TestProgramDirectory() + L"fake_browser.exe\" \"%1\"");
  DeleteFileW(CallsFile().c_str());
}

BrowserStandIn::~BrowserStandIn() {
  if (old_) Set(*old_);
  else RegDeleteValueW(key_, nullptr);
  RegCloseKey(key_);
}

std::wstring BrowserStandIn::CallsFile() { return TestProgramDirectory() + L"browser_calls.txt"; }

std::optional<std::wstring> BrowserStandIn::Calls() const { return ReadUtf16File(CallsFile()); }

void BrowserStandIn::Set(const std::wstring& command) {
  RegSetValueExW(key_, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(command.c_str()),
                 static_cast<DWORD>((command.size() + 1) * sizeof(wchar_t)));
}
