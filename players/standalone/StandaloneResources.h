// Resource, control, string and command ids of the stand-alone player.
// Plain macros: the resource compiler reads this file too.
#pragma once

// The icon shares its id with the desktop player's, whose tray code loads it.
#define IDI_ZUVEX 101
#define IDM_ZUVEX_TRAY 102
#define IDD_ZUVEX_SETTINGS 106
// The project that an exported copy plays, type "KQB", language 1033; the
// template holds a one-byte placeholder.
#define IDR_EMBEDDED_PROJECT 107

// Settings dialog 106.
#define IDC_ZUVEX_GALLERY 1004
#define IDC_ZUVEX_FAQ 1005
#define IDC_ZUVEX_AUTORUN 1007
#define IDC_ZUVEX_DONT_SHOW 1009
#define IDC_ZUVEX_MUTE 1016
#define IDC_ZUVEX_SHOW_ICONS 1017
#define IDC_ZUVEX_VOLUME 1020
#define IDC_ZUVEX_PRIORITY 1022
#define IDC_ZUVEX_POSITION_LABEL 1031
#define IDC_ZUVEX_PICTURE_POSITION 1032

// String table, in German, English and French (the web addresses in English
// only, for every language).
#define IDS_GALLERY_URL 3
#define IDS_FAQ_URL 5
#define IDS_SETTINGS_TITLE 300
#define IDS_TRAY_BALLOON_TEXT 301
#define IDS_TRAY_BALLOON_TITLE 302
#define IDS_DONT_SHOW 308
#define IDS_SHOW_ICONS 309
#define IDS_AUTORUN 311
#define IDS_GET_MORE_WALLPAPERS 313
#define IDS_OPEN_FAQ 314
#define IDS_HIDE_WINDOW 315
#define IDS_PRIORITY_HIGH 316
#define IDS_PRIORITY_NORMAL 317
#define IDS_PRIORITY_LOW 318
#define IDS_PICTURE_POSITION 320
#define IDS_STRETCH 321
#define IDS_FIT 322
#define IDS_FILL 323
#define IDS_MUTE 326

// Commands of menu 102 (WM_COMMAND to the player window).
#define ID_ZUVEX_EXIT 40001
#define ID_ZUVEX_GALLERY 40006
#define ID_ZUVEX_SETTINGS 40008
#define ID_ZUVEX_SHOW_ICONS 40009
#define ID_ZUVEX_MUTE 40010
#define ID_ZUVEX_ICON_SMOOTHING 40012
#define ID_ZUVEX_STRETCH 40014
#define ID_ZUVEX_FIT 40015
#define ID_ZUVEX_FILL 40016
