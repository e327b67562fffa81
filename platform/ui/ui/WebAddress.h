// Opening web pages (help, gallery, survey) in the user's browser. The
// addresses come from the registry or from resources.
//
// The registry is writable by anything that runs as the user, so a value is
// opened only when it is an http or https address with a host and holds no
// quote, no blank and no control character; it is handed to the shell as the
// file to open, or to the browser as one quoted argument, and never spliced
// into a command line.
#pragma once

#include <string>

bool IsOpenableWebAddress(const std::wstring& address);

// The program of a shell "open" command as HKCR\http\shell\open\command holds
// it: the quoted first token, or the text up to the first blank. Empty when
// there is none.
std::wstring BrowserProgramFromCommand(const std::wstring& command);

// Opens an openable address in the default browser; false when refused or
// when no browser could be started.
bool OpenWebAddress(const std::wstring& address);
