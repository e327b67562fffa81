// The font of a text object: height, weight, italic and face. It has no undo:
// a font is chosen as a whole in the font dialog.
#pragma once

#include "MediaParamT.h"
#include "ParamDialogs.h"

class FontMediaParam : public MediaParamTB<FontDescription> {
 public:
  FontMediaParam() = default;

  // Runs the font dialog (ParamDialogs.h) from the current font; on OK the
  // parameter takes the choice and every observer but source is told.
  // Invoke does nothing: the font control calls this itself.
  void Choose(MediaControl* source);
};
