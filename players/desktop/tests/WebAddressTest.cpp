// Which registry web addresses the player opens, and how the browser's program
// is taken from the shell's open command.
#include <gtest/gtest.h>

#include <windows.h>

#include "desktop/PlayerRegistry.h"
#include "desktop/PlayerSettings.h"
#include "ui/WebAddress.h"
#include "desktop/RegistryUrl.h"

namespace {

// One row of the address table: the text handed to IsOpenableWebAddress and whether it must be
// accepted.
struct AddressCase {
  const wchar_t* address;
  bool opened;
};

class WebAddressRule : public testing::TestWithParam<AddressCase> {};

// The table accepts http and https in any letter case, with a port, query or fragment. It refuses
// a missing host, a missing "//", other schemes, plain and UNC paths and a leading space, as well
// as a quote, an apostrophe, a space, a tab, CR/LF, DEL or U+0085 anywhere in the address.
TEST_P(WebAddressRule, OnlyPlainHttpAndHttpsAddressesAreOpened) {
  EXPECT_EQ(IsOpenableWebAddress(GetParam().address), GetParam().opened);
}

INSTANTIATE_TEST_SUITE_P(
    Table, WebAddressRule,
    testing::Values(AddressCase{L"http://www.example.com/help", true},
                    AddressCase{L"https://example.com/gallery?lang=en&topic=fire", true},
                    AddressCase{L"HTTPS://EXAMPLE.COM/", true},
                    AddressCase{L"http://example.com:8080/a#b", true},
                    AddressCase{L"http://192.0.2.1", true},
                    AddressCase{L"", false},
                    AddressCase{L"http://", false},
                    AddressCase{L"https:///path", false},
                    AddressCase{L"http:example.com", false},
                    AddressCase{L"www.example.com", false},
                    AddressCase{L"ftp://example.com/file", false},
                    AddressCase{L"file:///C:/Windows/system32/calc.exe", false},
                    AddressCase{L"C:\\Windows\\system32\\calc.exe", false},
                    AddressCase{L"javascript:alert(1)", false},
                    AddressCase{L"mailto:someone@example.com", false},
                    AddressCase{L"\\\\server\\share\\page.html", false},
                    AddressCase{L" http://example.com", false},
                    AddressCase{L"http://example.com/\" --new-window file:///C:/", false},
                    AddressCase{L"http://example.com/it's", false},
                    AddressCase{L"http://example.com/a b", false},
                    AddressCase{L"http://example.com/\ta", false},
                    AddressCase{L"http://example.com/\r\nb", false},
                    AddressCase{L"http://example.com/\x7f", false},
                    AddressCase{L"http://example.com/\x85", false}));

// One row of the command table: a shell open command and the program path expected from it, where
// empty means none.
struct CommandCase {
  const wchar_t* command;
  const wchar_t* program;
};

class BrowserCommand : public testing::TestWithParam<CommandCase> {};

// A quoted first token gives its inside, spaces included. An unquoted one ends at the first space,
// and leading spaces are skipped. An unclosed quote or an empty command gives an empty program.
TEST_P(BrowserCommand, TheProgramIsTheFirstToken) {
  EXPECT_EQ(BrowserProgramFromCommand(GetParam().command), GetParam().program);
}

INSTANTIATE_TEST_SUITE_P(
    Table, BrowserCommand,
    testing::Values(CommandCase{L"\"C:\\Program Files\\Web\\browser.exe\" -- \"%1\"",
                                L"C:\\Program Files\\Web\\browser.exe"},
                    CommandCase{L"C:\\windows\\system32\\winebrowser.exe -nohome", L"C:\\windows\\system32\\winebrowser.exe"},
                    CommandCase{L"  \"C:\\b.exe\"", L"C:\\b.exe"},
                    CommandCase{L"C:\\b.exe", L"C:\\b.exe"},
                    CommandCase{L"\"C:\\unclosed.exe %1", L""},
                    CommandCase{L"", L""}));

// The installer's values are read from the player key; a refused or missing
// value opens nothing.
class RegistryUrl : public testing::Test {
 protected:
  // Deleting in both SetUp and TearDown keeps a value left by an earlier run or test out of this
  // test, and this test's values out of the next.
  void SetUp() override { DeleteUrls(); }
  void TearDown() override { DeleteUrls(); }

  // The results of the deletes are not checked, so a value that is already absent does not stop
  // the test.
  static void DeleteUrls() {
    const RegistryKey key = RegistryKey::Open(kPlayerKeyPath, KEY_SET_VALUE);
    key.DeleteValue(kHelpUrlValue);
    key.DeleteValue(kGalleryUrlValue);
  }
};

// The first read comes before this test opens the player key. The second comes with the key opened
// but the gallery value still deleted.
TEST_F(RegistryUrl, MissingValueOpensNothing) {
  EXPECT_FALSE(OpenRegistryUrl(kHelpUrlValue));
  ASSERT_TRUE(OpenPlayerKey());
  EXPECT_FALSE(OpenRegistryUrl(kGalleryUrlValue));
}

// Each value is written and then read back. The file address, the plain path, the empty string and
// the http address followed by a quote and a path must all open nothing.
TEST_F(RegistryUrl, RefusedValueOpensNothing) {
  for (const wchar_t* value : {L"file:///C:/windows/notepad.exe", L"C:\\windows\\notepad.exe", L"",
                               L"http://x/\" C:\\windows\\notepad.exe"}) {
    // ASSERT stops at a failed write, since otherwise the read would check the value left from the
    // previous pass.
    ASSERT_TRUE(OpenPlayerKey().WriteString(kHelpUrlValue, value));
    EXPECT_FALSE(OpenRegistryUrl(kHelpUrlValue)) << testing::PrintToString(std::wstring(value));
  }
}

}  // namespace
