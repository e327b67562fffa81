/*
 * Implements the page base. Binders wrap a template control in its wrapper class and attach it to
 * a parameter. Window-state controllers are tracked without ownership and let go when the dialog
 * is destroyed or when a rival of the same kind takes one of their windows. Every WM_COMMAND is
 * sent on to the parent.
 */
#include "MediaDialog.h"

#include <algorithm>
#include <typeinfo>

#include "ButtonMediaControls.h"
#include "ChoiceMediaControls.h"
#include "DragMediaControls.h"
#include "TextMediaControls.h"
#include "WindowStateCtrls.h"

namespace {

// Setting any maximum tip width puts the tooltip into multiline mode; a width this large leaves
// line breaks to the tip text itself.
constexpr int kMaxTipWidth = 32767;

}  // namespace

// Controllers are released first, which clears their host_, so none still points at this dialog
// once the owned wrappers, buttons and title go.
MediaDialog::~MediaDialog() {
  ReleaseWindowStates();
  controls_.clear();
  buttons_.clear();
  title_.reset();
  if (toolTip_.m_hWnd) toolTip_.DestroyWindow();
}

template <class W>
bool MediaDialog::Bind(int id, typename W::ParamType& param) {
  // Bind fails only when WrapControl finds no control, or finds one held by a wrapper of another
  // class; otherwise the wrapper, new or reused, is attached to param.
  W* control = WrapControl<W>(id);
  if (!control) return false;
  BindControl(param, *control);
  return true;
}

bool MediaDialog::BindSlider(int id, MediaParamTB<unsigned int>& param) { return Bind<SliderMediaControl>(id, param); }
bool MediaDialog::BindEdit(int id, MediaParamTB<qn_string>& param) { return Bind<EditMediaControl>(id, param); }
bool MediaDialog::BindFile(int id, QN_ImageFileLink& param) { return Bind<FileMediaControl>(id, param); }
bool MediaDialog::BindUINTEdit(int id, MediaParamTB<unsigned int>& param) {
  return Bind<UINTEditMediaControl>(id, param);
}
bool MediaDialog::BindIntEdit(int id, MediaParamTB<int>& param) { return Bind<intEditMediaControl>(id, param); }
bool MediaDialog::BindVXEdit(int id, MediaParamTB<D3DXVECTOR3>& param) { return Bind<VXEditMediaControl>(id, param); }
bool MediaDialog::BindVYEdit(int id, MediaParamTB<D3DXVECTOR3>& param) { return Bind<VYEditMediaControl>(id, param); }
bool MediaDialog::BindList(int id, AListMediaParam& param) { return Bind<ListMediaCtrl>(id, param); }
bool MediaDialog::BindGifList(int id, GifPreviewList& param) { return Bind<GifListCtrl>(id, param); }
bool MediaDialog::BindComboBox(int id, MediaParamTB<int>& param) { return Bind<ComboBoxMediaCtrl>(id, param); }
bool MediaDialog::BindCheckBox(int id, MediaParamTB<int>& param) { return Bind<CheckBoxMediaCtrl>(id, param); }
bool MediaDialog::BindColor(int id, MediaColor& param) { return Bind<ColorMediaCtrl>(id, param); }
bool MediaDialog::BindFont(int id, FontMediaParam& param) { return Bind<FontMediaCtrl>(id, param); }
bool MediaDialog::BindArrow(int id, MediaParamTB<unsigned int>& param) { return Bind<ArrowMediaCtrl>(id, param); }

void MediaDialog::SteerWindows(MediaParamTB<int>& param, WindowStateCtrl& controller) {
  const WindowList windows = controller.Windows();
  const auto sharesWindow = [&windows](const WindowStateCtrl& other) {
    for (HWND window : other.Windows())
      if (std::find(windows.begin(), windows.end(), window) != windows.end()) return true;
    return false;
  };
  // Drops and releases each other controller here of the exact same dynamic class that shares at
  // least one window with controller; if two visibility controllers both cover one window, the one
  // already registered lets go.
  std::erase_if(windowStates_, [&](WindowStateCtrl* other) {
    if (other == &controller || typeid(*other) != typeid(controller) || !sharesWindow(*other)) return false;
    other->host_ = nullptr;
    other->Release();
    return true;
  });
  // A controller hosted by another dialog is first forgotten there; one already hosted here is not
  // added a second time.
  if (controller.host_ != this) {
    if (controller.host_) controller.host_->ForgetWindowState(controller);
    controller.host_ = this;
    windowStates_.push_back(&controller);
  }
  BindControl(param, controller);
}

