// Resource and control ids of the desktop player's dialogs, menu and icons.
// Plain macros: the resource compiler reads this file too.
#pragma once

#define IDI_PLAYER 101
#define IDM_TRAY 102
#define IDD_PREVIEW 107
#define IDI_PREVIEW 108
#define IDD_SETTINGS 111

#define IDC_AUTORUN 1007
#define IDC_GALLERY 1004
#define IDC_ONLINE_HELP 1005
#define IDC_DONT_SHOW 1009
#define IDC_OPEN 1010
#define IDC_EXIT 1011
#define IDC_PROJECT_PATH 1013
#define IDC_SHOW_ICONS 1015
#define IDC_MUTE 1016
#define IDC_ICON_SMOOTHING 1018
#define IDC_VOLUME 1020
#define IDC_PRIORITY 1022
#define IDC_PICTURE_POSITION 1023

#define IDC_EXIT_PREVIEW 1

#define ID_PLAYER_EXIT 40001
#define ID_PLAYER_HELP 40003
#define ID_PLAYER_OPEN 40005
#define ID_PLAYER_GALLERY 40006
#define ID_PLAYER_CONFIGURATION 40008
#define ID_PLAYER_SHOW_ICONS 40010
#define ID_PLAYER_ICON_SMOOTHING 40012
#define ID_PLAYER_STRETCH 40013
#define ID_PLAYER_FIT 40014
#define ID_PLAYER_FILL 40015
