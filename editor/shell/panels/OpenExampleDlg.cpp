/*
 * Builds the examples page from its template. At init it fills the list and sets the gallery
 * link's address. A click on the open button becomes a request for the selected example.
 */
#include "OpenExampleDlg.h"

#include "MainFrame.h"
#include "OrvendelApp.h"

std::unique_ptr<OpenExampleDlg> CreateOpenExampleDlg(CWnd* parent) {
  return CreateFromTemplate<OpenExampleDlg>(parent);
}

bool OpenExampleDlg::OnInitDialog() {
  MediaDialog::OnInitDialog();
  COrvendelApp* app = TheOrvendelApp();
  if (app) app->FillExampleList(::GetDlgItem(m_hWnd, kExampleList));
  // The address is set only when the static could be subclassed and the app exists; otherwise the
  // link keeps an empty address.
  if (link_.SubclassDlgItem(kGalleryLink, this) && app) link_.SetAddress(app->GetProfileString(L"", L"gallery_url"));
  return true;
}

void OpenExampleDlg::OpenChosenExample() {
  const auto chosen = static_cast<int>(::SendDlgItemMessageW(m_hWnd, kExampleList, LB_GETCURSEL, 0, 0));
  // LB_GETCURSEL returns LB_ERR (-1) when nothing is selected, so no example is requested.
  if (chosen < 0) return;
  RequestExample(chosen);
}

bool OpenExampleDlg::OnCommandMessage(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == kOpenButton && HIWORD(wParam) == BN_CLICKED) {
    OpenChosenExample();
    return true;
  }
  return CDialog::OnCommandMessage(wParam, lParam);
}
