// The tree XML reader: what a well-formed document yields, and that every
// kind of malformed or hostile document yields nothing at all.
#include <gtest/gtest.h>

#include <string>

#include "xctrl/XTreeXml.h"

namespace {

// Also shows that an XML declaration and comments are skipped, single-quoted values work, an
// element may close with its own end tag, and an item without "enabled" stays enabled.
TEST(TreeXml, NestedItemsCarryTheirAttributes) {
  const auto items = ParseTreeXml(R"(<?xml version="1.0" encoding="UTF-8"?>
<!-- a catalogue -->
<xhtmltree>
  <item name="Animals" id="0" text-color="#FF0000" text-background-color="00FF00">
    <item name="Birds" id="1101" note="A flock &amp; its &lt;sky&gt;" note-width="200" image="3"/>
    <item separator="true"/>
    <item name='Fish' id="1102" enabled="false" checked="1"></item>
  </item>
  <item name="&#1055;&#x0440;&#1080;" id="900"/>
</xhtmltree>)");
  ASSERT_TRUE(items);
  ASSERT_EQ(items->size(), 2u);
  const XTreeItem& group = (*items)[0];
  EXPECT_EQ(group.name, L"Animals");
  EXPECT_EQ(group.id, 0u);
  EXPECT_EQ(group.textColor, RGB(255, 0, 0));
  // The colour is read without its leading '#' as well.
  EXPECT_EQ(group.textBackgroundColor, RGB(0, 255, 0));
  ASSERT_EQ(group.children.size(), 3u);
  const XTreeItem& birds = group.children[0];
  EXPECT_EQ(birds.id, 1101u);
  EXPECT_EQ(birds.note, L"A flock & its <sky>");
  EXPECT_EQ(birds.noteWidth, 200);
  EXPECT_EQ(birds.image, 3);
  EXPECT_TRUE(birds.enabled);
  EXPECT_TRUE(group.children[1].separator);
  const XTreeItem& fish = group.children[2];
  EXPECT_EQ(fish.name, L"Fish");
  EXPECT_FALSE(fish.enabled);
  EXPECT_TRUE(fish.checked);
  EXPECT_EQ((*items)[1].name, L"\u041F\u0440\u0438");
  EXPECT_EQ((*items)[1].id, 900u);
}

TEST(TreeXml, Utf8NamesAndAByteOrderMarkAreRead) {
  // The leading byte-order mark is skipped, and the multibyte UTF-8 name becomes five UTF-16
  // units.
  const auto items = ParseTreeXml("\xEF\xBB\xBF<r><item name=\"\xD0\x9F\xD1\x82\xD0\xB8\xD1\x86\xD1\x8B\" id=\"7\"/></r>");
  ASSERT_TRUE(items);
  ASSERT_EQ(items->size(), 1u);
  EXPECT_EQ((*items)[0].name, L"\u041F\u0442\u0438\u0446\u044B");
}

TEST(TreeXml, BadAttributeValuesKeepTheirDefaults) {
  const auto items = ParseTreeXml(
      R"(<r><item name="x" id="12abc" enabled="maybe" text-color="#12345" image="-" note-width="wide"/></r>)");
  ASSERT_TRUE(items);
  const XTreeItem& item = (*items)[0];
  EXPECT_EQ(item.id, 0u);
  EXPECT_TRUE(item.enabled);
  EXPECT_FALSE(item.textColor);
  EXPECT_EQ(item.image, -1);
  EXPECT_EQ(item.noteWidth, 0);
}

TEST(TreeXml, MalformedDocumentsYieldNothing) {
  // The length taken from sizeof keeps the embedded NUL in the case below; building it from a
  // plain char pointer would cut the string at the NUL.
  static constexpr char kNulInName[] = "<r><item name=\"a\0b\"/></r>";
  std::string tooDeep;
  // kMaxDepth + 1 nested elements, one level more than allowed.
  for (int i = 0; i <= kMaxDepth; ++i) tooDeep += "<item>";
  for (int i = 0; i <= kMaxDepth; ++i) tooDeep += "</item>";
  std::string tooMany = "<r>";
  // kMaxItems + 1 items, one more than allowed.
  for (std::size_t i = 0; i <= kMaxItems; ++i) tooMany += "<item/>";
  tooMany += "</r>";
  const std::string cases[] = {
      "",
      "   ",
      "not xml",
      "<r>",
      "<r><item name=\"a\"></r>",
      "<r><item name=\"a\"/></x>",
      "<r><item name=a/></r>",
      "<r><item name=\"a/></r>",
      "<r><item name=\"a\"id=\"1\"/></r>",
      "<r><item name=\"a &bogus; b\"/></r>",
      "<r><item name=\"a & b\"/></r>",
      "<r><item name=\"&#0;\"/></r>",
      "<r><item name=\"&#xD800;\"/></r>",
      "<r><item name=\"&#x110000;\"/></r>",
      "<r><item name=\"&#-5;\"/></r>",
      "<r><item name=\"a<b\"/></r>",
      "<r/><r/>",
      "<r/>trailing",
      "<!DOCTYPE r [<!ENTITY e \"boom\">]><r><item name=\"&e;\"/></r>",
      "<r><![CDATA[x]]></r>",
      "<r><!-- unclosed comment </r>",
      "<r><item name=\"\xC3\x28\"/></r>",
      std::string(kNulInName, sizeof(kNulInName) - 1),
      tooDeep,
      tooMany,
  };
  // Only the first 60 characters label a failing case, which keeps the huge generated documents
  // out of the output.
  for (const std::string& document : cases) EXPECT_FALSE(ParseTreeXml(document)) << document.substr(0, 60);
}

TEST(TreeXml, TheDeepestAllowedDocumentIsRead) {
  std::string document;
  // Exactly kMaxDepth nested items, the deepest accepted.
  for (int i = 0; i < kMaxDepth; ++i) document += "<item name=\"n\">";
  for (int i = 0; i < kMaxDepth; ++i) document += "</item>";
  const auto items = ParseTreeXml(document);
  ASSERT_TRUE(items);
  int depth = 0;
  // Follows the first child down to the innermost item, whose children list is empty, counting one
  // per level.
  for (const std::vector<XTreeItem>* level = &*items; !level->empty(); level = &(*level)[0].children) ++depth;
  EXPECT_EQ(depth, kMaxDepth);
}

}  // namespace
