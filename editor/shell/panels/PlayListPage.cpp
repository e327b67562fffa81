/*
 * Creates the play-list page as a plain MediaDialog from its template, then binds its list box and
 * list buttons to the play list. A failed Create gives null.
 */
#include "PlayListPage.h"

#include "ButtonMediaControls.h"
#include "EditablePlayList.h"

namespace {

constexpr int kAddMusicIcon = 193;

}  // namespace

std::unique_ptr<MediaDialog> CreatePlayListPage(CWnd* parent, EditablePlayList& playList) {
  auto page = std::make_unique<MediaDialog>(kPlayListTemplate);
  if (!page->Create(kPlayListTemplate, parent)) return nullptr;
  page->BindList(kPlayListBox, playList);
  BindListButtons(*page, playList, kAddMusicIcon);
  return page;
}
