// Orvendel.exe started beside a test and met as other programs meet it: its
// windows found by class, caption and control id, its profile values set for
// the run and put back afterwards, waits with a generous limit.
#pragma once

#include <windows.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TestPrograms.h"


// Orvendel.exe beside the test program, ended with the object if it still runs.
class EditorProcess {
 public:
  explicit EditorProcess(const std::wstring& arguments);
  ~EditorProcess();
  EditorProcess(const EditorProcess&) = delete;
  EditorProcess& operator=(const EditorProcess&) = delete;

  bool Started() const { return info_.hProcess != nullptr; }
  DWORD Id() const { return info_.dwProcessId; }

  // The visible main window (class PlemoraWnd_class), or null.
  HWND WaitForFrame() const;
  // A visible top-level window of the process with this caption, or null.
  HWND WaitForWindow(const std::wstring& caption) const;
  HWND FindWindowWithCaption(const std::wstring& caption) const;
  // A visible message box of the process with this caption (any caption
  // when empty), or null. File dialogs, which also hold untitled texts, are
  // not taken for one.
  HWND FindMessageBox(const std::wstring& caption = {}) const;
  bool Exited() const;
  // The exit code, or STILL_ACTIVE when it did not end in time (a question
  // box would keep it open).
  DWORD WaitForExit() const;
  // Closes the main window; a question about unsaved changes is answered
  // No. The exit code, as WaitForExit.
  DWORD CloseDiscardingChanges(HWND frame) const;
  // The question about unsaved changes that closing, New or Open brings up
  // (a message box with the product's caption), or null when the editor went
  // on or ended without one.
  HWND WaitForQuestion() const;

 private:
  PROCESS_INFORMATION info_{};
};

// Starts Orvendel.exe on the project into editor, as opening the file from the
// shell starts it (the path its one argument). The frame once its caption
// names the project (the editor has read it) and the editor has handled what
// came before; null when it did not come in time.
HWND StartOnProject(std::unique_ptr<EditorProcess>& editor, const std::filesystem::path& project);

// A value of the editor's profile (HKCU\Software\Kelvarin\Tamsique) for the
// life of the object; the value it had before (or none) comes back after.
class ProfileValue {
 public:
  ProfileValue(const std::wstring& name, DWORD value);
  ProfileValue(const std::wstring& name, const std::wstring& value);
  // Removes the value for the life of the object.
  explicit ProfileValue(const std::wstring& name);
  ~ProfileValue();
  ProfileValue(const ProfileValue&) = delete;
  ProfileValue& operator=(const ProfileValue&) = delete;

  static std::optional<DWORD> ReadNumber(const std::wstring& name);
  static std::optional<std::wstring> ReadString(const std::wstring& name);

 private:
  void Save();

  std::wstring name_;
  DWORD type_ = REG_NONE;
  std::wstring saved_;
  bool existed_ = false;
};

// The program folder that the profile's "Directory" names, for the life of
// the object: "player" beside the test, where the build puts the stand-alone
// player template zuvex.exe and a stand-in of the desktop player that records
// each start (its command line) beside itself. Earlier starts are forgotten.
class PublishingProgramFolder {
 public:
  PublishingProgramFolder();
  PublishingProgramFolder(const PublishingProgramFolder&) = delete;
  PublishingProgramFolder& operator=(const PublishingProgramFolder&) = delete;

  static std::filesystem::path Path();
  // The command lines the desktop player was started with, in order.
  static std::vector<std::wstring> PlayerStarts();

 private:
  static std::filesystem::path StartsFile();

  ProfileValue directory_;
};

// The temporary folder (TMP and TEMP) of the programs that the test starts,
// for the life of the object; made when missing. What they leave there (the
// temporary project of a preview or an export) is the test's own, untouched by
// other tests that run at the same time.
class ProgramsTemporaryFolder {
 public:
  explicit ProgramsTemporaryFolder(const std::filesystem::path& folder);
  ~ProgramsTemporaryFolder();
  ProgramsTemporaryFolder(const ProgramsTemporaryFolder&) = delete;
  ProgramsTemporaryFolder& operator=(const ProgramsTemporaryFolder&) = delete;

