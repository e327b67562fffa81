// A network share \\host\name holding small files, for tests of what the
// program does with a folder or file the user picked on a share.
//
// Under Wine a share \\host\name is the folder dosdevices\unc\host\name of the
// prefix, which is made through Wine's path to the Unix files; on Windows, or
// where that path is closed, no share is made and Name() holds none.
#pragma once

#include <windows.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <optional>
#include <string>
#include <system_error>

class NetworkShare {
 public:
  // The share shareName on a host of this process, holding each of files with
  // the one byte 'x'.
  NetworkShare(const std::wstring& shareName, std::initializer_list<const wchar_t*> files) {
    wchar_t prefix[MAX_PATH] = {};
    const DWORD length = GetEnvironmentVariableW(L"WINEPREFIX", prefix, MAX_PATH);
    if (length == 0 || length >= MAX_PATH || files.size() == 0) return;
    std::wstring unixPath(prefix);
    std::replace(unixPath.begin(), unixPath.end(), L'/', L'\\');
    const std::wstring host = L"orvendel-" + std::to_wstring(GetCurrentProcessId());
    backing_ = std::filesystem::path(L"\\\\?\\unix" + unixPath) / L"dosdevices" / L"unc" / host;
    std::error_code failed;
    std::filesystem::create_directories(backing_ / shareName, failed);
    if (failed) return;
    for (const wchar_t* name : files) std::ofstream(backing_ / shareName / name) << "x";
    const std::wstring share = L"\\\\" + host + L"\\" + shareName;
    if (GetFileAttributesW((share + L"\\" + *files.begin()).c_str()) != INVALID_FILE_ATTRIBUTES) name_ = share;
  }
  ~NetworkShare() {
    std::error_code ignored;
    if (!backing_.empty()) std::filesystem::remove_all(backing_, ignored);
  }
  NetworkShare(const NetworkShare&) = delete;
  NetworkShare& operator=(const NetworkShare&) = delete;

  // \\host\name, or none when no share could be made.
  const std::optional<std::wstring>& Name() const { return name_; }

 private:
  std::filesystem::path backing_;
  std::optional<std::wstring> name_;
};
