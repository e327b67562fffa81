/*
 * Builds the survey report from the chosen reason button and a file beside the program. The file
 * is read whole, its whitespace is stripped to form the page address, and the reason code is
 * appended to that address.
 */
#include "SurveyReport.h"

#include <windows.h>

#include <algorithm>
#include <array>

namespace {

// These equal the dialog's kFirstReasonId and kLastReasonId. Button 1003 gives B3; 1006 gives E.
constexpr int kFirstReasonButton = 1001;
constexpr int kLastReasonButton = 1005;

// Codes 9 to 13 are tab, line feed, vertical tab, form feed and carriage return.
bool IsWhitespace(unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

}  // namespace

std::wstring ReasonCode(int reasonButton) {
  if (reasonButton == 0) return L"B0";
  if (reasonButton < kFirstReasonButton || reasonButton > kLastReasonButton) return L"E";
  return L"B" + std::to_wstring(reasonButton - kFirstReasonButton + 1);
}

std::wstring JoinWithoutWhitespace(std::string_view fileBytes) {
  std::wstring joined;
  joined.reserve(fileBytes.size());
  for (const char byte : fileBytes) {
    const auto c = static_cast<unsigned char>(byte);
    // Each byte widens unchanged, so bytes 0x80 to 0xFF become characters of the same value.
    if (!IsWhitespace(c)) joined.push_back(static_cast<wchar_t>(c));
  }
  return joined;
}

std::wstring SurveyAddress(std::string_view fileBytes, std::wstring_view reasonCode) {
  return JoinWithoutWhitespace(fileBytes) + L"&reason=" + std::wstring(reasonCode);
}

std::wstring SurveyDataPath(const std::wstring& programPath) {
  const auto separator = programPath.find_last_of(L"\\/");
  // For C:\App\farewell.exe the folder is C:\App\. A path without a separator yields the bare file
  // name.
  const std::wstring folder = separator == std::wstring::npos ? L"" : programPath.substr(0, separator + 1);
  return folder + kSurveyDataFile;
}

std::optional<std::string> ReadWholeFile(const std::wstring& path) {
  const HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return std::nullopt;
  std::string bytes;
  std::array<char, 4096> chunk{};
  DWORD read = 0;
  bool ok = true;
  // The loop ends when ReadFile reports zero bytes at the end of the file. An empty file gives an
  // empty string, not none.
  while ((ok = ReadFile(file, chunk.data(), static_cast<DWORD>(chunk.size()), &read, nullptr)) && read > 0)
    bytes.append(chunk.data(), read);
  CloseHandle(file);
  if (!ok) return std::nullopt;
  return bytes;
}
