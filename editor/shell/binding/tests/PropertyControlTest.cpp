// The property controls over real dialog controls: each shows its parameter,
// writes a user's change back as one undo step, is not refreshed by its own
// change, and follows changes made elsewhere without recording anything.
#include <windows.h>
#include <commctrl.h>

#include "BindingTestSupport.h"
#include "ButtonMediaControls.h"
#include "ChoiceMediaControls.h"
#include "ControlServices.h"
#include "DragMediaControls.h"
#include "TextMediaControls.h"
#include "core/MediaColor.h"
#include "core/ParamDialogs.h"

namespace {

using PropertyControls = BindingTest;

TEST_F(PropertyControls, AnUnsignedEditShowsItsValueAndReadsWhatTheUserTypes) {
  MediaParamT<unsigned int> count{7};
  ASSERT_TRUE(dialog.BindUINTEdit(kUintEdit, count));
  EXPECT_EQ(Text(kUintEdit), L"7");

  struct Case {
    const wchar_t* typed;
    unsigned int value;
  };
  for (const Case c : {Case{L"42", 42}, {L"1\u00A0000", 1000}, {L"12abc", 12}, {L"abc", 0}, {L"-5", 0},
                       {L"  8", 8}, {L"99999999999", 2147483647u}}) {
    Type(kUintEdit, c.typed);
    EXPECT_EQ(count.Value(), c.value) << c.typed;
    EXPECT_EQ(Text(kUintEdit), c.typed) << "the edit keeps what the user typed";
  }
}

TEST_F(PropertyControls, TypingANumberRecordsOneStepPerChangedValue) {
  MediaParamT<unsigned int> count{0};
  dialog.BindUINTEdit(kUintEdit, count);
  // Each Type writes the parsed number. A step is recorded only when that number differs from the
  // stored value, so "0123" after "123" adds nothing.
  for (const wchar_t* typed : {L"1", L"12", L"123", L"0123"}) Type(kUintEdit, typed);
  EXPECT_EQ(count.Value(), 123u);
  EXPECT_EQ(UndoSteps(), 3u) << "1, 12, 123; 0123 is the same number";

  // Undo takes back only the last change, 12 to 123, and the edit shows the restored value.
  UndoLastStep();
  EXPECT_EQ(count.Value(), 12u);
  EXPECT_EQ(Text(kUintEdit), L"12") << "undo refreshes the edit";
}

// A vector edit reads and writes one component of the shared vector, and leaves the others as they
// were.
TEST_F(PropertyControls, SignedAndVectorEditsWriteTheirPartOnly) {
  MediaParamT<int> offset{3};
  MediaParamT<D3DXVECTOR3> position{D3DXVECTOR3(1.9f, -2.5f, 4.0f)};
  MediaParamT<qn_string> name{L"Ghost"};
  dialog.BindIntEdit(kIntEdit, offset);
  dialog.BindVXEdit(kVectorXEdit, position);
  dialog.BindVYEdit(kVectorYEdit, position);
  dialog.BindEdit(kTextEdit, name);
  EXPECT_EQ(Text(kIntEdit), L"3");
  // Components are shown as whole numbers cut toward zero: 1.9 shows as "1" and -2.5 shows as
  // "-2".
  EXPECT_EQ(Text(kVectorXEdit), L"1");
  EXPECT_EQ(Text(kVectorYEdit), L"-2");
  EXPECT_EQ(Text(kTextEdit), L"Ghost");

  Type(kIntEdit, L"-42");
  Type(kVectorXEdit, L"17");
  Type(kVectorYEdit, L"-3");
  Type(kTextEdit, L"Ghost 2");
  EXPECT_EQ(offset.Value(), -42);
  // Only X and Y were typed, so Z keeps its 4.0.
  EXPECT_EQ(position.Value(), D3DXVECTOR3(17.0f, -3.0f, 4.0f));
  EXPECT_EQ(name.Value(), L"Ghost 2");
  EXPECT_EQ(UndoSteps(), 4u);
}

// Two edits bound to one parameter both observe it. A change typed in one is pushed to the other
// as a refresh, not as a second step.
TEST_F(PropertyControls, AChangeFromElsewhereRefreshesWithoutAStep) {
  MediaParamT<unsigned int> size{5};
  dialog.BindUINTEdit(kUintEdit, size);
  dialog.BindUINTEdit(kOtherUintEdit, size);
  Type(kUintEdit, L"60");
  EXPECT_EQ(Text(kOtherUintEdit), L"60") << "the other control on the same value follows";
  EXPECT_EQ(UndoSteps(), 1u);

  // A SetValue with a null second argument is a change made outside these controls. Both edits
  // show it, and the undo count stays at one.
  size.SetValue(9, nullptr);
  EXPECT_EQ(Text(kUintEdit), L"9");
  EXPECT_EQ(Text(kOtherUintEdit), L"9");
  EXPECT_EQ(UndoSteps(), 1u);
}

// Binding a control that is already bound reuses its wrapper object. The wrapper stops observing
// the old parameter and shows the new one.
TEST_F(PropertyControls, RebindingReusesTheWrapperAndLeavesTheOldValue) {
  MediaParamT<unsigned int> first{1}, second{2};
  dialog.BindUINTEdit(kUintEdit, first);
  CWnd* wrapper = Wrapper(kUintEdit);
  dialog.BindUINTEdit(kUintEdit, second);
  EXPECT_EQ(Wrapper(kUintEdit), wrapper);
  EXPECT_FALSE(first.IsObservedBy(dynamic_cast<MediaControl*>(wrapper)));
  EXPECT_EQ(Text(kUintEdit), L"2");

  // Typing after the rebind reaches only the second parameter. The first keeps 1.
  Type(kUintEdit, L"30");
  EXPECT_EQ(first.Value(), 1u);
  EXPECT_EQ(second.Value(), 30u);
  MediaParamT<int> other{0};
  // The wrapper on this control is an unsigned edit, so binding it as a signed edit is refused.
  EXPECT_FALSE(dialog.BindIntEdit(kUintEdit, other)) << "another class cannot take it";
}

// The parameter is destroyed while the control still exists. Typing afterwards must not write to
// the freed parameter, and the edit keeps the text.
TEST_F(PropertyControls, AControlOutlivedByItsParameterForgetsIt) {
  auto value = std::make_unique<MediaParamT<unsigned int>>(4u);
  dialog.BindUINTEdit(kUintEdit, *value);
  value.reset();
  Type(kUintEdit, L"8");
  EXPECT_EQ(Text(kUintEdit), L"8");
}

TEST_F(PropertyControls, ComboAndCheckBoxWriteTheUsersChoice) {
  MediaParamT<int> mode{1}, flip{0};
  // The combo needs its items before binding, so the bound value 1 can select "Overlay".
  for (const wchar_t* item : {L"Normal", L"Overlay", L"Other"})
    SendMessageW(Item(kCombo), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
  dialog.BindComboBox(kCombo, mode);
  dialog.BindCheckBox(kCheck, flip);
  EXPECT_EQ(SendMessageW(Item(kCombo), CB_GETCURSEL, 0, 0), 1);
  EXPECT_EQ(SendMessageW(Item(kCheck), BM_GETCHECK, 0, 0), BST_UNCHECKED);

  // Choose sets the selection and sends the change notification the way a user's pick would. A
  // check box click toggles 0 to 1. Each of these is its own step.
  Choose(kCombo, 2, CB_SETCURSEL, CBN_SELCHANGE);
  Click(kCheck);
  EXPECT_EQ(mode.Value(), 2);
  EXPECT_EQ(flip.Value(), 1);
  EXPECT_EQ(UndoSteps(), 2u);

  // Two undos take back both steps. The controls show the restored values again.
  UndoLastStep();
  UndoLastStep();
  EXPECT_EQ(SendMessageW(Item(kCombo), CB_GETCURSEL, 0, 0), 1);
  EXPECT_EQ(SendMessageW(Item(kCheck), BM_GETCHECK, 0, 0), BST_UNCHECKED);
}

// A list shows the item names and the selected index. A selection change moves the list's current
// index, but it records no undo step.
TEST_F(PropertyControls, AListShowsItsItemsAndAClickSelectsWithoutAStep) {
  NameList list({L"Bird", L"Fish", L"Ghost"});
  list.SelectItem(1);
  dialog.BindList(kList, list);
  ASSERT_EQ(SendMessageW(Item(kList), LB_GETCOUNT, 0, 0), 3);
  wchar_t text[16] = {};
  SendMessageW(Item(kList), LB_GETTEXT, 2, reinterpret_cast<LPARAM>(text));
  EXPECT_STREQ(text, L"Ghost");
  EXPECT_EQ(SendMessageW(Item(kList), LB_GETCURSEL, 0, 0), 1);
  // A horizontal extent above zero means the list can scroll sideways to show names wider than
  // itself.
  EXPECT_GT(SendMessageW(Item(kList), LB_GETHORIZONTALEXTENT, 0, 0), 0);

  Choose(kList, 2, LB_SETCURSEL, LBN_SELCHANGE);
  EXPECT_EQ(list.CurrentIndex(), 2);
  EXPECT_EQ(UndoSteps(), 0u);

  // After the remove command the list goes from three items to two. The selection lands on index
  // 1, the last item left.
  list.Invoke(kListRemove, nullptr);
  EXPECT_EQ(SendMessageW(Item(kList), LB_GETCOUNT, 0, 0), 2);
  EXPECT_EQ(SendMessageW(Item(kList), LB_GETCURSEL, 0, 0), 1);
}

// The slider's thumb as the user grabs it.
POINT ThumbCentre(HWND slider) {
  RECT thumb{};
  SendMessageW(slider, TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(&thumb));
  // The press must land inside the thumb, so the midpoint of its rectangle is used.
  return {(thumb.left + thumb.right) / 2, (thumb.top + thumb.bottom) / 2};
}

// Mouse messages carry the client point packed into lParam, with x in the low word and y in the
// high word.
LPARAM At(POINT point) { return MAKELPARAM(point.x, point.y); }

TEST_F(PropertyControls, ASliderDragIsOneUndoStep) {
  MediaParamT<unsigned int> speed{10};
  dialog.BindSlider(kSlider, speed);
  HWND slider = Item(kSlider);
  EXPECT_EQ(SendMessageW(slider, TBM_GETPOS, 0, 0), 10);

  POINT point = ThumbCentre(slider);
  // The whole drag is one gesture: button down, five moves of 20 pixels to the right, button up.
  // It must leave one step however many positions it passed through.
  SendMessageW(slider, WM_LBUTTONDOWN, MK_LBUTTON, At(point));
  for (int step = 0; step < 5; ++step) {
    point.x += 20;
    SendMessageW(slider, WM_MOUSEMOVE, MK_LBUTTON, At(point));
  }
  SendMessageW(slider, WM_LBUTTONUP, 0, At(point));
  const unsigned int dragged = speed.Value();
  EXPECT_GT(dragged, 30u);
  // The stored value and the slider's position must agree once the drag ends.
  EXPECT_EQ(static_cast<LRESULT>(dragged), SendMessageW(slider, TBM_GETPOS, 0, 0));
  EXPECT_EQ(UndoSteps(), 1u);

  UndoLastStep();
  EXPECT_EQ(speed.Value(), 10u);
  EXPECT_EQ(SendMessageW(slider, TBM_GETPOS, 0, 0), 10);
}

TEST_F(PropertyControls, EachSliderKeyIsAStep) {
  MediaParamT<unsigned int> speed{10};
  dialog.BindSlider(kSlider, speed);
  // Each arrow key moves the slider by its line size. Two presses take 10 to 12, and each press is
  // a separate step.
  SendMessageW(Item(kSlider), WM_KEYDOWN, VK_RIGHT, 0);
  SendMessageW(Item(kSlider), WM_KEYDOWN, VK_RIGHT, 0);
  EXPECT_EQ(speed.Value(), 12u);
  EXPECT_EQ(UndoSteps(), 2u);
}

TEST_F(PropertyControls, TheArrowTurnsToTheMouseAndADragIsOneStep) {
  struct Case {
    POINT point;
    unsigned int angle;
  };
  // Angles are in degrees, counter-clockwise from the right, with screen y growing downward.
  // Around the centre (50,50) of a 100 by 100 area, (50,10) is straight up and gives 90. (90,10)
  // is equally right and up and gives 45.
  for (const Case c : {Case{{90, 50}, 0}, {{50, 10}, 90}, {{10, 50}, 180}, {{50, 90}, 270}, {{90, 10}, 45}})
    EXPECT_EQ(ArrowMediaCtrl::AngleAt(c.point, SIZE{100, 100}), c.angle) << c.point.x << "," << c.point.y;

  MediaParamT<unsigned int> direction{0};
  dialog.BindArrow(kArrow, direction);
  HWND arrow = Item(kArrow);
  RECT client{};
  GetClientRect(arrow, &client);
  // The arrow works in a square of side SquareSide taken from the client rectangle, so the centre
  // is side/2 on both axes.
  const int side = ArrowMediaCtrl::SquareSide(client);
  const POINT centre{side / 2, side / 2};
  SendMessageW(arrow, WM_LBUTTONDOWN, MK_LBUTTON, At(centre));
  // The moves climb 4, 8 and 12 pixels while drifting back toward the centre line. The release
  // lands straight above the centre, so the final angle is 90. The drag as a whole is one step.
  for (int up = 1; up <= 3; ++up)
    SendMessageW(arrow, WM_MOUSEMOVE, MK_LBUTTON, At({centre.x - 3 + up, centre.y - 4 * up}));
  SendMessageW(arrow, WM_LBUTTONUP, 0, At({centre.x, centre.y - 12}));
  EXPECT_EQ(direction.Value(), 90u);
  EXPECT_EQ(UndoSteps(), 1u);
  UndoLastStep();
  EXPECT_EQ(direction.Value(), 0u);
}

TEST_F(PropertyControls, TheArrowWithoutItsPictureIsAWhiteFramedSquare) {
  MediaParamT<unsigned int> direction{30};
  dialog.BindArrow(kArrow, direction);
  auto* arrow = dynamic_cast<ArrowMediaCtrl*>(Wrapper(kArrow));
  ASSERT_NE(arrow, nullptr);
  // A file that cannot be loaded leaves the arrow without a picture, so it falls back to plain
  // drawing.
  arrow->LoadPicture(L"no such arrow.png");
  EXPECT_FALSE(arrow->HasPicture());
  RECT client{};
  GetClientRect(Item(kArrow), &client);
  const int side = ArrowMediaCtrl::SquareSide(client);
  // Without its picture the arrow is drawn as a white square with a black frame. The centre is
  // white, and the first and last columns at mid-height are black.
  EXPECT_EQ(PixelOf(Item(kArrow), side / 2, side / 2), RGB(255, 255, 255));
  EXPECT_EQ(PixelOf(Item(kArrow), 0, side / 2), RGB(0, 0, 0));
  EXPECT_EQ(PixelOf(Item(kArrow), side - 1, side / 2), RGB(0, 0, 0));
}

TEST_F(PropertyControls, TheSwatchShowsTheColourAndAClickPicksAnother) {
  MediaColor colour{RGB(0, 128, 255)};
  // The colour dialog is replaced through the shared hook. The replacement records the colour it
  // was offered and always answers one fixed colour. The saved hook is put back at the end.
  auto& chooser = TheParamDialogs().chooseColor;
  const auto saved = chooser;
  unsigned long offered = 0;
  chooser = [&](unsigned long current) -> std::optional<unsigned long> {
    offered = current;
    return RGB(200, 10, 20);
  };
  dialog.BindColor(kSwatch, colour);
  EXPECT_EQ(PixelOf(Item(kSwatch), 3, 3), RGB(0, 128, 255));

  Click(kSwatch);
  // The click offers the current colour to the chooser, writes the answer as one step, and
  // repaints the swatch in the new colour.
  EXPECT_EQ(offered, RGB(0, 128, 255));
  EXPECT_EQ(colour.Value(), RGB(200, 10, 20));
  EXPECT_EQ(PixelOf(Item(kSwatch), 3, 3), RGB(200, 10, 20));
  EXPECT_EQ(UndoSteps(), 1u);
  chooser = saved;
}

TEST_F(PropertyControls, AFileEditShowsTheNameAfterTheLastBackslash) {
  auto& library = TheControlServices().libraryString;
  const auto saved = library;
  // The hook answers only the no-picture string. It is a path, so the edit shows just "(none)",
  // the part after its last backslash.
  library = [](UINT id) { return id == kNoPictureStringId ? std::wstring(L"pictures\\(none)") : std::wstring(); };
  QN_ImageFileLink picture;
  dialog.BindFile(kFileEdit, picture);
  EXPECT_EQ(Text(kFileEdit), L"(none)");
  // Setting a key refreshes the edit with the file name after the last backslash:
  // "C:\\art\\autumn.png" shows as "autumn.png".
  picture.SetKey(ResourceKey{L"C:\\art\\autumn.png", 1}, nullptr);
  EXPECT_EQ(Text(kFileEdit), L"autumn.png");
  library = saved;
}

TEST_F(PropertyControls, ButtonsInvokeTheirArgumentAndPassTheCommandOn) {
  InvokeRecorder target;
  // Each button passes its own argument, 3 or kListRemove, to the target's Invoke along with
  // itself as the source. BindIconButton also loads icon 202, places it at the right and uses
  // toolbar style.
  ButtonMediaCtrl* plain = BindButton(dialog, kPlainButton, target, 3);
  IconButtonMediaCtrl* icon = BindIconButton(dialog, kIconButton, target, kListRemove, 202);
  ASSERT_NE(plain, nullptr);
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon->GetIconSide(), CXButtonXP::IconSide::Right);
  EXPECT_TRUE(icon->GetToolbarStyle());
  EXPECT_NE(icon->GetIcon(), nullptr);

  Click(kPlainButton);
  Click(kIconButton);
  EXPECT_EQ(target.arguments, (std::vector<int>{3, kListRemove}));
  EXPECT_EQ(target.sources, (std::vector<MediaControl*>{plain, icon}));
  // The clicks still reach the parent as BN_CLICKED commands, in click order.
  EXPECT_EQ(parent.commands, (std::vector<WPARAM>{MAKEWPARAM(kPlainButton, BN_CLICKED),
                                                   MAKEWPARAM(kIconButton, BN_CLICKED)}));
  // Binding the icon button again returns the same wrapper rather than making a second one.
  EXPECT_EQ(BindIconButton(dialog, kIconButton, target, 1, 202), icon);
}

TEST_F(PropertyControls, TabButtonsSetTheirValueAndLookPressedWhileItHoldsIt) {
  MediaParamT<int> page{0};
  // A tab button writes its own value when clicked. It looks pressed exactly while the parameter
  // equals that value, so page 0 presses the first tab.
  TabButtonMediaCtrl* one = BindTabButton(dialog, kFirstTab, page, 0);
  TabButtonMediaCtrl* two = BindTabButton(dialog, kSecondTab, page, 1);
  EXPECT_TRUE(one->IsPressed());
  EXPECT_FALSE(two->IsPressed());

  Click(kSecondTab);
  EXPECT_EQ(page.Value(), 1);
  EXPECT_FALSE(one->IsPressed());
  EXPECT_TRUE(two->IsPressed());
  EXPECT_EQ(UndoSteps(), 1u);

  // Clicking the tab that is already pressed writes an equal value, so no step is added. Undo then
  // returns page to 0 and presses the first tab again.
  Click(kSecondTab);
  EXPECT_EQ(UndoSteps(), 1u) << "pressing the pressed tab changes nothing";
  UndoLastStep();
  EXPECT_TRUE(one->IsPressed());
}

TEST_F(PropertyControls, TheSwitchButtonTogglesAndShowsItsState) {
  MediaParamT<int> on{5};
  SwitchButtonMediaCtrl* button = BindSwitchButton(dialog, on);
  ASSERT_NE(button, nullptr);
  // Any nonzero value shows the switch as pressed, so 5 counts as on. Each click then writes 0 or
  // 1: 5 becomes 0, then 1, then 0.
  EXPECT_TRUE(button->IsPressed());
  for (const int expected : {0, 1, 0}) {
    Click(kSwitchButtonId);
    EXPECT_EQ(on.Value(), expected);
    EXPECT_EQ(button->IsPressed(), expected != 0);
  }
}

TEST_F(PropertyControls, TheFontButtonRunsTheFontDialogOnItsFont) {
  FontMediaParam font;
  auto& chooser = TheParamDialogs().chooseFont;
  const auto saved = chooser;
  FontDescription offered;
  chooser = [&](const FontDescription& current) -> std::optional<FontDescription> {
    offered = current;
    return FontDescription{20, 400, true, L"Courier New"};
  };
  ASSERT_TRUE(dialog.BindFont(kFontButton, font));
  Click(kFontButton);
  // A fresh FontDescription is what the font parameter starts with, and that is what the dialog is
  // offered.
  EXPECT_EQ(offered, FontDescription{});
  EXPECT_EQ(font.Value(), (FontDescription{20, 400, true, L"Courier New"}));
  EXPECT_EQ(UndoSteps(), 1u) << "the user's choice is one step";
  // An empty optional is a cancelled dialog. It leaves the font and the step count as they were.
  chooser = [](const FontDescription&) -> std::optional<FontDescription> { return std::nullopt; };
  Click(kFontButton);
  EXPECT_EQ(font.Value().face, L"Courier New") << "a cancelled dialog changes nothing";
  EXPECT_EQ(UndoSteps(), 1u);
  chooser = saved;
}

TEST_F(PropertyControls, TheDialogPassesEveryCommandToItsParent) {
  // A command with any id sent straight to the dialog reaches the parent first. The EN_CHANGE from
  // typing afterwards arrives last.
  SendMessageW(dialog.m_hWnd, WM_COMMAND, MAKEWPARAM(1043, 0), 0);
  Type(kUintEdit, L"5");
  ASSERT_FALSE(parent.commands.empty());
  EXPECT_EQ(parent.commands.front(), MAKEWPARAM(1043, 0));
  EXPECT_EQ(parent.commands.back(), MAKEWPARAM(kUintEdit, EN_CHANGE));
}

TEST_F(PropertyControls, TheTitleIsABoldColourStatic) {
  // The page title control is wrapped as a bold colour static, and Title() hands back that same
  // wrapper.
  auto* title = dynamic_cast<CXColorStatic*>(Wrapper(kPageTitleId));
  ASSERT_NE(title, nullptr);
  EXPECT_TRUE(title->IsBold());
  EXPECT_EQ(dialog.Title(), title);
}

}  // namespace

