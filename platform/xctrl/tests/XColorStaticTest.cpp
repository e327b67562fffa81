// The colour static over a real static window: its colours, font variant,
// margins and alignment as drawn.
#include <gtest/gtest.h>

#include <windows.h>

#include "KitTestSupport.h"
#include "xctrl/XColorStatic.h"

namespace {

// A light yellow that the system colours do not produce, so the background can be matched exactly.
constexpr COLORREF kYellow = RGB(255, 255, 225);
constexpr COLORREF kBlue = RGB(0, 0, 255);

class ColourStatic : public testing::Test {
 protected:
  // The static is made raw with id 1050 and gets its font before being subclassed by that id.
  void Make(DWORD style, const wchar_t* text = L"Title") {
    HWND raw = CreateWindowExW(0, L"STATIC", text, WS_CHILD | WS_VISIBLE | style, 5, 5, 200, 40, host_.m_hWnd,
                               reinterpret_cast<HMENU>(1050), GetModuleHandleW(nullptr), nullptr);
    SendMessageW(raw, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
    ASSERT_TRUE(static_.SubclassDlgItem(1050, &host_));
  }
  Pixels Draw() { return Pixels(static_.m_hWnd); }

  KitHost host_;
  CXColorStatic static_;
};

TEST_F(ColourStatic, OwnColoursFillTheBackgroundAndDrawTheText) {
  Make(SS_LEFT);
  static_.SetTextColor(kBlue).SetBackgroundColor(kYellow);
  const Pixels pixels = Draw();
  // The bottom-right corner lies beyond the short text, so it shows only the background.
  EXPECT_EQ(pixels.At(pixels.Width() - 1, pixels.Height() - 1), kYellow);
  EXPECT_GT(pixels.Count(Near(kBlue)), 10);
  // No pixel may keep the system text colour once an own colour is set.
  EXPECT_EQ(pixels.Count(Near(GetSysColor(COLOR_BTNTEXT))), 0);
}

TEST_F(ColourStatic, WithoutOwnColoursItUsesTheParentsBrushAndTheSystemText) {
  Make(SS_LEFT);
  const Pixels pixels = Draw();
  // Without own colours, the corner takes the host's WM_CTLCOLORSTATIC brush.
  EXPECT_EQ(pixels.At(pixels.Width() - 1, pixels.Height() - 1), KitHost::kStaticBackground);
  EXPECT_GT(pixels.Count(Near(GetSysColor(COLOR_BTNTEXT))), 10);
}

TEST_F(ColourStatic, BoldAndUnderlineThickenTheText) {
  Make(SS_LEFT);
  static_.SetTextColor(kBlue);
  const int plain = Draw().Count(Near(kBlue));
  static_.SetBold(true);
  const int bold = Draw().Count(Near(kBlue));
  static_.SetBold(false).SetUnderline(true);
  const int underlined = Draw().Count(Near(kBlue));
  // Bold strokes and an underline both add blue pixels to the same text.
  EXPECT_GT(bold, plain);
  EXPECT_GT(underlined, plain);
  EXPECT_TRUE(static_.IsUnderline());
}

TEST_F(ColourStatic, MarginsKeepTheTextAwayFromTheBorder) {
  Make(SS_LEFT);
  static_.SetTextColor(kBlue);
  struct Case {
    int margin;
  } cases[] = {{0}, {10}};
  for (const Case& c : cases) {
    static_.SetMargins(c.margin, c.margin);
    const POINT first = Draw().First(Near(kBlue));
    EXPECT_GE(first.x, c.margin);
    EXPECT_GE(first.y, c.margin);
    // The first blue pixel must be at least the margin in, and within four pixels of it
    // horizontally.
    EXPECT_LT(first.x, c.margin + 4);
  }
}

TEST_F(ColourStatic, AlignmentStylesPlaceTheText) {
  // Mean x ranges for "Title" in the 200-pixel-wide control: near the left, around the middle at
  // 100, or near the right.
  struct Case {
    DWORD style;
    double minMean, maxMean;
  } cases[] = {{SS_LEFT, 0, 60}, {SS_CENTER, 80, 120}, {SS_RIGHT, 140, 200}};
  for (const Case& c : cases) {
    CXColorStatic shown;
    // Each case gets a fresh window with no id, so it is subclassed by handle.
    HWND raw = CreateWindowExW(0, L"STATIC", L"Title", WS_CHILD | WS_VISIBLE | c.style, 5, 50, 200, 40,
                               host_.m_hWnd, nullptr, GetModuleHandleW(nullptr), nullptr);
    ASSERT_TRUE(shown.SubclassWindow(raw));
    shown.SetTextColor(kBlue);
    const double mean = Pixels(raw).MeanX(Near(kBlue));
    EXPECT_GE(mean, c.minMean) << c.style;
    EXPECT_LE(mean, c.maxMean) << c.style;
  }
}

TEST_F(ColourStatic, TextChangesAreDrawn) {
  Make(SS_LEFT, L"");
  static_.SetTextColor(kBlue);
  // Empty text draws no blue; after SetWindowText the new text must appear.
  EXPECT_EQ(Draw().Count(Near(kBlue)), 0);
  static_.SetWindowText(L"Now shown");
  EXPECT_GT(Draw().Count(Near(kBlue)), 0);
}

}  // namespace
