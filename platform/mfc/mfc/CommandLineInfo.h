// The standard shell command line: a file name to open, or a flag such as
// /dde, /p, /pt, /Register, /Unregister, /Embedding, /Automation.
#pragma once

#include <string>
#include <vector>

class CCommandLineInfo {
 public:
  enum ShellCommand { FileNew, FileOpen, FilePrint, FilePrintTo, FileDDE, AppRegister, AppUnregister, FileNothing };

  virtual ~CCommandLineInfo() = default;

  // One argument; flag is true when it started with '/' or '-' (removed).
  virtual void ParseParam(const wchar_t* param, bool flag, bool last);
  // Every argument after the program name.
  void ParseArguments(const std::vector<std::wstring>& arguments);

  ShellCommand m_nShellCommand = FileNew;
  std::wstring m_strFileName;
  std::wstring m_strPrinterName;
  bool m_bRunEmbedded = false;
  bool m_bRunAutomated = false;
  bool m_bShowSplash = true;
};
