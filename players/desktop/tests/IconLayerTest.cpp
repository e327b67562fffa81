// Our own copy of the desktop view (the Wine prefix's desktop folder) against
// the desktop-host program standing in for the shell's icons.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>
#include <shlobj.h>

#include <algorithm>
#include <span>
#include <string>
#include <vector>

#include "DesktopHostProcess.h"
#include "desktop/OwnListView.h"
#include "desktop/QN_Desktop.h"
#include "desktop/RemoteListView.h"

namespace {

// Size of the player window; the icon bitmap is expected to take exactly this size.
constexpr int kWidth = 800;
constexpr int kHeight = 600;

// Records what the icon layer asks of its client: the number of uploads and the last bounds, the
// render steps, and each shown or hidden state in order.
class RecordingClient : public IconLayerClient {
 public:
  void UploadIconLayer(IconBitmap&, const IconBounds& bounds) override {
    ++uploads;
    lastBounds = bounds;
  }
  void RenderStep() override { ++renderSteps; }
  void SetIconsShown(bool shown) override { shownStates.push_back(shown); }

  int uploads = 0;
  int renderSteps = 0;
  IconBounds lastBounds;
  std::vector<bool> shownStates;
};

class IconLayer : public ::testing::Test {
 protected:
  // Folders are made once for the suite, so the desktop view holds items whose labels match the
  // host's. Charlie is left out because one test adds it itself. TearDownTestSuite still removes
  // it in case that test stopped before its own removal.
  static void SetUpTestSuite() {
    for (const auto* name : {L"Alpha", L"Bravo", L"Delta", L"Echo"}) AddDesktopFolder(name);
  }
  static void TearDownTestSuite() {
    for (const auto* name : {L"Alpha", L"Bravo", L"Charlie", L"Delta", L"Echo"}) RemoveDesktopFolder(name);
  }

  // OLE is set up per test, as the view's drag loop uses it.
  void SetUp() override {
    ASSERT_TRUE(SUCCEEDED(OleInitialize(nullptr)));
    // Hidden until the view is made in it, as the player's window is.
    player_ = CreateWindowExW(WS_EX_TOOLWINDOW, L"STATIC", L"player", WS_POPUP, 0, 0, kWidth, kHeight, nullptr,
                              nullptr, nullptr, nullptr);
    ASSERT_NE(player_, nullptr);
  }

  // The view lives in player_, so it goes before its parent window. Pending messages are pumped
  // before OLE is uninitialised last.
  void TearDown() override {
    desktop_.DestroyShellView();
    DestroyWindow(player_);
    PumpMessages(50);
    OleUninitialize();
  }

  // Makes the view in the player window and then shows that, as the player
  // does: nothing of the view has painted yet.
  bool CreateView() {
    const bool made = desktop_.CreateShellView(player_);
    // SW_SHOWNA shows the window without activating it.
    ShowWindow(player_, SW_SHOWNA);
    return made;
  }

  // Makes the view, runs its first, full synchronisation and then the paint
  // that showing the view asked for, as the player's message loop would.
  void StartIconLayer() {
    ASSERT_TRUE(CreateView());
    desktop_.SetClient(&client_);
    EXPECT_FALSE(IsWindowVisible(desktop_.ViewWindow()));
    // A full synchronisation returns false; later ticks that find the layer in step return true.
    // The UpdateWindow that follows delivers the paint that fills and uploads the icon bitmap.
    EXPECT_FALSE(desktop_.SyncIcons());
    UpdateWindow(desktop_.IconListWindow());
  }

  // LVM_GETITEMRECT takes the part to measure, such as LVIR_LABEL, from rect.left on input, so the
  // part is stored there first.
  RECT OwnItemRect(int item, int part) const {
    RECT rect{};
    rect.left = part;
    SendMessageW(desktop_.IconListWindow(), LVM_GETITEMRECT, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&rect));
    return rect;
  }

