// Soak run of the desktop player: Brontalu.exe plays a project for 10,000
// frames at the fastest frame period behind the desktop-host program, and its
// memory and handle counts after the first 100 frames are set beside those at
// the end. A program, not a test: it prints the figures and answers 0 when the
// end lies within 5 % of the start (memory) and within 5 % or 10 handles.
//
//   player_soak.exe PROJECT [FRAMES]
//
// Brontalu.exe and desktop_host.exe are found beside this program. The
// player's registry settings are set for the run ("Sleep time" 0, no dialog).
#include <windows.h>
#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr wchar_t kPlayerKey[] = L"Software\\Kelvarin\\Tamsique";
constexpr DWORD kFramePeriodMs = 10;  // "Sleep time" 0
constexpr int kWarmUpFrames = 100;

std::wstring ProgramDirectory() {
  wchar_t path[MAX_PATH]{};
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring directory(path);
  return directory.substr(0, directory.find_last_of(L"\\/") + 1);
}

void SetDword(HKEY key, const wchar_t* name, DWORD value) {
  RegSetValueExW(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
}

bool StoreSettings(const std::wstring& project) {
  HKEY key = nullptr;
  if (RegCreateKeyExW(HKEY_CURRENT_USER, kPlayerKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr) !=
      ERROR_SUCCESS)
    return false;
  RegSetValueExW(key, L"File_path", 0, REG_SZ, reinterpret_cast<const BYTE*>(project.c_str()),
                 static_cast<DWORD>((project.size() + 1) * sizeof(wchar_t)));
  SetDword(key, L"Show dialog", 0);
  SetDword(key, L"\"Sleep time\"", 0);
  RegCloseKey(key);
  return true;
}

HANDLE Start(const std::wstring& commandLine) {
  std::wstring line = commandLine;
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION started{};
  if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &started))
    return nullptr;
  CloseHandle(started.hThread);
  return started.hProcess;
}

struct Usage {
  SIZE_T privateBytes = 0;
  SIZE_T workingSet = 0;
  DWORD handles = 0;
  DWORD gdiObjects = 0;
  DWORD userObjects = 0;
};

Usage Measure(HANDLE process) {
  Usage usage;
  PROCESS_MEMORY_COUNTERS_EX memory{};
  memory.cb = sizeof memory;
  GetProcessMemoryInfo(process, reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&memory), sizeof memory);
  usage.privateBytes = memory.PrivateUsage;
  usage.workingSet = memory.WorkingSetSize;
  GetProcessHandleCount(process, &usage.handles);
  usage.gdiObjects = GetGuiResources(process, GR_GDIOBJECTS);
  usage.userObjects = GetGuiResources(process, GR_USEROBJECTS);
  return usage;
}

void Print(const char* when, const Usage& usage) {
  std::printf("%-22s private %8zu KiB  working set %8zu KiB  handles %5lu  GDI %4lu  USER %4lu\n", when,
              usage.privateBytes / 1024, usage.workingSet / 1024, usage.handles, usage.gdiObjects,
              usage.userObjects);
}

double Growth(double start, double end) { return start > 0 ? (end - start) / start : 0; }

bool Steady(const Usage& start, const Usage& end) {
  const bool memory = Growth(static_cast<double>(start.privateBytes), static_cast<double>(end.privateBytes)) <= 0.05;
  const bool handles = end.handles <= start.handles + 10 ||
                       Growth(start.handles, end.handles) <= 0.05;
  return memory && handles;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: player_soak PROJECT [FRAMES]\n");
    return 2;
  }
  const int frames = argc > 2 ? std::max(kWarmUpFrames + 1, _wtoi(argv[2])) : 10000;
  if (!StoreSettings(argv[1])) return 2;

  const std::wstring directory = ProgramDirectory();
  HANDLE desktop = Start(L"\"" + directory + L"desktop_host.exe\" --item=Documents@20,20 --item=Music@20,110");
  Sleep(2000);
  HANDLE player = Start(L"\"" + directory + L"Brontalu.exe\"");
  if (!desktop || !player) {
    std::fprintf(stderr, "player_soak: cannot start the programs\n");
    return 2;
  }
  // Start-up (device, project, music) is not counted as frames.
  Sleep(3000);
  Sleep(kWarmUpFrames * kFramePeriodMs);
  const Usage start = Measure(player);
  Print("after 100 frames", start);
  Sleep(static_cast<DWORD>(frames - kWarmUpFrames) * kFramePeriodMs);
  const bool alive = WaitForSingleObject(player, 0) == WAIT_TIMEOUT;
  const Usage end = Measure(player);
  char label[32];
  std::snprintf(label, sizeof label, "after %d frames", frames);
  Print(label, end);
  TerminateProcess(player, 0);
  TerminateProcess(desktop, 0);
  if (!alive) {
    std::printf("the player ended during the run\n");
    return 1;
  }
  const bool steady = Steady(start, end);
  std::printf("private memory %+.1f %%, handles %+ld: %s\n",
              100 * Growth(static_cast<double>(start.privateBytes), static_cast<double>(end.privateBytes)),
              static_cast<long>(end.handles) - static_cast<long>(start.handles), steady ? "steady" : "GROWING");
  return steady ? 0 : 1;
}