namespace {

// A bitmap file whose right half is red and left half blue: an arrow that
// points right.
std::wstring WriteArrowPicture() {
  constexpr int kSide = 32;
  wchar_t folder[MAX_PATH] = {};
  GetTempPathW(MAX_PATH, folder);
  // The process id is part of the file name, so test processes running side by side do not write
  // the same file.
  const std::wstring path = std::wstring(folder) + L"orvendel_arrow_" + std::to_wstring(GetCurrentProcessId()) + L".bmp";
  // The height is positive, so rows are stored bottom-up. That does not matter here, because the
  // colour split is by column.
  BITMAPINFOHEADER info{sizeof info, kSide, kSide, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  std::vector<DWORD> pixels(kSide * kSide);
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x) pixels[static_cast<std::size_t>(y * kSide + x)] = x < kSide / 2 ? 0x0000FF : 0xFF0000;
  const DWORD bytes = static_cast<DWORD>(pixels.size() * sizeof(DWORD));
  // The pixels start right after both headers. The file size adds 32 * 32 * 4 = 4096 bytes of
  // pixels to the two header sizes.
  BITMAPFILEHEADER file{0x4D42, static_cast<DWORD>(sizeof(BITMAPFILEHEADER) + sizeof info + bytes), 0, 0,
                        static_cast<DWORD>(sizeof(BITMAPFILEHEADER) + sizeof info)};
  HANDLE out = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  DWORD written = 0;
  WriteFile(out, &file, sizeof file, &written, nullptr);
  WriteFile(out, &info, sizeof info, &written, nullptr);
  WriteFile(out, pixels.data(), bytes, &written, nullptr);
  CloseHandle(out);
  return path;
}

// The thresholds accept near colours rather than exact ones, so a picture stretched or turned onto
// the control still matches.
bool IsReddish(COLORREF colour) { return GetRValue(colour) > 200 && GetBValue(colour) < 60; }
bool IsBluish(COLORREF colour) { return GetBValue(colour) > 200 && GetRValue(colour) < 60; }

TEST_F(PropertyControls, TheArrowPictureIsTurnedToTheDirection) {
  const std::wstring picture = WriteArrowPicture();
  MediaParamT<unsigned int> direction{0};
  dialog.BindArrow(kArrow, direction);
  auto* arrow = dynamic_cast<ArrowMediaCtrl*>(Wrapper(kArrow));
  arrow->LoadPicture(picture);
  ASSERT_TRUE(arrow->HasPicture());
  RECT client{};
  GetClientRect(Item(kArrow), &client);
  const int side = ArrowMediaCtrl::SquareSide(client), quarter = side / 4, middle = side / 2;

  // At direction 0 the picture is drawn unturned: red a quarter side right of centre, blue a
  // quarter side left of it.
  EXPECT_TRUE(IsReddish(PixelOf(Item(kArrow), side - quarter, middle)));
  EXPECT_TRUE(IsBluish(PixelOf(Item(kArrow), quarter, middle)));
  // At 90 the picture is turned a quarter counter-clockwise, so red moves above the centre and
  // blue below it.
  direction.SetValue(90, nullptr);
  EXPECT_TRUE(IsReddish(PixelOf(Item(kArrow), middle, quarter))) << "pointing up";
  EXPECT_TRUE(IsBluish(PixelOf(Item(kArrow), middle, side - quarter)));
  DeleteFileW(picture.c_str());
}

TEST_F(PropertyControls, TheDialogDeletesItsWrappersAndTheyLeaveTheirValues) {
  MediaParamT<unsigned int> count{3};
  MediaParamT<int> mode{0};
  {
    // The page lives in this inner scope, so its wrappers are deleted at the closing brace while
    // the parameters outlive them.
    MediaDialog page;
    ASSERT_TRUE(page.Create(kDialogTemplate, &parent));
    page.BindUINTEdit(kUintEdit, count);
    page.BindSlider(kSlider, count);
    page.BindComboBox(kCombo, mode);
    // count has three observers: the edit, the slider and the undo controller.
    EXPECT_EQ(count.ObserverCount(), 3);
    // The tooltip's maximum width is set to 32767, which allows multi-line tips.
    EXPECT_EQ(SendMessageW(page.ToolTip().m_hWnd, TTM_GETMAXTIPWIDTH, 0, 0), 32767);
  }
  EXPECT_EQ(count.ObserverCount(), 1) << "only the undo controller is left";
  EXPECT_EQ(mode.ObserverCount(), 1);
  // SetValue after the page is gone must notify only the observer that is left.
  count.SetValue(4, nullptr);
}

}  // namespace