  // Wraps the current list view on every call, so it follows a view that has been made again.
  OwnListView Own() const { return OwnListView(desktop_.IconListWindow()); }

  // Index of the first item with this label, or -1.
  int OwnItem(const std::wstring& label) const {
    const OwnListView own = Own();
    for (int item = 0; item < own.ItemCount(); ++item) {
      if (own.Label(item) == label) return item;
    }
    return -1;
  }

  // (-1,-1) both for a missing label and for an unreadable position, so any expected place then
  // fails.
  POINT OwnPosition(const std::wstring& label) const {
    const int item = OwnItem(label);
    return item >= 0 ? Own().Position(item).value_or(POINT{-1, -1}) : POINT{-1, -1};
  }

  // Index -1 with state 0 under LVIS_SELECTED deselects every item; then only the labelled item is
  // selected. The view is then sent the LVN_BEGINDRAG notice its list view would send, so the
  // layer sees a drag start without mouse input.
  void BeginDragOf(const std::wstring& label) const {
    const HWND listView = desktop_.IconListWindow();
    LVITEMW state{};
    state.stateMask = LVIS_SELECTED;
    SendMessageW(listView, LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&state));
    state.state = LVIS_SELECTED;
    SendMessageW(listView, LVM_SETITEMSTATE, static_cast<WPARAM>(OwnItem(label)), reinterpret_cast<LPARAM>(&state));
    NMLISTVIEW notice{};
    notice.hdr.hwndFrom = listView;
    notice.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(listView));
    notice.hdr.code = LVN_BEGINDRAG;
    notice.iItem = OwnItem(label);
    // Away from every window of ours, so that the view's own drag loop drops
    // on nothing.
    SetCursorPos(GetSystemMetrics(SM_CXSCREEN) - 2, GetSystemMetrics(SM_CYSCREEN) - 2);
    SendMessageW(desktop_.ViewWindow(), WM_NOTIFY, notice.hdr.idFrom, reinterpret_cast<LPARAM>(&notice));
  }

  void ExpectIconsInPlaceAndUploaded(std::span<const PlacedIcon> icons) const;

  HWND player_ = nullptr;
  QN_Desktop desktop_;
  RecordingClient client_;
};

// Each coordinate is checked on its own, so a failure shows which one is off.
void ExpectAt(POINT actual, int x, int y) {
  EXPECT_EQ(actual.x, x);
  EXPECT_EQ(actual.y, y);
}

// Zulu has no desktop folder. Delta and Echo, made by the suite, have no host item, so they must
// sit at kParkedPosition and parked counts at least them.
TEST_F(IconLayer, OwnIconsTakeTheShellsPlacesByLabel) {
  DesktopHostProcess host({L"--item=Alpha@300,40", L"--item=Zulu@20,20", L"--item=Bravo@500,200"});
  ASSERT_TRUE(host.Ready());
  StartIconLayer();
  ExpectAt(OwnPosition(L"Alpha"), 300, 40);
  ExpectAt(OwnPosition(L"Bravo"), 500, 200);
  // The Wine prefix's desktop also shows items the host does not know.
  const OwnListView own = Own();
  int parked = 0;
  for (int item = 0; item < own.ItemCount(); ++item) {
    const qn_string label = own.Label(item);
    if (label == L"Alpha" || label == L"Bravo") continue;
    ExpectAt(own.Position(item).value_or(POINT{}), kParkedPosition.x, kParkedPosition.y);
    ++parked;
  }
  EXPECT_GT(parked, 0);
  EXPECT_TRUE(IsWindowVisible(desktop_.ViewWindow()));
  EXPECT_TRUE(desktop_.AreIconsVisible());
  // Once the full synchronisation is done, a tick in step returns true.
  EXPECT_TRUE(desktop_.SyncIcons());
}

