// Which way the players draw the desktop icons, chosen by the Windows version.
//
// On 5.x the shell's own icon list view stays visible: it gets the regional
// style and the player window lies below it. On every later version the
// player hosts its own copy of the desktop view and draws its icons itself.
#pragma once

#include <windows.h>

enum class IconLayerPath { Regional, HostedView };

// The path for a Windows major version.
IconLayerPath IconLayerPathFor(DWORD majorVersion);

// The running system's major version as GetVersionExW reports it, read once.
DWORD OsMajorVersion();

bool IsOsMajorVersion5();

// IconLayerPathFor(OsMajorVersion()).
IconLayerPath CurrentIconLayerPath();
