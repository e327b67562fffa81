// The archive forms of strings, as CString stores them: AfxWriteStringLength,
// AfxReadStringLength, and << / >> of wide strings on a CArchive.
//
// Form: for a Unicode string the marker byte 0xFF and the 16-bit value 0xFFFE
// (bytes FF FE FF); then the length in characters: below 255 one byte; else 0xFF
// and, below 0xFFFE, a 16-bit length; else 0xFF, 0xFFFF and, below 0xFFFFFFFF, a
// 32-bit length; else 0xFF, 0xFFFF, 0xFFFFFFFF and a 64-bit length. Then the
// characters (UTF-16LE, or 8-bit ANSI without the marker). No terminator.
//
// Writing always uses the Unicode form. Reading accepts every form; 8-bit text is
// converted through the ANSI code page. A 64-bit length above 0x7FFFFFFF throws
// CArchiveException genericException; a length that needs more bytes than the
// archive has left throws endOfFile before anything is allocated; an allocation
// that fails throws CMemoryException.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "mfc/Archive.h"

void AfxWriteStringLength(CArchive& ar, std::uint64_t length, bool unicode);
// The length in characters; charSize becomes 1 (8-bit) or 2 (UTF-16).
std::uint64_t AfxReadStringLength(CArchive& ar, int& charSize);

CArchive& operator<<(CArchive& ar, std::wstring_view text);
// On failure the target is unchanged.
CArchive& operator>>(CArchive& ar, std::wstring& text);
