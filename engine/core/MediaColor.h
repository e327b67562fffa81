// A colour as a 32-bit Windows colour value (red in the low byte), with undo.
// Invoke lets the user pick another one in the colour dialog (ParamDialogs.h).
#pragma once

#include "MediaParamT.h"

class MediaColor : public MediaParamT<unsigned long> {
 public:
  using MediaParamT<unsigned long>::MediaParamT;

  // A confirmed, different colour is one change by source; a cancelled
  // dialog or the same colour changes nothing.
  void Invoke(int arg, MediaControl* source) override;
};
