// A temporary folder of a test's own for the programs it starts: they find
// it through TEMP and TMP, which they inherit, so that everything the players
// and the uninstaller do in the user's temporary folder can be seen there.
#pragma once

#include <windows.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

// The temporary folder of the programs that this process starts while it
// lives.
class TemporaryFolderOfStartedPrograms {
 public:
  explicit TemporaryFolderOfStartedPrograms(const std::filesystem::path& folder) {
    for (const wchar_t* name : {L"TEMP", L"TMP"}) {
      wchar_t value[MAX_PATH * 2] = {};
      saved_.emplace_back(name, std::wstring(value, GetEnvironmentVariableW(name, value, MAX_PATH * 2)));
      SetEnvironmentVariableW(name, folder.c_str());
    }
  }
  ~TemporaryFolderOfStartedPrograms() {
    for (const auto& [name, value] : saved_) SetEnvironmentVariableW(name.c_str(), value.c_str());
  }
  TemporaryFolderOfStartedPrograms(const TemporaryFolderOfStartedPrograms&) = delete;
  TemporaryFolderOfStartedPrograms& operator=(const TemporaryFolderOfStartedPrograms&) = delete;

 private:
  std::vector<std::pair<std::wstring, std::wstring>> saved_;
};
