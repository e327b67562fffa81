// A direction in whole degrees, with undo. It has no action of its own: the
// direction arrow of the property pages sets it.
#pragma once

#include "MediaParamT.h"

class MediaDirection : public MediaParamT<unsigned int> {
 public:
  using MediaParamT<unsigned int>::MediaParamT;
};
