/*
 * Collects the picture paths for new slides. A button click reaches OnCommandMessage, which calls
 * AddFiles or AddFolder. These get their paths from the control services' picker hooks and pass
 * each path to AddPath. AddPath drops any file that is not a readable picture, lists the rest in
 * the dialog's list box and keeps them in paths_ in the order they arrive. RunAddSlidesDlg runs
 * the dialog modally and hands back the kept paths only when it ends with IDOK.
 */
#include "AddSlidesDlg.h"

#include <windows.h>

#include "ChosenFiles.h"
#include "ControlServices.h"

namespace {

constexpr UINT kAddFilesIcon = 225;
constexpr UINT kAddFolderIcon = 230;
// Each pattern starts with a backslash because it is appended straight to a folder whose trailing
// backslashes were stripped. The order of the array is the order in which the folder's files are
// added.
constexpr const wchar_t* kFolderPatterns[] = {L"\\*.jpg", L"\\*.jpeg", L"\\*.png"};

// The files of the folder matching the pattern, in the file system's order.
std::vector<std::wstring> FilesMatching(const std::wstring& folder, const wchar_t* pattern) {
  std::vector<std::wstring> paths;
  WIN32_FIND_DATAW found{};
  HANDLE search = FindFirstFileW((folder + pattern).c_str(), &found);
  // A folder with no match, or one that cannot be searched, yields no paths; the handle is closed
  // only on the path where it was opened.
  if (search == INVALID_HANDLE_VALUE) return paths;
  do {
    // A directory whose name happens to match the pattern is skipped, and each file name is joined
    // to the folder to make a full path.
    if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) paths.push_back(folder + L"\\" + found.cFileName);
  } while (FindNextFileW(search, &found));
  FindClose(search);
  return paths;
}

}  // namespace

void AddSlidesDlg::DoDataExchange(CDataExchange* dx) {
  DDX_Control(dx, kAddFilesButton, addFiles_);
  DDX_Control(dx, kAddFolderButton, addFolder_);
}

bool AddSlidesDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  addFiles_.SetIcon(kAddFilesIcon);
  addFolder_.SetIcon(kAddFolderIcon);
  return true;
}

bool AddSlidesDlg::OnCommandMessage(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) == BN_CLICKED) {
    switch (LOWORD(wParam)) {
      case kAddFilesButton:
        AddFiles();
        return true;
      case kAddFolderButton:
        AddFolder();
        return true;
      default:
        break;
    }
  }
  return CDialog::OnCommandMessage(wParam, lParam);
}

void AddSlidesDlg::AddFiles() {
  const auto& pick = TheControlServices().pickPictureFiles;
  // With no picker hook installed, the button does nothing.
  if (!pick) return;
  for (const std::wstring& path : pick()) AddPath(path);
}

void AddSlidesDlg::AddFolder() {
  const auto& browse = TheControlServices().browseForFolder;
  // A missing browse hook and a cancelled folder choice both give an empty folder, so nothing is
  // added.
  const std::wstring folder = browse ? browse() : std::wstring();
  if (!folder.empty()) AddFolderPictures(folder);
}

void AddSlidesDlg::AddFolderPictures(const std::wstring& folder) {
  // Stripping the trailing backslashes keeps the joined paths single-separated. For example,
  // "C:\pics\\" becomes "C:\pics", which gives "C:\pics\*.jpg" and "C:\pics\a.jpg".
  std::wstring base = folder;
  while (!base.empty() && base.back() == L'\\') base.pop_back();
  for (const wchar_t* pattern : kFolderPatterns)
    for (const std::wstring& path : FilesMatching(base, pattern)) AddPath(path);
}

// Picked in the dialog or found in the folder the user picked; a file that
// holds no picture that can be read would make a black slide, so it is
// refused here, with a word to the user.
void AddSlidesDlg::AddPath(const std::wstring& path) {
  if (!IsReadableChosenPicture(path)) return;
  HWND list = ::GetDlgItem(m_hWnd, kPathList);
  if (list) {
    HDC dc = ::GetDC(list);
    // The list box's own font is selected into the DC before measuring, so the width matches the
    // text as the list draws it. The old object is put back before the DC is released.
    HGDIOBJ old = ::SelectObject(dc, reinterpret_cast<HGDIOBJ>(::SendMessageW(list, WM_GETFONT, 0, 0)));
    SIZE extent{};
    ::GetTextExtentPoint32W(dc, path.c_str(), static_cast<int>(path.size()), &extent);
    ::SelectObject(dc, old);
    ::ReleaseDC(list, dc);
    // The horizontal extent only ever grows, so the list scrolls to fit the widest path added so
    // far.
    if (extent.cx > ::SendMessageW(list, LB_GETHORIZONTALEXTENT, 0, 0))
      ::SendMessageW(list, LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(extent.cx), 0);
    ::SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(path.c_str()));
  }
  // The path is kept even when the list control cannot be found, so Paths() does not depend on the
  // display.
  paths_.push_back(path);
}

std::vector<std::wstring> RunAddSlidesDlg() {
  AddSlidesDlg dialog;
  // Any end other than IDOK, cancel included, returns no paths.
  if (dialog.DoModal() != IDOK) return {};
  return dialog.Paths();
}
