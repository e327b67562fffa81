// The font of a text object: height, weight, italic and face. A font is chosen
// as a whole in the font dialog, so its undo history holds whole fonts.
#pragma once

#include "MediaParamT.h"
#include "ParamDialogs.h"

class FontMediaParam : public MediaParamT<FontDescription> {
 public:
  FontMediaParam() = default;

  // Runs the font dialog (ParamDialogs.h) from the current font; on OK with
  // another font the parameter takes it and every observer but source is
  // told, which makes the choice one undo step when source is the user's
  // control. Invoke does nothing: the font control calls this itself.
  void Choose(MediaControl* source);
};
