/*
 * Compiles one entry point at a time with D3DXCompileShader, from a source held by the
 * ShaderCompiler, and serves #include requests through IncludeHandler. Each compile builds a new
 * handler that appends to the same included_ list, so includedFiles() collects the files of every
 * compile so far. The compiler's messages are rewritten to name the effect file, then become
 * either part of the error or a warning.
 */
#include "ShaderCompiler.h"

#include "CompileError.h"
#include "FileIO.h"
#include "ShaderSource.h"

#include <d3dx9shader.h>

#include <algorithm>
#include <map>
#include <memory>

namespace fxc {
namespace {

// unique_ptr never calls its deleter for a null pointer, so a buffer that was not returned needs
// no check here.
struct BufferRelease {
    void operator()(ID3DXBuffer* buffer) const { buffer->Release(); }
};
using BufferPtr = std::unique_ptr<ID3DXBuffer, BufferRelease>;

// A null buffer gives an empty view. Otherwise the view covers the buffer's reported size and is
// valid only while the buffer lives.
std::string_view textOf(const BufferPtr& buffer)
{
    if (!buffer)
        return {};
    return {static_cast<const char*>(buffer->GetBufferPointer()), buffer->GetBufferSize()};
}

// Serves #include from the effect's folder and the include folders.
class IncludeHandler final : public ID3DXInclude {
public:
    IncludeHandler(const std::vector<std::filesystem::path>& dirs, std::vector<std::filesystem::path>& opened)
        : dirs_(dirs), opened_(opened) {}

    STDMETHOD(Open)(D3DXINCLUDE_TYPE, LPCSTR name, LPCVOID, LPCVOID* data, UINT* bytes) override
    {
        // Folders are tried in order and the first regular file wins. The error_code overload
        // turns a path that cannot be checked into a miss instead of an exception.
        for (const std::filesystem::path& dir : dirs_) {
            // The requested name's bytes are taken as UTF-8 when they are joined to the folder.
            const std::filesystem::path candidate = dir / std::filesystem::path(std::u8string(reinterpret_cast<const char8_t*>(name)));
            std::error_code error;
            if (!std::filesystem::is_regular_file(candidate, error))
                continue;
            try {
                std::string contents = readFile(candidate);
                if (contents.size() > 0x7FFFFFFF)
                    return E_FAIL;
                // The contents stay on the heap, keyed by their data pointer. Moving the
                // unique_ptr into the map does not move the string, so the pointer given to D3DX
                // stays valid until Close.
                auto stored = std::make_unique<std::string>(std::move(contents));
                *data = stored->data();
                *bytes = static_cast<UINT>(stored->size());
                files_.emplace(stored->data(), std::move(stored));
                if (std::find(opened_.begin(), opened_.end(), candidate) == opened_.end())
                    opened_.push_back(candidate);
                return S_OK;
            } catch (const std::exception&) {
                return E_FAIL;
            }
        }
        return E_FAIL;
    }

    STDMETHOD(Close)(LPCVOID data) override
    {
        // Frees the contents by the pointer that Open returned; a pointer that is not in the map
        // erases nothing.
        files_.erase(data);
        return S_OK;
    }

private:
    const std::vector<std::filesystem::path>& dirs_;
    std::vector<std::filesystem::path>& opened_;
    std::map<LPCVOID, std::unique_ptr<std::string>> files_;
};

} // namespace

ShaderCompiler::ShaderCompiler(std::string source, std::string fileName, std::vector<std::filesystem::path> includeDirs)
    : source_(std::move(source)), fileName_(std::move(fileName)), includeDirs_(std::move(includeDirs))
{
}

Bytecode ShaderCompiler::compile(const ShaderCompile& shader, int line)
{
    if (source_.size() > 0x7FFFFFFF)
        throw CompileError({fileName_, 0}, "the source is too large to compile");
    IncludeHandler includes(includeDirs_, included_);
    ID3DXBuffer* code = nullptr;
    ID3DXBuffer* messages = nullptr;
    // No macros are passed, the flags are 0, and no constant table is requested.
    const HRESULT hr = D3DXCompileShader(source_.data(), static_cast<UINT>(source_.size()), nullptr, &includes,
                                         shader.entry.c_str(), shader.profile.c_str(), 0, &code, &messages, nullptr);
    // Both buffers are owned at once, so they are released even when the check below throws.
    const BufferPtr codeBuffer(code);
    const BufferPtr messageBuffer(messages);
    const std::string report = attributeMessages(textOf(messageBuffer), fileName_);
    // A success code with missing or empty bytecode is also a failure. The rewritten messages
    // follow the headline on a new line.
    if (FAILED(hr) || !codeBuffer || codeBuffer->GetBufferSize() == 0)
        throw CompileError({fileName_, line},
                           "cannot compile '" + shader.entry + "' as " + shader.profile + (report.empty() ? "" : "\n") +
                               report);
    // Messages from a successful compile are reported as warnings.
    if (!report.empty())
        warn(report);
    const auto* bytes = static_cast<const std::uint8_t*>(codeBuffer->GetBufferPointer());
    // The bytecode is copied out before codeBuffer releases the D3DX buffer.
    return Bytecode(bytes, bytes + codeBuffer->GetBufferSize());
}

} // namespace fxc
