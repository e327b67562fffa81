// An exception that cannot be continued and that no one handles on a thread
// (as on the music graph's streaming threads) ends the process under its own
// code once the players' filter is set; the runtime's filter alone reports it
// as STATUS_NONCONTINUABLE_EXCEPTION, which names no fault.
#include <gtest/gtest.h>

#include <windows.h>

#include <optional>

#include "TestPrograms.h"

namespace {

struct FaultCase {
  const char* label;
  const wchar_t* arguments;
  DWORD exitCode;
};

class UnhandledFault : public ::testing::TestWithParam<FaultCase> {};

TEST_P(UnhandledFault, EndsTheProcessUnderTheCodeItIsReportedBy) {
  const StartedProcess probe(TestProgramCommandLine(L"unhandled_fault_probe.exe", GetParam().arguments));
  ASSERT_TRUE(probe.Started());
  const std::optional<DWORD> code = probe.WaitForExit();
  ASSERT_TRUE(code.has_value()) << "the probe did not end";
  EXPECT_EQ(*code, GetParam().exitCode) << std::hex << "exit code 0x" << *code;
  probe.EndIfRunning();
}

INSTANTIATE_TEST_SUITE_P(
    Filters, UnhandledFault,
    ::testing::Values(FaultCase{"RuntimeFilterAlone", L"", static_cast<DWORD>(STATUS_NONCONTINUABLE_EXCEPTION)},
                      FaultCase{"PlayersFilter", L"player", static_cast<DWORD>(STATUS_INVALID_HANDLE)}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace
