// The themed button as a user sees it: its face drawn through the parent's
// reflected WM_DRAWITEM into a bitmap, and its clicks reaching the parent.
#include <gtest/gtest.h>

#include <vector>

#include "xctrl/XButtonXP.h"

namespace {

constexpr int kWidth = 100;
constexpr int kHeight = 40;
constexpr UINT kButtonId = 1001;
constexpr COLORREF kRed = RGB(255, 0, 0);

// A top-level window that counts the commands it gets.
class Host : public CWnd {
 public:
  bool OnCommand(UINT id) override {
    commands.push_back(id);
    return true;
  }
  std::vector<UINT> commands;
};

// A solid red 16 x 16 icon.
HICON MakeRedIcon() {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = 16;
  info.bmiHeader.biHeight = 16;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  HBITMAP color = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  for (int i = 0; i < 16 * 16; ++i) static_cast<DWORD*>(bits)[i] = 0xFFFF0000;
  std::vector<BYTE> maskBits(16 * 2, 0);  // all opaque
  HBITMAP mask = CreateBitmap(16, 16, 1, 1, maskBits.data());
  ICONINFO icon{TRUE, 0, 0, mask, color};
  HICON result = CreateIconIndirect(&icon);
  DeleteObject(color);
  DeleteObject(mask);
  return result;
}

// What the button draws, read back from a bitmap.
class Picture {
 public:
  explicit Picture(CWnd& button) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = kWidth;
    info.bmiHeader.biHeight = -kHeight;  // top-down rows
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    HDC dc = CreateCompatibleDC(nullptr);
    bitmap_ = CreateDIBSection(dc, &info, DIB_RGB_COLORS, reinterpret_cast<void**>(&bits_), nullptr, 0);
    HGDIOBJ old = SelectObject(dc, bitmap_);
    button.SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
    GdiFlush();
    SelectObject(dc, old);
    DeleteDC(dc);
  }
  ~Picture() { DeleteObject(bitmap_); }
  COLORREF At(int x, int y) const {
    DWORD pixel = bits_[y * kWidth + x];
    return RGB((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
  }

 private:
  HBITMAP bitmap_ = nullptr;
  DWORD* bits_ = nullptr;
};

class XButtonXPTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(host_.CreateEx(0, AfxFrameWndClass(), L"button host", WS_POPUP | WS_VISIBLE, 50, 50, 200, 100,
                               nullptr, nullptr));
    ASSERT_TRUE(button_.Create(L"", WS_CHILD | WS_VISIBLE, RECT{10, 10, 10 + kWidth, 10 + kHeight}, &host_,
                               kButtonId));
    icon_ = MakeRedIcon();
  }
  void TearDown() override {
    button_.DestroyWindow();
    host_.DestroyWindow();
    DestroyIcon(icon_);
  }

  Host host_;
  CXButtonXP button_;
  HICON icon_ = nullptr;
  const COLORREF face_ = GetSysColor(COLOR_BTNFACE);
};

TEST_F(XButtonXPTest, TheIconSitsOnTheChosenSide) {
  const struct {
    CXButtonXP::IconAlignment alignment;
    int redX;
    int plainX;
  } cases[] = {{CXButtonXP::iconLeft, 12, kWidth - 12}, {CXButtonXP::iconRight, kWidth - 12, 12}};
  for (const auto& c : cases) {
    button_.SetIcon(icon_, c.alignment);
    Picture picture(button_);
    EXPECT_EQ(picture.At(c.redX, kHeight / 2), kRed) << c.alignment;
    EXPECT_EQ(picture.At(c.plainX, kHeight / 2), face_) << c.alignment;
  }
}

TEST_F(XButtonXPTest, APushButtonHasAnEdgeAndAFlatOneOnlyItsFace) {
  Picture push(button_);
  EXPECT_NE(push.At(0, kHeight / 2), face_);
  EXPECT_EQ(push.At(kWidth / 2, kHeight / 2), face_);

  button_.SetToolbarButton(true);
  Picture flat(button_);
  EXPECT_EQ(flat.At(0, kHeight / 2), face_);
  EXPECT_EQ(flat.At(kWidth / 2, kHeight / 2), face_);
}

TEST_F(XButtonXPTest, TheCheckedLookStaysUntilCleared) {
  for (bool flat : {false, true}) {
    button_.SetToolbarButton(flat);
    button_.SetCheck(true);
    Picture checked(button_);
    EXPECT_NE(checked.At(kWidth / 2, kHeight / 2), face_) << flat;
    EXPECT_NE(checked.At(0, kHeight / 2), face_) << flat;  // sunken
    EXPECT_TRUE(button_.GetCheck());
    button_.SetCheck(false);
    Picture clear(button_);
    EXPECT_EQ(clear.At(kWidth / 2, kHeight / 2), face_) << flat;
  }
}

TEST_F(XButtonXPTest, AClickReachesTheParentAsItsCommand) {
  button_.SendMessage(BM_CLICK);
  EXPECT_EQ(host_.commands, std::vector<UINT>{kButtonId});
}

TEST_F(XButtonXPTest, SubclassingAnExistingButtonMakesItOwnerDrawn) {
  CButton plain;
  ASSERT_TRUE(plain.Create(L"x", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, RECT{0, 60, 50, 80}, &host_, 1002));
  HWND hwnd = plain.UnsubclassWindow();
  CXButtonXP themed;
  ASSERT_TRUE(themed.SubclassDlgItem(1002, &host_));
  EXPECT_EQ(themed.m_hWnd, hwnd);
  EXPECT_EQ(GetWindowLongPtrW(hwnd, GWL_STYLE) & BS_TYPEMASK, BS_OWNERDRAW);
  themed.DestroyWindow();
}

}  // namespace
