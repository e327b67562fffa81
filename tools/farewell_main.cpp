// farewell: runs during uninstallation. Asks why the product goes, hands the
// answer to the survey page in the user's browser, then ends the running
// players (previews too) and asks the editor to close.
#include <windows.h>

#include "SurveyDialog.h"
#include "SurveyReport.h"
#include "RunningPrograms.h"
#include "core/ProgramPath.h"
#include "ui/WebAddress.h"
#include "desktop/DesktopWindows.h"

namespace {

// The page comes from a file beside the program; only a plain web address is
// opened, and a missing file or browser is not reported.
void ReportReason(const std::wstring& reasonCode) {
  const auto bytes = ReadWholeFile(SurveyDataPath(ProgramPath()));
  if (bytes) OpenWebAddress(SurveyAddress(*bytes, reasonCode));
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  const auto reason = AskUninstallReason(instance);
  if (!reason) return 0;
  ReportReason(*reason);
  EndPlayersIn(FindDesktopIconView());
  AskEditorToClose();
  return 1;
}