// With two shell items labelled Alpha, the later one in the host's order, at (400,300), decides
// our Alpha's place.
TEST_F(IconLayer, TwoShellIconsWithOneLabelPlaceOursAtTheLastOne) {
  DesktopHostProcess host({L"--item=Alpha@100,100", L"--item=Alpha@400,300"});
  ASSERT_TRUE(host.Ready());
  StartIconLayer();
  ExpectAt(OwnPosition(L"Alpha"), 400, 300);
}

// Only starting a drag leaves the shell's Alpha at (300,40). Once our Alpha is moved to (420,260),
// the next tick copies that place to the shell's item and uploads once more.
TEST_F(IconLayer, ADraggedIconMovesTheShellsIconOnceItHasMoved) {
  DesktopHostProcess host({L"--item=Alpha@300,40", L"--item=Bravo@500,200"});
  ASSERT_TRUE(host.Ready());
  StartIconLayer();
  BeginDragOf(L"Alpha");
  EXPECT_TRUE(desktop_.SyncIcons());
  ExpectAt(POINT{host.ItemLabelled(L"Alpha")->x, host.ItemLabelled(L"Alpha")->y}, 300, 40);

  Own().MoveItem(OwnItem(L"Alpha"), 420, 260);
  const int uploads = client_.uploads;
  EXPECT_TRUE(desktop_.SyncIcons());
  const auto moved = host.ItemLabelled(L"Alpha");
  ASSERT_TRUE(moved);
  EXPECT_EQ(moved->x, 420);
  EXPECT_EQ(moved->y, 260);
  EXPECT_EQ(client_.uploads, uploads + 1);
  // The drag is over: the next tick moves nothing more.
  MoveShellItem(host.ListView(), moved->index, 10, 10);
  // The shell's item, moved to (10,10) after the drag, must not be pulled back to our copy's
  // place.
  EXPECT_TRUE(desktop_.SyncIcons());
  ExpectAt(POINT{host.ItemLabelled(L"Alpha")->x, host.ItemLabelled(L"Alpha")->y}, 10, 10);
}

// Over three ticks, a drag that leaves the icon in place writes nothing back, and our Bravo stays
// at the shell's place.
TEST_F(IconLayer, ADragThatLeftTheIconInPlaceChangesNothing) {
  DesktopHostProcess host({L"--item=Alpha@300,40", L"--item=Bravo@500,200"});
  ASSERT_TRUE(host.Ready());
  StartIconLayer();
  BeginDragOf(L"Bravo");
  for (int tick = 0; tick < 3; ++tick) EXPECT_TRUE(desktop_.SyncIcons());
  const auto bravo = host.ItemLabelled(L"Bravo");
  ASSERT_TRUE(bravo);
  EXPECT_EQ(bravo->x, 500);
  EXPECT_EQ(bravo->y, 200);
  ExpectAt(OwnPosition(L"Bravo"), 500, 200);
}

// With the host hung for 30 s, the tick must return false within twice kShellTimeoutMs plus a
// second and keep the view hidden. The next five ticks together must take under 200 ms.
TEST_F(IconLayer, AHungShellLeavesTheLayerHiddenAndTheTickShort) {
  DesktopHostProcess host({L"--item=Alpha@300,40"});
  ASSERT_TRUE(host.Ready());
  ASSERT_TRUE(CreateView());
  host.Hang(30000);
  // DWORD subtraction gives the elapsed time even if the tick count wraps between readings.
  const DWORD start = GetTickCount();
  EXPECT_FALSE(desktop_.SyncIcons());
  EXPECT_LT(GetTickCount() - start, 2 * kShellTimeoutMs + 1000);
  EXPECT_FALSE(IsWindowVisible(desktop_.ViewWindow()));
  // The next ticks wait instead of asking the hung shell again.
  const DWORD again = GetTickCount();
  for (int tick = 0; tick < 5; ++tick) EXPECT_FALSE(desktop_.SyncIcons());
  EXPECT_LT(GetTickCount() - again, 200u);
}

