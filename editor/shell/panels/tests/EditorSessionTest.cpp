// A user's session in the running editor: the welcome dialog opens the
// example, a slide is added from a picture, an object from the add-object
// catalogue, the new slide's show time is changed, the project is saved and
// the editor closed; the file, read through the engine's readers as the
// players read it, holds all of it, and the editor opens it again.
#include <gtest/gtest.h>
#include <windows.h>

#include <commctrl.h>

#include <filesystem>
#include <memory>
#include <string>

#include "EditorProcessSupport.h"
#include "ProjectReadBack.h"

namespace {

namespace fs = std::filesystem;

const std::wstring kWelcomeCaption = L"Добро пожаловать в Tamsique! ";
// The command id the test sends to the frame to save.
constexpr UINT kSave = 57603;
// The row of the welcome dialog's list (1045) that selects the example.
constexpr int kForestExample = 1;


class EditorSession : public ::testing::Test {
 protected:
  // Each test starts from a fresh temp folder holding a copy of the example project, taken from
  // the working directory, and a solid bitmap to add as a slide.
  EditorSession() : folder_(fs::temp_directory_path() / L"orvendel_session") {
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    fs::copy_file(L"Forest Example.kve", folder_ / L"Forest Example.kve");
    WriteSolidBitmap(folder_ / L"meadow.bmp");
  }
  ~EditorSession() override { fs::remove_all(folder_); }

  fs::path Project() const { return folder_ / L"Forest Example.kve"; }

  fs::path folder_;
  ProfileValue showWelcome_{L"welcom_dlg"};
  // This is declared after folder_, so members initialise in that order and the example folder
  // value gets the built path.
  ProfileValue exampleDir_{L"example_dir", folder_.wstring()};
};

TEST_F(EditorSession, ComposesASlideWithAnObjectAndKeepsThemInTheSavedProject) {
  // The file as first read gives the slide count to compare against afterwards.
  const auto before = ReadAsPlayersRead(Project());
  ASSERT_TRUE(before->resources);
  const std::size_t slidesBefore = before->show.slides.size();
  std::wstring objectName;
  {
    // Scoped to this block, so this editor has ended before the saved file is read back.
    EditorProcess editor(L"");
    ASSERT_TRUE(editor.Started());
    const HWND welcome = editor.WaitForWindow(kWelcomeCaption);
    ASSERT_NE(welcome, nullptr);
    SendDlgItemMessageW(welcome, 1045, LB_SETCURSEL, kForestExample, 0);
    // Opens the selected example; the frame's title then names the project.
    Click(welcome, 1006);
    const HWND frame = editor.WaitForFrame();
    ASSERT_TRUE(WaitFor([&] { return WindowText(frame) == L"Forest Example.kve - Tamsique"; }));

    const HWND slides = WaitForPanel(frame, L"Слайды");
    ASSERT_NE(slides, nullptr);
    const HWND slideList = GetDlgItem(slides, 1017);
    ASSERT_EQ(ListCount(slideList), static_cast<int>(slidesBefore));
    Click(slides, 1015);
    const HWND addSlides = editor.WaitForWindow(L"Добавить новые слайды");
    ASSERT_NE(addSlides, nullptr);
    Click(addSlides, 1118);
    ASSERT_TRUE(ChooseFileInDialog(editor, (folder_ / L"meadow.bmp").wstring()));
    // The dialog's list (1121) holds the collected picture before OK adds it.
    ASSERT_TRUE(WaitFor([&] { return ListCount(GetDlgItem(addSlides, 1121)) == 1; })) << "the picture collected";
    Click(addSlides, IDOK);
    ASSERT_TRUE(WaitFor([&] { return ListCount(slideList) == static_cast<int>(slidesBefore) + 1; }));
    Settle(frame);
    // The new slide goes last and is selected: with 4 slides before, its index is 4.
    EXPECT_EQ(SendMessageW(slideList, LB_GETCURSEL, 0, 0), static_cast<LRESULT>(slidesBefore)) << "the new slide";

    HWND objects = nullptr;
    // An empty, visible object list shows that the new slide is current, not an earlier one with
    // objects.
    ASSERT_TRUE(WaitFor([&] {
      objects = FindPanelByTitle(frame, L"  Анимации  ");
      return objects && IsWindowVisible(objects) && ListCount(GetDlgItem(objects, 1017)) == 0;
    })) << "the new slide's own object list";
    Click(objects, 1015);
    const HWND catalogue = editor.WaitForWindow(kCatalogueCaption);
    ASSERT_NE(catalogue, nullptr);
    ASSERT_TRUE(ChooseFirstCatalogueEntry(catalogue));
    const HWND objectList = GetDlgItem(objects, 1017);
    ASSERT_TRUE(WaitFor([&] { return ListCount(objectList) == 1; }));
    // Kept to match against the saved object's name.
    objectName = ListText(objectList, 0);
    EXPECT_FALSE(objectName.empty());

    const HWND timing = OpenTimingPage(frame);
    ASSERT_NE(timing, nullptr);
    // Edit 1014 is the show time in seconds; 33 must come back from the file.
    Type(timing, 1014, L"33");

    const auto written = fs::last_write_time(Project());
    SendCommand(frame, kSave);
    // A changed write time shows that Save wrote the file.
    EXPECT_NE(fs::last_write_time(Project()), written);
    PostMessageW(frame, WM_CLOSE, 0, 0);
    // Exit code 0 with no question asked means the save left nothing unsaved.
    EXPECT_EQ(editor.WaitForExit(), 0u) << "saved: closing asks nothing";
  }

  const auto after = ReadAsPlayersRead(Project());
  ASSERT_TRUE(after->resources);
  ASSERT_EQ(after->show.slides.size(), slidesBefore + 1);
  // The added slide is the last one in the saved show.
  const QN_SlideContainer& added = *after->show.slides.back();
  EXPECT_EQ(added.show.Value(), 33u);
  ASSERT_EQ(added.objectRecords.size(), 1u);
  EXPECT_EQ(added.objectRecords[0]->name, objectName);

  std::unique_ptr<EditorProcess> again;
  // A second editor, on the saved project, must list the added slide too.
  const HWND frame = StartOnProject(again, Project());
  ASSERT_NE(frame, nullptr) << "the saved project opens";
  const HWND slides = WaitForPanel(frame, L"Слайды");
  ASSERT_NE(slides, nullptr);
  EXPECT_TRUE(WaitFor([&] { return ListCount(GetDlgItem(slides, 1017)) == static_cast<int>(slidesBefore) + 1; }));
  PostMessageW(frame, WM_CLOSE, 0, 0);
  EXPECT_EQ(again->WaitForExit(), 0u);
}

}  // namespace
