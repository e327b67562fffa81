// Saves what the screen shows as a PNG file: the run command's proof that a
// program drew something when no one watches the display.
//   screenshot OUTPUT.png
#include <windows.h>

#include <png.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

// Holds width * height * 3 bytes; a 1920 x 1080 screen gives 6,220,800.
struct Capture {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb; // rows top to bottom, 3 bytes a pixel
};

Capture CaptureScreen()
{
    Capture shot;
    shot.width = GetSystemMetrics(SM_CXSCREEN);
    shot.height = GetSystemMetrics(SM_CYSCREEN);
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = shot.width;
    info.bmiHeader.biHeight = -shot.height; // top-down rows
    info.bmiHeader.biPlanes = 1;
    // At 32 bits a pixel, each row is a multiple of 4 bytes, so the DIB has no row padding and
    // pixel i starts at byte i * 4.
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, shot.width, shot.height, screen, 0, 0, SRCCOPY);
    // GdiFlush makes the BitBlt finish before the bits are read through the pointer.
    GdiFlush();
    const auto* bgra = static_cast<const unsigned char*>(bits);
    shot.rgb.resize(static_cast<size_t>(shot.width) * shot.height * 3);
    for (size_t i = 0; i < static_cast<size_t>(shot.width) * shot.height; ++i) {
        // The DIB stores each pixel as blue, green, red, unused. Reordering drops the fourth byte,
        // so bytes 10 20 30 FF become 30 20 10.
        shot.rgb[i * 3 + 0] = bgra[i * 4 + 2];
        shot.rgb[i * 3 + 1] = bgra[i * 4 + 1];
        shot.rgb[i * 3 + 2] = bgra[i * 4 + 0];
    }
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return shot;
}

bool WritePng(const char* path, const Capture& shot)
{
    FILE* file = std::fopen(path, "wb");
    if (!file)
        return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    bool ok = false;
    // An error inside libpng jumps back to this setjmp with a nonzero result, which leaves ok
    // false.
    if (png && info && !setjmp(png_jmpbuf(png))) {
        png_init_io(png, file);
        png_set_IHDR(png, info, shot.width, shot.height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                     PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        for (int y = 0; y < shot.height; ++y)
            png_write_row(png, &shot.rgb[static_cast<size_t>(y) * shot.width * 3]);
        png_write_end(png, nullptr);
        ok = true;
    }
    png_destroy_write_struct(&png, &info);
    // Once fopen has succeeded, the file is closed in every case, and a failed close also counts
    // as failure.
    return std::fclose(file) == 0 && ok;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: screenshot OUTPUT.png\n");
        return 2;
    }
    if (!WritePng(argv[1], CaptureScreen())) {
        std::fprintf(stderr, "screenshot: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
