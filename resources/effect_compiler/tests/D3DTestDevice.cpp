/*
 * Provides a test rig around a Direct3D 9 HAL device on a hidden window: it runs each pass of an
 * ID3DXEffect technique over a quad into an offscreen A8R8G8B8 target of Size x Size pixels, then
 * copies that target into system memory so tests can check pixels. The constructor builds, in
 * order, the window, IDirect3D9, the device, the render target and the readback surface, then sets
 * fixed render states. The destructor releases them in reverse. Tests call clear, then a draw
 * method, then readBack or pixel.
 */
#include "D3DTestDevice.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace fxtest {
namespace {

// HRESULT failures become std::runtime_error, with the code printed as an unsigned decimal.
void check(HRESULT hr, const char* what)
{
    if (FAILED(hr))
        throw std::runtime_error(std::string(what) + " failed: hr " + std::to_string(static_cast<unsigned long>(hr)));
}

HWND makeHiddenWindow()
{
    static const wchar_t* const kClass = L"FxcTestWindow";
    WNDCLASSW wc{};
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = kClass;
    RegisterClassW(&wc);  // a second device finds the class already there
    HWND window = CreateWindowW(kClass, L"fxc test", WS_OVERLAPPEDWINDOW, 0, 0, D3DTestDevice::Size,
                                D3DTestDevice::Size, nullptr, nullptr, wc.hInstance, nullptr);
    if (!window)
        throw std::runtime_error("CreateWindow failed");
    return window;
}

// The field order matches D3DFVF_XYZRHW | D3DFVF_TEX1: position, reciprocal w, then one texture
// coordinate pair.
struct PretransformedVertex {
    float x, y, z, rhw, u, v;
};

// The field order matches D3DFVF_XYZ | D3DFVF_TEX1, for a vertex shader to transform.
struct ClipSpaceVertex {
    float x, y, z, u, v;
};

} // namespace

std::string toString(const Rgba& c)
{
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ", " +
           std::to_string(c.a) + ")";
}

D3DTestDevice::D3DTestDevice() : window_(makeHiddenWindow())
{
    *d3d_.out() = Direct3DCreate9(D3D_SDK_VERSION);
    if (!d3d_)
        throw std::runtime_error("Direct3DCreate9 failed");
    D3DPRESENT_PARAMETERS pp{};
    pp.Windowed = TRUE;
    pp.SwapEffect = D3DSWAPEFFECT_DISCARD;
    pp.BackBufferWidth = Size;
    pp.BackBufferHeight = Size;
    pp.BackBufferFormat = D3DFMT_A8R8G8B8;
    pp.hDeviceWindow = window_;
    check(d3d_->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, window_, D3DCREATE_SOFTWARE_VERTEXPROCESSING, &pp,
                             device_.out()),
          "CreateDevice");
    check(device_->CreateRenderTarget(Size, Size, D3DFMT_A8R8G8B8, D3DMULTISAMPLE_NONE, 0, FALSE, target_.out(),
                                      nullptr),
          "CreateRenderTarget");
    check(device_->CreateOffscreenPlainSurface(Size, Size, D3DFMT_A8R8G8B8, D3DPOOL_SYSTEMMEM, readback_.out(),
                                              nullptr),
          "CreateOffscreenPlainSurface");
    // Drawing goes to target_, not to the back buffer, so readBack can copy it.
    check(device_->SetRenderTarget(0, target_.get()), "SetRenderTarget");
    // Lighting is off, there is no depth test, and culling is off, so the quads draw whatever
    // their winding.
    device_->SetRenderState(D3DRS_LIGHTING, FALSE);
    device_->SetRenderState(D3DRS_ZENABLE, D3DZB_FALSE);
    device_->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
}

D3DTestDevice::~D3DTestDevice()
{
    // Surfaces are released before the device, and the device before IDirect3D9, before the window
    // they were created on is destroyed.
    readback_.reset();
    target_.reset();
    device_.reset();
    d3d_.reset();
    DestroyWindow(window_);
}

void D3DTestDevice::clear(D3DCOLOR color)
{
    check(device_->Clear(0, nullptr, D3DCLEAR_TARGET, color, 1.0f, 0), "Clear");
}

// Sets the technique and vertex format, then draws the four vertices as a two-triangle strip from
// user memory, once per pass the effect reports. Every call goes through check, so any failure
// throws.
template <typename Vertex>
void D3DTestDevice::drawQuad(ID3DXEffect* effect, const char* technique, DWORD fvf, const Vertex* vertices)
{
    check(effect->SetTechnique(technique), "SetTechnique");
    check(device_->SetFVF(fvf), "SetFVF");
    check(device_->BeginScene(), "BeginScene");
    UINT passes = 0;
    check(effect->Begin(&passes, 0), "ID3DXEffect::Begin");
    for (UINT pass = 0; pass < passes; ++pass) {
        check(effect->BeginPass(pass), "BeginPass");
        check(device_->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, vertices, sizeof(Vertex)), "DrawPrimitiveUP");
        check(effect->EndPass(), "EndPass");
    }
    check(effect->End(), "ID3DXEffect::End");
    check(device_->EndScene(), "EndScene");
}

