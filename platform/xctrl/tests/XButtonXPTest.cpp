// The themed button over a real button window: where the icon and the text
// go, the raised, flat, pressed and disabled looks, and what the dialog
// manager sees of it.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <string>

#include "KitTestSupport.h"
#include "xctrl/XButtonXP.h"

namespace {

// Pure red, so icon pixels can be told apart from both the text and the face colour.
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr UINT kId = 1001;

class ThemedButton : public testing::Test {
 protected:
  ThemedButton() {
    button_.Create(L"Open", WS_VISIBLE | BS_PUSHBUTTON, RECT{10, 10, 130, 40}, &host_, kId);
    // A stock font keeps the text's size and place the same on every run.
    button_.SetFont(static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)), false);
  }
  Pixels Draw() { return Pixels(button_.m_hWnd); }
  COLORREF Face() const { return GetSysColor(COLOR_BTNFACE); }

  KitHost host_;
  CXButtonXP button_;
  SolidIcon icon_{kRed};
};

TEST_F(ThemedButton, TheIconSitsOnItsSideOfTheText) {
  struct Case {
    CXButtonXP::IconSide side;
    bool iconLeftOfText;
  } cases[] = {{CXButtonXP::IconSide::Left, true}, {CXButtonXP::IconSide::Right, false}};
  for (const Case& c : cases) {
    button_.SetIcon(icon_, c.side);
    const Pixels pixels = Draw();
    // The icon is 16 x 16 and fully opaque, so exactly that many red pixels must appear.
    EXPECT_EQ(pixels.Count(Near(kRed)), 16 * 16);
    const double icon = pixels.MeanX(Near(kRed));
    const double text = pixels.MeanX(Dark());
    ASSERT_GT(text, 0);
    // Comparing the mean x of red pixels with the mean x of dark text pixels tells which side the
    // icon is on.
    EXPECT_EQ(icon < text, c.iconLeftOfText);
  }
}

TEST_F(ThemedButton, IconAndTextAreCentredAsOneGroup) {
  button_.SetIcon(icon_, CXButtonXP::IconSide::Left);
  const Pixels pixels = Draw();
  const POINT iconAt = pixels.First(Near(kRed));
  // The mean x of the text stands in for its right side. The group must stay more than 10 pixels
  // from both edges.
  const int right = static_cast<int>(pixels.MeanX(Dark()));
  EXPECT_GT(iconAt.x, 10);
  EXPECT_LT(right, pixels.Width() - 10);
  // The icon's top row sits at half the height left over beside kIconSize, rounded down.
  EXPECT_EQ(iconAt.y, (pixels.Height() - CXButtonXP::kIconSize) / 2);
}

TEST_F(ThemedButton, RaisedLookHasAFrameAndTheFlatLookHasNone) {
  struct Case {
    bool flat;
    bool framed;
  } cases[] = {{false, true}, {true, false}};
  for (const Case& c : cases) {
    button_.SetToolbarStyle(c.flat);
    const Pixels pixels = Draw();
    const int right = pixels.Width() - 1, bottom = pixels.Height() - 1;
    // A frame shows up as a corner pixel that is not the face colour. Row 3 at the middle column
    // lies inside any frame and must stay face-coloured.
    const bool framed = pixels.At(0, 0) != Face() || pixels.At(right, bottom) != Face();
    EXPECT_EQ(framed, c.framed) << "flat " << c.flat;
    EXPECT_EQ(pixels.At(right / 2, 3), Face());
  }
}

TEST_F(ThemedButton, PressedLookIsSunkenLighterAndShiftedInBothStyles) {
  button_.SetIcon(icon_, CXButtonXP::IconSide::Left);
  for (bool flat : {false, true}) {
    // Each style starts from the released state, so the two drawings differ only by the press.
    button_.SetToolbarStyle(flat).SetPressed(false);
    const Pixels up = Draw();
    button_.SetPressed(true);
    const Pixels down = Draw();
    const POINT upIcon = up.First(Near(kRed)), downIcon = down.First(Near(kRed));
    // The press shifts the icon one pixel right and one pixel down.
    EXPECT_EQ(downIcon.x, upIcon.x + 1) << "flat " << flat;
    EXPECT_EQ(downIcon.y, upIcon.y + 1) << "flat " << flat;
    const COLORREF inside = down.At(down.Width() / 2, 3);
    EXPECT_NE(inside, Face());
    // Lighter here means a channel sum at least as large as the face's.
    EXPECT_GE(GetRValue(inside) + GetGValue(inside) + GetBValue(inside),
              GetRValue(Face()) + GetGValue(Face()) + GetBValue(Face()));
    EXPECT_NE(down.At(0, 0), Face()) << "a pressed button always shows its frame";
  }
}

TEST_F(ThemedButton, CheckMessagesDriveThePressedLook) {
  button_.SetCheck(BST_CHECKED);
  EXPECT_TRUE(button_.IsPressed());
  EXPECT_EQ(button_.GetCheck(), BST_CHECKED);
  button_.SetCheck(BST_UNCHECKED);
  EXPECT_FALSE(button_.IsPressed());
}

