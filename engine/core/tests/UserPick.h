// The user picks a file in the open dialog, the way a picture button asks for
// one (the parameters' PickFileToOpen, answered with the path): from then on
// the program treats the file as chosen by the user, as it does for a real
// pick.
#pragma once

#include <string>
#include <utility>

#include "core/ParamDialogs.h"

inline void PickInOpenDialog(const std::wstring& path) {
  auto saved = std::exchange(TheParamDialogs().pickFileToOpen, [path](int) { return path; });
  PickFileToOpen(kPictureFiles);
  TheParamDialogs().pickFileToOpen = std::move(saved);
}
