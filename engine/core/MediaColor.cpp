/*
 * Seeds the installed colour dialog with the current colour and stores its answer.
 */
#include "MediaColor.h"

#include "ParamDialogs.h"

void MediaColor::Invoke(int, MediaControl* source) {
  const auto& choose = TheParamDialogs().chooseColor;
  if (!choose) return;
  if (const auto chosen = choose(Value())) SetValue(*chosen, source);
}
