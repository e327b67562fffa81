/*
 * Turns command-line arguments into shell-command settings. ParseArguments treats an argument
 * starting with a slash or dash as a flag, strips that one character, and hands each argument to
 * ParseParam in order. Flags match without regard to case, and unknown ones are ignored.
 */
#include "mfc/CommandLineInfo.h"

#include <windows.h>

namespace {

bool FlagIs(const wchar_t* param, const wchar_t* name) { return lstrcmpiW(param, name) == 0; }

}  // namespace

void CCommandLineInfo::ParseParam(const wchar_t* param, bool flag, bool /*last*/) {
  if (flag) {
    if (FlagIs(param, L"pt")) {
      m_nShellCommand = FilePrintTo;
    } else if (FlagIs(param, L"p")) {
      m_nShellCommand = FilePrint;
    } else if (FlagIs(param, L"dde")) {
      m_nShellCommand = FileDDE;
    } else if (FlagIs(param, L"Register") || FlagIs(param, L"Regserver")) {
      m_nShellCommand = AppRegister;
    } else if (FlagIs(param, L"Unregister") || FlagIs(param, L"Unregserver")) {
      m_nShellCommand = AppUnregister;
    } else if (FlagIs(param, L"Embedding")) {
      m_bRunEmbedded = true;
      m_bShowSplash = false;
    } else if (FlagIs(param, L"Automation")) {
      m_bRunAutomated = true;
      m_bShowSplash = false;
    }
    return;
  }
  // The first plain argument is the file and turns a default FileNew into FileOpen; a second one
  // is kept only as the printer for /pt. Example: /pt report.txt Laser gives FilePrintTo, file
  // report.txt and printer Laser; any further plain arguments are ignored.
  if (m_strFileName.empty()) {
    m_strFileName = param;
    if (m_nShellCommand == FileNew) m_nShellCommand = FileOpen;
  } else if (m_nShellCommand == FilePrintTo && m_strPrinterName.empty()) {
    m_strPrinterName = param;
  }
}

void CCommandLineInfo::ParseArguments(const std::vector<std::wstring>& arguments) {
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::wstring& argument = arguments[i];
    bool flag = !argument.empty() && (argument[0] == L'/' || argument[0] == L'-');
    ParseParam(argument.c_str() + (flag ? 1 : 0), flag, i + 1 == arguments.size());
  }
}
