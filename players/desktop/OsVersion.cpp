#include "OsVersion.h"

namespace {

DWORD ReadOsMajorVersion() {
  OSVERSIONINFOEXW info{};
  info.dwOSVersionInfoSize = sizeof info;
  // Without a major version the later path is the safer guess: it changes no
  // style of the shell's windows.
  if (!GetVersionExW(reinterpret_cast<OSVERSIONINFOW*>(&info))) return 0;
  return info.dwMajorVersion;
}

}  // namespace

IconLayerPath IconLayerPathFor(DWORD majorVersion) {
  return majorVersion == 5 ? IconLayerPath::Regional : IconLayerPath::HostedView;
}

DWORD OsMajorVersion() {
  static const DWORD major = ReadOsMajorVersion();
  return major;
}

bool IsOsMajorVersion5() { return OsMajorVersion() == 5; }

IconLayerPath CurrentIconLayerPath() { return IconLayerPathFor(OsMajorVersion()); }
