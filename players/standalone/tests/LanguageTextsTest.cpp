// The stand-alone player's texts as its own resources give them: strings and
// menus by language with English as the fallback, the length limit, and a
// damaged string block that must not be read past its end. The test program
// carries the player's resources and a few test strings (TestStrings.rc).
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "LanguageTexts.h"
#include "StandaloneResources.h"

namespace {

constexpr WORD kGerman = 1031;
constexpr WORD kEnglish = 1033;
constexpr WORD kFrench = 1036;
constexpr WORD kChinese = 2052;  // a language the player has no texts for

// A null module name gives the running executable, so every lookup reads the resources linked into
// the test program itself.
HMODULE Own() { return GetModuleHandleW(nullptr); }

// One lookup case. The name labels the instantiated test, and text is what LoadLangString must
// return for that language and id, or empty where no entry exists.
struct StringCase {
  const char* name;
  WORD language;
  UINT id;
  const wchar_t* text;
};

class LangStrings : public ::testing::TestWithParam<StringCase> {};

TEST_P(LangStrings, ComeFromTheLanguageOrElseFromEnglish) {
  EXPECT_EQ(LoadLangString(Own(), GetParam().language, GetParam().id), GetParam().text);
}

// The fallback cases (a language lacking the block, an unknown language) expect the English text.
// The last three cases (an empty entry, a block absent in every language, an id past every block)
// expect an empty string.
INSTANTIATE_TEST_SUITE_P(
    Cases, LangStrings,
    ::testing::Values(
        StringCase{"EnglishTitle", kEnglish, IDS_SETTINGS_TITLE, L"Settings"},
        StringCase{"GermanTitle", kGerman, IDS_SETTINGS_TITLE, L"Einstellungen"},
        StringCase{"FrenchTitle", kFrench, IDS_SETTINGS_TITLE, L"Param\u00e8tres"},
        StringCase{"TypographicApostrophe", kEnglish, IDS_DONT_SHOW, L"Don\u2019t show this at startup"},
        StringCase{"Ellipsis", kEnglish, IDS_GET_MORE_WALLPAPERS, L"Get more wallpapers\u2026"},
        StringCase{"DeepInABlock", kEnglish, IDS_PRIORITY_LOW, L"Low"},
        StringCase{"GermanFallsBackForABlockItLacks", kGerman, IDS_GALLERY_URL,
                   L"https://www.kelvarin.example/gallery?product=Tamsique"},
        StringCase{"FrenchFallsBackForABlockItLacks", kFrench, IDS_FAQ_URL,
                   L"https://www.kelvarin.example/faq?product=Tamsique"},
        StringCase{"UnknownLanguageIsEnglish", kChinese, IDS_PRIORITY_HIGH, L"High"},
        StringCase{"EmptyEntryOfAnExistingBlockStaysEmpty", kGerman, 310, L""},
        StringCase{"BlockMissingEverywhere", kEnglish, 999, L""},
        StringCase{"IdBeyondEveryBlock", kEnglish, 0xFFFFFFu, L""}),
    [](const auto& info) { return std::string(info.param.name); });

// Strings 4000 and 4001 cycle through the alphabet, and 4001 is exactly at the limit. The last
// kept character sits at position 258, which gives 'a' + 258 % 26, that is 'a' + 24 or 'y'.
TEST(LangStringLength, TextsAreCutTo259Characters) {
  const std::wstring cut = LoadLangString(Own(), kEnglish, 4000);
  ASSERT_EQ(cut.size(), kMaxLangStringLength);
  EXPECT_EQ(cut.substr(0, 3), L"abc");
  EXPECT_EQ(cut.back(), L'a' + (258 % 26));
  EXPECT_EQ(LoadLangString(Own(), kEnglish, 4001), cut) << "259 characters stay whole";
}

// A string table keeps 16 strings per block, with id n in block n / 16 + 1. So 4784 / 16 + 1 =
// 300, and ids 4784 to 4799 all fall in that block. Id 4784 is the entry whose declared length
// overruns its data.
TEST(LangStringBounds, DamagedBlockGivesEmptyTextsInsteadOfReadingOn) {
  // Block 300 holds one length of 5 and two characters, nothing more.
  EXPECT_EQ(LoadLangString(Own(), kEnglish, 4784), L"");
  // This entry would begin after the first entry's declared 5 characters, already past the block's
  // end.
  EXPECT_EQ(LoadLangString(Own(), kEnglish, 4785), L"");
  // The last id of block 300 covers the far end of the damaged block.
  EXPECT_EQ(LoadLangString(Own(), kEnglish, 4799), L"");
}

struct MenuCase {
  WORD language;
  const wchar_t* settings;  // the popup's first item
  const wchar_t* icons;     // the first submenu
};

// The buffer starts zeroed, so a call that writes nothing yields an empty string. Texts longer
// than 127 characters come back cut.
std::wstring ItemText(HMENU menu, UINT position) {
  wchar_t text[128] = {};
  GetMenuStringW(menu, position, text, 128, MF_BYPOSITION);
  return text;
}

class LangMenus : public ::testing::TestWithParam<MenuCase> {};

TEST_P(LangMenus, TrayMenuComesInTheLanguageWithOneLayout) {
  const HMENU menu = LoadLangMenu(Own(), GetParam().language, IDM_ZUVEX_TRAY);
  ASSERT_NE(menu, nullptr);
  const HMENU popup = GetSubMenu(menu, 0);
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(ItemText(popup, 0), GetParam().settings);
  EXPECT_EQ(ItemText(popup, 1), GetParam().icons);
  // Positions 1 and 2 are submenus, for which GetMenuItemID reports -1. Position 4 is a separator
  // with id 0. Every language must give this same layout.
  ASSERT_EQ(GetMenuItemCount(popup), 6);
  const UINT ids[] = {ID_ZUVEX_SETTINGS, static_cast<UINT>(-1), static_cast<UINT>(-1), ID_ZUVEX_EXIT, 0,
                      ID_ZUVEX_GALLERY};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(GetMenuItemID(popup, i), ids[i]) << i;
  const HMENU icons = GetSubMenu(popup, 1);
  EXPECT_EQ(GetMenuItemID(icons, 0), static_cast<UINT>(ID_ZUVEX_SHOW_ICONS));
  EXPECT_EQ(GetMenuItemID(icons, 1), static_cast<UINT>(ID_ZUVEX_ICON_SMOOTHING));
  const HMENU positions = GetSubMenu(popup, 2);
  // The three picture-position commands must be consecutive ids starting at ID_ZUVEX_STRETCH.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(GetMenuItemID(positions, i), static_cast<UINT>(ID_ZUVEX_STRETCH + i));
  // Destroying the loaded menu also destroys its submenus, so the GetSubMenu handles need no
  // separate cleanup.
  DestroyMenu(menu);
}

// Chinese has no menu of its own, so it expects the English texts.
INSTANTIATE_TEST_SUITE_P(Languages, LangMenus,
                         ::testing::Values(MenuCase{kEnglish, L"Settings...", L"Icons"},
                                           MenuCase{kGerman, L"Einstellungen...", L"Symbole"},
                                           MenuCase{kFrench, L"Param\u00e8tres...", L"Ic\u00f4nes"},
                                           MenuCase{kChinese, L"Settings...", L"Icons"}));

TEST(LangMenu, MissingMenuIsNull) { EXPECT_EQ(LoadLangMenu(Own(), kEnglish, 4711), nullptr); }

// Switching the thread's UI language to German must not change the program language. The previous
// language is restored afterwards so that later tests are unaffected.
TEST(ProgramLanguage, IsEnglishWhateverTheSystemsLanguage) {
  const LANGID before = GetThreadUILanguage();
  SetThreadUILanguage(MAKELANGID(LANG_GERMAN, SUBLANG_GERMAN));
  EXPECT_EQ(ProgramLanguage(), kEnglish);
  EXPECT_EQ(LangString(IDS_HIDE_WINDOW), L"Hide this window");
  SetThreadUILanguage(before);
}

}  // namespace
