// The common start of every particle template: the kind of the slot, named as
// its catalogue entry, showing a picture of the slot's library in a region of
// the picture (fractions of its width and height).
#pragma once

#include <memory>

#include "TemplateMakers.h"
#include "core/LinkKeys.h"
#include "objects/QN_BaseSpriteProp.h"

struct TemplateRegion {
  float left = 0, right = 1, top = 0, bottom = 1;
};

template <class Kind>
std::unique_ptr<Kind> MakeSprites(int slotId, int pictureId, TemplateRegion region, unsigned int count,
                                  unsigned int size) {
  const TemplateSlot& slot = SlotById(slotId);
  auto sprites = std::make_unique<Kind>();
  sprites->name = qn_string(slot.name);
  sprites->image.AssignKey(KeyFromModule(pictureId, qn_string(LibraryOf(slot.catalogue))));
  sprites->imageSource = QN_BaseSpriteProp::kImageFromModule;
  sprites->regionLeft = region.left;
  sprites->regionRight = region.right;
  sprites->regionTop = region.top;
  sprites->regionBottom = region.bottom;
  sprites->count.SetValue(count, nullptr);
  sprites->size.SetValue(size, nullptr);
  return sprites;
}
