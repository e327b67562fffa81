/* The entry point of a resource-only library: there is nothing to set up or
   tear down. Named as the toolchain's own entry so that no runtime start-up
   code is linked in. */
#include <windows.h>

BOOL WINAPI DllMainCRTStartup(HINSTANCE instance, DWORD reason, LPVOID reserved)
{
    (void)instance;
    (void)reason;
    (void)reserved;
    return TRUE;
}
