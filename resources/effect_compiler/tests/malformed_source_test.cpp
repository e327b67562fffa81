// fxc2 rejects malformed effect sources: it exits non-zero, names the file
// and line of the problem, and leaves no output file behind (not even one
// from an earlier successful run).
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

const std::filesystem::path kTool = FXC2_EXE;
const std::filesystem::path kMalformed = FXC2_TEST_SOURCE_DIR "/malformed";
const std::filesystem::path kSamples = FXC2_TEST_SOURCE_DIR;

struct ToolRun {
    DWORD exitCode = 0;
    std::string output;  // stdout and stderr together
};

// Starts fxc2 with the arguments, sends its stdout and stderr into one pipe, reads until the pipe
// reports nothing more, then waits for the process and returns its exit code with all the output.
ToolRun runTool(const std::wstring& arguments)
{
    SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    HANDLE readEnd = nullptr;
    HANDLE writeEnd = nullptr;
    if (!CreatePipe(&readEnd, &writeEnd, &inherit, 0))
        throw std::runtime_error("CreatePipe failed");
    // Only the write end is passed to the child; the read end stays with this process.
    SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);

    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = writeEnd;
    startup.hStdError = writeEnd;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    // The tool's path is quoted so spaces in it survive; CreateProcessW may write into the
    // command-line buffer, hence the mutable std::wstring.
    std::wstring commandLine = L"\"" + kTool.wstring() + L"\" " + arguments;
    PROCESS_INFORMATION process{};
    const BOOL started = CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                                       &startup, &process);
    // The parent's copy of the write end is closed at once, so once the child exits no write end
    // remains open and ReadFile stops returning data, ending the loop below.
    CloseHandle(writeEnd);
    if (!started) {
        CloseHandle(readEnd);
        throw std::runtime_error("cannot start fxc2");
    }
    ToolRun run;
    char buffer[4096];
    DWORD got = 0;
    // Reading before waiting on the process keeps a child with a lot of output from blocking on a
    // full pipe.
    while (ReadFile(readEnd, buffer, sizeof buffer, &got, nullptr) && got > 0)
        run.output.append(buffer, got);
    WaitForSingleObject(process.hProcess, INFINITE);
    GetExitCodeProcess(process.hProcess, &run.exitCode);
    CloseHandle(process.hProcess);
    CloseHandle(process.hThread);
    CloseHandle(readEnd);
    return run;
}

// Wraps the path in double quotes without escaping any quote inside it.
std::wstring quoted(const std::filesystem::path& path) { return L"\"" + path.wstring() + L"\""; }

class MalformedSource : public ::testing::Test {
protected:
    void SetUp() override
    {
        output_ = std::filesystem::temp_directory_path() /
                  ("fxc2-test-" + std::to_string(GetCurrentProcessId()) + ".fxo");
        std::ofstream(output_, std::ios::binary) << "output of an earlier run";
    }

    void TearDown() override
    {
        std::error_code ignored;
        // The error_code overload does not throw when the tool has already removed the file.
        std::filesystem::remove(output_, ignored);
    }

    // Compiles `name` and expects it to fail at `line` with `message` in the report.
    void expectRejected(const char* name, int line, const std::string& message)
    {
        const std::filesystem::path source = kMalformed / name;
        const ToolRun run = runTool(quoted(source) + L" " + quoted(output_));
        EXPECT_NE(run.exitCode, 0u) << run.output;
        const std::string where = std::string(name) + (line > 0 ? "(" + std::to_string(line) : ": error");
        EXPECT_NE(run.output.find(where), std::string::npos) << "no mention of " << where << " in:\n" << run.output;
        EXPECT_NE(run.output.find(message), std::string::npos) << "no \"" << message << "\" in:\n" << run.output;
        EXPECT_FALSE(std::filesystem::exists(output_)) << "an output file was left behind";
        const std::filesystem::path parent = output_.parent_path();
        // Scans the whole temporary directory for any name containing the output's file name
        // followed by ".tmp".
        for (const auto& entry : std::filesystem::directory_iterator(parent))
            EXPECT_EQ(entry.path().filename().string().find(output_.filename().string() + ".tmp"), std::string::npos)
                << "a temporary file was left behind: " << entry.path().string();
    }

    std::filesystem::path output_;
};

TEST_F(MalformedSource, BadTokenNamesItsLine) { expectRejected("bad_token.fx", 4, "unexpected character '$'"); }

TEST_F(MalformedSource, UnknownPassStateNamesItsLine)
{
    expectRejected("unknown_state.fx", 10, "unknown pass state 'AlphaBlendEnabled'");
}

TEST_F(MalformedSource, UnknownSamplerStateNamesItsLine)
{
    expectRejected("unknown_sampler_state.fx", 5, "unknown sampler state 'AddressQ'");
}

TEST_F(MalformedSource, InvalidStateValueNamesItsLine) { expectRejected("bad_value.fx", 8, "'Purple'"); }

TEST_F(MalformedSource, ShaderThatFailsToCompileNamesThePassAndTheShaderLine)
{
    expectRejected("bad_shader.fx", 12, "cannot compile 'SolidPS' as ps_2_0");
    expectRejected("bad_shader.fx", 5, "Undeclared");
}

TEST_F(MalformedSource, MissingShaderFunctionNamesThePass)
{
    expectRejected("missing_entry.fx", 5, "cannot compile 'NoSuchFunction'");
}

TEST_F(MalformedSource, UnclosedBlockNamesWhereItOpened) { expectRejected("unclosed_technique.fx", 4, "never closed"); }

TEST_F(MalformedSource, SamplerTextureMustBeATexture)
{
    expectRejected("wrong_texture.fx", 4, "'Amount' is not a texture parameter");
}

TEST_F(MalformedSource, MissingSourceIsReported) { expectRejected("no_such_file.fx", 0, "cannot open"); }

TEST(WellFormedSource, CompilesToTheOutputAndItsDependencyList)
{
    const std::filesystem::path output =
        std::filesystem::temp_directory_path() / ("fxc2-ok-" + std::to_string(GetCurrentProcessId()) + ".fxo");
    // The dependency list is written beside the output under the same name plus ".d".
    const std::filesystem::path depfile = output.string() + ".d";
    const ToolRun run =
        runTool(L"--depfile " + quoted(depfile) + L" " + quoted(kSamples / "included.fx") + L" " + quoted(output));
    EXPECT_EQ(run.exitCode, 0u) << run.output;
    EXPECT_TRUE(std::filesystem::exists(output));
    std::ifstream deps(depfile);
    const std::string text((std::istreambuf_iterator<char>(deps)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("common.fxh"), std::string::npos) << text;
    std::error_code ignored;
    std::filesystem::remove(output, ignored);
    std::filesystem::remove(depfile, ignored);
}

TEST(CommandLine, WrongArgumentsPrintUsage)
{
    const ToolRun run = runTool(L"only-one-argument.fx");
    // A single argument must make fxc2 exit with code 2 and print its usage text.
    EXPECT_EQ(run.exitCode, 2u);
    EXPECT_NE(run.output.find("usage"), std::string::npos) << run.output;
}

} // namespace
