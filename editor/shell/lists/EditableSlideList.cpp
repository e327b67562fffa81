/*
 * Adds slides from the chosen pictures under a wait cursor and names each one from a counter.
 * Device loss and reset are forwarded once to every slide reachable from the list or its undo
 * history. Around undo steps, every slide's layers are switched off before the step, and only the
 * current slide's are switched back on after it.
 */
#include "EditableSlideList.h"

#include <windows.h>

#include <set>
#include <string>

namespace {

// The wait cursor while it lives, the arrow after.
class WaitCursor {
 public:
  WaitCursor() { SetCursor(LoadCursorW(nullptr, MAKEINTRESOURCEW(32514))); }  // IDC_WAIT
  ~WaitCursor() { SetCursor(LoadCursorW(nullptr, MAKEINTRESOURCEW(32512))); }  // IDC_ARROW
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;
};

}  // namespace

void EditableSlideList::AddItem() {
  const std::vector<qn_string> pictures = choosePictures ? choosePictures() : std::vector<qn_string>();
  if (pictures.empty()) return;
  // The cursor is held for the whole loop and restored to the arrow when AddItem returns.
  const WaitCursor wait;
  for (const qn_string& picture : pictures) AddSlideFromPicture(picture);
}

void EditableSlideList::GetItemText(qn_string& out, int index) {
  const SharedRef<QN_SlideContainer> slide = ItemAt(index);
  out = slide ? slide->name.Value() : qn_string();
}

bool EditableSlideList::AddSlideFromPicture(const qn_string& picture) {
  SharedRef<QN_SlideContainer> slide = makeSlide ? makeSlide(picture) : SharedRef<QN_SlideContainer>();
  if (!slide) return false;
  // With the counter at 2, the slide is named "Slide 2" and the counter becomes 3. A picture that
  // yields no slide returns earlier and uses up no number.
  slide->name.SetValue(L"Slide " + std::to_wstring(nameCounter_++), nullptr);
  AppendItem(std::move(slide));
  return true;
}

void EditableSlideList::ForEachSlideOnce(void (QN_SlideContainer::*notice)()) {
  // The same slide can sit in the current items and in several history entries. The set of
  // addresses makes sure each slide gets the notice exactly once: insert reports true only the
  // first time.
  std::set<QN_SlideContainer*> done;
  auto tell = [&done, notice](const Items& slides) {
    for (const SharedRef<QN_SlideContainer>& slide : slides)
      if (slide && done.insert(slide.get()).second) (slide.get()->*notice)();
  };
  tell(GetItems());
  for (const Items& saved : UndoController().History().Entries()) tell(saved);
}

void EditableSlideList::OnLostDevice() { ForEachSlideOnce(&QN_SlideContainer::OnLostDevice); }

void EditableSlideList::OnResetDevice() { ForEachSlideOnce(&QN_SlideContainer::OnResetDevice); }

void EditableSlideList::BeforeUndoStep() {
  for (const SharedRef<QN_SlideContainer>& slide : GetItems())
    if (slide) slide->NotifyLayers(false);
}

void EditableSlideList::AfterUndoStep() {
  if (const SharedRef<QN_SlideContainer> shown = CurrentItem()) shown->NotifyLayers(true);
}