  // The temporary project that a preview or an export writes there.
  std::filesystem::path TempProject() const { return folder_ / L"temp.kve"; }

 private:
  std::filesystem::path folder_;
  std::optional<std::wstring> tmp_, temp_;
};

// Publishing through the frame's command, as the user publishes: the command
// opens the choice dialog (returned as it came, or null when it never came);
// the user clicks an option and OK (true once the option was checked and the
// dialog has gone).
inline const std::wstring kPublishingCaption = L"Создание Quillora";
enum class Publish { kSetAsBackground = 1057, kExport = 1058 };
HWND OpenPublishingChoice(const EditorProcess& editor, HWND frame);
bool ChoosePublishing(HWND choice, Publish option);
// Export through the frame: the choice's export option, then the file dialog
// takes the name as typed. True once the file dialog has taken it.
bool ExportThroughFrame(const EditorProcess& editor, HWND frame, const std::wstring& name);

std::wstring WindowText(HWND window);
std::wstring FullPath(const std::wstring& name);
// The descendant of parent that is a dialog holding a control 1050 with this
// text (a panel found by its title), a visible one first, or null.
HWND FindPanelByTitle(HWND parent, const std::wstring& title);
// The first visible descendant of parent of this window class, or null.
HWND FindDescendant(HWND parent, const std::wstring& className);
// The first dialog among the descendants of parent that holds controls id
// and otherId, or null.
HWND FindPanelHolding(HWND parent, int id, int otherId);
// Presses the timing tab of the frame's tab panel; the timing page once it
// shows, or null.
HWND OpenTimingPage(HWND frame);
// A visible panel of parent by its title, waited for; null when none came.
HWND WaitForPanel(HWND parent, const std::wstring& title);

// The editor's file dialog with this caption: the path typed as the file
// name, then OK. The dialog once OK was pressed, or null when none came.
HWND EnterFileName(const EditorProcess& editor, const std::wstring& path, const std::wstring& caption);
// The same, waiting until the dialog has taken the name and gone.
bool ChooseFileInDialog(const EditorProcess& editor, const std::wstring& path, const std::wstring& caption = L"Open");
// The add-object catalogue's caption.
inline const std::wstring kCatalogueCaption = L"Добавить новый объект";
// In a catalogue (the add-object catalogue, the sound library): the first
// entry of its tree (the first leaf: the first group's first entry), then
// Add; true once the catalogue has gone.
bool ChooseFirstCatalogueEntry(HWND catalogue);
// In a catalogue: item of the tree selected, then Add. Success once the
// catalogue has gone; else what stopped it (the selection refused, Add left
// disabled, or the catalogue still shown after Add, with the windows the
// editor shows then).
::testing::AssertionResult AddCatalogueItem(HWND catalogue, HWND tree, LRESULT item);
// The captions and classes of the process's shown top-level windows, for a
// failure's message.
std::wstring ShownWindowsOf(DWORD processId);

// A square picture in one grey, as a Windows bitmap file.
void WriteSolidBitmap(const std::filesystem::path& path, int side = 16);

// Controls of another process's dialogs, used as a user does.
int ListCount(HWND list);
std::wstring ListText(HWND list, int index);
std::wstring ItemText(HWND dialog, int id);
// Posted: a click that opens a modal dialog does not block the test.
void Click(HWND dialog, int id);
// Presses a button of a message box and waits until the box is gone.
void AnswerBox(HWND box, int button);
// Typed by the user: the edit tells its dialog itself.
void Type(HWND dialog, int id, const std::wstring& text);
// Waits until the editor has handled the messages sent before (posted ones
// may still wait in its queue).
void Settle(HWND window);
// Runs a command of the window and waits for it to be done.
void SendCommand(HWND window, UINT id);
RECT RectInParent(HWND window);

// The screen's pixels, rows top to bottom, 0x00RRGGBB, as the X server shows
// them (the preview's picture too).
struct ScreenPixels {
  int width = 0, height = 0;
  std::vector<std::uint32_t> pixels;
};
ScreenPixels ReadScreen();
// Pixels between the window and the bottom of its parent's client area.
int GapBelow(HWND window);
