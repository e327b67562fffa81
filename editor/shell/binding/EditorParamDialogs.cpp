/*
 * Fills the parameters' dialog table with the editor's answers: the kit colour dialog, the font
 * dialog fed through a LOGFONT, and the picture picker. Each chooser returns nullopt when its
 * dialog is not confirmed, so the caller keeps its current value.
 */
#include "EditorParamDialogs.h"

#include <algorithm>
#include <string_view>

#include "FilePickers.h"
#include "ui/CommonDialogs.h"
#include "xctrl/XColorDialog.h"

namespace {

// LOGFONT's face field: 31 characters and the terminator.
constexpr std::size_t kFaceChars = LF_FACESIZE - 1;

LOGFONTW ToLogFont(const FontDescription& description) {
  LOGFONTW font{};
  font.lfHeight = description.height;
  font.lfWeight = description.weight;
  font.lfItalic = description.italic ? TRUE : FALSE;
  // At most kFaceChars characters are copied, so the zeroed last element of lfFaceName stays the
  // terminator; a 40-character face keeps its first 31.
  const std::wstring_view face = std::wstring_view(description.face).substr(0, kFaceChars);
  std::copy(face.begin(), face.end(), font.lfFaceName);
  return font;
}

}  // namespace

std::optional<unsigned long> ChooseKitColor(unsigned long current) {
  CXColorDialog dialog(static_cast<COLORREF>(current));
  if (dialog.DoModal() != IDOK) return std::nullopt;
  return dialog.GetColor();
}

std::optional<FontDescription> ChooseScreenFont(const FontDescription& current) {
  LOGFONTW font = ToLogFont(current);
  if (!RunFontDialog(font)) return std::nullopt;
  // Only height, weight, italic and face come back.
  return FontDescription{font.lfHeight, static_cast<int>(font.lfWeight), font.lfItalic != 0, font.lfFaceName};
}

void InstallEditorParamDialogs() { TheParamDialogs() = {ChooseKitColor, ChooseScreenFont, PickPictureFile}; }