// Under --hidden the full synchronisation shows our view but hides our list view, and the tick
// returns false.
TEST_F(IconLayer, HiddenShellIconsHideOursAtTheFullSynchronisation) {
  DesktopHostProcess host({L"--hidden", L"--item=Alpha@300,40"});
  ASSERT_TRUE(host.Ready());
  StartIconLayer();
  EXPECT_TRUE(IsWindowVisible(desktop_.ViewWindow()));
  EXPECT_FALSE(IsWindowVisible(desktop_.IconListWindow()));
  EXPECT_FALSE(desktop_.AreIconsVisible());
  EXPECT_FALSE(desktop_.SyncIcons());
}

// Each toggle reports the new state to the client, so two toggles give {false, true}. After the
// second toggle the shell's own list view is visible.
TEST_F(IconLayer, TogglingHidesAndShowsOurIconsAndTellsThePlayer) {
  DesktopHostProcess host({L"--item=Alpha@300,40"});
  ASSERT_TRUE(host.Ready());
  StartIconLayer();
  desktop_.ToggleIcons();
  EXPECT_FALSE(desktop_.AreIconsVisible());
  // While our icons are hidden, a tick returns false.
  EXPECT_FALSE(desktop_.SyncIcons());
  desktop_.ToggleIcons();
  EXPECT_TRUE(desktop_.AreIconsVisible());
  EXPECT_EQ(client_.shownStates, (std::vector<bool>{false, true}));
  EXPECT_TRUE(IsWindowVisible(host.ListView()));
}

// A QN_Desktop with no view still toggles, and then it acts on the host's list view. Each toggle
// is followed by 300 ms of pumping before visibility is read.
TEST_F(IconLayer, WithoutAViewTogglingActsOnTheShellsIcons) {
  DesktopHostProcess host({L"--item=Alpha@300,40"});
  ASSERT_TRUE(host.Ready());
  QN_Desktop bare;
  bare.SetClient(&client_);
  EXPECT_TRUE(bare.AreIconsVisible());
  bare.ToggleIcons();
  PumpMessages(300);
  EXPECT_FALSE(IsWindowVisible(host.ListView()));
  EXPECT_FALSE(bare.AreIconsVisible());
  bare.ToggleIcons();
  PumpMessages(300);
  EXPECT_TRUE(IsWindowVisible(host.ListView()));
  EXPECT_EQ(client_.shownStates, (std::vector<bool>{false, true}));
}

// Counts the Ctrl+wheel steps the icon layer sends to its list view.
LRESULT CALLBACK CountWheel(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR counter) {
  // Counts only wheel messages whose key state is exactly MK_CONTROL, then passes every message
  // on, so the list view still handles it.
  if (message == WM_MOUSEWHEEL && LOWORD(wParam) == MK_CONTROL) ++*reinterpret_cast<int*>(counter);
  return DefSubclassProc(window, message, wParam, lParam);
}

TEST_F(IconLayer, IconSizeStepsEndWhenTheViewDoesNotFollowTheWheel) {
  DesktopHostProcess host({L"--icon-size=96", L"--item=Alpha@300,40"});
  ASSERT_TRUE(host.Ready());
  ASSERT_TRUE(CreateView());
  int wheelSteps = 0;
  // The counter's address is the subclass data; the subclass is removed below while wheelSteps is
  // still in scope.
  ASSERT_TRUE(SetWindowSubclass(desktop_.IconListWindow(), &CountWheel, 1, reinterpret_cast<DWORD_PTR>(&wheelSteps)));
  const int before = Own().IconHeight(0);
  EXPECT_FALSE(desktop_.SyncIcons());
  RemoveWindowSubclass(desktop_.IconListWindow(), &CountWheel, 1);
  // Wine's desktop view keeps its icon size under Ctrl+wheel: one step, no
  // change, no further step.
  EXPECT_EQ(wheelSteps, 1);
  EXPECT_EQ(Own().IconHeight(0), before);
  ExpectAt(OwnPosition(L"Alpha"), 300, 40);
}

