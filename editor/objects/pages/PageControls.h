// What the property pages of the scene objects and effects bind again and
// again: tables of number rows, the direction row with its arrow, drop-down
// lists with their items, the colour swatch with its raised button, the two
// mirror boxes and the background choice of the effects.
#pragma once

#include <initializer_list>

#include "PageBuilders.h"
#include "core/MediaColor.h"

// Tab buttons of the object-list panel beyond the first two, and the icons of
// the object pages' tabs and buttons.
inline constexpr int kThirdTabButton = 1078;
inline constexpr int kFourthTabButton = 1079;
enum PageIcon : int {
  kMainPageIcon = 194,
  kBoundsPageIcon = 195,
  kColourPageIcon = 209,
  kMotionPageIcon = 210,
  kTimingPageIcon = 190,
  kColourButtonIcon = 202,
  kPictureButtonIcon = 132,
};

// A row whose slider keeps the trackbar's own range (0..100).
constexpr ValueRow SpinOnlyRow(int edit, int spin, int slider, int minimum, int maximum) {
  return {edit, spin, minimum, maximum, slider, 0, 100};
}
// A row without a slider.
constexpr ValueRow EditRow(int edit, int spin, int minimum, int maximum) {
  return {edit, spin, minimum, maximum, 0, 0, 0};
}

// A number row and the value it shows.
struct BoundRow {
  ValueRow row;
  MediaParamTB<unsigned int>& value;
};
void BindRows(MediaDialog& page, std::initializer_list<BoundRow> rows);

// A direction in degrees: its edit, its spin (0 for none) over 0..360 and the
// arrow that turns with it.
void BindDirectionRow(MediaDialog& page, int edit, int spin, int arrow, MediaParamTB<unsigned int>& degrees);
// A drop-down list whose item i stands for value i.
void BindChoice(MediaDialog& page, int combo, std::initializer_list<const wchar_t*> items, MediaParamTB<int>& value);
// A colour swatch and the button that opens the colour dialog, drawn raised.
void BindColourButton(MediaDialog& page, int swatch, int button, MediaColor& colour);
// Check boxes 1046 and 1047: mirrored upside down and left to right.
void BindMirrorBoxes(MediaDialog& page, MediaParamTB<int>& vertical, MediaParamTB<int>& horizontal);
// Combo box 1001 of an effect page: over the background only or the whole
// scene drawn so far.
void BindBackgroundChoice(MediaDialog& page, MediaParamTB<int>& useBackground);

// Control id of a page.
inline HWND ItemOf(const CWnd& page, int id) { return ::GetDlgItem(page.m_hWnd, id); }
// The window of a page that may not have been made.
inline HWND PageWindowOf(const ObjPropSheet* page) { return page ? page->m_hWnd : nullptr; }
