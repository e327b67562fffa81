// An older project opened in the running editor: converted and modified but
// without a path, so closing asks whether to save it and Save asks for a name;
// saved under the name chosen it is a project of the current format holding
// the converted slide, and the older file is left as it was. An older project
// with a slide of every light kind (whose legacy lights make the engine light
// of their kind on the editor's device) saves every slide with its settings.
#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <string>

#include "EditorProcessSupport.h"
#include "EditorReaders.h"
#include "FireLightMedia2.h"
#include "LegacyFixtures.h"
#include "LegacyProjectWriter.h"
#include "ResourceTestSupport.h"
#include "SceneRootTestSupport.h"
#include "WaterMirrorLightMedia.h"
#include "WaterRingsLightMedia.h"
#include "mfc/StdIds.h"

namespace {

TEST(EditorProcess, AnOlderProjectOpensConvertedAndSaveAsksForAName) {
  const std::wstring older = FullPath(L"older lake.kve");
  const std::wstring saved = FullPath(L"older lake converted.kve");
  DeleteFileW(saved.c_str());
  const Bytes olderFile =
      legacy::Project(L"KVE v 2.0.0", legacy::FirstLayout(40, 70, {MakeSolidBmp(16, 12, 0x336699), L"lake.bmp"}));
  WriteFileBytes(older, olderFile);

  std::unique_ptr<EditorProcess> editor;
  const HWND frame = StartOnProject(editor, older);
  ASSERT_NE(nullptr, frame) << "the older project's frame";

  PostMessageW(frame, WM_CLOSE, 0, 0);
  const HWND question = editor->WaitForWindow(L"Tamsique");
  ASSERT_NE(nullptr, question) << "closing a converted project asked nothing";
  EXPECT_TRUE(HasChildText(question, L"Save changes to older lake.kve?"));
  SendMessageW(GetDlgItem(question, IDCANCEL), BM_CLICK, 0, 0);

  PostMessageW(frame, WM_COMMAND, ID_FILE_SAVE, 0);
  const HWND dialog = editor->WaitForWindow(L"Save As");
  ASSERT_NE(nullptr, dialog) << "Save did not ask for a name";
  // The file name box: the combo box of the explorer-style dialog, or its edit.
  HWND name = GetDlgItem(dialog, 1148);
  if (!name) name = GetDlgItem(dialog, 1152);
  ASSERT_NE(nullptr, name);
  SendMessageW(name, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(saved.c_str()));
  SendMessageW(GetDlgItem(dialog, IDOK), BM_CLICK, 0, 0);

  // The title changes once the whole file is written.
  EXPECT_TRUE(WaitFor([frame] { return WindowText(frame) == L"older lake converted.kve - Tamsique"; }))
      << "title " << testing::PrintToString(WindowText(frame));
  ASSERT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesW(saved.c_str()));
  EXPECT_EQ(ReadFileBytes(older), olderFile);

  PostMessageW(frame, WM_CLOSE, 0, 0);
  EXPECT_EQ(0u, editor->WaitForExit());

  LinkEditorReaders();
  QN_SlideShow_Media root;
  LoadProjectBytes(root, ReadFileBytes(saved));
  ASSERT_EQ(root.slides.size(), 1u);
  EXPECT_EQ(root.slides[0]->name.Value(), L"Slide 1");
  EXPECT_EQ(root.slides[0]->lightKind.Value(), 2);
  EXPECT_NE(dynamic_cast<WaterMirrorLightMedia*>(root.slides[0]->light.get()), nullptr);
  ClearUndoStack();
}

TEST(EditorProcess, AnOlderProjectWithEveryLightKindSavesEverySlideWithItsSettings) {
  const std::wstring older = FullPath(L"older kinds.kve");
  const std::wstring saved = FullPath(L"older kinds converted.kve");
  DeleteFileW(saved.c_str());
  WriteFileBytes(older, NewestFixture().File());

  std::unique_ptr<EditorProcess> editor;
  const HWND frame = StartOnProject(editor, older);
  ASSERT_NE(nullptr, frame) << "the older project's frame";
  PostMessageW(frame, WM_COMMAND, ID_FILE_SAVE, 0);
  ASSERT_TRUE(ChooseFileInDialog(*editor, saved, L"Save As"));
  EXPECT_TRUE(WaitFor([frame] { return WindowText(frame) == L"older kinds converted.kve - Tamsique"; }))
      << "title " << testing::PrintToString(WindowText(frame));
  PostMessageW(frame, WM_CLOSE, 0, 0);
  EXPECT_EQ(0u, editor->WaitForExit());

  LinkEditorReaders();
  QN_SlideShow_Media root;
  LoadProjectBytes(root, ReadFileBytes(saved));
  ASSERT_EQ(root.slides.size(), 7u);
  for (int kind = 0; kind < 7; ++kind) {
    EXPECT_EQ(root.slides[static_cast<std::size_t>(kind)]->lightKind.Value(), kind);
    EXPECT_EQ(root.slides[static_cast<std::size_t>(kind)]->name.Value(),
              NewestFixture::kNames[static_cast<std::size_t>(kind)]);
  }
  EXPECT_EQ(root.slides[0]->objects.size(), 3u);
  const auto* lake = dynamic_cast<WaterMirrorLightMedia*>(root.slides[2]->light.get());
  ASSERT_NE(lake, nullptr);
  EXPECT_EQ(lake->waterHeight.Value(), 40u);
  EXPECT_EQ(lake->tintColour.Value(), 0x123456ul);
  const auto* flame = dynamic_cast<FireLightMedia2*>(root.slides[3]->light.get());
  ASSERT_NE(flame, nullptr);
  EXPECT_EQ(flame->distortionOn.Value(), 0);
  EXPECT_EQ(flame->fireOffset.Value(), 12u);
  const auto* rings = dynamic_cast<WaterRingsLightMedia*>(root.slides[4]->light.get());
  ASSERT_NE(rings, nullptr);
  EXPECT_EQ(rings->mode.Value(), 1);
  EXPECT_EQ(root.audio.size(), 2u);
  ClearUndoStack();
}

}  // namespace