// A forced full repaint must give at least one upload and one render step. The bitmap takes the
// window's size, and the bounds reach from at most (300,40) to past (500,200) but end inside the
// window. Alpha's item rectangle must hold more than 50 non-key pixels.
TEST_F(IconLayer, PaintingFillsTheIconBitmapAndAsksForAnUpload) {
  DesktopHostProcess host({L"--item=Alpha@300,40", L"--item=Bravo@500,200"});
  ASSERT_TRUE(host.Ready());
  StartIconLayer();
  InvalidateRect(desktop_.IconListWindow(), nullptr, TRUE);
  PumpMessages(500);
  EXPECT_GE(client_.uploads, 1);
  EXPECT_GE(client_.renderSteps, 1);

  const IconBitmap* bitmap = desktop_.Bitmap();
  ASSERT_NE(bitmap, nullptr);
  EXPECT_EQ(bitmap->Width(), kWidth);
  EXPECT_EQ(bitmap->Height(), kHeight);
  const IconBounds bounds = desktop_.Bounds();
  EXPECT_LE(bounds.left, 300);
  EXPECT_LE(bounds.top, 40);
  EXPECT_GT(bounds.right, 500);
  EXPECT_GT(bounds.bottom, 200);
  EXPECT_LT(bounds.right, kWidth);

  RECT alpha{};
  alpha.left = LVIR_BOUNDS;
  SendMessageW(desktop_.IconListWindow(), LVM_GETITEMRECT, static_cast<WPARAM>(OwnItem(L"Alpha")),
               reinterpret_cast<LPARAM>(&alpha));
  GdiFlush();
  int drawn = 0;
  for (int row = alpha.top; row < alpha.bottom; ++row) {
    for (int column = alpha.left; column < alpha.right; ++column) {
      // Only the colour bits are compared with the key colour, since pixels may have been given
      // alpha.
      if ((bitmap->Row(row)[column] & 0xFFFFFFu) != 0x010101u) ++drawn;
    }
  }
  EXPECT_GT(drawn, 50);
  // Far from every icon the bitmap holds the key colour, transparent.
  EXPECT_EQ(bitmap->Row(kHeight - 5)[5], 0x00010101u);
  EXPECT_EQ(bitmap->Row(5)[kWidth - 5], 0x00010101u);
}

// Skipped when a wallpaper is set. Otherwise the labels are white, and both the background and the
// text background are kIconKeyColour, so only the icons differ from the key colour.
TEST_F(IconLayer, WithoutAWallpaperLabelsAreWhiteOnTheKeyColour) {
  wchar_t wallpaper[MAX_PATH]{};
  SystemParametersInfoW(SPI_GETDESKWALLPAPER, MAX_PATH, wallpaper, 0);
  if (wallpaper[0] != L'\0') GTEST_SKIP() << "a wallpaper is set";
  DesktopHostProcess host({L"--item=Alpha@300,40"});
  ASSERT_TRUE(host.Ready());
  StartIconLayer();
  const HWND listView = desktop_.IconListWindow();
  EXPECT_EQ(SendMessageW(listView, LVM_GETTEXTCOLOR, 0, 0), RGB(255, 255, 255));
  EXPECT_EQ(SendMessageW(listView, LVM_GETBKCOLOR, 0, 0), kIconKeyColour);
  EXPECT_EQ(SendMessageW(listView, LVM_GETTEXTBKCOLOR, 0, 0), kIconKeyColour);
}

