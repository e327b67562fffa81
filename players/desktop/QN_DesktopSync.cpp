// Keeping our desktop view's icons at the shell's places, and the shell's
// icons at the places the user drags ours to.
#include <windows.h>
#include <commctrl.h>

#include <algorithm>

#include "DesktopWindows.h"
#include "IconSizeMatch.h"
#include "OwnListView.h"
#include "QN_Desktop.h"
#include "RemoteListView.h"

namespace {

// About a second at the normal frame period: a shell that cannot be read is
// asked again, but not on every tick.
constexpr int kReadRetryTicks = 32;

// No item count: the next tick synchronises fully.
constexpr int kNotInStep = -1;

bool SamePlace(POINT a, POINT b) { return a.x == b.x && a.y == b.y; }

WPARAM CtrlWheel(int direction) {
  return MAKEWPARAM(MK_CONTROL, static_cast<WORD>(static_cast<SHORT>(direction * WHEEL_DELTA)));
}

}  // namespace

bool QN_Desktop::SyncIcons() {
  if (listView_ == nullptr) return false;
  if (!AreIconsVisible() && IsWindowVisible(viewWindow_)) return false;
  const OwnListView own(listView_);
  const int count = own.ItemCount();
  if (count == lastIconCount_) return FollowDrag(own);
  FullSync(own, count);
  return false;
}

bool QN_Desktop::FollowDrag(const OwnListView& own) {
  if (!draggedIcons_.empty() && DragHasEnded(own)) PassDragToShell(own);
  return lastIconCount_ != 0;
}

// The shell's drag loop moves the icons only when it ends; until the first
// dragged icon has left its place the drag is still running, or it was
// dropped where it started.
bool QN_Desktop::DragHasEnded(const OwnListView& own) const {
  const int first = draggedIcons_.front();
  const auto place = icons_.find(own.Label(first));
  const auto position = own.Position(first);
  if (place == icons_.end() || !position) return true;
  return position->x != place->second.x || position->y != place->second.y;
}

void QN_Desktop::PassDragToShell(const OwnListView& own) {
  const HWND shellIcons = FindDesktopListView();
  for (int item : draggedIcons_) {
    const auto place = icons_.find(own.Label(item));
    const auto position = own.Position(item);
    if (place == icons_.end() || !position) continue;
    place->second.x = position->x;
    place->second.y = position->y;
    if (shellIcons != nullptr) MoveShellItem(shellIcons, place->second.index, position->x, position->y);
    if (static_cast<std::size_t>(item) < placed_.size()) placed_[static_cast<std::size_t>(item)] = *position;
  }
  draggedIcons_.clear();
  bounds_ = own.Bounds();
  Upload();
}

void QN_Desktop::FullSync(const OwnListView& own, int count) {
  if (readRetryTicks_ > 0) {
    --readRetryTicks_;
    return;
  }
  // The shell's list view shows no header above its items; ours is moved up
  // by its header so that the same positions fall on the same pixels.
  SetWindowPos(listView_, nullptr, 0, -own.HeaderHeight(), 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);

  const HWND shellIcons = FindDesktopListView();
  const auto shell = RemoteListView::Open(shellIcons);
  auto icons = shell ? shell->ReadIcons() : std::nullopt;
  if (!icons) {
    // Nothing changes until a reading succeeds; before the first one our view
    // stays hidden, as no icons are better than icons in wrong places.
    readRetryTicks_ = kReadRetryTicks;
    return;
  }
  icons_ = std::move(*icons);
  SettleLayout(own);
  // A new icon size may move the items as well: the size first, the places last.
  MatchIconSize(own, *shell);
  PlaceIcons(own);

  lastIconCount_ = count;
  draggedIcons_.clear();
  bounds_ = own.Bounds();
  ShowWindow(viewWindow_, SW_SHOWNA);
  if (!IsWindowVisible(shellIcons)) ShowWindow(listView_, SW_HIDE);
}

// Wine's list view computes its items' metrics only when it first paints
// them, and then arranges every item in rows, whatever places it was given
// before. Printing it once into memory has it do that now, before the items
// are placed; Windows' list view only draws.
void QN_Desktop::SettleLayout(const OwnListView& own) const {
  const HDC dc = CreateCompatibleDC(nullptr);
  if (dc == nullptr) return;
  own.PrintInto(dc);
  DeleteDC(dc);
}

void QN_Desktop::PlaceIcons(const OwnListView& own) {
  const int count = own.ItemCount();
  for (int item = 0; item < count; ++item) {
    const auto place = icons_.find(own.Label(item));
    if (place != icons_.end() && !place->first.empty())
      own.MoveItem(item, place->second.x, place->second.y);
    else
      own.Park(item);
  }
  placed_ = own.Positions();
}

// Our list view also lays its items out anew on occasions of its own (an
// arrange order, dropping and refilling its items, a change of view), and a
// paint follows. That paint puts every item back where it was placed before
// the picture is uploaded, and the next tick reads the shell again, as the
// items' order may have changed with their places. Items the user drags are
// the drag's to place; a changed count is the next tick's.
bool QN_Desktop::PutBackMovedIcons(const OwnListView& own) {
  const std::vector<POINT> positions = own.Positions();
  if (positions.size() != placed_.size()) return false;
  bool moved = false;
  for (std::size_t item = 0; item < positions.size(); ++item) {
    if (SamePlace(positions[item], placed_[item]) || IsDragged(static_cast<int>(item))) continue;
    own.SetPosition(static_cast<int>(item), placed_[item]);
    moved = true;
  }
  if (!moved) return false;
  bounds_ = own.Bounds();
  lastIconCount_ = kNotInStep;
  return true;
}

bool QN_Desktop::IsDragged(int item) const {
  return std::find(draggedIcons_.begin(), draggedIcons_.end(), item) != draggedIcons_.end();
}

void QN_Desktop::MatchIconSize(const OwnListView& own, const RemoteListView& shell) const {
  const int target = shell.IconHeight(0).value_or(0);
  ::MatchIconSize(
      target, [&] { return own.IconHeight(0); },
      [&](int direction) { SendMessageW(listView_, WM_MOUSEWHEEL, CtrlWheel(direction), 0); });
}

void QN_Desktop::Upload() {
  if (client_ != nullptr && bitmap_ != nullptr) client_->UploadIconLayer(*bitmap_, bounds_);
}
