/*
 * Checks a web address and opens it: first through the shell's open verb, and if that fails, by
 * starting the program named in the registry's http open command with the address as one quoted
 * argument. OpenWebAddress refuses whatever IsOpenableWebAddress rejects, so the address that
 * reaches either path holds no quote, blank or control character.
 */
#include "ui/WebAddress.h"

#include <windows.h>
#include <shellapi.h>

#include <algorithm>
#include <cwctype>
#include <string_view>

namespace {

constexpr wchar_t kBrowserCommandKey[] = L"http\\shell\\open\\command";

bool StartsWithNoCase(std::wstring_view text, std::wstring_view prefix) {
  return text.size() >= prefix.size() &&
         std::equal(prefix.begin(), prefix.end(), text.begin(),
                    [](wchar_t a, wchar_t b) { return std::towlower(a) == std::towlower(b); });
}

// Blanks and both control ranges (C0, DEL, C1) besides the quotes: none can
// occur in a well-formed address.
bool IsForbiddenInAddress(wchar_t c) {
  return c <= L' ' || (c >= 0x7F && c <= 0x9F) || c == L'"' || c == L'\'';
}

bool StartsWithHost(std::wstring_view rest) {
  return !rest.empty() && rest.front() != L'/' && rest.front() != L'\\' && rest.front() != L'?' &&
         rest.front() != L'#';
}

std::wstring DefaultBrowserCommand() {
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_CLASSES_ROOT, kBrowserCommandKey, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
    return {};
  wchar_t buffer[1024] = {};
  // A value too long for the buffer makes the query fail with ERROR_MORE_DATA, which gives an
  // empty command.
  DWORD size = sizeof buffer - sizeof(wchar_t);  // the last unit stays a terminator
  DWORD type = 0;
  const LSTATUS status =
      RegQueryValueExW(key, nullptr, nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size);
  RegCloseKey(key);
  // A REG_EXPAND_SZ value is returned unexpanded.
  return status == ERROR_SUCCESS && (type == REG_SZ || type == REG_EXPAND_SZ) ? buffer : L"";
}

bool OpenWithShell(const std::wstring& address) {
  const auto result = reinterpret_cast<INT_PTR>(
      ShellExecuteW(nullptr, L"open", address.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
  return result > 32;  // ShellExecute's documented success threshold
}

bool OpenWithBrowser(const std::wstring& address) {
  const std::wstring program = BrowserProgramFromCommand(DefaultBrowserCommand());
  if (program.empty()) return false;
  // Both parts are quoted. The address cannot close its quote early, because validation rejects
  // quote characters.
  std::wstring commandLine = L"\"" + program + L"\" \"" + address + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                      &startup, &process))
    return false;
  // Both handles are closed at once; the started browser is not waited for.
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return true;
}

}  // namespace

bool IsOpenableWebAddress(const std::wstring& address) {
  if (std::any_of(address.begin(), address.end(), IsForbiddenInAddress)) return false;
  for (std::wstring_view scheme : {L"http://", L"https://"}) {
    // The scheme matches in any letter case, and the first matching scheme decides the result.
    if (StartsWithNoCase(address, scheme)) return StartsWithHost(std::wstring_view(address).substr(scheme.size()));
  }
  return false;
}

std::wstring BrowserProgramFromCommand(const std::wstring& command) {
  std::wstring_view text(command);
  // find_first_not_of gives npos for an all-blank command; clamping to size then removes
  // everything, so "   " yields empty.
  text.remove_prefix(std::min(text.find_first_not_of(L' '), text.size()));
  if (text.empty()) return {};
  if (text.front() == L'"') {
    const auto close = text.find(L'"', 1);
    // For example, "\"C:\\b.exe\" %1" gives C:\b.exe, while an unclosed quote gives nothing.
    return close == std::wstring_view::npos ? std::wstring() : std::wstring(text.substr(1, close - 1));
  }
  // Without a blank, npos makes substr keep the whole text.
  return std::wstring(text.substr(0, text.find(L' ')));
}

bool OpenWebAddress(const std::wstring& address) {
  if (!IsOpenableWebAddress(address)) return false;
  // The browser is started only when the shell refuses.
  return OpenWithShell(address) || OpenWithBrowser(address);
}