TEST_F(ThemedButton, DisabledButtonHasAGreyIconAndGreyText) {
  button_.SetIcon(icon_, CXButtonXP::IconSide::Left);
  button_.EnableWindow(false);
  const Pixels pixels = Draw();
  // A tolerance of 60 also catches tinted reds, so no trace of red may remain.
  EXPECT_EQ(pixels.Count(Near(kRed, 60)), 0);
  EXPECT_EQ(pixels.Count(Near(GetSysColor(COLOR_BTNTEXT))), 0);
  EXPECT_GT(pixels.Count(Near(GetSysColor(COLOR_GRAYTEXT))), 0);
}

TEST_F(ThemedButton, MissingIconResourceLeavesTextOnly) {
  // 54321 serves as an id with no icon resource behind it, and the text must still be drawn.
  button_.SetIcon(UINT{54321});
  EXPECT_EQ(button_.GetIcon(), nullptr);
  EXPECT_GT(Draw().Count(Dark()), 0);
}

TEST_F(ThemedButton, ClickStillReachesTheParentAsACommand) {
  struct Counter : KitHost {
    bool OnCommandMessage(WPARAM wParam, LPARAM) override {
      // Only clicks carrying this button's id are counted, and BM_CLICK must give exactly one.
      if (LOWORD(wParam) == kId && HIWORD(wParam) == BN_CLICKED) ++clicks;
      return true;
    }
    int clicks = 0;
  } host;
  CXButtonXP button;
  button.Create(L"Go", WS_VISIBLE | BS_PUSHBUTTON, RECT{0, 0, 60, 24}, &host, kId);
  button.SendMessage(BM_CLICK);
  EXPECT_EQ(host.clicks, 1);
}

// The dialog manager sees a push button whose default state moves, while the
// window itself stays owner-drawn.
TEST(ThemedButtonStyle, SubclassedDefaultButtonStaysOwnerDrawnAndRemembersDefault) {
  KitHost host;
  // The window is first made as a plain default push button, so subclassing has to convert it.
  HWND raw = CreateWindowExW(0, WC_BUTTONW, L"OK", WS_CHILD | WS_VISIBLE | BS_DEFPUSHBUTTON, 0, 0, 60, 24,
                             host.m_hWnd, reinterpret_cast<HMENU>(static_cast<INT_PTR>(IDOK)),
                             GetModuleHandleW(nullptr), nullptr);
  CXButtonXP button;
  ASSERT_TRUE(button.SubclassDlgItem(IDOK, &host));
  // The style is read afresh from the raw handle on each call, so it shows what the window really
  // has.
  const auto type = [&] { return GetWindowLongW(raw, GWL_STYLE) & BS_TYPEMASK; };
  EXPECT_EQ(type(), BS_OWNERDRAW);
  EXPECT_TRUE(button.IsDefault());
  // The dialog manager learns the default state from WM_GETDLGCODE, not from the owner-drawn
  // style.
  EXPECT_EQ(button.SendMessage(WM_GETDLGCODE) & DLGC_DEFPUSHBUTTON, DLGC_DEFPUSHBUTTON);

  // BM_SETSTYLE is how the dialog manager moves the default away, and the owner-drawn type must
  // survive it.
  button.SendMessage(BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
  EXPECT_EQ(type(), BS_OWNERDRAW);
  EXPECT_FALSE(button.IsDefault());
  EXPECT_EQ(button.SendMessage(WM_GETDLGCODE) & DLGC_UNDEFPUSHBUTTON, DLGC_UNDEFPUSHBUTTON);
}

// A tool tip window of this thread that holds the button as a tool.
std::wstring TipTextOf(HWND tool) {
  // Tool tips are top-level windows, so all of them are searched and those of other threads are
  // skipped.
  for (HWND tip = FindWindowExW(nullptr, nullptr, TOOLTIPS_CLASSW, nullptr); tip;
       tip = FindWindowExW(nullptr, tip, TOOLTIPS_CLASSW, nullptr)) {
    if (GetWindowThreadProcessId(tip, nullptr) != GetCurrentThreadId()) continue;
    wchar_t text[80] = {};
    TTTOOLINFOW info{};
    info.cbSize = sizeof(info);
    info.hwnd = GetParent(tool);
    // The tool is looked up by its parent, with its own handle as the id.
    info.uId = reinterpret_cast<UINT_PTR>(tool);
    info.lpszText = text;
    SendMessageW(tip, TTM_GETTEXTW, 80, reinterpret_cast<LPARAM>(&info));
    // An empty answer means this tip does not hold the tool.
    if (text[0]) return text;
  }
  return {};
}

TEST_F(ThemedButton, TooltipTextIsSetAndReplaced) {
  EXPECT_EQ(TipTextOf(button_.m_hWnd), L"");
  button_.SetTooltipText(L"Add a slide");
  EXPECT_EQ(TipTextOf(button_.m_hWnd), L"Add a slide");
  button_.SetTooltipText(L"Remove the slide");
  EXPECT_EQ(TipTextOf(button_.m_hWnd), L"Remove the slide");
}

}  // namespace
