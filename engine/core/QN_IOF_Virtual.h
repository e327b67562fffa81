// The typed stream that every persistent object is written to and read from.
//
// Eleven value kinds, each with a write and a read operation; a read slot is its
// write slot plus eleven, and the order of the slots is part of the design (the
// editor, the players and the tools all build against it). Writes do nothing by
// default, so a read-only stream only implements the reads. Reads overwrite the
// value in place, and leave it unchanged when they fail.
//
// Encodings (little-endian, no padding): int, unsigned int and unsigned long 4
// bytes; 64-bit integer 8; float 4 (IEEE single); point 8 (x then y); byte 1;
// bool 1 (written 0 or 1, any non-zero reads true); string in the archive string
// form; blob = int32 size, the bytes, the name; file link = int32 resource id,
// module name, blob.
#pragma once

#include <windows.h>

#include <cstdint>

#include "QN_String.h"

class QN_FileLink;
class ResourceFileLink;

static_assert(sizeof(int) == 4 && sizeof(unsigned long) == 4 && sizeof(POINT) == 8,
              "the stream's 32-bit kinds map onto these types on Windows");

class QN_IOF_Virtual {
 public:
  virtual ~QN_IOF_Virtual() = default;

  virtual void WriteFileLink(const ResourceFileLink&) {}
  virtual void WriteBlob(const QN_FileLink&) {}
  virtual void WriteString(const qn_string&) {}
  virtual void WriteInt64(const std::int64_t&) {}
  virtual void WriteFloat(const float&) {}
  virtual void WritePoint(const POINT&) {}
  virtual void WriteInt(const int&) {}
  virtual void WriteUInt(const unsigned int&) {}
  virtual void WriteByte(const unsigned char&) {}
  virtual void WriteBool(const bool&) {}
  virtual void WriteULong(const unsigned long&) {}

  virtual void ReadFileLink(ResourceFileLink& link) = 0;
  virtual void ReadBlob(QN_FileLink& blob) = 0;
  virtual void ReadString(qn_string& text) = 0;
  virtual void ReadInt64(std::int64_t& value) = 0;
  virtual void ReadFloat(float& value) = 0;
  virtual void ReadPoint(POINT& value) = 0;
  virtual void ReadInt(int& value) = 0;
  virtual void ReadUInt(unsigned int& value) = 0;
  virtual void ReadByte(unsigned char& value) = 0;
  virtual void ReadBool(bool& value) = 0;
  virtual void ReadULong(unsigned long& value) = 0;

 protected:
  QN_IOF_Virtual() = default;
  QN_IOF_Virtual(const QN_IOF_Virtual&) = default;
  QN_IOF_Virtual& operator=(const QN_IOF_Virtual&) = default;
};
