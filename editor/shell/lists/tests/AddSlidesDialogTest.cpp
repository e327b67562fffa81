// The dialog that collects the pictures of new slides, over the editor's
// template: files from the picture dialog in its order, a folder's JPEG and
// PNG pictures pattern by pattern, and the slide list making one slide per
// collected path when the dialog is confirmed.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "AddSlidesDlg.h"
#include "ControlServices.h"
#include "EditableSlideList.h"
#include "ListTestSupport.h"
#include "ResourceTestSupport.h"
#include "TestSupport.h"

namespace {

// A fresh folder under the temporary folder, removed with its files.
class TempFolder {
 public:
  TempFolder() {
    wchar_t base[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, base);
    // The process id keeps separate test processes apart. If the folder already exists,
    // CreateDirectoryW fails and the existing folder is used as it is.
    path_ = std::wstring(base) + L"orvendel_add_slides_" + std::to_wstring(GetCurrentProcessId());
    CreateDirectoryW(path_.c_str(), nullptr);
  }
  ~TempFolder() {
    // Only files added through Add are deleted, so RemoveDirectoryW fails if anything else is left
    // in the folder.
    for (const std::wstring& file : files_) DeleteFileW(file.c_str());
    RemoveDirectoryW(path_.c_str());
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  // A picture (a small bitmap, whatever the name says): the dialog takes
  // only files that hold one.
  std::wstring Add(const wchar_t* name) {
    // A backslash is needed here because path_ has no trailing separator, unlike the path that
    // GetTempPathW returns.
    const std::wstring file = path_ + L"\\" + name;
    WriteFileBytes(file, MakeSolidBmp(4, 4, 0x406080));
    files_.push_back(file);
    return file;
  }
  const std::wstring& Path() const { return path_; }

 private:
  std::wstring path_;
  std::vector<std::wstring> files_;
};

// Reads the list box items back in display order. Each string is sized by LB_GETTEXTLEN, which
// counts characters without the terminator, so text holds exactly the item.
std::vector<std::wstring> Listed(HWND dialog) {
  HWND list = GetDlgItem(dialog, AddSlidesDlg::kPathList);
  std::vector<std::wstring> items;
  const LRESULT count = SendMessageW(list, LB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < count; ++i) {
    std::wstring text(static_cast<std::size_t>(SendMessageW(list, LB_GETTEXTLEN, static_cast<WPARAM>(i), 0)), L'\0');
    SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text.data()));
    items.push_back(text);
  }
  return items;
}

// Passes the button's handle as lParam, as a real BN_CLICKED notification does.
void Press(HWND dialog, int button) {
  SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED),
               reinterpret_cast<LPARAM>(GetDlgItem(dialog, button)));
}

class AddSlidesDialog : public ListTest {
 protected:
  // The control services are global. The fixture saves them when it is constructed and restores
  // them when it is destroyed, so the stubs a test installs do not reach the next test.
  AddSlidesDialog() : saved_(TheControlServices()) {}
  ~AddSlidesDialog() override { TheControlServices() = saved_; }

  ControlServices saved_;
  TempFolder folder_;
};

