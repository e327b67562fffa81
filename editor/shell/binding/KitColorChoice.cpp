/*
 * Points only the colour entry of the parameters' dialog table at the kit colour dialog; other
 * entries stay unchanged.
 */
#include "KitColorChoice.h"

#include "core/ParamDialogs.h"
#include "xctrl/XColorDialog.h"

std::optional<unsigned long> ChooseKitColor(unsigned long current) {
  CXColorDialog dialog(static_cast<COLORREF>(current));
  if (dialog.DoModal() != IDOK) return std::nullopt;
  return dialog.GetColor();
}

void UseKitColorDialog() { TheParamDialogs().chooseColor = ChooseKitColor; }
