// How tests talk to the desktop-host program (desktop_host.exe), which stands
// in for the shell's desktop window tree in its own process:
//
//   desktop_host.exe [--variant=progman|workerw] [--size=W,H] [--icon-size=N]
//                    [--hidden] [--item=LABEL@X,Y]... [--ready=EVENT]
//                    [--quit=EVENT] [--report=FILE]
//
// progman builds Progman > SHELLDLL_DefView > SysListView32; workerw builds an
// empty Progman, a WorkerW holding SHELLDLL_DefView > SysListView32 and, above
// it in z-order, an empty WorkerW, as the shell leaves them after it has
// moved its view. The list view shows the items in icon mode at the given
// positions, with icons of N pixels (32 unless given); --hidden creates it
// hidden, as when the user hid the desktop icons. The host sets the named
// event READY once everything exists and ends when QUIT is set.
//
// Messages to the host's Progman window:
//   kReportMessage (sent): writes every item as "index\tx\ty\tlabel\n" in
//     UTF-16 to FILE; answers 1 when written.
//   kHangMessage (posted, wParam = milliseconds): the host stops answering
//     messages for that long.
//   WM_COPYDATA with dwData kAddItemData and "LABEL@X,Y" in UTF-16: adds an
//     item; answers its index + 1.
#pragma once

inline constexpr wchar_t kReportMessage[] = L"OrvendelDesktopHost.Report";
inline constexpr wchar_t kHangMessage[] = L"OrvendelDesktopHost.Hang";
inline constexpr unsigned long kAddItemData = 0x4164644Du;
