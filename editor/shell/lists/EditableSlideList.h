// The slides as the editor's slide list. A slide added from a picture is named
// "Slide %d" from a counter that starts at 0 and only grows.
#pragma once

#include <functional>
#include <vector>

#include "core/ListMediaParam.h"
#include "render/QN_SlideContainer.h"

// Lets the user collect the pictures of new slides; empty when cancelled.
using PictureChooser = std::function<std::vector<qn_string>()>;
// Makes an editor slide over a plain 2D light showing the picture; null when
// the picture cannot be used.
using SlideMaker = std::function<SharedRef<QN_SlideContainer>(const qn_string& picture)>;

class EditableSlideList : public RefListMediaParam_Impl<QN_SlideContainer> {
 public:
  explicit EditableSlideList(Items* items) : RefListMediaParam_Impl(items) {}

  // Adds a slide for every picture chosen, in order.
  void AddItem() override;
  void RemoveItem(int index) override { RemoveAt(index); }
  void GetItemText(qn_string& out, int index) override;

  // Appends and selects a new named slide for the picture, without notifying;
  // false when no slide could be made of it.
  bool AddSlideFromPicture(const qn_string& picture);
  // Every slide of the list and of its undo history (removed slides that an
  // undo can bring back) lets go of its device objects.
  void OnLostDevice();
  // ... and makes its objects' device objects again after a reset.
  void OnResetDevice();

  int NameCounter() const { return nameCounter_; }

  // Installed by whoever owns the list.
  PictureChooser choosePictures;
  SlideMaker makeSlide;

 protected:
  // Every slide's sounds stop around a step; afterwards only the selected
  // slide, the one shown, plays its sounds again.
  void BeforeUndoStep() override;
  void AfterUndoStep() override;

 private:
  // The notice once to every slide of the list and of its undo history.
  void ForEachSlideOnce(void (QN_SlideContainer::*notice)());

  int nameCounter_ = 0;
};
