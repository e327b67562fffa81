// The toolbar and the status bar shown and hidden in the running editor, with
// the frame maximised: what the user sees afterwards is what a full repaint of
// the frame shows, so no bar leaves its old pixels behind, nor do the panels
// that follow their bars' edges. The screen is read from the X server (the
// screen's device context), which shows the preview as well; the preview's
// own picture moves and is left out. Orvendel.exe is started beside the test
// on a copy of the example project.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "EditorProcessSupport.h"

namespace {

namespace fs = std::filesystem;

constexpr int kPreview = 0xE900;  // the view, the frame's first pane
constexpr UINT kToolbar = 59392;
constexpr UINT kStatusBar = 59393;

// The pixels of the frame on the screen, the preview's picture (the view's
// client area) blanked: its animation is none of the frame's drawing.
std::vector<std::uint32_t> FramePixels(HWND frame) {
  ScreenPixels shot = ReadScreen();
  RECT place{}, picture{};
  GetWindowRect(frame, &place);
  const HWND view = GetDlgItem(frame, kPreview);
  GetClientRect(view, &picture);
  MapWindowPoints(view, nullptr, reinterpret_cast<POINT*>(&picture), 2);
  std::vector<std::uint32_t> pixels;
  for (int y = std::max(0L, place.top); y < std::min<LONG>(shot.height, place.bottom); ++y)
    for (int x = std::max(0L, place.left); x < std::min<LONG>(shot.width, place.right); ++x) {
      const POINT point{x, y};
      pixels.push_back(PtInRect(&picture, point) ? 0 : shot.pixels[static_cast<std::size_t>(y) * shot.width + x]);
    }
  return pixels;
}

// What the editor shows once it has painted what it had to paint and the
// screen has settled (two readings a while apart agree).
std::vector<std::uint32_t> SettledFramePixels(HWND frame) {
  std::vector<std::uint32_t> last = FramePixels(frame), now;
  WaitFor([&] {
    Settle(frame);
    RedrawWindow(frame, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);  // paints only what is due
    PumpMessages(300);
    now = FramePixels(frame);
    const bool same = now == last;
    last = now;
    return same;
  });
  return now;
}

// The pixels that differ, as a count and the first few places, for a message.
std::string Differences(HWND frame, const std::vector<std::uint32_t>& seen, const std::vector<std::uint32_t>& fresh) {
  RECT place{};
  GetWindowRect(frame, &place);
  const LONG left = std::max(0L, place.left), top = std::max(0L, place.top);
  const LONG width = std::min<LONG>(GetSystemMetrics(SM_CXSCREEN), place.right) - left;
  std::size_t count = 0;
  std::string where;
  for (std::size_t i = 0; i < std::min(seen.size(), fresh.size()); ++i) {
    if (seen[i] == fresh[i]) continue;
    if (++count <= 5)
      where += " (" + std::to_string(left + static_cast<LONG>(i) % width) + ", " +
               std::to_string(top + static_cast<LONG>(i) / width) + ")";
  }
  return std::to_string(count) + " pixels differ, first at" + where;
}

class FrameBars : public ::testing::Test {
 protected:
  FrameBars() : folder_(fs::temp_directory_path() / L"orvendel_frame_bars") {
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    fs::copy_file(L"Forest Example.kve", folder_ / L"Forest Example.kve");
  }
  ~FrameBars() override {
    editor_.reset();
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }

  fs::path folder_;
  ProfileValue noWelcome_{L"welcom_dlg", 0};
  std::unique_ptr<EditorProcess> editor_;
};

TEST_F(FrameBars, HidingOrShowingABarLeavesWhatAFullRepaintShows) {
  const HWND frame = StartOnProject(editor_, folder_ / L"Forest Example.kve");
  ASSERT_NE(frame, nullptr);
  ASSERT_TRUE(WaitFor([&] { return IsZoomed(frame) != FALSE; })) << "the frame is maximised";
  const struct {
    const char* what;
    UINT command;
  } toggles[] = {
      {"the status bar hidden", kStatusBar},
      {"the status bar shown", kStatusBar},
      {"the toolbar hidden", kToolbar},
      {"the toolbar shown", kToolbar},
  };
  for (const auto& toggle : toggles) {
    const bool wasShown = IsWindowVisible(GetDlgItem(frame, static_cast<int>(toggle.command))) != FALSE;
    SendCommand(frame, toggle.command);
    ASSERT_NE(IsWindowVisible(GetDlgItem(frame, static_cast<int>(toggle.command))) != FALSE, wasShown) << toggle.what;
    const std::vector<std::uint32_t> seen = SettledFramePixels(frame);
    RedrawWindow(frame, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    const std::vector<std::uint32_t> fresh = SettledFramePixels(frame);
    EXPECT_TRUE(seen == fresh) << toggle.what << ": " << Differences(frame, seen, fresh);
  }
  EXPECT_EQ(editor_->CloseDiscardingChanges(frame), 0u);
}

}  // namespace
