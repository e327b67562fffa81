/*
 * Handles parameter changes and reflected notifications for the choosing controls. Each
 * OnParamChanged redraws or refills its control from the parameter, but only when it has both a
 * parameter and a window. Each OnChildNotify writes the user's choice back and passes the control
 * itself as the source. Both list boxes share one filler that also sets the horizontal scroll
 * extent.
 */
#include "ChoiceMediaControls.h"

#include <algorithm>
#include <string>
#include <vector>

#include "DragMediaControls.h"

namespace {

bool IsNotification(UINT message, WPARAM wParam, UINT code) {
  return message == WM_COMMAND && HIWORD(wParam) == code;
}

// The width that shows text whole in the list's font, plus one average
// character.
int TextWidth(HDC dc, const std::wstring& text, int averageChar) {
  SIZE size{};
  GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
  // Leaves one average character of room past the measured text.
  return size.cx + averageChar;
}

// Fills list with texts, keeps its horizontal extent at the widest, and
// selects index (-1 selects nothing).
void FillListBox(CListBox& list, const std::vector<std::wstring>& texts, int index) {
  list.ResetContent();
  HDC dc = GetDC(list.m_hWnd);
  // A DC from GetDC carries the system font, so the list's own font is selected to measure what
  // the list actually draws, or the default GUI font when the list has none. The old font is put
  // back before the DC is released.
  const HGDIOBJ oldFont = SelectObject(dc, list.GetFont() ? list.GetFont() : GetStockObject(DEFAULT_GUI_FONT));
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  int widest = 0;
  for (const std::wstring& text : texts) {
    list.AddString(text);
    widest = std::max(widest, TextWidth(dc, text, metrics.tmAveCharWidth));
  }
  SelectObject(dc, oldFont);
  ReleaseDC(list.m_hWnd, dc);
  // The extent sets how far the list can scroll sideways; it is 0 when there are no texts.
  list.SendMessage(LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(widest));
  list.SetCurSel(index);
}

}  // namespace

bool IsButtonClick(UINT message, WPARAM wParam) { return IsNotification(message, wParam, BN_CLICKED); }

// Combo box.

void ComboBoxMediaCtrl::OnParamChanged(MediaControl* /*source*/) {
  if (param && m_hWnd) SetCurSel(param->Value());
}

bool ComboBoxMediaCtrl::OnChildNotify(UINT message, WPARAM wParam, LPARAM, LRESULT*) {
  if (IsNotification(message, wParam, CBN_SELCHANGE) && param) param->SetValue(GetCurSel(), this);
  return false;
}

// Check box.

void CheckBoxMediaCtrl::OnParamChanged(MediaControl* /*source*/) {
  if (param && m_hWnd) SetCheck(param->Value());
}

bool CheckBoxMediaCtrl::OnChildNotify(UINT message, WPARAM, LPARAM, LRESULT*) {
  // Any command from the check box writes its state, not only a click.
  if (message == WM_COMMAND && param) param->SetValue(GetCheck(), this);
  return false;
}

// List parameters.

void ListMediaCtrl::OnParamChanged(MediaControl* /*source*/) {
  if (!param || !m_hWnd) return;
  std::vector<std::wstring> texts;
  for (int i = 0; i < param->GetCount(); ++i) texts.push_back(param->ItemText(i));
  // The list is rebuilt whole on every change, and then its current index is selected.
  FillListBox(*this, texts, param->CurrentIndex());
}

bool ListMediaCtrl::OnChildNotify(UINT message, WPARAM wParam, LPARAM, LRESULT*) {
  if (IsNotification(message, wParam, LBN_SELCHANGE) && param) param->Invoke(GetCurSel(), this);
  return false;
}

// Pattern browser.

void GifListCtrl::OnParamChanged(MediaControl* /*source*/) {
  if (param && m_hWnd) FillListBox(*this, param->Files(), -1);
}

bool GifListCtrl::OnChildNotify(UINT message, WPARAM wParam, LPARAM, LRESULT*) {
  if (IsNotification(message, wParam, LBN_SELCHANGE) && param) {
    const int index = GetCurSel();
    // GetCurSel returns -1 when nothing is selected; the chosen name then stays as it was.
    if (index >= 0) param->selected = GetText(index);
  }
  return false;
}

// Colour swatch.

void ColorMediaCtrl::OnParamChanged(MediaControl* /*source*/) {
  if (m_hWnd) Invalidate();
}

void ColorMediaCtrl::PreSubclassWindow() { MakeOwnerDrawn(*this); }

bool ColorMediaCtrl::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (message == WM_DRAWITEM) {
    const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
    // Without a parameter the swatch is filled black (colour 0). The brush is made for each paint
    // and deleted at once.
    const HBRUSH brush = CreateSolidBrush(param ? static_cast<COLORREF>(param->Value()) : 0);
    FillRect(item.hDC, &item.rcItem, brush);
    DeleteObject(brush);
    *result = TRUE;
    // The draw message is answered here with TRUE, so it does not go on to the dialog.
    return true;
  }
  if (IsNotification(message, wParam, STN_CLICKED) && param) {
    param->Invoke(0, this);
    // Repaints after the colour dialog so the swatch shows any new colour.
    Invalidate();
  }
  return false;
}
