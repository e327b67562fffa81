// The reads that both concrete streams share: every value kind but the string,
// whose accepted forms differ between the archive and the buffer.
//
// Stream (the derived class) provides ReadBytes(target, count), which reads
// exactly count bytes or fails, and the QN_IOF_Bounds checks. Each read builds
// its value aside and assigns it only when complete, so a failed read leaves the
// target as it was; sizes are checked against what remains before anything is
// allocated for them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>

#include "QN_FileLink.h"
#include "QN_IOF_Virtual.h"
#include "StreamChecks.h"

template <class Stream>
class QN_IOF_Decoding : public QN_IOF_Virtual, public QN_IOF_Bounds {
 public:
  void ReadFileLink(ResourceFileLink& link) override {
    ResourceFileLink read;
    read.resourceId = Take<std::int32_t>();
    ReadString(read.moduleName);
    read.blob = TakeBlob();
    link = std::move(read);
  }
  void ReadBlob(QN_FileLink& blob) override { blob = TakeBlob(); }
  void ReadInt64(std::int64_t& value) override { value = Take<std::int64_t>(); }
  void ReadFloat(float& value) override { value = Take<float>(); }
  void ReadPoint(POINT& value) override { value = Take<POINT>(); }
  void ReadInt(int& value) override { value = Take<int>(); }
  void ReadUInt(unsigned int& value) override { value = Take<unsigned int>(); }
  void ReadByte(unsigned char& value) override { value = Take<unsigned char>(); }
  void ReadBool(bool& value) override { value = Take<unsigned char>() != 0; }
  void ReadULong(unsigned long& value) override { value = Take<unsigned long>(); }

 protected:
  template <class T>
  T Take() {
    T value;
    self().ReadBytes(&value, sizeof value);
    return value;
  }

 private:
  Stream& self() { return static_cast<Stream&>(*this); }

  QN_FileLink TakeBlob() {
    const std::int32_t size = Take<std::int32_t>();
    if (size < 0) FailMalformed("negative blob size");
    if (static_cast<std::uint64_t>(size) + kMinStringBytes > BytesRemaining())
      FailTruncated("blob larger than the data");
    std::unique_ptr<std::byte[]> bytes;
    try {
      if (size > 0) bytes = std::make_unique_for_overwrite<std::byte[]>(static_cast<std::size_t>(size));
    } catch (const std::bad_alloc&) {
      FailOutOfMemory();
    }
    self().ReadBytes(bytes.get(), static_cast<std::size_t>(size));
    qn_string name;
    ReadString(name);
    return QN_FileLink(std::move(name), std::move(bytes), size);
  }
};