// The view must answer WM_PRINTCLIENT and WM_ERASEBKGND with 0, and the erase must fill the given
// DC with the key colour. A WM_PAINT must then leave no update region.
TEST_F(IconLayer, TheViewWindowNeverPaintsOnTheScreen) {
  DesktopHostProcess host({L"--item=Alpha@300,40"});
  ASSERT_TRUE(host.Ready());
  StartIconLayer();
  const HWND view = desktop_.ViewWindow();
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  // Made from the screen DC, not the memory DC, so the bitmap has the screen's colour depth rather
  // than one bit.
  HBITMAP target = CreateCompatibleBitmap(screen, 4, 4);
  ReleaseDC(nullptr, screen);
  SelectObject(memory, target);
  EXPECT_EQ(SendMessageW(view, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(memory), PRF_CLIENT), 0);
  EXPECT_EQ(SendMessageW(view, WM_ERASEBKGND, reinterpret_cast<WPARAM>(memory), 0), 0);
  EXPECT_EQ(GetPixel(memory, 1, 1), kIconKeyColour);
  DeleteDC(memory);
  DeleteObject(target);
  InvalidateRect(view, nullptr, FALSE);
  SendMessageW(view, WM_PAINT, 0, 0);
  RECT update{};
  EXPECT_FALSE(GetUpdateRect(view, &update, FALSE));
}

// Spread over the whole window, so that an icon layer that covers only some
// of them, or icons put back into rows, shows.
constexpr PlacedIcon kSpreadIcons[] = {
    {L"Alpha", 300, 40}, {L"Bravo", 500, 200}, {L"Delta", 40, 380}, {L"Echo", 640, 460}};

// Every icon at the shell's place, and its label in the part of the bitmap
// that the last upload covered, drawn there.
void IconLayer::ExpectIconsInPlaceAndUploaded(std::span<const PlacedIcon> icons) const {
  // Checks against the bounds of the latest upload only.
  const IconBounds uploaded = client_.lastBounds;
  const IconBitmap* bitmap = desktop_.Bitmap();
  ASSERT_NE(bitmap, nullptr);
  GdiFlush();
  for (const auto& icon : icons) {
    SCOPED_TRACE(testing::Message() << "icon " << testing::PrintToString(std::wstring(icon.label)));
    ExpectAt(OwnPosition(icon.label), icon.x, icon.y);
    const RECT label = OwnItemRect(OwnItem(icon.label), LVIR_LABEL);
    EXPECT_GE(label.left, uploaded.left);
    EXPECT_GE(label.top, uploaded.top);
    EXPECT_LE(label.right, uploaded.right);
    EXPECT_LE(label.bottom, uploaded.bottom);
    int drawn = 0;
    // The label rectangle is clipped to the bitmap, so a label partly off the window is not read
    // outside it.
    const int top = std::max(static_cast<int>(label.top), 0);
    const int bottom = std::min(static_cast<int>(label.bottom), bitmap->Height());
    const int left = std::max(static_cast<int>(label.left), 0);
    const int right = std::min(static_cast<int>(label.right), bitmap->Width());
    for (int row = top; row < bottom; ++row) {
      for (int column = left; column < right; ++column) {
        if ((bitmap->Row(row)[column] & 0xFFFFFFu) != 0x010101u) ++drawn;
      }
    }
    EXPECT_GT(drawn, 10) << "no label drawn";
  }
}

// After the first paint, and again after a later tick and its paint, every spread icon is at the
// shell's place with its label inside the uploaded bounds.
TEST_F(IconLayer, AfterTheFirstPaintTheIconsStayAtTheShellsPlacesWithTheirLabelsUploaded) {
  DesktopHostProcess host(ItemOptions(kSpreadIcons));
  ASSERT_TRUE(host.Ready());
  StartIconLayer();
  EXPECT_GE(client_.uploads, 1) << "our list view did not paint";
  ExpectIconsInPlaceAndUploaded(kSpreadIcons);
  // Later ticks change nothing.
  EXPECT_TRUE(desktop_.SyncIcons());
  UpdateWindow(desktop_.IconListWindow());
  ExpectIconsInPlaceAndUploaded(kSpreadIcons);
}

