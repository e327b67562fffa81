// The dialog that collects the pictures of new slides: files chosen in the
// picture dialog, or every JPEG and PNG picture of a chosen folder. The slide
// list then makes one slide per collected path, in order.
#pragma once

#include <string>
#include <vector>

#include "mfc/Dialog.h"
#include "xctrl/XButtonXP.h"

class AddSlidesDlg : public CDialog {
 public:
  static constexpr UINT kTemplate = 212;
  static constexpr int kPathList = 1121;
  static constexpr int kAddFilesButton = 1118;
  static constexpr int kAddFolderButton = 1119;

  explicit AddSlidesDlg(CWnd* parent = nullptr) : CDialog(kTemplate, parent) {}

  const std::vector<std::wstring>& Paths() const { return paths_; }

  // The picture dialog's choice, in the order it gives.
  void AddFiles();
  // The folder dialog's choice: its *.jpg, then *.jpeg, then *.png files.
  void AddFolder();
  void AddFolderPictures(const std::wstring& folder);
  // Lists the path (widening the list's scroll extent to it) and keeps it;
  // a file that holds no picture that can be read is refused (ChosenFiles.h).
  void AddPath(const std::wstring& path);

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  bool OnInitDialog() override;
  bool OnCommandMessage(WPARAM wParam, LPARAM lParam) override;

 private:
  CXButtonXP addFiles_;
  CXButtonXP addFolder_;
  std::vector<std::wstring> paths_;
};

// Runs the dialog modally; the collected paths, none when it was cancelled.
std::vector<std::wstring> RunAddSlidesDlg();
