// New, open, save and save-as of a document, its modified flag, and the
// save-changes question answered on the real message box.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>

#include "TestApp.h"

namespace {

// The four bytes a stored value of 0x01020304 leaves in the file, lowest byte first; tests compare
// FileBytes against them after saving that value.
const std::vector<std::uint8_t> kBytesOf0x01020304 = {4, 3, 2, 1};

// Each test starts on a fresh untitled document, with no recorded file-dialog prompts, no queued
// answers and no file at path_.
class DocumentTest : public testing::Test {
 protected:
  void SetUp() override {
    MainFrame();
    // The modified flag is cleared before OnFileNew so that replacing the document does not stop
    // at the save-changes question that SaveChangesTest shows for a modified document.
    TheDocument().SetModifiedFlag(false);
    theApp.OnFileNew();
    // The prompts and answers are cleared after OnFileNew, so each test's prompt count covers only
    // its own commands.
    theApp.prompts.clear();
    theApp.answers.clear();
    path_ = TempPath(L"framework_test.tdoc");
    // Any file left at the path by an earlier run is removed, so tests can check that a file is
    // absent or holds only the bytes they wrote.
    DeleteFileW(path_.c_str());
  }
  void TearDown() override {
    // The flag is cleared again so the next test's SetUp, and any later test, does not meet the
    // save-changes question.
    TheDocument().SetModifiedFlag(false);
    DeleteFileW(path_.c_str());
  }

  // Sends a command to the frame as its menu does.
  static void Command(UINT id) { MainFrame().SendMessage(WM_COMMAND, id, 0); }