// Our list view arranges its items anew on occasions of its own (an arrange
// order, dropping and refilling its items, a change of view); its next paint
// puts them back before anything is uploaded.
TEST_F(IconLayer, AnArrangementOfOurListViewIsUndoneAtItsNextPaint) {
  DesktopHostProcess host(ItemOptions(kSpreadIcons));
  ASSERT_TRUE(host.Ready());
  StartIconLayer();
  // LVA_ALIGNTOP puts the items into rows. The assert on Echo makes sure the arrange really moved
  // something before the restore is checked.
  SendMessageW(desktop_.IconListWindow(), LVM_ARRANGE, LVA_ALIGNTOP, 0);
  const POINT arranged = OwnPosition(L"Echo");
  ASSERT_FALSE(arranged.x == 640 && arranged.y == 460) << "the arrangement moved nothing";
  const int uploads = client_.uploads;
  // The paint alone must put the icons back and upload again.
  UpdateWindow(desktop_.IconListWindow());
  EXPECT_GT(client_.uploads, uploads);
  ExpectIconsInPlaceAndUploaded(kSpreadIcons);
  // The next tick reads the shell again, as the order of the items may have
  // changed with their places; then the layer is in step.
  EXPECT_FALSE(desktop_.SyncIcons());
  UpdateWindow(desktop_.IconListWindow());
  ExpectIconsInPlaceAndUploaded(kSpreadIcons);
  EXPECT_TRUE(desktop_.SyncIcons());
}

// Charlie goes into the host first and then onto the desktop. The loop waits up to 50 pumps of 100
// ms for our view to show the new folder. The next tick is a full synchronisation, so it returns
// false; it places Charlie at (200,400) and leaves Alpha where it was, and the tick after is in
// step.
TEST_F(IconLayer, AnIconAddedToTheDesktopIsPlacedAtTheNextTick) {
  DesktopHostProcess host({L"--item=Alpha@300,40", L"--item=Bravo@500,200"});
  ASSERT_TRUE(host.Ready());
  StartIconLayer();
  const int before = Own().ItemCount();
  ASSERT_GE(host.AddItem(L"Charlie", 200, 400), 0);
  AddDesktopFolder(L"Charlie");
  for (int wait = 0; wait < 50 && Own().ItemCount() == before; ++wait) PumpMessages(100);
  ASSERT_EQ(Own().ItemCount(), before + 1) << "the desktop view did not show the new folder";
  EXPECT_FALSE(desktop_.SyncIcons());
  ExpectAt(OwnPosition(L"Charlie"), 200, 400);
  ExpectAt(OwnPosition(L"Alpha"), 300, 40);
  EXPECT_TRUE(desktop_.SyncIcons());
  // Removed here as well as in TearDownTestSuite, so later tests in the suite do not see Charlie.
  RemoveDesktopFolder(L"Charlie");
}

// Destroying the view destroys its window and clears the list view handle, and a tick without a
// view returns false. In a new view the first tick is full and returns false, yet Alpha is already
// at the shell's place.
TEST_F(IconLayer, DestroyingTheViewGivesTheWindowsBack) {
  DesktopHostProcess host({L"--item=Alpha@300,40"});
  ASSERT_TRUE(host.Ready());
  StartIconLayer();
  const HWND view = desktop_.ViewWindow();
  desktop_.DestroyShellView();
  EXPECT_FALSE(IsWindow(view));
  EXPECT_EQ(desktop_.IconListWindow(), nullptr);
  EXPECT_FALSE(desktop_.SyncIcons());
  // A second view can be made in the same window.
  EXPECT_TRUE(desktop_.CreateShellView(player_));
  EXPECT_FALSE(desktop_.SyncIcons());
  ExpectAt(OwnPosition(L"Alpha"), 300, 40);
}

}  // namespace
