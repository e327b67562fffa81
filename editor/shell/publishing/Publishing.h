// Turning the edited project into a moving desktop background: the desktop
// player previews a copy or plays the saved project from then on, or a copy of
// the stand-alone player template carries the project in its own resources.
// The document and the dialogs drive these steps; nothing here asks the user.
#pragma once

#include <string>

// The embedded project of an exported player: resource type "KQB", this id,
// language 1033 (US English), the whole project file.
inline constexpr wchar_t kEmbeddedProjectType[] = L"KQB";
inline constexpr unsigned kEmbeddedProjectId = 107;
inline constexpr unsigned kEmbeddedProjectLanguage = 1033;

// Asks the taskbar to minimise every window, so that the desktop shows.
void MinimizeAllWindows();

// Starts Brontalu.exe from the program folder (no trailing separator), with
// the folder as its working folder. Its whole command-line tail is the project
// path of a preview; no parameters plays the registered project. Not waited
// for; a missing player fails silently.
void StartDesktopPlayer(const std::wstring& programFolder, const std::wstring& parameters);

// The file an export writes: the chosen name, with ".exe" appended when the
// file name has no extension. (The export's file dialog appends it itself,
// before it asks whether to replace a file, so this only guards a name that
// came some other way.)
std::wstring ExportTargetPath(const std::wstring& chosen);

// Stores the whole source file as resource "KQB" id (language 1033) of the
// program target, keeping its other resources. False, with the target left as
// it was, when the source is missing, empty, 4 GB or more, or unreadable, or
// when the update fails.
bool StoreFileAsResource(const std::wstring& target, unsigned id, const std::wstring& source);

// Copies the stand-alone player template zuvex.exe from the program folder to
// target (replacing it) and embeds the project file source. The player is made
// beside the target and takes its place only when complete: false when the
// copy or the embedding failed, and then no half-made player is left and an
// earlier file of that name keeps its bytes; *failure (when given) then says
// what happened, naming the file.
bool ExportStandalonePlayer(const std::wstring& programFolder, const std::wstring& project,
                            const std::wstring& target, std::wstring* failure = nullptr);
