/*
 * Reads and writes the forms of the legacy records that the typed stream does not have, on the
 * same CArchive that the typed stream wraps. Counted forms write their count through WriteCount
 * and read it back through ReadCount, which is given the byte size of one element. A prologue is
 * the GUID text followed by an int version, and reading one checks both parts.
 */
#include "LegacyArchive.h"

#include "core/StreamChecks.h"

void LegacyArchive::WriteGuidText(std::wstring_view text) {
  WriteCount(stream_, text.size());
  for (wchar_t unit : text) archive_ << static_cast<std::uint16_t>(unit);
}

// The string is allocated at its full count first and then filled in place, each stored 16-bit
// unit widened into one wchar_t.
std::wstring LegacyArchive::ReadGuidText() {
  const int count = ReadCount(stream_, sizeof(std::uint16_t));
  std::wstring text(static_cast<std::size_t>(count), L'\0');
  for (wchar_t& unit : text) {
    std::uint16_t value = 0;
    archive_ >> value;
    unit = static_cast<wchar_t>(value);
  }
  return text;
}

void LegacyArchive::WritePrologue(std::wstring_view guidText, int version) {
  WriteGuidText(guidText);
  archive_ << version;
}

int LegacyArchive::ReadPrologue(std::wstring_view guidText, int versionLimit) {
  // The match is exact, code unit by code unit, so GUID text that differs only in letter case also
  // fails with kBadClassCause.
  if (ReadGuidText() != guidText) AfxThrowArchiveException(kBadClassCause);
  return ReadVersion(versionLimit);
}

int LegacyArchive::ReadVersion(int versionLimit) {
  int version = 0;
  archive_ >> version;
  // The unsigned comparison also turns away negative versions: with a limit of 4, versions 0 to 3
  // pass, while -1 becomes 4294967295 and fails.
  if (static_cast<unsigned int>(version) >= static_cast<unsigned int>(versionLimit))
    AfxThrowArchiveException(kBadClassCause);
  return version;
}

QN_FileLink LegacyArchive::ReadBlobNameFirst() {
  QN_FileLink blob;
  blob.ReadNameFirst(archive_);
  return blob;
}

void LegacyArchive::WriteIntPair(int first, int second) { archive_ << first << second; }

// Both values are read into locals before either output is written, so a throw from the second
// read leaves first and second as they were.
void LegacyArchive::ReadIntPair(int& first, int& second) {
  int a = 0;
  int b = 0;
  archive_ >> a >> b;
  first = a;
  second = b;
}

void LegacyArchive::WriteShortPair(std::uint16_t first, std::uint16_t second) { archive_ << first << second; }

void LegacyArchive::ReadShortPair(std::uint16_t& first, std::uint16_t& second) {
  std::uint16_t a = 0;
  std::uint16_t b = 0;
  archive_ >> a >> b;
  first = a;
  second = b;
}

void LegacyArchive::WriteIntList(const std::vector<int>& values) {
  WriteCount(stream_, values.size());
  for (int value : values) archive_ << value;
}

std::vector<int> LegacyArchive::ReadIntList() {
  // The vector is sized from the checked count and then filled in place.
  std::vector<int> values(static_cast<std::size_t>(ReadCount(stream_, sizeof(int))));
  for (int& value : values) archive_ >> value;
  return values;
}
