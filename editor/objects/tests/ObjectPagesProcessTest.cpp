// An object's page in the running editor: the user selects the example's bird
// in the object list, types a new speed on its main page and saves; the
// project read back through the engine's readers, as the players read it,
// carries the new speed, and the editor shows it again on the page.
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <memory>
#include <string>

#include "EditorProcessSupport.h"
#include "core/ProjectFile.h"
#include "objects/QN_ViewObjCtrl.h"
#include "render/EngineReaders.h"
#include "render/QN_SlideShow_Light.h"

namespace {

namespace fs = std::filesystem;

constexpr UINT kSave = 57603;
constexpr int kObjectList = 1017;
constexpr int kSpeedEdit = 1039;
const std::wstring kObjectsTitle = L"  Анимации  ";
const std::wstring kMainPageTitle = L"Основные свойства";

// The speed of the first object of the first slide, as the players read it.
unsigned int FirstObjectSpeed(const fs::path& path) {
  LinkEngineReaders();
  QN_SlideShow_Light show;
  const auto resources = ReadProjectFromFile(path.wstring(), [&](QN_IOF_Virtual& stream, int version) {
    QN_SlideShow_Light::ReadFields(stream, show, version);
  });
  PublishDocResManager(nullptr);
  if (!resources || show.slides.empty() || show.slides.front()->objectRecords.empty()) return 0;
  const auto* object = dynamic_cast<const QN_ViewObjCtrl*>(show.slides.front()->objectRecords.front().get());
  return object ? object->speed.Value() : 0;
}

// The first object of the shown slide selected in the object list; its main
// page once it shows, or null.
HWND SelectFirstObject(HWND frame) {
  const HWND objects = WaitForPanel(frame, kObjectsTitle);
  if (!objects) return nullptr;
  const HWND list = GetDlgItem(objects, kObjectList);
  if (!WaitFor([&] { return ListCount(list) > 0; })) return nullptr;
  SendMessageW(list, LB_SETCURSEL, 0, 0);
  SendMessageW(objects, WM_COMMAND, MAKEWPARAM(kObjectList, LBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
  return WaitForPanel(objects, kMainPageTitle);
}

class ObjectPageInTheEditor : public ::testing::Test {
 protected:
  ObjectPageInTheEditor() : folder_(fs::temp_directory_path() / L"orvendel_object_page") {
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    fs::copy_file(L"Forest Example.kve", Project());
  }
  ~ObjectPageInTheEditor() override { fs::remove_all(folder_); }

  fs::path Project() const { return folder_ / L"birds.kve"; }

  fs::path folder_;
  ProfileValue showWelcome_{L"welcom_dlg", 0};
};

TEST_F(ObjectPageInTheEditor, ASpeedTypedOnTheObjectsPageIsSavedAndReadBack) {
  ASSERT_NE(FirstObjectSpeed(Project()), 77u);
  {
    EditorProcess editor(L"\"" + Project().wstring() + L"\"");
    ASSERT_TRUE(editor.Started());
    const HWND frame = editor.WaitForFrame();
    ASSERT_NE(frame, nullptr);
    const HWND page = SelectFirstObject(frame);
    ASSERT_NE(page, nullptr) << "the selected object's main page";
    Type(page, kSpeedEdit, L"77");
    Settle(frame);
    SendCommand(frame, kSave);
    PostMessageW(frame, WM_CLOSE, 0, 0);
    EXPECT_EQ(editor.WaitForExit(), 0u) << "saved: closing asks nothing";
  }
  EXPECT_EQ(FirstObjectSpeed(Project()), 77u);

  EditorProcess again(L"\"" + Project().wstring() + L"\"");
  const HWND frame = again.WaitForFrame();
  ASSERT_NE(frame, nullptr);
  const HWND page = SelectFirstObject(frame);
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(ItemText(page, kSpeedEdit), L"77");
  PostMessageW(frame, WM_CLOSE, 0, 0);
  EXPECT_EQ(again.WaitForExit(), 0u);
}

}  // namespace
