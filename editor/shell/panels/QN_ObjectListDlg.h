// The object list of a slide, in the right bar: the slide's objects with
// add, remove and move buttons, and below them the property pages of the
// selected object under tab buttons 1076-1079, with a help button that opens
// the online help of the object's kind.
//
// The panel owns the pages added to it. Removing them retires them: they are
// hidden at once and deleted at the next removal or with the panel, because
// a removal may well come from a control on one of those pages.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "PageBuilders.h"
#include "TabPages.h"

class QN_ObjectListDlg : public PropertyPagePanel {
 public:
  static constexpr UINT kTemplate = 148;
  static constexpr int kObjectList = 1017;
  static constexpr int kAddButton = 1015;
  static constexpr int kRemoveButton = 1016;
  static constexpr int kUpButton = 1031;
  static constexpr int kDownButton = 1032;
  static constexpr int kFirstTab = 1076;
  static constexpr int kLastTab = 1079;
  static constexpr int kHelpButton = 1080;
  static constexpr int kHelpIcon = 227;
  // Pages sit this many pixels below the first tab button.
  static constexpr int kPageGap = 4;

  QN_ObjectListDlg();
  ~QN_ObjectListDlg() override;

  ObjPropSheet* AddPage(int tabButton, std::unique_ptr<ObjPropSheet> page, int icon) override;
  // Any window of the object's (an option window, tabButton 0): owned and
  // removed with the pages.
  MediaDialog* AddWindow(int tabButton, std::unique_ptr<MediaDialog> window, int icon);
  // Forgets the pages (retired, see above), selects none, hides the tab
  // buttons and the help button. The page in use is remembered for the
  // object they showed.
  void RemoveAllPages();
  // The pages just added are the object's: the page it showed last is shown
  // again (the first for an object not shown before).
  void ShowPagesOf(const void* object);
  // Shows the help button; it opens the profile's "help_url" with
  // "&topic=" and the topic.
  void SetHelpTopic(const std::wstring& topic);
  // The list and its add, remove and move buttons.
  void EnableListControls(bool enable);
  // The panel reaches down to roomBelow pixels above its parent's bottom
  // edge, now and whenever the parent bar is resized: the pages under the
  // tabs are taller than the template leaves room for, and the bar is
  // taller than the template.
  void FillParentAbove(int roomBelow);

  const std::wstring& HelpAddress() const { return helpAddress_; }
  TabWindowMediaParam& Tabs() { return tabs_.Param(); }
  int PageCount() const { return static_cast<int>(pages_.size()); }
  // The index of the page shown, or -1.
  int CurrentPage() const { return tabs_.Param().Current(); }

 protected:
  bool OnInitDialog() override;
  bool OnCommandMessage(WPARAM wParam, LPARAM lParam) override;
  void OnPaint() override { PaintTabPanel(*this, tabs_); }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void PlacePage(CWnd& page) const;
  void ShowHelpButton(bool shown);
  void FitToParent();

  TabPages tabs_{*this};
  std::vector<std::unique_ptr<MediaDialog>> pages_;
  std::vector<std::unique_ptr<MediaDialog>> retired_;
  std::wstring helpAddress_;
  // Below the panel in its parent; negative: the panel keeps its height.
  int roomBelow_ = -1;
  // Only compared, never used: an object gone leaves a harmless entry.
  const void* shownObject_ = nullptr;
  std::map<const void*, int> lastPages_;
};

// The panel from its template as a child of parent.
std::unique_ptr<QN_ObjectListDlg> CreateObjectListDlg(CWnd* parent);
