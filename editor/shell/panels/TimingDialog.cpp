/*
 * Creates the timing dialog from its template and binds three edit and spin pairs to a slide's
 * fade-in, fade-out and show durations.
 */
#include "TimingDialog.h"

#include <windows.h>

#include <commctrl.h>

#include "render/QN_SlideContainer.h"

std::unique_ptr<TimingDialog> CreateTimingDialog(CWnd* parent) { return CreateFromTemplate<TimingDialog>(parent); }

void TimingDialog::Bind(QN_SlideContainer& slide) {
  struct Row {
    int edit, spin, shortest;
    MediaParamTB<unsigned int>& seconds;
  };
  const Row rows[] = {{kFadeInEdit, kFadeInSpin, 0, slide.fadeIn},
                      {kFadeOutEdit, kFadeOutSpin, 0, slide.fadeOut},
                      {kShowEdit, kShowSpin, 1, slide.show}};
  // Each spin's range runs from row.shortest up to kLongestSeconds, so show starts at 1 and the
  // fades at 0.
  for (const Row& row : rows) {
    ::SendDlgItemMessageW(m_hWnd, row.spin, UDM_SETRANGE, 0, MAKELPARAM(kLongestSeconds, row.shortest));
    BindUINTEdit(row.edit, row.seconds);
  }
}
