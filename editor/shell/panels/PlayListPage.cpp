#include "PlayListPage.h"

#include "ButtonMediaControls.h"
#include "EditablePlayList.h"

namespace {

struct ListButton {
  int id, command, icon;
};
constexpr ListButton kButtons[] = {{1015, -1, 193}, {1016, -2, 133}, {1031, -3, 135}, {1032, -4, 136}};

}  // namespace

std::unique_ptr<MediaDialog> CreatePlayListPage(CWnd* parent, EditablePlayList& playList) {
  auto page = std::make_unique<MediaDialog>(kPlayListTemplate);
  if (!page->Create(kPlayListTemplate, parent)) return nullptr;
  page->BindList(kPlayListBox, playList);
  for (const ListButton& button : kButtons) BindIconButton(*page, button.id, playList, button.command, button.icon);
  return page;
}