namespace {

TEST_F(PropertyControls, AnIconButtonIsMadeOnceAndKeepsItsLook) {
  // SetIconButton wraps the control once and puts the icon at the left. A second call returns the
  // same wrapper and only changes its toolbar style. An id that has no control gives nullptr.
  CXButtonXP* flat = dialog.SetIconButton(kPlainButton, 202, true);
  ASSERT_NE(flat, nullptr);
  EXPECT_EQ(flat->GetIconSide(), CXButtonXP::IconSide::Left);
  EXPECT_TRUE(flat->GetToolbarStyle());
  EXPECT_NE(flat->GetIcon(), nullptr);
  EXPECT_EQ(dialog.SetIconButton(kPlainButton, 202, false), flat);
  EXPECT_FALSE(flat->GetToolbarStyle());
  EXPECT_EQ(dialog.SetIconButton(4711, 202, true), nullptr) << "no such control";
}

TEST_F(PropertyControls, SliderSpinAndEditShareOneValueAndOneRange) {
  // A spin with id 4000 is created at run time, because the dialog template has none.
  HWND spin = CreateWindowExW(0, UPDOWN_CLASSW, L"", WS_CHILD, 0, 0, 10, 10, dialog.m_hWnd,
                              reinterpret_cast<HMENU>(static_cast<INT_PTR>(4000)), nullptr, nullptr);
  MediaParamT<unsigned int> spread{20};
  // The call is read as spin 4000, maximum 60, slider, edit, parameter, minimum 5. Both the spin
  // and the slider get the range 5 to 60, and all three controls follow the one value.
  BindSliderSpinEdit(dialog, 4000, 60, kSlider, kUintEdit, spread, 5);
  int low = 0, high = 0;
  SendMessageW(spin, UDM_GETRANGE32, reinterpret_cast<WPARAM>(&low), reinterpret_cast<LPARAM>(&high));
  EXPECT_EQ(low, 5);
  EXPECT_EQ(high, 60);
  EXPECT_EQ(SendMessageW(Item(kSlider), TBM_GETRANGEMIN, 0, 0), 5);
  EXPECT_EQ(SendMessageW(Item(kSlider), TBM_GETRANGEMAX, 0, 0), 60);
  EXPECT_EQ(SendMessageW(Item(kSlider), TBM_GETPOS, 0, 0), 20);
  Type(kUintEdit, L"33");
  EXPECT_EQ(SendMessageW(Item(kSlider), TBM_GETPOS, 0, 0), 33);
}

// A number edit keeps to the range of the spin that serves it, whatever is
// typed: above it the maximum is written and shown at once; below it the
// minimum is written and shown once the user leaves the edit.
TEST_F(PropertyControls, ATypedNumberIsClampedToTheRangeOfItsSpin) {
  struct Case {
    int id;
    int low, high;
    const wchar_t* typed;
    int value;
    const wchar_t* shownWhileTyping;
    const wchar_t* shownAfterwards;
  };
  // Each row gives the spin's range, the text typed, the value expected, and the text shown while
  // typing and after leaving. For example, with range 1 to 100, typing "0" writes 1 at once but
  // still shows "0" until focus moves, then shows "1". Values above the maximum are shown at once:
  // with range 1 to 500, "501" writes and shows "500".
  const Case cases[] = {
      {kUintEdit, 0, 100, L"100000", 100, L"100", L"100"},
      {kUintEdit, 0, 100, L"100", 100, L"100", L"100"},
      {kUintEdit, 0, 100, L"57", 57, L"57", L"57"},
      {kUintEdit, 1, 100, L"0", 1, L"0", L"1"},
      {kUintEdit, 1, 100, L"", 1, L"", L"1"},
      {kUintEdit, 1, 500, L"501", 500, L"500", L"500"},
      {kUintEdit, 0, 1000, L"99999999999", 1000, L"1000", L"1000"},
      {kUintEdit, 100, 200, L"-5", 100, L"-5", L"100"},
      {kIntEdit, -10, 10, L"-50", -10, L"-50", L"-10"},
      {kIntEdit, -10, 10, L"11", 10, L"10", L"10"},
      {kIntEdit, -10, 10, L"-3", -3, L"-3", L"-3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    MediaDialog page;
    ASSERT_TRUE(page.Create(kDialogTemplate, &parent));
    HWND edit = ::GetDlgItem(page.m_hWnd, c.id);
    HWND spin = CreateWindowExW(0, UPDOWN_CLASSW, L"", WS_CHILD, 0, 0, 10, 10, page.m_hWnd,
                                reinterpret_cast<HMENU>(static_cast<INT_PTR>(4000)), nullptr, nullptr);
    // Making the edit the spin's buddy is how the bound edit finds a range to clamp to.
    SendMessageW(spin, UDM_SETBUDDY, reinterpret_cast<WPARAM>(edit), 0);
    SendMessageW(spin, UDM_SETRANGE32, static_cast<WPARAM>(c.low), static_cast<LPARAM>(c.high));
    MediaParamT<unsigned int> count{50};
    MediaParamT<int> offset{5};
    if (c.id == kUintEdit)
      page.BindUINTEdit(c.id, count);
    else
      page.BindIntEdit(c.id, offset);
    const auto value = [&] { return c.id == kUintEdit ? static_cast<int>(count.Value()) : offset.Value(); };
    const auto shown = [&] {
      wchar_t text[64] = {};
      GetWindowTextW(edit, text, 64);
      return std::wstring(text);
    };

    // Focus goes to the edit before its text is set, as it would while the user types. Moving
    // focus to kTextEdit then triggers what happens when the edit loses focus.
    SetFocus(edit);
    SetWindowTextW(edit, c.typed);
    EXPECT_EQ(value(), c.value);
    EXPECT_EQ(shown(), c.shownWhileTyping);
    SetFocus(::GetDlgItem(page.m_hWnd, kTextEdit));
    EXPECT_EQ(shown(), c.shownAfterwards) << "after the edit lost the focus";
    EXPECT_EQ(value(), c.value);
  }
}

// With no spin as its buddy the edit has no range, so 100000 is stored as it is.
TEST_F(PropertyControls, AnEditWithoutASpinTakesAnyNumber) {
  MediaParamT<unsigned int> count{0};
  dialog.BindUINTEdit(kUintEdit, count);
  Type(kUintEdit, L"100000");
  EXPECT_EQ(count.Value(), 100000u);
}

}  // namespace
