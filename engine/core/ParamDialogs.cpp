/*
 * Keeps the one program-wide set of replaceable dialogs and opens the file dialog through it.
 */
#include "ParamDialogs.h"

#include "UserChosenFiles.h"

ParamDialogs& TheParamDialogs() {
  static ParamDialogs dialogs;
  return dialogs;
}

qn_string PickFileToOpen(int filterIndex) {
  const auto& pick = TheParamDialogs().pickFileToOpen;
  // With no function installed the answer is an empty path, as for a cancel, and nothing is noted.
  qn_string path = pick ? pick(filterIndex) : qn_string();
  if (!path.empty()) NoteFileChosenByUser(path);
  return path;
}