TEST_F(AddSlidesDialog, AFolderGivesItsJpegThenPngPicturesAndFilesComeInTheChosenOrder) {
  const std::wstring a = folder_.Add(L"a.jpg");
  const std::wstring b = folder_.Add(L"b.png");
  const std::wstring c = folder_.Add(L"c.jpeg");
  folder_.Add(L"notes.txt");
  // The folder browser is replaced, so pressing Add Folder reads this folder without any dialog.
  TheControlServices().browseForFolder = [this] { return folder_.Path(); };

  AddSlidesDlg dialog;
  ASSERT_TRUE(dialog.Create(AddSlidesDlg::kTemplate));
  wchar_t caption[64] = {};
  GetWindowTextW(dialog.m_hWnd, caption, 64);
  EXPECT_STREQ(caption, L"Добавить новые слайды");
  EXPECT_TRUE(dialog.Paths().empty());

  Press(dialog.m_hWnd, AddSlidesDlg::kAddFolderButton);
  // The JPEG files a.jpg and c.jpeg come before the PNG file b.png, even though b sorts before c.
  // notes.txt matches no pattern and is left out.
  EXPECT_EQ(dialog.Paths(), (std::vector<std::wstring>{a, c, b}));
  const std::wstring z = folder_.Add(L"z.png");
  const std::wstring y = folder_.Add(L"a very long file name of a picture y.jpg");
  // Picked files are appended after the folder's pictures in the order the picker returns them, z
  // before y.
  TheControlServices().pickPictureFiles = [&] { return std::vector<std::wstring>{z, y}; };
  Press(dialog.m_hWnd, AddSlidesDlg::kAddFilesButton);
  const std::vector<std::wstring> all{a, c, b, z, y};
  EXPECT_EQ(dialog.Paths(), all);
  EXPECT_EQ(Listed(dialog.m_hWnd), all);
  HWND list = GetDlgItem(dialog.m_hWnd, AddSlidesDlg::kPathList);
  EXPECT_GT(SendMessageW(list, LB_GETHORIZONTALEXTENT, 0, 0), 100) << "the widest path can be scrolled to";

  // An empty folder path means the folder dialog was cancelled, so Paths must keep its five
  // entries.
  TheControlServices().browseForFolder = [] { return std::wstring(); };
  Press(dialog.m_hWnd, AddSlidesDlg::kAddFolderButton);
  EXPECT_EQ(dialog.Paths().size(), all.size()) << "a cancelled folder dialog adds nothing";
}

// The dialog's user: a timer stands in for the clicks inside the real modal
// dialog that the slide list runs.
std::vector<int> g_presses;

// The timer callback waits until a window is active, then presses the queued buttons there. The
// timer is killed before pressing, so each SetTimer leads to exactly one round of presses. With no
// active window, the callback returns and fires again on the next tick.
void CALLBACK PressInActiveDialog(HWND, UINT, UINT_PTR timer, DWORD) {
  HWND dialog = GetActiveWindow();
  if (!dialog) return;
  KillTimer(nullptr, timer);
  for (int button : g_presses) Press(dialog, button);
}

// Every picture passed to makeSlide is recorded here, in order.
std::vector<qn_string> g_made;

TEST_F(AddSlidesDialog, TheSlideListMakesASlidePerCollectedPictureOnlyWhenConfirmed) {
  // pictures is static so the captureless lambda given to pickPictureFiles can reach it.
  static std::vector<std::wstring> pictures;
  pictures = {folder_.Add(L"p1.jpg"), folder_.Add(L"p2.png")};
  TheControlServices().pickPictureFiles = [] { return pictures; };
  std::vector<SharedRef<QN_SlideContainer>> slides;
  EditableSlideList list(&slides);
  list.choosePictures = RunAddSlidesDlg;
  list.makeSlide = [](const qn_string& picture) {
    g_made.push_back(picture);
    return SharedRef<QN_SlideContainer>(std::make_unique<QN_SlideContainer>());
  };

  g_presses = {AddSlidesDlg::kAddFilesButton, IDCANCEL};
  // A null window and id 0 make SetTimer create a new thread timer. The modal dialog's message
  // loop dispatches its WM_TIMER to the callback.
  SetTimer(nullptr, 0, 50, PressInActiveDialog);
  list.Invoke(kListAdd, &user);
  // The files were collected, but Cancel makes choosePictures return nothing, so no slide is made.
  EXPECT_EQ(list.GetCount(), 0) << "cancelled";

  g_presses = {AddSlidesDlg::kAddFilesButton, IDOK};
  SetTimer(nullptr, 0, 50, PressInActiveDialog);
  list.Invoke(kListAdd, &user);
  // g_made equals pictures only if the cancelled run made no slide.
  EXPECT_EQ(g_made, pictures);
  EXPECT_EQ(list.GetCount(), 2);
  // Both slides come from one Invoke, and the undo stack records it as a single step.
  EXPECT_EQ(TheUndoStack().Size(), 1u) << "one step for the whole choice";
}

}  // namespace
