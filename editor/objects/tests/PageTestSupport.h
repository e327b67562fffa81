// Property pages under test: a stand-in for the object-list panel that keeps
// the pages it is given, and a probe that works every bound control of a page
// the way a user would (typing, a key on a slider, a choice, a click, a press
// on the arrow) and reports what each change did to its parameter and to the
// undo stack.
#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "PageBuilders.h"
#include "TabWindowMediaParam.h"

inline constexpr UINT kTestPanelTemplate = 9102;

// A top-level window that swallows the commands its pages pass on.
class PageParent : public CWnd {
 public:
  PageParent();
  bool OnCommandMessage(WPARAM, LPARAM) override { return true; }
};

class TestPagePanel final : public PropertyPagePanel {
 public:
  explicit TestPagePanel(PageParent& parent);
  ObjPropSheet* AddPage(int tabButton, std::unique_ptr<ObjPropSheet> page, int icon) override;

  std::vector<std::wstring> Titles() const;

  TabWindowMediaParam tabs;
  std::vector<std::unique_ptr<ObjPropSheet>> pages;
  std::vector<int> tabButtons, icons;
};

// What a user's change of one control did.
struct ControlChange {
  int id = 0;
  // The parameter took a new value.
  bool changed = false;
  // Undo steps the change recorded, and how many its parameter should record
  // (0 for the parameters that keep no history).
  std::size_t steps = 0, expectedSteps = 0;
  // Undo (or, without a history, setting it back) gave the old value again.
  bool restored = false;
};

// Changes every enabled control of page that a binder wrapped and that a
// user changes in place (colour, file and font dialogs are left out), one at a
// time, undoing each before the next.
std::vector<ControlChange> ChangeEveryControl(CWnd& page);
// The ids of the page's controls that a user works (edits, sliders, lists,
// check boxes, buttons, owner-drawn statics) and that no binder wrapped.
std::vector<int> UnboundControls(CWnd& page);

// The user types text into an edit of page.
void TypeInto(CWnd& page, int id, const std::wstring& text);
std::wstring TextOf(CWnd& page, int id);
