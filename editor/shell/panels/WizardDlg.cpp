/*
 * Runs a three-step wizard over the top bar. Start, Next and Back all go through ShowStep, which
 * hides every page, makes the step's popup page on first use and places it below that step's
 * separator. Page buttons call Invoke with their own ids, and OnSize keeps the shown page placed.
 * OnCommandMessage keeps the top bar's own add-animation command from reaching the frame twice.
 */
#include "WizardDlg.h"

#include "ButtonMediaControls.h"
#include "QN_SlideMedia.h"

namespace {

constexpr int kNextIcon = 172;
constexpr int kAnimationIcon = 178;
constexpr int kBackIcon = 171;
constexpr int kTextMargin = 10;
// Light yellow as a Windows colour value.
constexpr COLORREF kStepBackground = 0xE1FFFF;

}  // namespace

std::unique_ptr<WizardDlg> CreateWizardDlg(CWnd* parent) { return CreateFromTemplate<WizardDlg>(parent); }

// The pages observe the wizard: they go first.
WizardDlg::~WizardDlg() {
  for (auto& page : pages_) page.reset();
}

bool WizardDlg::OnInitDialog() {
  MediaDialog::OnInitDialog();
  for (const wchar_t* effect : kLightKindNames)
    ::SendDlgItemMessageW(m_hWnd, kEffectList, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(effect));
  return true;
}

void WizardDlg::EnableControls(bool enable) {
  for (int id : {kEffectList, kPictureButton, kAnimationButton})
    if (HWND control = ::GetDlgItem(m_hWnd, id)) ::EnableWindow(control, enable);
}

void WizardDlg::Start() {
  active_ = true;
  ShowStep(step_);
}

MediaDialog* WizardDlg::StepPage(int step) const {
  // Steps out of range and pages never made both give null.
  return step >= 0 && step < kStepCount ? pages_[static_cast<std::size_t>(step)].get() : nullptr;
}

void WizardDlg::HideStepPages() {
  for (auto& page : pages_)
    if (page && page->m_hWnd) page->ShowWindow(SW_HIDE);
}

void WizardDlg::ShowStep(int step) {
  HideStepPages();
  // Past the last step the wizard ends with step_ unchanged: Next on step 2 calls ShowStep(3),
  // which leaves step_ at 2.
  if (step >= kStepCount) {
    active_ = false;
    return;
  }
  // Back on step 0 asks for -1, which shows step 0 again.
  if (step < 0) step = 0;
  step_ = step;
  MediaDialog* page = StepPage(step) ? StepPage(step) : MakeStepPage(step);
  if (!page) return;
  PlaceStepPage(step);
  page->ShowWindow(SW_SHOWNOACTIVATE);
}

MediaDialog* WizardDlg::MakeStepPage(int step) {
  const auto index = static_cast<std::size_t>(step);
  auto page = std::make_unique<MediaDialog>(kStepTemplates[index]);
  // A failed Create drops the page and leaves its slot empty, so the next show of that step tries
  // again.
  if (!page->Create(kStepTemplates[index], this)) return nullptr;
  // Each button is bound to the wizard with its own id, which Invoke switches on.
  BindIconButton(*page, kNextButton, *this, kNextButton, kNextIcon);
  BindIconButton(*page, kAnimationButton, *this, kAnimationButton, kAnimationIcon);
  if (auto* back = BindIconButton(*page, kBackButton, *this, kBackButton, kBackIcon))
    back->SetIconSide(CXButtonXP::IconSide::Left);
  auto text = std::make_unique<CXColorStatic>();
  // The text is kept only when subclassing the page's static succeeded.
  if (text->SubclassDlgItem(kStepText, page.get())) {
    text->SetMargins(kTextMargin, kTextMargin).SetBackgroundColor(kStepBackground);
    texts_[index] = std::move(text);
  }
  pages_[index] = std::move(page);
  return pages_[index].get();
}

// Pages are popups: they are placed on the screen, below their separator.
void WizardDlg::PlaceStepPage(int step) {
  MediaDialog* page = StepPage(step);
  HWND mark = ::GetDlgItem(m_hWnd, kStepMarks[static_cast<std::size_t>(step)]);
  if (!page || !mark) return;
  RECT below{};
  ::GetWindowRect(mark, &below);
  // GetWindowRect gives screen coordinates, so a separator whose bottom is at 300 puts the page's
  // top at 305.
  page->SetWindowPos(nullptr, below.left, below.bottom + kStepGap, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void WizardDlg::OnSize(UINT type, int cx, int cy) {
  MediaDialog::OnSize(type, cx, cy);
  if (active_ && StepPage(step_) && StepPage(step_)->IsWindowVisible()) PlaceStepPage(step_);
}

void WizardDlg::Invoke(int buttonId, MediaControl* /*source*/) {
  switch (buttonId) {
    case kNextButton:
      ShowStep(step_ + 1);
      break;
    case kBackButton:
      ShowStep(step_ - 1);
      break;
    case kAnimationButton:
      HideStepPages();
      active_ = false;
      break;
    default:
      break;
  }
}

// The wizard's own add-animation button, once bound, has already asked the
// slide's object list for a new object: the frame's command of the same id
// would ask a second time.
bool WizardDlg::OnCommandMessage(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == kAnimationButton && lParam) {
    auto* own = dynamic_cast<IconButtonMediaCtrl*>(CWnd::FromHandlePermanent(reinterpret_cast<HWND>(lParam)));
    // Only a bound icon button that is a direct child of the wizard is swallowed; the pages'
    // button with the same id has a page as its parent and goes on.
    if (own && own->Param() && ::GetParent(own->m_hWnd) == m_hWnd) return true;
  }
  return MediaDialog::OnCommandMessage(wParam, lParam);
}
