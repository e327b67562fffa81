// Stands in for the user's web browser: appends the command line it was
// started with to browser_calls.txt beside itself (UTF-16, one call a line).
#include <windows.h>

#include <cstdio>
#include <string>

#include "core/ProgramPath.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, LPWSTR, int) {
  FILE* file = _wfopen((ProgramFolder() + L"browser_calls.txt").c_str(), L"ab");
  if (!file) return 1;
  const std::wstring line = std::wstring(GetCommandLineW()) + L"\n";
  std::fwrite(line.data(), sizeof(wchar_t), line.size(), file);
  std::fclose(file);
  return 0;
}