// Unlike the release paths, this only unlists the controller and clears host_, without calling
// Release.
void MediaDialog::ForgetWindowState(WindowStateCtrl& controller) {
  std::erase(windowStates_, &controller);
  controller.host_ = nullptr;
}

// The windows are going: their controllers stop acting on them.
void MediaDialog::ReleaseWindowStates() {
  for (WindowStateCtrl* controller : windowStates_) {
    controller->host_ = nullptr;
    controller->Release();
  }
  windowStates_.clear();
}

void MediaDialog::OnDestroy() {
  // Releasing at WM_DESTROY stops controllers acting on windows that are about to go; the
  // destructor's later call then finds an empty list.
  ReleaseWindowStates();
  CDialog::OnDestroy();
}

CXButtonXP* MediaDialog::SetIconButton(int id, int icon, bool flat) {
  HWND window = m_hWnd ? ::GetDlgItem(m_hWnd, id) : nullptr;
  if (!window) return nullptr;
  // Any CXButtonXP already attached to the window is reused; otherwise a new one is kept only if
  // subclassing succeeds.
  auto* button = dynamic_cast<CXButtonXP*>(CWnd::FromHandlePermanent(window));
  if (!button) {
    auto made = std::make_unique<CXButtonXP>();
    if (!made->SubclassWindow(window)) return nullptr;
    button = made.get();
    buttons_.push_back(std::move(made));
  }
  button->SetIcon(static_cast<UINT>(icon), CXButtonXP::IconSide::Left).SetToolbarStyle(flat);
  return button;
}

bool MediaDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  MakeTitle();
  // TTS_ALWAYSTIP shows tips even while the dialog is inactive.
  toolTip_.Create(this, TTS_ALWAYSTIP);
  toolTip_.SetMaxTipWidth(kMaxTipWidth);
  return true;
}

void MediaDialog::MakeTitle() {
  HWND window = ::GetDlgItem(m_hWnd, kPageTitleId);
  // A title that already has a permanent wrapper is left alone, so it is never subclassed twice; a
  // failed subclass leaves title_ empty.
  if (!window || CWnd::FromHandlePermanent(window)) return;
  auto title = std::make_unique<CXColorStatic>();
  if (!title->SubclassWindow(window)) return;
  title->SetBold(true);
  title_ = std::move(title);
}

bool MediaDialog::OnCommandMessage(WPARAM wParam, LPARAM lParam) {
  // Returns true even without a parent, so the dialog's own command routing never sees the
  // message.
  if (HWND parent = ::GetParent(m_hWnd)) ::SendMessageW(parent, WM_COMMAND, wParam, lParam);
  return true;
}

bool MediaDialog::PreTranslateMessage(MSG* msg) {
  // The window is checked both before and after the tooltip relay; a message whose window is gone
  // is reported handled and never reaches the base class.
  if (!::IsWindow(msg->hwnd)) return true;
  if (toolTip_.m_hWnd) toolTip_.RelayEvent(msg);
  if (!::IsWindow(msg->hwnd)) return true;
  return CDialog::PreTranslateMessage(msg);
}

void AlignToParentBottom(CWnd& dialog, int margin) {
  HWND parent = ::GetParent(dialog.m_hWnd);
  if (!parent) return;
  RECT parentClient{}, own{};
  ::GetClientRect(parent, &parentClient);
  dialog.GetClientRect(&own);
  // A parent client 400 high, own client 120 high and margin 8 give y 272. A parent under 1 pixel
  // high gives y 0.
  const int y = parentClient.bottom < 1 ? 0 : parentClient.bottom - own.bottom - margin;
  dialog.SetWindowPos(nullptr, 0, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}
