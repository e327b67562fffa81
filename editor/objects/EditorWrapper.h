// What every editor wrapper shares. A wrapper derives from the engine class
// it edits and adds editor behaviour only: it never writes a record of its
// own, so a project holds the engine class's record under the engine tag.
//
// Each wrapper has a default constructor (the override readers use it) and a
// constructor from its engine class (Clone and the runtime objects use it):
// the engine part is copied, the wrapper's own members (drag handlers,
// overlays, binders) are made fresh over the new object's parameters, and page
// references start empty.
#pragma once

#include <windows.h>

#include <memory>

#include "QN_ObjectListDlg.h"

// A page window that the object-list panel shows for the selected object; a
// reference to a page that does not exist or is hidden counts as not shown.
inline bool IsPageShown(HWND page) { return page && IsWindowVisible(page); }

// The wrapper's pages on the object-list panel (W::BuildPages), then the
// panel's help button for the kind's topic when it has one.
template <class W>
void ShowWrapperPages(W& wrapper, QN_ObjectListDlg* list, const wchar_t* helpTopic = nullptr) {
  if (!list) return;
  wrapper.BuildPages(*list);
  if (helpTopic) list->SetHelpTopic(helpTopic);
}

// Clone of a wrapper: a new W made from the engine part of source.
template <class W, class Engine>
std::unique_ptr<W> CloneWrapper(const Engine& source) {
  return std::make_unique<W>(source);
}
