// fxc2: compiles an effect source (.fx) into the compiled effect form that
// D3DXCreateEffect loads. Runs at build time.
//
//   fxc2 [-I folder]... [--depfile file] input.fx output.fxo

#include "CompileError.h"
#include "EffectCompiler.h"
#include "FileIO.h"

#include <windows.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace {

struct Options {
    std::filesystem::path input;
    std::filesystem::path output;
    std::optional<std::filesystem::path> depfile;
    std::vector<std::filesystem::path> includeDirs;
};

// -I takes a folder either as the next argument or joined, as in -Iinc. --depfile takes the next
// argument. Any other dash argument fails, including -I or --depfile given last with nothing after
// it. Exactly two plain arguments are required, input first and output second; otherwise nullopt
// leads to the usage message.
std::optional<Options> parseArguments(int argc, wchar_t** argv)
{
    Options options;
    std::vector<std::filesystem::path> files;
    for (int i = 1; i < argc; ++i) {
        const std::wstring arg = argv[i];
        if (arg == L"-I" && i + 1 < argc) {
            options.includeDirs.emplace_back(argv[++i]);
        } else if (arg == L"--depfile" && i + 1 < argc) {
            options.depfile.emplace(argv[++i]);
        } else if (arg.starts_with(L"-I") && arg.size() > 2) {
            options.includeDirs.emplace_back(arg.substr(2));
        } else if (arg.starts_with(L"-")) {
            return std::nullopt;
        } else {
            files.emplace_back(arg);
        }
    }
    if (files.size() != 2)
        return std::nullopt;
    options.input = files[0];
    options.output = files[1];
    return options;
}

// Make's dependency format, which Ninja reads: the output, then every file it was made from.
std::string dependencyList(const Options& options, const std::vector<std::filesystem::path>& included)
{
    const auto escaped = [](const std::filesystem::path& path) {
        std::string text;
        for (char c : fxc::displayName(path)) {
            if (c == ' ' || c == '#')
                text += '\\';
            text += c == '\\' ? '/' : c;
        }
        return text;
    };
    // The output is the single target. The input and each included file follow as prerequisites,
    // one per continuation line.
    std::string text = escaped(options.output) + ": " + escaped(options.input);
    for (const auto& file : included)
        text += " \\\n  " + escaped(file);
    return text + "\n";
}

void removeOutputs(const Options& options)
{
    std::error_code ignored;
    // Errors are ignored, so a file that was never written does not matter.
    std::filesystem::remove(options.output, ignored);
    if (options.depfile)
        std::filesystem::remove(*options.depfile, ignored);
}

// The output is written before the depfile. A CompileError prints its own formatted text, and any
// other std::exception is prefixed with the input's name. Any failure removes both outputs and
// returns 1.
int run(const Options& options)
{
    try {
        const fxc::CompiledEffect effect = fxc::compileEffectFile(options.input, options.includeDirs);
        fxc::writeFileAtomically(options.output, effect.binary);
        if (options.depfile) {
            const std::string deps = dependencyList(options, effect.includedFiles);
            fxc::writeFileAtomically(*options.depfile,
                                     {reinterpret_cast<const std::uint8_t*>(deps.data()), deps.size()});
        }
        return 0;
    } catch (const fxc::CompileError& error) {
        std::fprintf(stderr, "%s\n", error.formatted().c_str());
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s: error: %s\n", fxc::displayName(options.input).c_str(), error.what());
    }
    // A stale output from an earlier run must not let the build go on as if this one had worked.
    removeOutputs(options);
    return 1;
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    const std::optional<Options> options = parseArguments(argc, argv);
    if (!options) {
        std::fputs("usage: fxc2 [-I folder]... [--depfile file] input.fx output.fxo\n", stderr);
        // Bad arguments exit with 2, kept apart from the 1 that run returns for a failed compile.
        return 2;
    }
    return run(*options);
}
