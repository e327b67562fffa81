// Resource ids of the editor program that code refers to by name. Icons,
// cursors and bitmaps are numbered as the panels and pages ask for them
// (their numbers appear where they are used).
#pragma once

#define IDR_MAINFRAME 128          // menu, accelerators, main icon, project doc string
#define IDR_MAINFRAME_TOOLBAR 129  // toolbar buttons
#define IDS_OLE_INIT_FAILED 100
#define IDD_ABOUTBOX 100
#define IDS_DOC_ALL_SUPPORTED 160
#define IDS_DOC_PICTURES 153
#define IDB_TOOLBAR 157
#define IDB_TREE_IMAGES 205

// Bars of the main frame.
#define IDD_LEFT_BAR 131
#define IDD_RIGHT_BAR 205
#define IDD_TOP_BAR 156
#define IDD_BOTTOM_BAR 142

// Commands of the editor (the framework's standard ones are in mfc/StdIds.h).
#define ID_CREATE_WALLPAPER 32771
#define ID_OPEN_PICTURE 32773
#define ID_HELP_ONLINE 32774
#define ID_PREVIEW_WALLPAPER 32776
#define ID_CHECK_UPDATES 32777
#define ID_ADD_ANIMATION 1043
#define ID_REMOVE_SCREENSAVER 1060
#define ID_EDIT_UNDO_STEP 1092
#define ID_EDIT_REDO_STEP 1006
#define ID_EFFECT_PROPERTIES 1102
#define ID_CAMERA_PROPERTIES 1103
#define ID_SOUND_EFFECTS 1104
#define ID_VIEW_EXAMPLES 1129

// Cursors of the drag handlers and the mask painter.
#define IDC_PAINT_BRUSH 177
#define IDC_MOVE_HANDLE 189
#define IDC_SIZE_NWSE 196
#define IDC_SIZE_NESW 197
