// The XML tree control: items and their data from text and from resources,
// appending, refusing malformed documents, disabled items and colours.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

#include "KitTestSupport.h"
#include "xctrl/XHtmlTree.h"

namespace {

// The colour that the attribute value "#00C800" gives in the last test.
constexpr COLORREF kGreen = RGB(0, 200, 0);

class XmlTree : public testing::Test {
 protected:
  XmlTree() {
    // Id 1030 is also the id the tip test's notification carries.
    tree_.Create(WS_VISIBLE | WS_BORDER | TVS_HASBUTTONS | TVS_LINESATROOT | TVS_SHOWSELALWAYS, RECT{0, 0, 200, 140},
                 &host_, 1030);
  }
  // Texts and ids come in AllItems order, which is document order.
  std::vector<std::wstring> Texts() const {
    std::vector<std::wstring> texts;
    for (HTREEITEM item : tree_.AllItems()) texts.push_back(tree_.GetItemText(item));
    return texts;
  }
  std::vector<DWORD_PTR> Data() const {
    std::vector<DWORD_PTR> data;
    for (HTREEITEM item : tree_.AllItems()) data.push_back(tree_.GetItemData(item));
    return data;
  }

  KitHost host_;
  CXHtmlTree tree_;
};

TEST_F(XmlTree, ItemsTakeTheirNamesAndIdsInDocumentOrder) {
  ASSERT_TRUE(tree_.LoadXmlFromText(R"(<t><item name="Animals" id="0"><item name="Birds" id="1101"/>
    <item name="Fish" id="1102"/></item><item name="Own" id="900"/></t>)"));
  // The wrapper t is not an item, so Animals and Own are roots, and Birds and Fish are children of
  // Animals.
  EXPECT_EQ(Texts(), (std::vector<std::wstring>{L"Animals", L"Birds", L"Fish", L"Own"}));
  EXPECT_EQ(Data(), (std::vector<DWORD_PTR>{0, 1101, 1102, 900}));
  const HTREEITEM birds = tree_.GetChildItem(tree_.GetRootItem());
  EXPECT_EQ(tree_.GetParentItem(birds), tree_.GetRootItem());
}

TEST_F(XmlTree, ALaterDocumentIsAppendedAndAMalformedOneAddsNothing) {
  ASSERT_TRUE(tree_.LoadXmlFromText(R"(<t><item name="A" id="1"/></t>)"));
  // C's end tag is missing, so </t> does not match, and the whole second document, B included, is
  // refused.
  EXPECT_FALSE(tree_.LoadXmlFromText(R"(<t><item name="B" id="2"/><item name="C" id="3"></t>)"));
  ASSERT_TRUE(tree_.LoadXmlFromText(R"(<t><item name="D" id="4"/></t>)"));
  EXPECT_EQ(Texts(), (std::vector<std::wstring>{L"A", L"D"}));
}

TEST_F(XmlTree, ResourcesLoadAndMissingOnesAddNothing) {
  const HMODULE self = GetModuleHandleW(nullptr);
  // Resource 7 is expected in the test program and 8 is not. A null module fails before any
  // lookup.
  EXPECT_FALSE(tree_.LoadXmlFromResource(self, 8));
  EXPECT_FALSE(tree_.LoadXmlFromResource(nullptr, 7));
  ASSERT_TRUE(tree_.LoadXmlFromResource(self, 7));
  // The first name is non-ASCII, so this also checks the UTF-8 widening.
  EXPECT_EQ(Texts(), (std::vector<std::wstring>{L"\u0413\u0440\u0443\u043F\u043F\u0430", L"Entry"}));
  EXPECT_EQ(tree_.GetItemNote(tree_.AllItems()[1]), L"The entry's note");
}

TEST_F(XmlTree, DisabledItemsAndSeparatorsCannotBeSelected) {
  ASSERT_TRUE(tree_.LoadXmlFromText(
      R"(<t><item name="On" id="1"/><item name="Off" id="2" enabled="false"/><item separator="true"/></t>)"));
  const std::vector<HTREEITEM> items = tree_.AllItems();
  ASSERT_EQ(items.size(), 3u);
  tree_.SelectItem(items[0]);
  EXPECT_EQ(tree_.GetSelectedItem(), items[0]);
  // The selection is refused for both the disabled item and the separator, so it stays on the
  // first item.
  for (HTREEITEM refused : {items[1], items[2]}) {
    tree_.SelectItem(refused);
    EXPECT_EQ(tree_.GetSelectedItem(), items[0]);
    EXPECT_FALSE(tree_.IsItemEnabled(refused));
  }
}

TEST_F(XmlTree, CheckedItemsShowTheirCheckInACheckBoxTree) {
  CXHtmlTree boxes;
  boxes.Create(WS_VISIBLE | TVS_CHECKBOXES, RECT{0, 0, 100, 60}, &host_, 1031);
  ASSERT_TRUE(boxes.LoadXmlFromText(R"(<t><item name="On" checked="true"/><item name="Off"/></t>)"));
  const std::vector<HTREEITEM> items = boxes.AllItems();
  ASSERT_EQ(items.size(), 2u);
  const auto checkOf = [&](HTREEITEM item) {
    // The state image index sits from bit 12 up: 2 means checked, 1 unchecked.
    return (boxes.SendMessage(TVM_GETITEMSTATE, reinterpret_cast<WPARAM>(item), TVIS_STATEIMAGEMASK) >> 12);
  };
  EXPECT_EQ(checkOf(items[0]), 2);
  EXPECT_EQ(checkOf(items[1]), 1);
}

TEST_F(XmlTree, ItemNotesAnswerTheTipQuestion) {
  ASSERT_TRUE(tree_.LoadXmlFromText(R"(<t><item name="A" id="1" note="A long note"/><item name="B" id="2"/></t>)"));
  const std::vector<HTREEITEM> items = tree_.AllItems();
  wchar_t text[6] = {};
  // The notification goes to the host, which reflects it to the tree as a real one would. The
  // 6-character buffer holds 5 characters and a terminator.
  NMTVGETINFOTIPW tip{{tree_.m_hWnd, 1030, static_cast<UINT>(TVN_GETINFOTIPW)}, text, 6, items[0], 0};
  host_.SendMessage(WM_NOTIFY, 1030, reinterpret_cast<LPARAM>(&tip));
  EXPECT_STREQ(text, L"A lon") << "cut to the tip's buffer";
  // The buffer is cleared so the next check shows whether anything is written for the item without
  // a note.
  text[0] = L'\0';
  tip.hItem = items[1];
  host_.SendMessage(WM_NOTIFY, 1030, reinterpret_cast<LPARAM>(&tip));
  EXPECT_STREQ(text, L"");
}

TEST_F(XmlTree, DeletedItemsForgetTheirAttributes) {
  ASSERT_TRUE(tree_.LoadXmlFromText(R"(<t><item name="A" id="1" note="n"/></t>)"));
  const HTREEITEM item = tree_.GetRootItem();
  tree_.DeleteItem(item);
  // The deleted item's handle is no longer in the attribute map.
  EXPECT_EQ(tree_.GetItemAttributes(item), nullptr);
  ASSERT_TRUE(tree_.LoadXmlFromText(R"(<t><item name="B" id="2"/></t>)"));
  tree_.DeleteAllItems();
  EXPECT_EQ(tree_.GetCount(), 0u);
}

TEST_F(XmlTree, ItemColoursAreDrawn) {
  ASSERT_TRUE(tree_.LoadXmlFromText(R"(<t><item name="Plain" id="1"/></t>)"));
  EXPECT_EQ(Pixels(tree_.m_hWnd).Count(Near(kGreen)), 0);
  ASSERT_TRUE(tree_.LoadXmlFromText(R"(<t><item name="Coloured" id="2" text-background-color="#00C800"/></t>)"));
  // The appended item's kGreen background must show over more than a few pixels.
  EXPECT_GT(Pixels(tree_.m_hWnd).Count(Near(kGreen)), 20);
}

}  // namespace
