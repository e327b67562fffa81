// What the survey sends: reason codes, the page address read from the
// installer's file, and where that file is looked for.
#include <gtest/gtest.h>

#include "SurveyReport.h"

namespace {

// Each pair is a button id and the reason code expected for it: 0 and 1001 to 1005 give B0 to B5,
// while the neighbours 1000 and 1006 and the unrelated -1 and 2 all fall to E.
TEST(SurveyReport, ReasonCodesFollowTheButtons) {
  const std::pair<int, const wchar_t*> cases[] = {{0, L"B0"},    {1001, L"B1"}, {1002, L"B2"}, {1003, L"B3"},
                                                  {1004, L"B4"}, {1005, L"B5"}, {1000, L"E"},  {1006, L"E"},
                                                  {-1, L"E"},    {2, L"E"}};
  // The button id is streamed into a failure message so that the failing case is named.
  for (const auto& [button, code] : cases) EXPECT_EQ(ReasonCode(button), code) << button;
}

// The raw bytes of the installer's file and the address expected from them.
struct AddressCase {
  std::string file;
  std::wstring address;
};

class SurveyAddressFromFile : public testing::TestWithParam<AddressCase> {};

TEST_P(SurveyAddressFromFile, WhitespaceIsDroppedAndTheReasonAppended) {
  EXPECT_EQ(SurveyAddress(GetParam().file, L"B5"), GetParam().address);
}

// Line breaks, spaces, tabs, vertical tabs and form feeds anywhere are removed, so "un\tinstall"
// becomes "uninstall", and "&reason=B5" is always appended.
INSTANTIATE_TEST_SUITE_P(
    Files, SurveyAddressFromFile,
    testing::Values(AddressCase{"http://survey.example/u?p=1", L"http://survey.example/u?p=1&reason=B5"},
                    AddressCase{"http://survey.example/\r\nu?p=1\r\n", L"http://survey.example/u?p=1&reason=B5"},
                    AddressCase{"  http://survey.example/ un\tinstall \n\v\f?x=2\n",
                                L"http://survey.example/uninstall?x=2&reason=B5"},
                    AddressCase{"", L"&reason=B5"},
                    // Each byte is one character, whatever the code page.
                    AddressCase{"http://s.example/\xE9", L"http://s.example/\u00E9&reason=B5"}));

// Only the last path part is replaced; a bare name without a backslash gives the bare data file
// name.
TEST(SurveyReport, TheDataFileLiesBesideTheProgram) {
  EXPECT_EQ(SurveyDataPath(L"C:\\Program Files\\Orvendel\\farewell.exe"),
            L"C:\\Program Files\\Orvendel\\uninstall.dat");
  EXPECT_EQ(SurveyDataPath(L"C:\\a\\b.exe"), L"C:\\a\\uninstall.dat");
  EXPECT_EQ(SurveyDataPath(L"farewell.exe"), L"uninstall.dat");
}

// An unopenable path yields no value rather than empty content.
TEST(SurveyReport, AMissingFileReadsAsNothing) {
  EXPECT_FALSE(ReadWholeFile(L"C:\\no such folder\\uninstall.dat").has_value());
}

}  // namespace
