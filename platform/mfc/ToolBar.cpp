/*
 * Runs a toolbar control that is loaded from a toolbar resource or from a list of command ids.
 * Button images are numbered in order, and separators are skipped in that count. LoadToolBar reads
 * the resource's image size and ids, sets the button sizes, adds the buttons and then loads the
 * bitmap of the same id into an image list that the bar owns until OnDestroy. OnUpdateCmdUI asks
 * the command target about every button except separators. CToolCmdUI then enables or checks the
 * button through messages that name its command id.
 */
#include "mfc/ControlBar.h"

#include <vector>

#include "mfc/App.h"
#include "mfc/Controls.h"

namespace {

// Enables and checks toolbar buttons by command id.
class CToolCmdUI : public CCmdUI {
 public:
  // Addresses the button by command id, not by its position.
  void Enable(bool on) override {
    m_bEnableChanged = true;
    m_pOther->SendMessage(TB_ENABLEBUTTON, m_nID, MAKELPARAM(on ? TRUE : FALSE, 0));
  }
  void SetCheck(int check) override {
    m_pOther->SendMessage(TB_CHECKBUTTON, m_nID, MAKELPARAM(check ? TRUE : FALSE, 0));
  }
  // Buttons show no text, so this does nothing.
  void SetText(const std::wstring&) override {}
};

}  // namespace

bool CToolBar::Create(CWnd* parent, DWORD style, UINT id) {
  // Creates the bar with no extra toolbar style bits.
  return CreateEx(parent, 0, style, RECT{0, 0, 0, 0}, id);
}

bool CToolBar::CreateEx(CWnd* parent, DWORD toolbarStyle, DWORD style, RECT /*borders*/, UINT id) {
  if (!parent) return false;
  DWORD windowStyle = (style & ~CBRS_ALL) | WS_CHILD | toolbarStyle | CCS_NOPARENTALIGN | CCS_NORESIZE | CCS_NODIVIDER;
  // Tooltips in the control follow the CBRS_TOOLTIPS bit.
  if (style & CBRS_TOOLTIPS) windowStyle |= TBSTYLE_TOOLTIPS;
  // The first height is the button height stored by any earlier SetSizes.
  RECT rect{0, 0, 100, buttonSize_.cy};
  if (!CWnd::CreateEx(0, TOOLBARCLASSNAMEW, L"", windowStyle, rect, parent, id)) return false;
  // This must be sent before any buttons are added.
  SendMessage(TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON));
  AttachToFrame(parent, style);
  return true;
}

bool CToolBar::LoadToolBar(UINT resourceId) {
  HINSTANCE instance = AfxGetResourceHandle();
  HRSRC found = FindResourceW(instance, MAKEINTRESOURCEW(resourceId), MAKEINTRESOURCEW(RT_TOOLBAR_TYPE));
  HGLOBAL loaded = found ? LoadResource(instance, found) : nullptr;
  const auto* words = loaded ? static_cast<const WORD*>(LockResource(loaded)) : nullptr;
  DWORD bytes = found ? SizeofResource(instance, found) : 0;
  // The resource is a run of words: version 1, image width, image height, id count, then the ids.
  // At least those four leading words must be present.
  if (!words || bytes < 4 * sizeof(WORD) || words[0] != 1) return false;
  size_t count = words[3];
  // Checks that the stated count fits inside the resource's size before any id is read.
  if (count > (bytes / sizeof(WORD)) - 4) return false;  // more ids than the resource holds
  std::vector<UINT> ids(words + 4, words + 4 + count);
  SIZE image{words[1], words[2]};
  // Each button is 7 pixels larger than its image each way. A 16x15 image gives a 23x22 button.
  SetSizes(SIZE{image.cx + 7, image.cy + 7}, image);
  if (!SetButtons(ids.data(), static_cast<int>(ids.size()))) return false;
  HIMAGELIST images = ImageList_LoadImageW(instance, MAKEINTRESOURCEW(resourceId), image.cx, 0, CLR_DEFAULT,
                                           IMAGE_BITMAP, LR_CREATEDIBSECTION);
  // If the bitmap fails to load, the earlier image list stays and the call still returns true. A
  // new list replaces and destroys the one the bar owned before.
  if (images) {
    if (ownImages_) ImageList_Destroy(ownImages_);
    ownImages_ = images;
    SendMessage(TB_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(images));
  }
  return true;
}

