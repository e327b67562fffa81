// The value forms of the GUID-tagged records of older projects, on the
// framework's archive: the typed stream over the same archive for numbers,
// strings and file links, and the few forms that stream does not have (the
// class GUID text, pairs, int lists, the class prologue).
//
// Every count read from the archive is checked against what is left before it
// is used: a count that cannot fit fails the read with the archive's
// endOfFile, a negative one with genericException. A write on a loading
// archive and a read on a storing one fail as the archive's own operations do.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/QN_FileLink.h"
#include "core/QN_IOF_ArchiveStream.h"

// The framework's cause for a record of a class or version that the reader
// does not know.
inline constexpr auto kBadClassCause = CArchiveException::badClass;

class LegacyArchive {
 public:
  explicit LegacyArchive(CArchive& archive) : archive_(archive), stream_(&archive) {}
  LegacyArchive(const LegacyArchive&) = delete;
  LegacyArchive& operator=(const LegacyArchive&) = delete;

  bool IsLoading() const { return archive_.IsLoading(); }
  CArchive& Archive() { return archive_; }
  QN_IOF_Virtual& Stream() { return stream_; }

  // A counted wide string: int32 count of UTF-16 units, then the units.
  void WriteGuidText(std::wstring_view text);
  std::wstring ReadGuidText();

  // The class GUID text, then the version as an int.
  void WritePrologue(std::wstring_view guidText, int version);
  // Reads a prologue that must name guidText (exactly) with a version below
  // versionLimit (compared unsigned, so a negative one fails too); anything
  // else fails the read with kBadClassCause. Returns the version.
  int ReadPrologue(std::wstring_view guidText, int versionLimit);
  // The version part of a prologue alone, checked as ReadPrologue checks it.
  int ReadVersion(int versionLimit);

  // A named blob stored name first: string name, int32 size, the bytes.
  QN_FileLink ReadBlobNameFirst();

  void WriteIntPair(int first, int second);
  void ReadIntPair(int& first, int& second);
  void WriteShortPair(std::uint16_t first, std::uint16_t second);
  void ReadShortPair(std::uint16_t& first, std::uint16_t& second);

  // int32 count, then the ints.
  void WriteIntList(const std::vector<int>& values);
  std::vector<int> ReadIntList();

 private:
  CArchive& archive_;
  QN_IOF_RW<CArchive> stream_;
};
