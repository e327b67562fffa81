// MediaDialog: the base of every editor panel and property page.
//
// A page's controls hold no values of their own: each is a wrapper that
// observes one parameter (PropertyControls.h). The binders below find the
// dialog's control, wrap it in the requested class (or reuse the wrapper it
// already has, so that moving a page to another object never stacks a second
// wrapper), move the wrapper to the new parameter and refresh it. The dialog
// owns every wrapper, themed button and title it made, and deletes them with
// itself.
//
// Every WM_COMMAND that reaches the dialog goes on, unchanged, to its parent:
// panel buttons and menu items share the frame's command table. The control
// that sent it has already seen it (its own notification comes first). A
// panel that holds commands of its own (the object list with its pages, the
// tab panel, the examples, the option windows) ends the way there instead.
#pragma once

#include <windows.h>

#include <memory>
#include <vector>

#include "core/MediaParam.h"
#include "core/MediaParamT.h"
#include "mfc/Controls.h"
#include "mfc/Dialog.h"
#include "xctrl/XButtonXP.h"
#include "xctrl/XColorStatic.h"

class AListMediaParam;
class FontMediaParam;
class GifPreviewList;
class MediaColor;
class QN_ImageFileLink;
class WindowStateCtrl;
struct D3DXVECTOR3;

// The title static of a page.
inline constexpr int kPageTitleId = 1050;

class MediaDialog : public CDialog {
 public:
  using CDialog::CDialog;
  ~MediaDialog() override;

  bool BindSlider(int id, MediaParamTB<unsigned int>& param);
  // The name edit of a page is always control 1170.
  bool BindEdit(int id, MediaParamTB<qn_string>& param);
  bool BindFile(int id, QN_ImageFileLink& param);
  bool BindUINTEdit(int id, MediaParamTB<unsigned int>& param);
  bool BindIntEdit(int id, MediaParamTB<int>& param);
  bool BindVXEdit(int id, MediaParamTB<D3DXVECTOR3>& param);
  bool BindVYEdit(int id, MediaParamTB<D3DXVECTOR3>& param);
  bool BindList(int id, AListMediaParam& param);
  bool BindGifList(int id, GifPreviewList& param);
  bool BindComboBox(int id, MediaParamTB<int>& param);
  bool BindCheckBox(int id, MediaParamTB<int>& param);
  bool BindColor(int id, MediaColor& param);
  // The font button of a page is always control 1171.
  bool BindFont(int id, FontMediaParam& param);
  bool BindArrow(int id, MediaParamTB<unsigned int>& param);

  // The wrapper of class W over control id: the one the control already has,
  // or a new one owned by this dialog. Null when the dialog lacks the control
  // or a wrapper of another class holds it.
  template <class W>
  W* WrapControl(int id);

  // Binds a controller that enables, disables, shows or hides windows of this
  // dialog by the value of param, and applies it. The dialog lets it go when
  // the dialog is destroyed or when another controller of the same kind is
  // given any of its windows (the page now shows another object), so a
  // controller that an object owns never outlives its hold on the windows.
  void SteerWindows(MediaParamTB<int>& param, WindowStateCtrl& controller);
  // The controller is going away.
  void ForgetWindowState(WindowStateCtrl& controller);

  // Control id as a themed button with the icon left of its text, flat
  // (toolbar look) or raised (push button).
  CXButtonXP* SetIconButton(int id, int icon, bool flat);

  CToolTipCtrl& ToolTip() { return toolTip_; }
  CXColorStatic* Title() const { return title_.get(); }

 protected:
  bool OnInitDialog() override;
  void OnDestroy() override;
  bool OnCommandMessage(WPARAM wParam, LPARAM lParam) override;
  bool PreTranslateMessage(MSG* msg) override;

 private:
  template <class W>
  bool Bind(int id, typename W::ParamType& param);
  void MakeTitle();
  void ReleaseWindowStates();

  std::vector<std::unique_ptr<MediaControl>> controls_;
  CToolTipCtrl toolTip_;
  std::vector<std::unique_ptr<CXButtonXP>> buttons_;
  std::unique_ptr<CXColorStatic> title_;
  // Not owned: bound through SteerWindows and not yet let go.
  std::vector<WindowStateCtrl*> windowStates_;
};

// A property page of the object-list panel, made from any template.
class ObjPropSheet : public MediaDialog {
 public:
  using MediaDialog::MediaDialog;
};

template <class W>
W* MediaDialog::WrapControl(int id) {
  HWND window = m_hWnd ? ::GetDlgItem(m_hWnd, id) : nullptr;
  if (!window) return nullptr;
  if (auto* existing = dynamic_cast<W*>(CWnd::FromHandlePermanent(window))) return existing;
  auto wrapper = std::make_unique<W>();
  if (!wrapper->SubclassWindow(window)) return nullptr;
  W* made = wrapper.get();
  controls_.push_back(std::move(wrapper));
  return made;
}

// A dialog of class D made from its template (D::kTemplate) as a child of
// parent; null when it cannot be made.
template <class D>
std::unique_ptr<D> CreateFromTemplate(CWnd* parent) {
  auto dialog = std::make_unique<D>();
  if (!dialog->Create(D::kTemplate, parent)) return nullptr;
  return dialog;
}

// Sent to every child of a site bar when the bar is resized; panels that care
// realign themselves.
inline constexpr UINT kRealignPanelsMessage = WM_USER + 1;

// Places dialog at the bottom of its parent's client area, margin pixels
// above the edge, at x 0; at the top when the parent has no height.
void AlignToParentBottom(CWnd& dialog, int margin);
