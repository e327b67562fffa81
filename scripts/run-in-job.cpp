// Runs a program in a job object that ends every process in it once nothing
// holds the job any more (scripts/wine-session.sh builds it; scripts/wine-run.sh
// and scripts/player-session.sh start programs through it).
//
// Wine starts a program's children as processes of their own on the Linux
// side, which a test runner that ends a test's process tree never reaches: a
// desktop host, player or editor that a test started would run on in the
// session after the test ended, crashed or was killed at its time limit, and
// spoil the tests after it. Every process the program starts, and every one
// those start, belongs to the job; only this process holds the job, so when
// it ends, however it ends (the program's end, or a kill from the Linux side),
// Wine ends them all.
//
//   wine run-in-job.exe PROGRAM [ARGUMENTS...]
//
// PROGRAM may be a Linux path. The exit code is the program's; a program
// ended by an exception is also named with its code on standard error.
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

constexpr int kCouldNotRun = 125;
// Exit codes from here on are the codes of exceptions (errors' status codes):
// a process ended by one, like an access violation (0xC0000005), has it as its
// exit code.
constexpr DWORD kFirstExceptionCode = 0xC0000000;

// The command line after this program's own name.
std::wstring ArgumentsOf(const wchar_t* commandLine) {
  const wchar_t* rest = commandLine;
  if (*rest == L'"') {
    rest = wcschr(rest + 1, L'"');
    rest = rest ? rest + 1 : L"";
  } else {
    while (*rest && *rest != L' ' && *rest != L'\t') ++rest;
  }
  while (*rest == L' ' || *rest == L'\t') ++rest;
  return rest;
}

// The first argument of arguments, and where the rest starts.
std::wstring FirstArgument(const std::wstring& arguments, size_t& restStart) {
  if (!arguments.empty() && arguments[0] == L'"') {
    const size_t end = arguments.find(L'"', 1);
    restStart = end == std::wstring::npos ? arguments.size() : end + 1;
    return arguments.substr(1, (end == std::wstring::npos ? arguments.size() : end) - 1);
  }
  restStart = arguments.find_first_of(L" \t");
  if (restStart == std::wstring::npos) restStart = arguments.size();
  return arguments.substr(0, restStart);
}

// A Linux path as Wine names it on its drives; other paths as they are.
std::wstring WindowsPath(const std::wstring& path) {
  if (path.empty() || path[0] != L'/') return path;
  using DosFileName = WCHAR* (*)(const char*);
  const auto dosFileName =
      reinterpret_cast<DosFileName>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_dos_file_name"));
  if (!dosFileName) return path;
  std::string linuxPath(WideCharToMultiByte(CP_UTF8, 0, path.c_str(), -1, nullptr, 0, nullptr, nullptr), '\0');
  WideCharToMultiByte(CP_UTF8, 0, path.c_str(), -1, linuxPath.data(), static_cast<int>(linuxPath.size()), nullptr,
                      nullptr);
  WCHAR* converted = dosFileName(linuxPath.c_str());
  if (!converted) return path;
  std::wstring windowsPath = converted;
  HeapFree(GetProcessHeap(), 0, converted);
  return windowsPath;
}

// A job whose processes all end when its last handle closes.
HANDLE JobEndingWithItsHolder() {
  HANDLE job = CreateJobObjectW(nullptr, nullptr);
  if (!job) return nullptr;
  JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
  limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
  if (!SetInformationJobObject(job, JobObjectExtendedLimitInformation, &limits, sizeof limits)) {
    CloseHandle(job);
    return nullptr;
  }
  return job;
}

int Fail(const char* what) {
  std::fprintf(stderr, "run-in-job: %s (error %lu)\n", what, GetLastError());
  return kCouldNotRun;
}

}  // namespace

int wmain() {
  const std::wstring arguments = ArgumentsOf(GetCommandLineW());
  size_t restStart = 0;
  const std::wstring program = FirstArgument(arguments, restStart);
  if (program.empty()) return Fail("no program named");
  std::wstring commandLine = L"\"" + WindowsPath(program) + L"\"" + arguments.substr(restStart);

  HANDLE job = JobEndingWithItsHolder();
  if (!job) return Fail("cannot make a job that ends its processes");
  // The program writes where this one writes: the test runner reads it there.
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
  startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
  PROCESS_INFORMATION started{};
  // Suspended until it is in the job, so that nothing it starts escapes.
  if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE, CREATE_SUSPENDED, nullptr, nullptr,
                      &startup, &started))
    return Fail("cannot start the program");
  if (!AssignProcessToJobObject(job, started.hProcess)) {
    TerminateProcess(started.hProcess, kCouldNotRun);
    return Fail("cannot put the program in the job");
  }
  ResumeThread(started.hThread);
  CloseHandle(started.hThread);
  WaitForSingleObject(started.hProcess, INFINITE);
  DWORD code = kCouldNotRun;
  GetExitCodeProcess(started.hProcess, &code);
  // Wine's own line about a crash does not show for every program (a test
  // program that crashed after its player did showed only the player's); the
  // exit code names the exception, of which the Linux side sees the last byte.
  if (code >= kFirstExceptionCode)
    std::fprintf(stderr, "run-in-job: %ls ended with exception 0x%08lX\n", program.c_str(), code);
  return static_cast<int>(code);
}