bool CToolBar::SetButtons(const UINT* ids, int count) {
  while (SendMessage(TB_BUTTONCOUNT) > 0) SendMessage(TB_DELETEBUTTON, 0);
  std::vector<TBBUTTON> buttons;
  int image = 0;
  for (int i = 0; i < count; ++i) {
    TBBUTTON button{};
    button.idCommand = static_cast<int>(ids[i]);
    if (ids[i] == ID_SEPARATOR) {
      button.fsStyle = BTNS_SEP;
    } else {
      // Only real buttons use up an image. For the ids {A, separator, B}, A shows image 0 and B
      // shows image 1.
      button.iBitmap = image++;
      button.fsState = TBSTATE_ENABLED;
      button.fsStyle = BTNS_BUTTON;
    }
    buttons.push_back(button);
  }
  // An empty id list leaves the bar empty and counts as success.
  if (buttons.empty()) return true;
  return SendMessage(TB_ADDBUTTONSW, buttons.size(), reinterpret_cast<LPARAM>(buttons.data())) != FALSE;
}

void CToolBar::SetSizes(SIZE button, SIZE image) {
  buttonSize_ = button;
  SendMessage(TB_SETBITMAPSIZE, 0, MAKELPARAM(image.cx, image.cy));
  SendMessage(TB_SETBUTTONSIZE, 0, MAKELPARAM(button.cx, button.cy));
}

void CToolBar::SetImageList(CImageList* images) {
  // The bar does not own a list given here, so ownImages_ stays as it is.
  SendMessage(TB_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(images ? images->GetSafeHandle() : nullptr));
}

int CToolBar::GetCount() const { return static_cast<int>(SendMessage(TB_BUTTONCOUNT)); }

int CToolBar::CommandToIndex(UINT id) const { return static_cast<int>(SendMessage(TB_COMMANDTOINDEX, id)); }

UINT CToolBar::GetItemID(int index) const {
  TBBUTTON button{};
  // An index out of range gives 0. A separator gives ID_SEPARATOR whatever its idCommand field
  // holds.
  if (!SendMessage(TB_GETBUTTON, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&button))) return 0;
  return (button.fsStyle & BTNS_SEP) ? ID_SEPARATOR : static_cast<UINT>(button.idCommand);
}

void CToolBar::GetItemRect(int index, RECT* rect) const {
  SendMessage(TB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(rect));
}

SIZE CToolBar::CalcFixedLayout(bool, bool horizontal) {
  // One row of buttons with a small margin; a vertical bar is one column.
  return horizontal ? SIZE{32767, buttonSize_.cy + 4} : SIZE{buttonSize_.cx + 4, 32767};
}

void CToolBar::OnUpdateCmdUI(CCmdTarget* target, bool disableIfNoHandler) {
  int count = GetCount();
  for (int i = 0; i < count; ++i) {
    UINT id = GetItemID(i);
    // Separators have no command to ask about.
    if (id == ID_SEPARATOR) continue;
    CToolCmdUI ui;
    ui.m_nID = id;
    ui.m_nIndex = static_cast<UINT>(i);
    ui.m_pOther = this;
    ui.DoUpdate(target, disableIfNoHandler);
  }
}

void CToolBar::OnDestroy() {
  CControlBar::OnDestroy();
  // Only the image list that LoadToolBar created is destroyed here.
  if (ownImages_) ImageList_Destroy(ownImages_);
  ownImages_ = nullptr;
}
