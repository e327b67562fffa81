#include "ParamDialogs.h"

#include <windows.h>
#include <commdlg.h>

#include <algorithm>
#include <array>
#include <string_view>

namespace {

// LOGFONT's face field: 31 characters and the terminator.
constexpr std::size_t kFaceChars = LF_FACESIZE - 1;

std::optional<unsigned long> ChooseColorDialog(unsigned long current) {
  // The dialog's sixteen custom colours live as long as the program, as the
  // user expects them to from one opening to the next.
  static std::array<COLORREF, 16> customColors{};
  CHOOSECOLORW dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = GetActiveWindow();
  dialog.rgbResult = current;
  dialog.lpCustColors = customColors.data();
  dialog.Flags = CC_RGBINIT;
  if (!ChooseColorW(&dialog)) return std::nullopt;
  return dialog.rgbResult;
}

std::optional<FontDescription> ChooseFontDialog(const FontDescription& current) {
  LOGFONTW font{};
  font.lfHeight = current.height;
  font.lfWeight = current.weight;
  font.lfItalic = current.italic ? TRUE : FALSE;
  const std::wstring_view face = std::wstring_view(current.face).substr(0, kFaceChars);
  std::copy(face.begin(), face.end(), font.lfFaceName);
  CHOOSEFONTW dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = GetActiveWindow();
  dialog.lpLogFont = &font;
  dialog.Flags = CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT;
  if (!ChooseFontW(&dialog)) return std::nullopt;
  return FontDescription{font.lfHeight, static_cast<int>(font.lfWeight), font.lfItalic != 0, font.lfFaceName};
}

qn_string OpenFileDialog(int filterIndex) {
  std::array<wchar_t, MAX_PATH> path{};
  if (!RunOpenPictureDialog(filterIndex, path, 0)) return {};
  return path.data();
}

}  // namespace

std::wstring_view PictureFilterText(int filterIndex) {
  static constexpr wchar_t kPictures[] =
      L"All Picture Files (JPEG, Bitmap, PNG, TGA)\0*.jpg; *.jpeg; *.jpe; *.jfif; *.bmp; *.png; *.tga\0";
  static constexpr wchar_t kPicturesAndGif[] =
      L"All Picture Files (GIF, JPEG, Bitmap, PNG, TGA)\0*.gif; *.jpg; *.jpeg; *.jpe; *.jfif; *.bmp; *.png; *.tga\0"
      L"GIF Images (*.gif) \0*.gif\0";
  return filterIndex == kPictureAndGifFiles ? std::wstring_view(kPicturesAndGif, std::size(kPicturesAndGif))
                                            : std::wstring_view(kPictures, std::size(kPictures));
}

bool RunOpenPictureDialog(int filterIndex, std::span<wchar_t> buffer, unsigned long extraFlags) {
  const std::wstring_view filter = PictureFilterText(filterIndex);
  OPENFILENAMEW dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = GetActiveWindow();
  dialog.lpstrFilter = filter.data();
  dialog.nFilterIndex = 1;
  dialog.lpstrFile = buffer.data();
  dialog.nMaxFile = static_cast<DWORD>(buffer.size());
  dialog.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | extraFlags;
  return GetOpenFileNameW(&dialog) != FALSE;
}

ParamDialogs CommonDialogs() { return {ChooseColorDialog, ChooseFontDialog, OpenFileDialog}; }

ParamDialogs& TheParamDialogs() {
  static ParamDialogs dialogs = CommonDialogs();
  return dialogs;
}

qn_string PickFileToOpen(int filterIndex) {
  const auto& pick = TheParamDialogs().pickFileToOpen;
  return pick ? pick(filterIndex) : qn_string();
}
