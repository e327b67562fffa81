/*
 * Tests the reading and moving of icons in a list view owned by a separate host process. Each test
 * starts a DesktopHostProcess whose --item arguments give label@x,y and waits for Ready. It then
 * reads the host's list view through RemoteListView::Open or the free helpers ShellItemCount and
 * MoveShellItem. The last two tests check the layout helpers that build requests in the target's
 * pointer width.
 */
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <cstring>
#include <string>

#include "DesktopHostProcess.h"
#include "desktop/OwnListView.h"
#include "desktop/RemoteLayout.h"
#include "desktop/RemoteListView.h"

namespace {

// Empty when Open fails, for example on a closed window; otherwise whatever ReadIcons returns,
// which is also empty when the host does not answer in time.
std::optional<IconMap> ReadHostIcons(const DesktopHostProcess& host) {
  const auto shell = RemoteListView::Open(host.ListView());
  if (!shell) return std::nullopt;
  return shell->ReadIcons();
}

TEST(RemoteListView, ReadsEveryLabelWithItsPositionAndIndex) {
  DesktopHostProcess host({L"--item=Alpha@30,40", L"--item=Bravo Two@250,120", L"--item=Caf\u00e9@60,300"});
  ASSERT_TRUE(host.Ready());
  const auto icons = ReadHostIcons(host);
  ASSERT_TRUE(icons);
  ASSERT_EQ(icons->size(), 3u);
  // An ASSERT inside the lambda returns only from the lambda, so a missing label skips that
  // label's checks while the other labels are still checked.
  const auto expect = [&](const wchar_t* label, int x, int y, int index) {
    const auto found = icons->find(label);
    ASSERT_NE(found, icons->end()) << label;
    EXPECT_EQ(found->second.x, x) << label;
    EXPECT_EQ(found->second.y, y) << label;
    EXPECT_EQ(found->second.index, index) << label;
  };
  expect(L"Alpha", 30, 40, 0);
  expect(L"Bravo Two", 250, 120, 1);
  expect(L"Caf\u00e9", 60, 300, 2);
}

TEST(RemoteListView, TwoIconsWithOneLabelTakeThePlaceOfTheLastRead) {
  DesktopHostProcess host({L"--item=Twin@20,20", L"--item=Other@200,20", L"--item=Twin@400,300"});
  ASSERT_TRUE(host.Ready());
  const auto icons = ReadHostIcons(host);
  ASSERT_TRUE(icons);
  // The map is keyed by label, so the two Twin items collapse into one entry: three items give a
  // size of 2.
  ASSERT_EQ(icons->size(), 2u);
  const IconPlace twin = icons->at(L"Twin");
  EXPECT_EQ(twin.x, 400);
  EXPECT_EQ(twin.y, 300);
  EXPECT_EQ(twin.index, 2);
}

TEST(RemoteListView, LabelsAreCutAt260Units) {
  const std::wstring longLabel(300, L'x');
  DesktopHostProcess host({L"--item=" + longLabel + L"@10,10"});
  ASSERT_TRUE(host.Ready());
  const auto icons = ReadHostIcons(host);
  ASSERT_TRUE(icons);
  ASSERT_EQ(icons->size(), 1u);
  const qn_string& label = icons->begin()->first;
  // A 300-unit label comes back as its first 259 or 260 units; either count is accepted.
  EXPECT_LE(label.size(), 260u);
  EXPECT_GE(label.size(), 259u);
  // Checks that the kept text is a prefix of the original label.
  EXPECT_EQ(longLabel.compare(0, label.size(), label), 0);
}

TEST(RemoteListView, OwnLabelsAreCutAt260UnitsToo) {
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_LISTVIEW_CLASSES};
  InitCommonControlsEx(&controls);
  const HWND listView = CreateWindowExW(0, WC_LISTVIEWW, L"", WS_POPUP | LVS_ICON, 0, 0, 300, 300, nullptr, nullptr,
                                        nullptr, nullptr);
  ASSERT_NE(listView, nullptr);
  std::wstring longLabel(300, L'y');
  LVITEMW item{};
  item.mask = LVIF_TEXT;
  item.pszText = longLabel.data();
  // LVM_INSERTITEMW returns the new item's index, so 0 means the item is the first one, read back
  // below through OwnListView.
  ASSERT_EQ(SendMessageW(listView, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)), 0);
  const qn_string label = OwnListView(listView).Label(0);
  EXPECT_LE(label.size(), 260u);
  EXPECT_GE(label.size(), 259u);
  EXPECT_EQ(longLabel.compare(0, label.size(), label), 0);
  DestroyWindow(listView);
}

TEST(RemoteListView, MeasuresTheIconRectangleOfTheOtherProcess) {
  DesktopHostProcess small({L"--icon-size=32", L"--item=A@10,10"});
  ASSERT_TRUE(small.Ready());
  const auto smallHeight = RemoteListView::Open(small.ListView())->IconHeight(0);
  // The small host is stopped before the large one starts, so only one host runs at a time.
  small.Stop();
  DesktopHostProcess large({L"--icon-size=64", L"--item=A@10,10"});
  ASSERT_TRUE(large.Ready());
  const auto largeHeight = RemoteListView::Open(large.ListView())->IconHeight(0);
  ASSERT_TRUE(smallHeight);
  ASSERT_TRUE(largeHeight);
  EXPECT_GE(*smallHeight, 32);
  // Only the difference is checked: going from 32 to 64 pixels must add exactly 32, so any fixed
  // margin in the rectangle cancels out.
  EXPECT_EQ(*largeHeight - *smallHeight, 32);
  // Index 5 is past the single item, so no height comes back.
  EXPECT_FALSE(RemoteListView::Open(large.ListView())->IconHeight(5));
}

