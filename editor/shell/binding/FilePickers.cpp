#include "FilePickers.h"

#include <windows.h>
#include <commdlg.h>
#include <shlobj.h>

#include <array>
#include <string_view>

#include "ChosenFiles.h"
#include "core/ParamDialogs.h"
#include "ui/CommonDialogs.h"

namespace {

// The open dialog's filter: pairs of shown name and pattern, each ended by a
// NUL, the list by another.
std::wstring_view PictureFilterText(int filterIndex) {
  static constexpr wchar_t kPictures[] =
      L"All Picture Files (JPEG, Bitmap, PNG, TGA)\0*.jpg; *.jpeg; *.jpe; *.jfif; *.bmp; *.png; *.tga\0";
  static constexpr wchar_t kPicturesAndGif[] =
      L"All Picture Files (GIF, JPEG, Bitmap, PNG, TGA)\0*.gif; *.jpg; *.jpeg; *.jpe; *.jfif; *.bmp; *.png; *.tga\0"
      L"GIF Images (*.gif) \0*.gif\0";
  return filterIndex == kPictureAndGifFiles ? std::wstring_view(kPicturesAndGif, std::size(kPicturesAndGif))
                                            : std::wstring_view(kPictures, std::size(kPictures));
}

// Room for the folder and many file names of one multiple choice.
constexpr DWORD kMultiSelectChars = 26101;

// A multiple choice comes back as the folder and then each file name, each
// ended by a NUL; a single choice as one full path.
std::vector<std::wstring> SplitChoice(const wchar_t* buffer) {
  std::vector<std::wstring> parts;
  for (const wchar_t* part = buffer; *part; part += parts.back().size() + 1) parts.emplace_back(part);
  if (parts.size() < 2) return parts;
  std::wstring folder = parts.front();
  if (!folder.empty() && folder.back() != L'\\') folder += L'\\';
  std::vector<std::wstring> paths;
  for (std::size_t i = 1; i < parts.size(); ++i) paths.push_back(folder + parts[i]);
  return paths;
}

// Selects the start folder once the dialog is up.
int CALLBACK SelectStartFolder(HWND window, UINT message, LPARAM /*lParam*/, LPARAM start) {
  if (message == BFFM_INITIALIZED) SendMessageW(window, BFFM_SETSELECTIONW, TRUE, start);
  return 0;
}

}  // namespace

// A name typed for a file that does not exist gets the dialog's own message,
// and the dialog stays open.
std::wstring PickPictureFile(int filterIndex) {
  std::array<wchar_t, MAX_PATH> path{};
  if (!RunOpenFileDialog(PictureFilterText(filterIndex), path, OFN_FILEMUSTEXIST)) return {};
  const std::wstring chosen = path.data();
  return IsReadableChosenPicture(chosen) ? chosen : std::wstring();
}

std::vector<std::wstring> PickPictureFiles() {
  std::vector<wchar_t> buffer(kMultiSelectChars, L'\0');
  if (!RunOpenFileDialog(PictureFilterText(kPictureFiles), buffer, OFN_ALLOWMULTISELECT | OFN_FILEMUSTEXIST))
    return {};
  return SplitChoice(buffer.data());
}

bool BrowseForFolder(std::wstring& folder) {
  const std::wstring start = folder;
  folder.clear();
  BROWSEINFOW info{};
  info.hwndOwner = GetActiveWindow();
  info.lpszTitle = L"Please choose a folder.";
  info.ulFlags = BIF_RETURNONLYFSDIRS | BIF_NEWDIALOGSTYLE;
  info.lpfn = SelectStartFolder;
  info.lParam = reinterpret_cast<LPARAM>(start.c_str());
  PIDLIST_ABSOLUTE chosen = SHBrowseForFolderW(&info);
  if (!chosen) return false;
  wchar_t path[MAX_PATH] = {};
  const bool found = SHGetPathFromIDListW(chosen, path) != FALSE;
  CoTaskMemFree(chosen);
  if (found) folder = path;
  return found;
}
