#include "ProcessBitness.h"

namespace {

using IsWow64ProcessFn = BOOL(WINAPI*)(HANDLE, PBOOL);

// Absent from the oldest systems, which are 32-bit only; looked up by name so
// that the programs still start there.
IsWow64ProcessFn IsWow64ProcessEntry() {
  static const auto entry = [] {
    const HMODULE kernel = GetModuleHandleW(L"kernel32.dll");
    FARPROC address = kernel != nullptr ? GetProcAddress(kernel, "IsWow64Process") : nullptr;
    return reinterpret_cast<IsWow64ProcessFn>(reinterpret_cast<void*>(address));
  }();
  return entry;
}

bool RunsUnderWow64(HANDLE process) {
  const IsWow64ProcessFn isWow64 = IsWow64ProcessEntry();
  BOOL wow64 = FALSE;
  return isWow64 != nullptr && isWow64(process, &wow64) && wow64;
}

bool SystemIs64Bit() {
  if constexpr (sizeof(void*) == 8) return true;
  return RunsUnderWow64(GetCurrentProcess());
}

}  // namespace

Bitness BitnessOf(HANDLE process) {
  if (!SystemIs64Bit()) return Bitness::Bits32;
  return RunsUnderWow64(process) ? Bitness::Bits32 : Bitness::Bits64;
}