TEST(RemoteListView, MovesAnItemOfTheOtherProcess) {
  DesktopHostProcess host({L"--item=A@10,10", L"--item=B@100,10"});
  ASSERT_TRUE(host.Ready());
  EXPECT_EQ(ShellItemCount(host.ListView()), 2);
  EXPECT_TRUE(MoveShellItem(host.ListView(), 1, 321, 234));
  const auto moved = host.ItemLabelled(L"B");
  ASSERT_TRUE(moved);
  EXPECT_EQ(moved->x, 321);
  EXPECT_EQ(moved->y, 234);
}

TEST(RemoteListView, NothingToOpenWithoutAWindowOrProcess) {
  EXPECT_FALSE(RemoteListView::Open(nullptr));
  DesktopHostProcess host({L"--item=A@10,10"});
  ASSERT_TRUE(host.Ready());
  const HWND listView = host.ListView();
  // The HWND value outlives the stopped process, so Open and ShellItemCount are given a window
  // that no longer exists.
  host.Stop();
  EXPECT_FALSE(RemoteListView::Open(listView));
  EXPECT_FALSE(ShellItemCount(listView));
}

TEST(RemoteListView, AHungShellCostsOneTimeout) {
  DesktopHostProcess host({L"--item=A@10,10", L"--item=B@100,10"});
  ASSERT_TRUE(host.Ready());
  const auto shell = RemoteListView::Open(host.ListView());
  ASSERT_TRUE(shell);
  host.Hang(30000);
  const DWORD start = GetTickCount();
  EXPECT_FALSE(shell->ReadIcons());
  EXPECT_FALSE(shell->IconHeight(0));
  EXPECT_FALSE(MoveShellItem(host.ListView(), 0, 50, 50));
  // The three calls together must end within four timeouts plus a second, far below the 30-second
  // hang.
  EXPECT_LT(GetTickCount() - start, 4 * kShellTimeoutMs + 1000);
}

// Questions that timed out may still reach the shell once it wakes, into
// memory the reader has given up; the shell must come through that and
// answer the next reading in full.
TEST(RemoteListView, AShellThatWakesUpAnswersTheNextReading) {
  DesktopHostProcess host({L"--item=A@10,10"});
  ASSERT_TRUE(host.Ready());
  const auto shell = RemoteListView::Open(host.ListView());
  ASSERT_TRUE(shell);
  host.Hang(3 * kShellTimeoutMs);
  EXPECT_FALSE(shell->IconHeight(0));
  EXPECT_FALSE(shell->ReadIcons());
  // Sleeps past the three-timeout hang, so the requests that timed out earlier can reach the woken
  // host before it is checked.
  Sleep(4 * kShellTimeoutMs);
  EXPECT_TRUE(host.Alive());
  EXPECT_TRUE(host.ItemLabelled(L"A"));
  EXPECT_TRUE(shell->ReadIcons());
}

TEST(RemoteLayout, AddressesAreZeroExtendedIntoTheTargetsPointerWidth) {
  // 0x80001000 has its top 32-bit bit set; widening must zero-extend it, not sign-extend it.
  EXPECT_EQ(ToRemoteAddress<std::uint64_t>(0x80001000u), 0x0000000080001000ull);
  EXPECT_EQ(ToRemoteAddress<std::uint32_t>(0x80001000u), 0x80001000u);
  // A value above 32 bits cannot fit a 32-bit target, so the conversion fails.
  EXPECT_FALSE(ToRemoteAddress<std::uint32_t>(0x100000000ull));
}

template <typename Address>
void ExpectTextRequestAt(std::size_t textOffset, std::size_t unitsOffset, Address address) {
  const auto request = TextRequest<Address>(7, address, 260);
  unsigned char bytes[sizeof request];
  std::memcpy(bytes, &request, sizeof request);
  Address storedAddress{};
  std::memcpy(&storedAddress, bytes + textOffset, sizeof storedAddress);
  int storedUnits = 0;
  std::memcpy(&storedUnits, bytes + unitsOffset, sizeof storedUnits);
  int storedItem = 0;
  // The item index sits at offset 4 in both layouts.
  std::memcpy(&storedItem, bytes + 4, sizeof storedItem);
  EXPECT_EQ(storedAddress, address);
  EXPECT_EQ(storedUnits, 260);
  EXPECT_EQ(storedItem, 7);
}

TEST(RemoteLayout, TextRequestsFollowTheTargetsLayout) {
  // The text pointer's width shifts the units field: it is 8 bytes after the pointer in the 64-bit
  // layout and 4 bytes after it in the 32-bit layout.
  ExpectTextRequestAt<std::uint64_t>(24, 32, 0x00000000F0001000ull);
  ExpectTextRequestAt<std::uint32_t>(20, 24, 0xF0001000u);
}

}  // namespace
