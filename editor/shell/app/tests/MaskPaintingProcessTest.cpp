// Mask painting in Orvendel.exe as a user does it: a project with one effect
// opened on the command line, the effect selected in the object list, the
// mouse dragged over the preview, the project saved. The saved mask covers
// only what the brush went over.
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "EditorProcessSupport.h"
#include "TestSupport.h"
#include "core/DocPictures.h"
#include "core/ProjectFile.h"
#include "core/UserChosenFiles.h"
#include "objects/QN_LightFX.h"
#include "render/EngineReaders.h"
#include "render/QN_SlideShow_Light.h"

namespace {

namespace fs = std::filesystem;

constexpr UINT kSave = 57603;
constexpr int kPictureSide = 256;
constexpr std::size_t kMaskSide = QN_DocResManager::kEditTargetSide;

// One slide of the picture (chosen by the user, so the project carries it)
// with a blinking light that was never painted.
void WriteProjectWithAnEffect(const fs::path& project, const fs::path& picture) {
  LinkEngineReaders();
  NoteFileChosenByUser(picture.wstring());
  QN_DocResManager resources;
  QN_SlideShow_Light show;
  SharedRef<QN_SlideContainer> slide(std::make_unique<QN_SlideContainer>());
  slide->light = SharedRef<QN_2D_Light>(std::make_unique<QN_2D_Light>());
  slide->light->picture.AssignKey(MakeImageLinkFromPath(picture.wstring(), resources).Key());
  slide->objectRecords.emplace_back(std::make_unique<QN_LightFX>());
  show.slides.push_back(slide);
  const Bytes bytes = WriteThroughArchive([&](QN_IOF_Virtual& stream) { WriteProject(stream, show, resources); });
  std::ofstream out(project, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  PublishDocResManager(nullptr);
}

// The coverage (alpha) of the saved mask's top level, a byte a texel after
// the 128-byte header of its picture; empty without exactly one mask.
std::vector<std::uint8_t> SavedCoverage(const fs::path& project) {
  QN_SlideShow_Light show;
  const auto resources = ReadProjectFromFile(project.wstring(), [&](QN_IOF_Virtual& stream, int version) {
    QN_SlideShow_Light::ReadFields(stream, show, version);
  });
  PublishDocResManager(nullptr);
  if (!resources || resources->Table().maskTable.size() != 1) return {};
  const auto bytes = resources->Table().maskTable.begin()->second.Bytes();
  constexpr std::size_t kHeader = 128;
  if (bytes.size() < kHeader + kMaskSide * kMaskSide) return {};
  std::vector<std::uint8_t> coverage(kMaskSide * kMaskSide);
  for (std::size_t i = 0; i < coverage.size(); ++i) coverage[i] = static_cast<std::uint8_t>(bytes[kHeader + i]);
  return coverage;
}

LPARAM At(int x, int y) { return MAKELPARAM(x, y); }

TEST(MaskPaintingProcess, DraggingOverThePreviewPaintsTheSelectedEffectsMaskAndSavesIt) {
  const fs::path folder = fs::temp_directory_path() / L"orvendel_mask_painting";
  fs::remove_all(folder);
  fs::create_directories(folder);
  const fs::path project = folder / L"painted.kve";
  WriteSolidBitmap(folder / L"grey.bmp", kPictureSide);
  WriteProjectWithAnEffect(project, folder / L"grey.bmp");
  {
    std::unique_ptr<EditorProcess> editor;
    const HWND frame = StartOnProject(editor, project);
    ASSERT_NE(frame, nullptr);
    HWND objects = nullptr;
    ASSERT_TRUE(WaitFor([&] {
      objects = FindPanelByTitle(frame, L"  Анимации  ");
      return objects && IsWindowVisible(objects) && ListCount(GetDlgItem(objects, 1017)) == 1;
    })) << "the slide's object list with the effect";
    const HWND list = GetDlgItem(objects, 1017);
    SendMessageW(list, LB_SETCURSEL, 0, 0);
    SendMessageW(objects, WM_COMMAND, MAKEWPARAM(1017, LBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
    Settle(frame);

    const HWND preview = FindDescendant(frame, L"render_wnd");
    ASSERT_NE(preview, nullptr);
    RECT client{};
    GetClientRect(preview, &client);
    const int cx = client.right / 2, cy = client.bottom / 2;
    SendMessageW(preview, WM_MOUSEMOVE, 0, At(cx - 60, cy));
    SendMessageW(preview, WM_SETCURSOR, reinterpret_cast<WPARAM>(preview), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    SendMessageW(preview, WM_LBUTTONDOWN, MK_LBUTTON, At(cx - 60, cy));
    for (int x = cx - 60; x <= cx + 60; x += 10) SendMessageW(preview, WM_MOUSEMOVE, MK_LBUTTON, At(x, cy));
    SendMessageW(preview, WM_LBUTTONUP, 0, At(cx + 60, cy));
    SendMessageW(preview, WM_MOUSEMOVE, 0, At(cx + 60, cy));

    SendCommand(frame, kSave);
    PostMessageW(frame, WM_CLOSE, 0, 0);
    EXPECT_EQ(editor->WaitForExit(), 0u) << "saved: closing asks nothing";
  }

  // The picture fills the preview's height around its centre; the brush (100
  // picture pixels) went along the middle row.
  const std::vector<std::uint8_t> coverage = SavedCoverage(project);
  ASSERT_EQ(coverage.size(), kMaskSide * kMaskSide);
  const auto at = [&](int x, int y) { return coverage[static_cast<std::size_t>(y * 2) * kMaskSide + x * 2]; };
  EXPECT_GT(at(128, 128), 0);
  std::size_t painted = 0, outside = 0;
  for (int y = 0; y < kPictureSide; ++y) {
    for (int x = 0; x < kPictureSide; ++x) {
      if (at(x, y) == 0) continue;
      ++painted;
      if (y < 128 - 56 || y > 128 + 56) ++outside;
    }
  }
  EXPECT_GT(painted, 2000u);
  EXPECT_EQ(outside, 0u);
  fs::remove_all(folder);
}

}  // namespace