  // The same temporary file name serves every test of the fixture; SetUp and TearDown both delete
  // it.
  std::wstring path_;
};

TEST_F(DocumentTest, NewDocumentIsUntitledAndUnmodified) {
  TestDocument& document = TheDocument();
  EXPECT_EQ(document.GetTitle(), L"Untitled");
  EXPECT_TRUE(document.GetPathName().empty());
  EXPECT_FALSE(document.IsModified());
  // The frame's caption is the document's title followed by " - FrameworkTest".
  EXPECT_EQ(MainFrame().GetWindowText(), L"Untitled - FrameworkTest");
}

// A document without a path makes Save show a save dialog filtered to its own template only; the
// chosen path becomes its name, its title, part of the caption and the first recent file.
TEST_F(DocumentTest, SaveOfANewDocumentAsksForANameWithItsTemplatesFilter) {
  TestDocument& document = TheDocument();
  document.value = 0x01020304;
  document.SetModifiedFlag(true);
  theApp.answers = {path_};
  // The single queued answer is the path the save dialog returns.
  Command(ID_FILE_SAVE);

  ASSERT_EQ(theApp.prompts.size(), 1u);
  // open false marks the prompt as a save dialog rather than an open dialog.
  EXPECT_FALSE(theApp.prompts[0].open);
  EXPECT_EQ(theApp.prompts[0].filter, L"Test Documents (*.tdoc)|*.tdoc|");
  EXPECT_EQ(theApp.prompts[0].extension, L"tdoc");
  EXPECT_EQ(FileBytes(path_), kBytesOf0x01020304);
  EXPECT_FALSE(document.IsModified());
  EXPECT_EQ(document.GetPathName(), path_);
  EXPECT_EQ(document.GetTitle(), L"framework_test.tdoc");
  EXPECT_EQ(MainFrame().GetWindowText(), L"framework_test.tdoc - FrameworkTest");
  EXPECT_EQ((*theApp.m_pRecentFileList)[0], path_);
}

// Save As names the document first, with the only prompt; the later Save writes to that name, so
// the prompt count stays at one.
TEST_F(DocumentTest, SaveOfANamedDocumentWritesWithoutAsking) {
  TestDocument& document = TheDocument();
  theApp.answers = {path_};
  Command(ID_FILE_SAVE_AS);
  document.value = 7;
  document.SetModifiedFlag(true);
  Command(ID_FILE_SAVE);
  EXPECT_EQ(theApp.prompts.size(), 1u);
  // The value 7 is stored as four bytes, lowest first.
  EXPECT_EQ(FileBytes(path_), (std::vector<std::uint8_t>{7, 0, 0, 0}));
  EXPECT_FALSE(document.IsModified());
}

TEST_F(DocumentTest, CancelledSaveAsChangesNothing) {
  TestDocument& document = TheDocument();
  document.SetModifiedFlag(true);
  // With nothing queued, the dialog returns no path; the document keeps its flag and stays
  // unnamed, and no file is created.
  Command(ID_FILE_SAVE_AS);  // no answer: the dialog is cancelled
  EXPECT_EQ(theApp.prompts.size(), 1u);
  EXPECT_TRUE(document.IsModified());
  EXPECT_TRUE(document.GetPathName().empty());
  EXPECT_EQ(GetFileAttributesW(path_.c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST_F(DocumentTest, OpenReadsTheBytesAndASecondOpenOnlyActivates) {
  TheDocument().value = 0x01020304;
  // OnSaveDocument writes the file directly, without a dialog; OnFileNew then resets the document
  // and value is zeroed, so a 0x01020304 read back must come from the file.
  ASSERT_TRUE(TheDocument().OnSaveDocument(path_.c_str()));
  theApp.OnFileNew();
  TheDocument().value = 0;
  int opensBefore = TheDocument().opens;

  CDocument* opened = theApp.OpenDocumentFile(path_.c_str());
  ASSERT_EQ(opened, &TheDocument());
  EXPECT_EQ(TheDocument().value, 0x01020304u);
  EXPECT_FALSE(TheDocument().IsModified());
  EXPECT_EQ(TheDocument().GetPathName(), path_);

  // Opening the path that is already open returns the same document without reading it again:
  // opens grows by one over both calls.
  EXPECT_EQ(theApp.OpenDocumentFile(path_.c_str()), opened);
  EXPECT_EQ(TheDocument().opens, opensBefore + 1);
}

TEST_F(DocumentTest, OpenDialogOffersEveryTemplateAndOpensTheChoice) {
  TheDocument().value = 9;
  ASSERT_TRUE(TheDocument().OnSaveDocument(path_.c_str()));
  theApp.OnFileNew();
  theApp.answers = {path_};
  // The open dialog lists every template's filter in order, then All Files; the chosen file is
  // read into the document.
  Command(ID_FILE_OPEN);
  ASSERT_EQ(theApp.prompts.size(), 1u);
  EXPECT_TRUE(theApp.prompts[0].open);
  EXPECT_EQ(theApp.prompts[0].filter,
            L"Test Documents (*.tdoc)|*.tdoc|Pictures (*.png)|*.png;*.bmp|All Files (*.*)|*.*|");
  EXPECT_EQ(TheDocument().value, 9u);
  EXPECT_EQ(TheDocument().GetPathName(), path_);
}

TEST_F(DocumentTest, ATruncatedFileFailsWithAMessageAndLeavesAFreshDocument) {
  {
    // Two bytes are fewer than the four that a value needs, so reading the value runs past the end
    // of the file.
    HANDLE file = CreateFileW(path_.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD written = 0;
    WriteFile(file, "\x01\x02", 2, &written, nullptr);
    CloseHandle(file);
  }
  CDocument* opened = nullptr;
  // The dialog user is set up before the open because the open does not return while its message
  // box is shown; it presses OK, and Wait lets it finish before its texts are read.
  DialogUser user(L"FrameworkTest", ClickButton(IDOK));
  opened = theApp.OpenDocumentFile(path_.c_str());
  user.Wait();
  EXPECT_EQ(opened, nullptr);
  // The message quotes the file's full path and says how it is damaged; the texts are printed if
  // no text matches.
  const std::wstring told = L"\"" + path_ + L"\" is damaged: it ends before all of its content.";
  EXPECT_TRUE(std::ranges::any_of(user.Texts(), [&](const std::wstring& text) {
    return text.starts_with(L"Failed to open") && text.find(told) != std::wstring::npos;
  })) << testing::PrintToString(user.Texts());
  // A failed open leaves the document untitled and does not give it the failed file's name.
  EXPECT_FALSE(TheDocument().GetPathName() == path_);
  EXPECT_EQ(TheDocument().GetTitle(), L"Untitled");
}

// Files of the temporary folder whose names the replacement uses.
std::vector<std::wstring> LeftoverReplacements() {
  std::vector<std::wstring> names;
  WIN32_FIND_DATAW found{};
  // Lists the files in the temporary folder that match new*.tmp.
  const HANDLE search = FindFirstFileW(TempPath(L"new*.tmp").c_str(), &found);
  // If nothing matches, the list is empty.
  if (search == INVALID_HANDLE_VALUE) return names;
  // FindFirstFileW has already filled found with the first match, so the loop adds it before
  // asking for the next one.
  do names.emplace_back(found.cFileName);
  while (FindNextFileW(search, &found));
  FindClose(search);
  return names;
}

// How a save can fail after the user chose the file: the target is
// read-only; the disk fills up half way; the writer throws a standard
// exception; or another program opens the target, without letting it be
// deleted, once the new file is written, so that only the last step fails.
enum class SaveFailure { kReadOnlyTarget, kWriteFailsMidway, kWriterThrows, kTargetHeldAtTheReplacement };

// What the message says after the file's quoted name.
const wchar_t* ToldAfterTheName(SaveFailure failure) {
  switch (failure) {
    case SaveFailure::kReadOnlyTarget: return L"\" is read-only.";
    case SaveFailure::kWriteFailsMidway: return L"\" could not be written whole.";
    case SaveFailure::kWriterThrows: return L"\": too many pictures.";
    case SaveFailure::kTargetHeldAtTheReplacement: return L"\" is in use by another program.";
  }
  // Reached only for a value outside the four cases.
  return L"";
}

// The fixture holds the handle that the kTargetHeldAtTheReplacement case opens, and it undoes each
// case's setup after the test.
class FailedSaveTest : public DocumentTest, public testing::WithParamInterface<SaveFailure> {
 protected:
  void TearDown() override {
    // The handle is closed first because a handle opened without delete sharing would stop the
    // base TearDown's DeleteFileW.
    if (held_ != INVALID_HANDLE_VALUE) CloseHandle(held_);
    // Clears the read-only attribute, since DeleteFileW fails on a read-only file.
    SetFileAttributesW(path_.c_str(), FILE_ATTRIBUTE_NORMAL);
    // Resets the document's failure hooks so that later tests on the shared document write
    // normally.
    TheDocument().failingWriteBytes = 0;
    TheDocument().afterWrite = nullptr;
    DocumentTest::TearDown();
  }

  HANDLE held_ = INVALID_HANDLE_VALUE;
};

TEST_P(FailedSaveTest, KeepsTheOldFilesBytesAndTellsTheUser) {
  TestDocument& document = TheDocument();
  document.value = 0x01020304;
  // The first save succeeds and leaves the old bytes that the failed save must keep; the leftover
  // list is taken afterwards, so temporary files that were already there do not count.
  ASSERT_TRUE(document.DoSave(path_.c_str()));
  const std::vector<std::wstring> leftoversBefore = LeftoverReplacements();

  document.value = 0x0A0B0C0D;
  document.SetModifiedFlag(true);
  switch (GetParam()) {
    case SaveFailure::kReadOnlyTarget:
      SetFileAttributesW(path_.c_str(), FILE_ATTRIBUTE_READONLY);
      break;
    case SaveFailure::kWriteFailsMidway:
      // The write is set to fail at three archive buffers' worth of bytes.
      document.failingWriteBytes = 3 * CArchive::kDefaultBufferSize;
      break;
    case SaveFailure::kWriterThrows:
      // The exception's what() text appears in the message after the quoted name, as
      // ToldAfterTheName expects.
      document.afterWrite = [] { throw std::length_error("too many pictures"); };
      break;
    case SaveFailure::kTargetHeldAtTheReplacement:
      // After the new file is written, the target is opened with read and write sharing but not
      // delete sharing, so only the step that replaces the target fails.
      document.afterWrite = [this] {
        held_ = CreateFileW(path_.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                            0, nullptr);
      };
      break;
  }

  DialogUser user(L"FrameworkTest", ClickButton(IDOK));
  EXPECT_FALSE(document.DoSave(path_.c_str()));
  user.Wait();
  EXPECT_TRUE(user.Found());
  const std::wstring told = L"\"" + path_ + ToldAfterTheName(GetParam());
  EXPECT_TRUE(std::ranges::any_of(user.Texts(), [&](const std::wstring& text) {
    return text.starts_with(L"Failed to save") && text.find(told) != std::wstring::npos;
  })) << testing::PrintToString(user.Texts());
  if (GetParam() == SaveFailure::kTargetHeldAtTheReplacement) {
    // Confirms the hook ran and really held the target open.
    EXPECT_NE(held_, INVALID_HANDLE_VALUE);
  }
  // Whatever the cause, the target keeps its old bytes, the document stays modified, and no
  // new*.tmp file is left behind.
  EXPECT_EQ(FileBytes(path_), kBytesOf0x01020304);
  EXPECT_TRUE(document.IsModified());
  EXPECT_EQ(LeftoverReplacements(), leftoversBefore);
}

INSTANTIATE_TEST_SUITE_P(Causes, FailedSaveTest,
                         testing::Values(SaveFailure::kReadOnlyTarget, SaveFailure::kWriteFailsMidway,
                                         SaveFailure::kWriterThrows, SaveFailure::kTargetHeldAtTheReplacement));

// A save replaces the file's bytes and keeps what else the user's file had.
TEST_F(DocumentTest, SavingOverAHiddenFileKeepsItHidden) {
  TestDocument& document = TheDocument();
  document.value = 1;
  ASSERT_TRUE(document.DoSave(path_.c_str()));
  // The attributes are replaced with hidden alone; the save that follows must succeed on a hidden
  // target and keep the attribute.
  ASSERT_TRUE(SetFileAttributesW(path_.c_str(), FILE_ATTRIBUTE_HIDDEN));
  document.value = 0x01020304;
  EXPECT_TRUE(document.DoSave(path_.c_str()));
  EXPECT_EQ(FileBytes(path_), kBytesOf0x01020304);
  const DWORD attributes = GetFileAttributesW(path_.c_str());
  ASSERT_NE(attributes, INVALID_FILE_ATTRIBUTES);
  EXPECT_TRUE(attributes & FILE_ATTRIBUTE_HIDDEN);
  // Clears the attribute before TearDown deletes the file.
  SetFileAttributesW(path_.c_str(), FILE_ATTRIBUTE_NORMAL);
}

// A replacement gives a temporary path; bytes written there reach the target only at Commit, and a
// replacement destroyed without Commit removes its temporary file and leaves the target alone.
TEST(FileReplacementTest, TheTargetChangesOnlyAtTheCommit) {
  const std::wstring target = TempPath(L"framework_replaced.bin");
  {
    CFile old(target.c_str(), CFile::modeCreate | CFile::modeWrite);
    old.Write("old", 3);
    old.Close();
  }
  {
    CFileReplacement replacement(target);
    CFile file(replacement.TempPath().c_str(), CFile::modeCreate | CFile::modeWrite);
    file.Write("new bytes", 9);
    file.Close();
    EXPECT_EQ(FileBytes(target), (std::vector<std::uint8_t>{'o', 'l', 'd'}));
    replacement.Commit();
    // After Commit, the temporary file no longer exists under its own name.
    EXPECT_EQ(GetFileAttributesW(replacement.TempPath().c_str()), INVALID_FILE_ATTRIBUTES);
  }
  EXPECT_EQ(FileBytes(target).size(), 9u);
  std::wstring abandoned;
  {
    CFileReplacement replacement(target);
    abandoned = replacement.TempPath();
    // The temporary file already exists while the replacement lives, even though nothing was
    // written to it.
    EXPECT_NE(GetFileAttributesW(abandoned.c_str()), INVALID_FILE_ATTRIBUTES);
  }
  EXPECT_EQ(GetFileAttributesW(abandoned.c_str()), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(FileBytes(target).size(), 9u);
  // The test deletes its own file, since it has no fixture to do so.
  DeleteFileW(target.c_str());
}

// A frame that cannot build its bars.
class FailingFrame : public CFrameWnd {
 public:
  // The base OnCreate runs, and then -1 makes the frame's creation fail.
  int OnCreate(LPCREATESTRUCTW cs) override {
    CFrameWnd::OnCreate(cs);
    return -1;
  }
};

// A template whose frame cannot be created returns no document, keeps no open document, leaves the
// main window as it was, and posts no WM_QUIT that would end the test program.
TEST(DocumentFrameTest, AFrameThatFailsToCreateLeavesNoDocumentOrWindow) {
  CWnd* main = &MainFrame();
  std::unique_ptr<CSingleDocTemplate> failing(MakeSingleDocTemplate<TestDocument, FailingFrame, TestView>(IDR_TESTDOC));
  EXPECT_EQ(failing->OpenDocumentFile(nullptr), nullptr);
  EXPECT_EQ(failing->GetOpenDocument(), nullptr);
  EXPECT_EQ(theApp.m_pMainWnd, main);
  MSG quit;
  // PM_REMOVE takes any WM_QUIT out of the queue, so it cannot end a later message loop.
  EXPECT_FALSE(PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
}

// button is the answer clicked in the question; proceeds tells whether a new document replaces the
// old one; written tells whether the file exists afterwards.
struct SaveChangesCase {
  int button;
  bool proceeds;
  bool written;
};

class SaveChangesTest : public DocumentTest, public testing::WithParamInterface<SaveChangesCase> {};

TEST_P(SaveChangesTest, TheQuestionDecidesWhetherNewProceeds) {
  const SaveChangesCase& c = GetParam();
  TestDocument& document = TheDocument();
  theApp.answers = {path_};
  // Save As gives the document a name, so the question names framework_test.tdoc; the file is then
  // deleted, so its existence afterwards shows whether the answer saved it.
  Command(ID_FILE_SAVE_AS);
  DeleteFileW(path_.c_str());
  document.value = 0x01020304;
  document.SetModifiedFlag(true);

  DialogUser user(L"FrameworkTest", ClickButton(c.button));
  // Making a new document on the template while the current one is modified asks the save-changes
  // question, which the dialog user answers.
  CDocument* result = theApp.GetDocTemplate(0)->OpenDocumentFile(nullptr);
  user.Wait();
  ASSERT_TRUE(user.Found());
  EXPECT_NE(std::find(user.Texts().begin(), user.Texts().end(), L"Save changes to framework_test.tdoc?"),
            user.Texts().end());
  EXPECT_EQ(result != nullptr, c.proceeds);
  // Proceeding replaces the document with an unmodified, unnamed one; cancelling keeps the
  // modified, named document.
  EXPECT_EQ(document.IsModified(), !c.proceeds);
  EXPECT_EQ(document.GetPathName().empty(), c.proceeds);
  EXPECT_EQ(GetFileAttributesW(path_.c_str()) != INVALID_FILE_ATTRIBUTES, c.written);
  if (c.written) {
    EXPECT_EQ(FileBytes(path_), kBytesOf0x01020304);
  }
}

// Yes saves and proceeds, No proceeds without writing, and Cancel neither writes nor proceeds.
INSTANTIATE_TEST_SUITE_P(Answers, SaveChangesTest,
                         testing::Values(SaveChangesCase{IDYES, true, true}, SaveChangesCase{IDNO, true, false},
                                         SaveChangesCase{IDCANCEL, false, false}));

// The framework's message for a failed open or save: which step failed, then
// what happened to which file, in plain words; the failure's own file when it
// names one, else the document's.
struct FailureText {
  // name becomes the test's name; fail throws the failure; saving selects "Failed to save" over
  // "Failed to open"; expected is the whole text.
  const char* name;
  std::function<void()> fail;
  bool saving;
  std::wstring expected;
};

class FailureTextTest : public testing::TestWithParam<FailureText> {};

TEST_P(FailureTextTest, NamesTheFileAndSaysWhatHappened) {
  try {
    // The framework's file, archive and memory exceptions are caught here as std::exception, like
    // the standard one.
    GetParam().fail();
    // Reached only if fail returned without throwing.
    FAIL() << "nothing failed";
  } catch (const std::exception& failure) {
    // The document's path is given as C:\Projects\Sea.kve; the cases whose exception names its own
    // file (the missing folder and D:\a.kve) expect that file instead.
    EXPECT_EQ(SaveLoadFailureText(failure, L"C:\\Projects\\Sea.kve", GetParam().saving), GetParam().expected);
  }
}

// The last lambda names each instantiation after its name field.
INSTANTIATE_TEST_SUITE_P(
    Causes, FailureTextTest,
    testing::Values(
        FailureText{"OpenedInAMissingFolder", [] { CFile(L"C:\\no such folder\\Sea.kve", CFile::modeRead); },
                    false, L"Failed to open the document.\nThe folder of \"C:\\no such folder\\Sea.kve\" was not found."},
        FailureText{"MissingFile",
                    [] { AfxThrowFileException(CFileException::fileNotFound, ERROR_FILE_NOT_FOUND); }, false,
                    L"Failed to open the document.\n\"C:\\Projects\\Sea.kve\" was not found: it may have been "
                    L"moved, renamed or deleted."},
        FailureText{"AccessDenied",
                    [] { AfxThrowFileException(CFileException::accessDenied, ERROR_ACCESS_DENIED, L"D:\\a.kve"); },
                    false, L"Failed to open the document.\nAccess to \"D:\\a.kve\" was denied."},
        FailureText{"ReadOnly", [] { AfxThrowFileException(CFileException::readOnly, ERROR_ACCESS_DENIED); }, true,
                    L"Failed to save the document.\n\"C:\\Projects\\Sea.kve\" is read-only."},
        FailureText{"FolderMissing", [] { AfxThrowFileException(CFileException::badPath, ERROR_PATH_NOT_FOUND); },
                    true, L"Failed to save the document.\nThe folder of \"C:\\Projects\\Sea.kve\" was not found."},
        FailureText{"InUse", [] { AfxThrowFileException(CFileException::sharingViolation, ERROR_SHARING_VIOLATION); },
                    true, L"Failed to save the document.\n\"C:\\Projects\\Sea.kve\" is in use by another program."},
        FailureText{"NotADocument", [] { AfxThrowArchiveException(CArchiveException::notADocument); }, false,
                    L"Failed to open the document.\n\"C:\\Projects\\Sea.kve\" is not a document of this program."},
        FailureText{"CutShort", [] { AfxThrowArchiveException(CArchiveException::endOfFile); }, false,
                    L"Failed to open the document.\n\"C:\\Projects\\Sea.kve\" is damaged: it ends before all of "
                    L"its content."},
        FailureText{"Unreadable", [] { AfxThrowArchiveException(CArchiveException::badClass); }, false,
                    L"Failed to open the document.\n\"C:\\Projects\\Sea.kve\" is damaged: part of its content "
                    L"cannot be read."},
        FailureText{"OutOfMemory", [] { AfxThrowMemoryException(); }, false,
                    L"Failed to open the document.\nThere was not enough memory for \"C:\\Projects\\Sea.kve\"."},
        FailureText{"AnyOther", [] { throw std::length_error("too many pictures"); }, true,
                    L"Failed to save the document.\nAn unexpected error occurred while working on "
                    L"\"C:\\Projects\\Sea.kve\": too many pictures."}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
