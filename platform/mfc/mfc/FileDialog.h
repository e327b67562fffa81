// The common dialogs: CFileDialog (open or save; filters written as
// "Name|*.a;*.b|Name|*.c||"), CColorDialog and CFontDialog. DoModal returns
// IDOK or IDCANCEL.
#pragma once

#include <windows.h>
#include <commdlg.h>

#include <string>
#include <vector>

class CWnd;

class CFileDialog {
 public:
  CFileDialog(bool openFileDialog, LPCWSTR defaultExtension = nullptr, LPCWSTR fileName = nullptr,
              DWORD flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCWSTR filter = nullptr,
              CWnd* parent = nullptr);

  INT_PTR DoModal();
  void SetTitle(const std::wstring& title) { title_ = title; }
  std::wstring GetPathName() const { return path_; }
  std::wstring GetFileName() const;
  std::wstring GetFileExt() const;
  // The 1-based index of the filter chosen last.
  DWORD GetFilterIndex() const { return m_ofn.nFilterIndex; }

  OPENFILENAMEW m_ofn{};

 private:
  bool open_;
  std::wstring defaultExtension_;
  std::wstring filter_;  // with NULs in place of "|"
  std::wstring title_;
  std::vector<wchar_t> buffer_;
  std::wstring path_;
};

class CColorDialog {
 public:
  explicit CColorDialog(COLORREF initial = 0, DWORD flags = 0, CWnd* parent = nullptr);
  INT_PTR DoModal();
  COLORREF GetColor() const { return m_cc.rgbResult; }

  CHOOSECOLORW m_cc{};

 private:
  COLORREF custom_[16] = {};
};

class CFontDialog {
 public:
  explicit CFontDialog(const LOGFONTW* initial = nullptr, DWORD flags = CF_SCREENFONTS, CWnd* parent = nullptr);
  INT_PTR DoModal();
  const LOGFONTW& GetLogFont() const { return m_lf; }
  std::wstring GetFaceName() const { return m_lf.lfFaceName; }
  int GetWeight() const { return m_lf.lfWeight; }
  bool IsItalic() const { return m_lf.lfItalic != 0; }
  // Point size in tenths.
  int GetSize() const { return m_cf.iPointSize; }

  CHOOSEFONTW m_cf{};
  LOGFONTW m_lf{};
};
