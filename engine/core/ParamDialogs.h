// The dialogs that parameters open for the user: a colour, a font, a file to
// open. The engine reaches them only through these replaceable functions, so
// that the editor can put its own dialogs in and tests can answer in their
// place. Until someone replaces them they are the plain Win32 common dialogs,
// owned by the active window.
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string_view>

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

ParamDialogs& TheParamDialogs();
ParamDialogs CommonDialogs();

qn_string PickFileToOpen(int filterIndex);

// The filter of the open-file dialogs: pairs of shown name and pattern, each
// ended by a NUL, the list by another.
std::wstring_view PictureFilterText(int filterIndex);

// The system's open-file dialog with picture filter filterIndex (hide
// read-only, overwrite prompt, plus extraFlags), the choice written into
// buffer; false when cancelled.
bool RunOpenPictureDialog(int filterIndex, std::span<wchar_t> buffer, unsigned long extraFlags);
