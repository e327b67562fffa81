// The examples page of the tab panel: the four example projects, a button
// that opens the chosen one and a link to more examples in the gallery (the
// profile's "gallery_url").
#pragma once

#include <memory>

#include "MediaDialog.h"
#include "QN_Txt_Link.h"

class OpenExampleDlg : public MediaDialog {
 public:
  static constexpr UINT kTemplate = 191;
  static constexpr int kExampleList = 1045;
  static constexpr int kOpenButton = 1079;
  static constexpr int kGalleryLink = 1072;

  OpenExampleDlg() : MediaDialog(kTemplate) {}

  // Opens the example chosen in the list; nothing without a choice.
  void OpenChosenExample();
  const QN_Txt_Link& GalleryLink() const { return link_; }

 protected:
  bool OnInitDialog() override;
  bool OnCommandMessage(WPARAM wParam, LPARAM lParam) override;

 private:
  QN_Txt_Link link_;
};

std::unique_ptr<OpenExampleDlg> CreateOpenExampleDlg(CWnd* parent);
