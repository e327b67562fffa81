/*
 * Serializes wide strings with a variable-width length prefix. AfxWriteStringLength picks the
 * smallest of four escalating length forms, optionally after a marker that says the characters are
 * two bytes wide, and AfxReadStringLength reverses it. Writing always uses the two-byte form;
 * reading also accepts one-byte text, widened from the system ANSI code page.
 */
#include "mfc/ArchiveString.h"

#include <climits>
#include <new>

static_assert(sizeof(wchar_t) == 2, "archive strings are UTF-16");

namespace {

constexpr BYTE kEscape = 0xFF;
constexpr WORD kUnicodeMarker = 0xFFFE;
constexpr WORD kWideEscape = 0xFFFF;
constexpr DWORD kLongEscape = 0xFFFFFFFF;

std::wstring ReadWide(CArchive& ar, std::uint64_t length) {
  std::wstring text(static_cast<std::size_t>(length), L'\0');
  ar.ReadExact(text.data(), static_cast<UINT>(length * sizeof(wchar_t)));
  return text;
}

std::wstring ReadAnsi(CArchive& ar, std::uint64_t length) {
  std::string bytes(static_cast<std::size_t>(length), '\0');
  ar.ReadExact(bytes.data(), static_cast<UINT>(length));
  if (bytes.empty()) return {};
  const int size = static_cast<int>(bytes.size());
  const int wide = MultiByteToWideChar(CP_ACP, 0, bytes.data(), size, nullptr, 0);
  std::wstring text(static_cast<std::size_t>(wide), L'\0');
  MultiByteToWideChar(CP_ACP, 0, bytes.data(), size, text.data(), wide);
  return text;
}

}  // namespace

void AfxWriteStringLength(CArchive& ar, std::uint64_t length, bool unicode) {
  // The marker is an escape byte followed by the word 0xFFFE, which no plain length ever writes
  // after an escape, since a word length stays below 0xFFFE or is 0xFFFF.
  if (unicode) ar << kEscape << kUnicodeMarker;
  if (length < kEscape) {
    ar << static_cast<BYTE>(length);
    return;
  }
  ar << kEscape;
  if (length < kUnicodeMarker) {
    ar << static_cast<WORD>(length);
    return;
  }
  ar << kWideEscape;
  // Example: 300 characters give an escape and then the word 300; 70000 give an escape, the word
  // 0xFFFF, and then the doubleword 70000.
  if (length < kLongEscape) {
    ar << static_cast<DWORD>(length);
    return;
  }
  ar << kLongEscape << static_cast<ULONGLONG>(length);
}

std::uint64_t AfxReadStringLength(CArchive& ar, int& charSize) {
  charSize = 1;
  BYTE shortLength = 0;
  ar >> shortLength;
  if (shortLength < kEscape) return shortLength;
  WORD wordLength = 0;
  ar >> wordLength;
  // Only this word value switches to two-byte characters; the length then starts over at its
  // one-byte form.
  if (wordLength == kUnicodeMarker) {
    charSize = 2;
    ar >> shortLength;
    if (shortLength < kEscape) return shortLength;
    ar >> wordLength;
  }
  if (wordLength < kWideEscape) return wordLength;
  DWORD longLength = 0;
  ar >> longLength;
  if (longLength < kLongEscape) return longLength;
  ULONGLONG hugeLength = 0;
  ar >> hugeLength;
  // Only the eight-byte form is capped here; a doubleword above INT_MAX is returned and left to
  // the caller.
  if (hugeLength > INT_MAX) AfxThrowArchiveException(CArchiveException::genericException);
  return hugeLength;
}

CArchive& operator<<(CArchive& ar, std::wstring_view text) {
  AfxWriteStringLength(ar, text.size(), true);
  // A string longer than 4 GiB of text cannot be written in one call; the
  // length form allows it, so write in pieces.
  const wchar_t* next = text.data();
  std::uint64_t left = text.size();
  // 2^29 characters are 2^30 bytes, which fits the UINT byte count that Write takes.
  constexpr std::uint64_t kPiece = 1u << 29;
  while (left != 0) {
    const std::uint64_t count = left < kPiece ? left : kPiece;
    ar.Write(next, static_cast<UINT>(count * sizeof(wchar_t)));
    next += count;
    left -= count;
  }
  return ar;
}

CArchive& operator>>(CArchive& ar, std::wstring& text) {
  int charSize = 1;
  const std::uint64_t length = AfxReadStringLength(ar, charSize);
  // Checked before allocating: a length is only a claim until the bytes exist.
  if (length > ar.GetRemainingLength() / static_cast<unsigned>(charSize))
    AfxThrowArchiveException(CArchiveException::endOfFile);
  // A string holds at most INT_MAX characters, whatever form its length took.
  if (length > INT_MAX) AfxThrowArchiveException(CArchiveException::genericException);
  try {
    text = charSize == 2 ? ReadWide(ar, length) : ReadAnsi(ar, length);
  } catch (const std::bad_alloc&) {
    AfxThrowMemoryException();
  }
  return ar;
}
