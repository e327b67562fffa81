// An object's page and a light's window in the running editor: the user
// selects the example's bird in the object list and types a new speed on its
// main page, or opens the light's window with its command and types a new
// value there, and saves; the project read back through the engine's readers,
// as the players read it, carries the new value, and the editor shows it
// again.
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
#include "render/QN_WaterRingLight.h"

namespace {

namespace fs = std::filesystem;

constexpr UINT kSave = 57603;
constexpr UINT kEffectCommand = 1102;
constexpr int kDropRateEdit = 1035;
const std::wstring kRingsCaption = L"Эффект Кольца на воде";
constexpr int kObjectList = 1017;
constexpr int kSpeedEdit = 1039;
const std::wstring kObjectsTitle = L"  Анимации  ";
const std::wstring kMainPageTitle = L"Основные свойства";

// The first slide of the project as the players read it, handed to read.
template <class Read>
auto ReadFirstSlide(const fs::path& path, Read read) {
  LinkEngineReaders();
  QN_SlideShow_Light show;
  const auto resources = ReadProjectFromFile(path.wstring(), [&](QN_IOF_Virtual& stream, int version) {
    QN_SlideShow_Light::ReadFields(stream, show, version);
  });
  PublishDocResManager(nullptr);
  const QN_SlideContainer* slide = resources && !show.slides.empty() ? show.slides.front().get() : nullptr;
  return read(slide);
}

// The speed of the first object of the first slide.
unsigned int FirstObjectSpeed(const fs::path& path) {
  return ReadFirstSlide(path, [](const QN_SlideContainer* slide) -> unsigned int {
    if (!slide || slide->objectRecords.empty()) return 0;
    const auto* object = dynamic_cast<const QN_ViewObjCtrl*>(slide->objectRecords.front().get());
    return object ? object->speed.Value() : 0;
  });
}

// The drops a minute of the first slide's water rings.
unsigned int FirstSlideDropRate(const fs::path& path) {
  return ReadFirstSlide(path, [](const QN_SlideContainer* slide) -> unsigned int {
    const auto* rings = slide ? dynamic_cast<const QN_WaterRingLight*>(slide->light.get()) : nullptr;
    return rings ? rings->dropRate.Value() : 0;
  });
}

// The first object of the shown slide selected in the object list; its main
// page once it shows, or null.
HWND SelectFirstObject(const EditorProcess&, HWND frame) {
  const HWND objects = WaitForPanel(frame, kObjectsTitle);
  if (!objects) return nullptr;
  const HWND list = GetDlgItem(objects, kObjectList);
  if (!WaitFor([&] { return ListCount(list) > 0; })) return nullptr;
  SendMessageW(list, LB_SETCURSEL, 0, 0);
  SendMessageW(objects, WM_COMMAND, MAKEWPARAM(kObjectList, LBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
  return WaitForPanel(objects, kMainPageTitle);
}

// The example's first slide shows its water rings' window; the effect
// command hides it and shows it again.
HWND ToggleRingsWindowWithItsCommand(const EditorProcess& editor, HWND frame) {
  const HWND window = editor.WaitForWindow(kRingsCaption);
  if (!window) return nullptr;
  SendCommand(frame, kEffectCommand);
  if (!WaitFor([&] { return !IsWindowVisible(window); })) return nullptr;
  SendCommand(frame, kEffectCommand);
  return WaitFor([&] { return IsWindowVisible(window) != FALSE; }) ? window : nullptr;
}

struct SavedValueCase {
  const char* name;
  // The window that holds the edit, as the user opens it, or null.
  HWND (*open)(const EditorProcess&, HWND frame);
  int edit;
  unsigned int typed;
  // The value in the saved project.
  unsigned int (*saved)(const fs::path&);
};

class ValueInTheEditor : public ::testing::TestWithParam<SavedValueCase> {
 protected:
  ValueInTheEditor() : folder_(fs::temp_directory_path() / L"orvendel_object_page") {
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    fs::copy_file(L"Forest Example.kve", Project());
  }
  ~ValueInTheEditor() override { fs::remove_all(folder_); }

  fs::path Project() const { return folder_ / L"forest.kve"; }

  fs::path folder_;
  ProfileValue showWelcome_{L"welcom_dlg", 0};
};

TEST_P(ValueInTheEditor, IsSavedAndShownAgainAfterReopening) {
  const SavedValueCase& c = GetParam();
  const std::wstring typed = std::to_wstring(c.typed);
  ASSERT_NE(c.saved(Project()), c.typed);
  {
    std::unique_ptr<EditorProcess> editor;
    const HWND frame = StartOnProject(editor, Project());
    ASSERT_NE(frame, nullptr);
    const HWND window = c.open(*editor, frame);
    ASSERT_NE(window, nullptr) << "the window of the value";
    Type(window, c.edit, typed);
    Settle(frame);
    SendCommand(frame, kSave);
    PostMessageW(frame, WM_CLOSE, 0, 0);
    EXPECT_EQ(editor->WaitForExit(), 0u) << "saved: closing asks nothing";
  }
  EXPECT_EQ(c.saved(Project()), c.typed);

  std::unique_ptr<EditorProcess> again;
  const HWND frame = StartOnProject(again, Project());
  ASSERT_NE(frame, nullptr);
  const HWND window = c.open(*again, frame);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(ItemText(window, c.edit), typed);
  PostMessageW(frame, WM_CLOSE, 0, 0);
  EXPECT_EQ(again->WaitForExit(), 0u);
}

// The bird's speed on its page in the object list; the water rings' drops a
// minute in the light's window.
INSTANTIATE_TEST_SUITE_P(
    ObjectPageAndLightWindow, ValueInTheEditor,
    ::testing::Values(SavedValueCase{"ObjectPage", &SelectFirstObject, kSpeedEdit, 77, &FirstObjectSpeed},
                      SavedValueCase{"LightWindow", &ToggleRingsWindowWithItsCommand, kDropRateEdit, 123,
                                     &FirstSlideDropRate}),
    [](const ::testing::TestParamInfo<SavedValueCase>& info) { return std::string(info.param.name); });

}  // namespace
