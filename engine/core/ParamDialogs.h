// The dialogs that parameters open for the user: a colour, a font, a file to
// open. The engine holds no user interface: it reaches them only through these
// replaceable functions, which the editor fills at start with its dialogs and
// tests fill with answers of their own.
#pragma once

#include <functional>
#include <optional>

#include "QN_String.h"

struct FontDescription {
  int height = 32;
  int weight = 700;
  bool italic = false;
  qn_string face = L"Arial";
  friend bool operator==(const FontDescription&, const FontDescription&) = default;
};

// The picture filters of the open-file dialog, by index.
enum PictureFilter : int { kPictureFiles = 0, kPictureAndGifFiles = 1 };

struct ParamDialogs {
  // The chosen colour (red in the low byte), or none when cancelled.
  std::function<std::optional<unsigned long>(unsigned long current)> chooseColor;
  std::function<std::optional<FontDescription>(const FontDescription& current)> chooseFont;
  // The chosen path, or an empty string when cancelled.
  std::function<qn_string(int filterIndex)> pickFileToOpen;
};

// Empty until a program puts its dialogs in; an empty one answers as if the
// user cancelled.
ParamDialogs& TheParamDialogs();

// The file that the user picked (noted as chosen, UserChosenFiles.h).
qn_string PickFileToOpen(int filterIndex);
