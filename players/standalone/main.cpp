/*
 * Enters the stand-alone player, whose 0 or 1 becomes the process exit code.
 */
#include <windows.h>

#include "StandaloneStartup.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) { return RunStandalonePlayer(instance); }
