/*
 * Writes and reads the header that opens every object record: the tag string, then the int
 * version, always in that order.
 */
#include "ObjectRecord.h"

#include "StreamChecks.h"

void WriteRecordHeader(QN_IOF_Virtual& stream, const qn_string& tag, int version) {
  stream.WriteString(tag);
  stream.WriteInt(version);
}

RecordHeader ReadRecordHeader(QN_IOF_Virtual& stream) {
  RecordHeader header;
  stream.ReadString(header.tag);
  stream.ReadInt(header.version);
  return header;
}

int ReadRecordVersion(QN_IOF_Virtual& stream, int currentVersion) {
  const int version = ReadRecordHeader(stream).version;
  // Zero, a negative version or one above currentVersion fails the read; with currentVersion 3
  // only 1, 2 and 3 pass.
  if (version < 1 || version > currentVersion) FailRead(stream, "record version not known");
  return version;
}
