// The string form of every stream: the archive form of a wide string (see
// mfc/ArchiveString.h for the bytes).
//
// Writing stores a qn_string up to its first NUL, always in the Unicode form.
// The archive reader accepts every archive form, 8-bit text included. The buffer
// readers accept only what the engine writes: the Unicode marker FF FE FF and a
// 1-, 2- or 4-byte length; anything else fails with QN_StreamError. All readers
// cut the text at its first NUL and leave the target unchanged on failure.
#pragma once

#include <cstddef>
#include <span>

#include "QN_String.h"

class CArchive;
class ResourceBuffer;

void WriteArchiveString(const qn_string& text, CArchive& archive);
void ReadArchiveString(CArchive& archive, qn_string& text);
void ReadArchiveStringFromBuffer(ResourceBuffer& buffer, qn_string& text);
// Returns the bytes consumed: 4, 6 or 10 plus two per code unit.
std::size_t ParseArchiveString(std::span<const std::byte> bytes, qn_string& text);
