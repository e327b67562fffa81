// An object record: the class tag (the class name as a string), an int version,
// then the class's fields. Records carry no length, so a reader must know every
// record that it meets; a base class's record sits inside its derived class's
// fields at a place that each class fixes.
#pragma once

#include "QN_IOF_Virtual.h"
#include "QN_String.h"

struct RecordHeader {
  qn_string tag;
  int version = 0;
};

void WriteRecordHeader(QN_IOF_Virtual& stream, const qn_string& tag, int version);
RecordHeader ReadRecordHeader(QN_IOF_Virtual& stream);

// For a record whose tag is known from its place: reads the header and fails the
// read when the version is outside 1..currentVersion, since fields of versions
// this program does not know cannot be skipped.
int ReadRecordVersion(QN_IOF_Virtual& stream, int currentVersion);
