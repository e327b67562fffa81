/*
 * Wraps the system's open/save file, color and font dialogs around their Win32 structures. Each
 * constructor fills the structure's fixed fields, and the owner falls back to the application's
 * main window when no parent window is given. DoModal then points the structure at the object's
 * own buffers just before the modal call. So text set after construction, such as a title, still
 * takes effect. The chosen path or result is read back only when the call succeeds.
 */
#include "mfc/FileDialog.h"

#include "mfc/App.h"

namespace {

HWND OwnerOf(CWnd* parent) {
  if (parent && parent->m_hWnd) return parent->m_hWnd;
  CWnd* main = AfxGetMainWnd();
  return main ? main->m_hWnd : nullptr;
}

constexpr size_t kPathBuffer = 4096;

}  // namespace

// The filter uses '|' between fields, for example L"Text|*.txt|". Each '|' becomes a NUL, one more
// NUL is pushed, and the string's own terminator then ends the list.
CFileDialog::CFileDialog(bool openFileDialog, LPCWSTR defaultExtension, LPCWSTR fileName, DWORD flags,
                         LPCWSTR filter, CWnd* parent)
    : open_(openFileDialog), buffer_(kPathBuffer, L'\0') {
  if (defaultExtension) defaultExtension_ = defaultExtension;
  if (filter) {
    filter_ = filter;
    for (wchar_t& c : filter_)
      if (c == L'|') c = L'\0';
    filter_.push_back(L'\0');  // the list ends with two NULs
  }
  // Copies at most 4095 characters plus a terminator, so a longer default name is cut short.
  if (fileName) lstrcpynW(buffer_.data(), fileName, static_cast<int>(buffer_.size()));
  m_ofn.lStructSize = sizeof(m_ofn);
  m_ofn.hwndOwner = OwnerOf(parent);
  m_ofn.Flags = flags | OFN_EXPLORER | OFN_ENABLESIZING;
  m_ofn.nFilterIndex = 1;
}

INT_PTR CFileDialog::DoModal() {
  m_ofn.lpstrFile = buffer_.data();
  m_ofn.nMaxFile = static_cast<DWORD>(buffer_.size());
  m_ofn.lpstrFilter = filter_.empty() ? nullptr : filter_.c_str();
  m_ofn.lpstrDefExt = defaultExtension_.empty() ? nullptr : defaultExtension_.c_str();
  m_ofn.lpstrTitle = title_.empty() ? nullptr : title_.c_str();
  BOOL ok = open_ ? GetOpenFileNameW(&m_ofn) : GetSaveFileNameW(&m_ofn);
  // A cancel and a failure both give IDCANCEL, and path_ then keeps its earlier value.
  if (!ok) return IDCANCEL;
  // Takes the text up to the first NUL in the buffer.
  path_ = buffer_.data();
  return IDOK;
}

std::wstring CFileDialog::GetFileName() const {
  // Either kind of slash counts. "C:\dir\a.txt" gives "a.txt", and a path with no slash is
  // returned whole.
  size_t slash = path_.find_last_of(L"\\/");
  return slash == std::wstring::npos ? path_ : path_.substr(slash + 1);
}

std::wstring CFileDialog::GetFileExt() const {
  std::wstring name = GetFileName();
  size_t dot = name.rfind(L'.');
  // Searches only the file name, so dots in folder names are ignored. "a.tar.gz" gives "gz", and
  // "README" gives an empty string.
  return dot == std::wstring::npos ? std::wstring() : name.substr(dot + 1);
}

CColorDialog::CColorDialog(COLORREF initial, DWORD flags, CWnd* parent) {
  m_cc.lStructSize = sizeof(m_cc);
  m_cc.hwndOwner = OwnerOf(parent);
  m_cc.rgbResult = initial;
  // CC_RGBINIT makes the dialog start on the initial color.
  m_cc.Flags = flags | CC_RGBINIT;
}

INT_PTR CColorDialog::DoModal() {
  m_cc.lpCustColors = custom_;
  return ChooseColorW(&m_cc) ? IDOK : IDCANCEL;
}

CFontDialog::CFontDialog(const LOGFONTW* initial, DWORD flags, CWnd* parent) {
  if (initial) m_lf = *initial;
  m_cf.lStructSize = sizeof(m_cf);
  m_cf.hwndOwner = OwnerOf(parent);
  // The dialog starts from m_lf only when an initial font was given.
  m_cf.Flags = flags | (initial ? CF_INITTOLOGFONTSTRUCT : 0);
}

INT_PTR CFontDialog::DoModal() {
  m_cf.lpLogFont = &m_lf;
  return ChooseFontW(&m_cf) ? IDOK : IDCANCEL;
}
