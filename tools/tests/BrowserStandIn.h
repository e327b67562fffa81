// The default browser of the test's Wine prefix (the handler of http and of
// https addresses), replaced for one test by the stand-in program
// fake_browser.exe beside the test program, which records each address it is
// asked to open; restored afterwards.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

class BrowserStandIn {
 public:
  BrowserStandIn();
  BrowserStandIn(const BrowserStandIn&) = delete;
  BrowserStandIn& operator=(const BrowserStandIn&) = delete;
  ~BrowserStandIn();

  static std::wstring CallsFile();
  // The command lines the stand-in was started with, one a line; none when
  // it was never started.
  std::optional<std::wstring> Calls() const;

 private:
  // One scheme's open command, as it was before the test.
  struct Handler {
    HKEY key = nullptr;
    std::optional<std::wstring> old;
  };

  static Handler Replace(const wchar_t* commandKey, const std::wstring& command);
  static void Restore(const Handler& handler);

  Handler http_;
  Handler https_;
};
