// The play-list page of the tab panel: the project's music with add, remove
// and move buttons.
#pragma once

#include <memory>

#include "MediaDialog.h"

class EditablePlayList;

inline constexpr UINT kPlayListTemplate = 192;
inline constexpr int kPlayListBox = 1045;

// The page from its template as a child of parent, bound to the play list.
std::unique_ptr<MediaDialog> CreatePlayListPage(CWnd* parent, EditablePlayList& playList);
