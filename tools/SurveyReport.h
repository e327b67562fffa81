// What the uninstall survey reports: the reason the user chose and the survey
// page that receives it.
//
// The installer writes the page's address into uninstall.dat beside the
// program. The file is read byte by byte, each byte one character, and every
// whitespace character is dropped, so an address split over lines (or with
// blanks in it) comes out joined.
#pragma once

#include <optional>
#include <string>
#include <string_view>

inline constexpr wchar_t kSurveyDataFile[] = L"uninstall.dat";

// "B1" to "B5" for the five reason buttons (ids 1001-1005), "B0" while none
// is chosen (0), "E" for any other value.
std::wstring ReasonCode(int reasonButton);

// The file's characters without whitespace (blank, tab, line breaks, vertical
// tab, form feed).
std::wstring JoinWithoutWhitespace(std::string_view fileBytes);

// The page address with the reason appended: joined text + "&reason=" + code.
std::wstring SurveyAddress(std::string_view fileBytes, std::wstring_view reasonCode);

// uninstall.dat in the folder of the given program.
std::wstring SurveyDataPath(const std::wstring& programPath);

// The whole file; none when it cannot be opened or read.
std::optional<std::string> ReadWholeFile(const std::wstring& path);
