// The header of a base class's record nested in a derived class's fields. Its
// tag is known from its place, so any other tag means the bytes are not what
// they claim; a version newer than this program's has fields it cannot skip.
#pragma once

#include "ObjectRecord.h"
#include "StreamChecks.h"

inline int ReadNestedRecordHeader(QN_IOF_Virtual& stream, const wchar_t* tag, int currentVersion) {
  const RecordHeader header = ReadRecordHeader(stream);
  if (header.tag != tag) FailRead(stream, "nested record of another class");
  if (header.version < 1 || header.version > currentVersion) FailRead(stream, "record version not known");
  return header.version;
}
