#include "ParamDialogs.h"

ParamDialogs& TheParamDialogs() {
  static ParamDialogs dialogs;
  return dialogs;
}

qn_string PickFileToOpen(int filterIndex) {
  const auto& pick = TheParamDialogs().pickFileToOpen;
  return pick ? pick(filterIndex) : qn_string();
}
