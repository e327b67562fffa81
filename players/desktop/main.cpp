/*
 * Windows entry point that passes the instance handle to the desktop player's start-up.
 */
#include <windows.h>

#include "PlayerStartup.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) { return RunDesktopPlayer(instance); }
