#include "FontMediaParam.h"

void FontMediaParam::Choose(MediaControl* source) {
  const auto& choose = TheParamDialogs().chooseFont;
  if (!choose) return;
  const auto chosen = choose(Value());
  if (!chosen) return;
  StoreQuietly(*chosen);
  NotifyObservers(source);
}