void D3DTestDevice::drawFullScreen(ID3DXEffect* effect, const char* technique, float uMax, float vMax)
{
    // Half-pixel offset: pixel centres then sample texel centres.
    const float edge = static_cast<float>(Size) - 0.5f;
    // With Size 64, the corners sit at -0.5 and 63.5, so the quad covers pixels 0 to 63 exactly.
    // The strip order is top-left, top-right, bottom-left, bottom-right.
    const PretransformedVertex quad[] = {
        {-0.5f, -0.5f, 0.0f, 1.0f, 0.0f, 0.0f},
        {edge, -0.5f, 0.0f, 1.0f, uMax, 0.0f},
        {-0.5f, edge, 0.0f, 1.0f, 0.0f, vMax},
        {edge, edge, 0.0f, 1.0f, uMax, vMax},
    };
    drawQuad(effect, technique, D3DFVF_XYZRHW | D3DFVF_TEX1, quad);
}

void D3DTestDevice::drawClipSpaceQuad(ID3DXEffect* effect, const char* technique)
{
    // z is 0.5, inside the clip range. v is 0 at the top edge (y = 1), matching drawFullScreen's
    // texture orientation.
    const ClipSpaceVertex quad[] = {
        {-1.0f, 1.0f, 0.5f, 0.0f, 0.0f},
        {1.0f, 1.0f, 0.5f, 1.0f, 0.0f},
        {-1.0f, -1.0f, 0.5f, 0.0f, 1.0f},
        {1.0f, -1.0f, 0.5f, 1.0f, 1.0f},
    };
    drawQuad(effect, technique, D3DFVF_XYZ | D3DFVF_TEX1, quad);
}

std::vector<Rgba> D3DTestDevice::readBack()
{
    // The render target is not locked directly; it is copied into the system-memory surface first.
    check(device_->GetRenderTargetData(target_.get(), readback_.get()), "GetRenderTargetData");
    D3DLOCKED_RECT locked{};
    check(readback_->LockRect(&locked, nullptr, D3DLOCK_READONLY), "LockRect");
    std::vector<Rgba> pixels;
    pixels.reserve(Size * Size);
    for (UINT y = 0; y < Size; ++y) {
        // Rows are addressed by Pitch, which can exceed Size * 4 bytes. Each word is unpacked as
        // alpha, red, green, blue from the top byte down.
        const auto* row = reinterpret_cast<const DWORD*>(static_cast<const BYTE*>(locked.pBits) + y * locked.Pitch);
        for (UINT x = 0; x < Size; ++x) {
            const DWORD c = row[x];
            pixels.push_back(Rgba{int(c >> 16 & 0xFF), int(c >> 8 & 0xFF), int(c & 0xFF), int(c >> 24 & 0xFF)});
        }
    }
    readback_->UnlockRect();
    return pixels;
}

// Reads the whole target back on every call, and indexes the flat pixel list as row y, column x.
Rgba D3DTestDevice::pixel(UINT x, UINT y) { return readBack().at(y * Size + x); }

// Creates one mip level in the managed pool and fills it row by row. texels.at throws
// std::out_of_range if fewer than width * height colours are given.
ComPtr<IDirect3DTexture9> D3DTestDevice::makeTexture(UINT width, UINT height, const std::vector<D3DCOLOR>& texels)
{
    ComPtr<IDirect3DTexture9> texture;
    check(device_->CreateTexture(width, height, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, texture.out(), nullptr),
          "CreateTexture");
    D3DLOCKED_RECT locked{};
    check(texture->LockRect(0, &locked, nullptr, 0), "LockRect texture");
    for (UINT y = 0; y < height; ++y)
        for (UINT x = 0; x < width; ++x)
            reinterpret_cast<DWORD*>(static_cast<BYTE*>(locked.pBits) + y * locked.Pitch)[x] = texels.at(y * width + x);
    texture->UnlockRect(0);
    return texture;
}

// No macros, include handler or pool are passed. A failure shows up only as the HRESULT in the
// thrown message.
ComPtr<ID3DXEffect> D3DTestDevice::loadEffect(const std::filesystem::path& compiled)
{
    const std::vector<std::uint8_t> bytes = readBytes(compiled);
    ComPtr<ID3DXEffect> effect;
    ComPtr<ID3DXBuffer> errors;
    const HRESULT hr = D3DXCreateEffect(device_.get(), bytes.data(), static_cast<UINT>(bytes.size()), nullptr, nullptr,
                                        0, nullptr, effect.out(), errors.out());
    check(hr, "D3DXCreateEffect");
    return effect;
}

// Reads the whole file in binary mode, and throws when it cannot be opened.
std::vector<std::uint8_t> readBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot open " + path.string());
    return std::vector<std::uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

} // namespace fxtest
