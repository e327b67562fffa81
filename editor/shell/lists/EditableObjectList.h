// The drawn objects of a slide as the editor's object list, with the preview's
// hit testing: a click selects the topmost object under it (the one with the
// highest index) unless the selected object is hit.
#pragma once

#include <windows.h>

#include <functional>

#include "RuntimeObjectList.h"

// What the list needs of the preview: whether a drag handler is active, and
// the cursor in the client coordinates of the active preview view.
struct PreviewPointer {
  std::function<bool()> isDragActive;
  std::function<POINT()> cursorInView;
};

class EditableObjectList : public RuntimeObjectList {
 public:
  explicit EditableObjectList(Items* items) : RuntimeObjectList(items) {}

  // The highest index whose object is hit at point, or -1.
  int FindHit(POINT point) const;
  // A mouse press in the preview: the selected object keeps the press when it
  // is hit (its drag handler takes over), as does an active drag; otherwise
  // the object under the point is selected, or none.
  void SelectAtPoint(POINT point);
  // The object under the cursor: none while dragging, the selected object
  // when it is hit, else the topmost hit.
  QN_ABObj* PickObjectUnderCursor();

  PreviewPointer preview;

 private:
  bool IsDragActive() const { return preview.isDragActive && preview.isDragActive(); }
  bool SelectedIsHit(POINT point) const;
};
