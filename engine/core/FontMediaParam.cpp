/*
 * With no registered font dialog, or no answer from it, the font stays.
 */
#include "FontMediaParam.h"

void FontMediaParam::Choose(MediaControl* source) {
  const auto& choose = TheParamDialogs().chooseFont;
  if (!choose) return;
  if (const auto chosen = choose(Value())) SetValue(*chosen, source);
}
