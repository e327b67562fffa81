// Helpers of the parameter and undo tests: an observer that records what it
// hears, a fixture that leaves the program-wide undo stack and dialogs as it
// found them, and a stream that keeps its bytes in memory.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <stdexcept>
#include <vector>

#include "core/MediaParam.h"
#include "core/ParamDialogs.h"
#include "core/QN_IOF_Virtual.h"
#include "core/ScreenMapping.h"
#include "core/UndoStack.h"

// Observes any parameter; counts what it is told and can run an action while
// being told (to detach, attach or delete things during a walk).
class ProbeControl : public MediaControlT<MediaParam> {
 public:
  int changes = 0;
  int destroyed = 0;
  MediaControl* lastSource = nullptr;
  bool suppressUndo = false;
  std::function<void()> onChange;

  void OnParamChanged(MediaControl* source) override {
    ++changes;
    lastSource = source;
    if (onChange) onChange();
  }
  void OnParamDestroyed() override {
    ++destroyed;
    MediaControlT<MediaParam>::OnParamDestroyed();
  }
  bool SuppressUndo() override { return suppressUndo; }
};

// Every test starts with an empty undo stack, no editor hooks, dialogs that
// fail the test when opened and the default screen mapping, and leaves them so.
class ParamTest : public ::testing::Test {
 protected:
  ParamTest();
  ~ParamTest() override;

  int refreshes = 0;

 private:
  ParamDialogs savedDialogs_;
};

using Bytes = std::vector<std::byte>;

// Bytes from small ints, for expected records.
Bytes ByteList(std::initializer_list<int> values);

// A stream over memory with the encodings of the project file: writes append,
// reads consume from the front and throw std::out_of_range past the end.
// Strings, blobs and file links are not kept.
class MemoryStream final : public QN_IOF_Virtual {
 public:
  MemoryStream() = default;
  explicit MemoryStream(Bytes bytes) : bytes_(std::move(bytes)) {}

  const Bytes& Written() const { return bytes_; }
  std::size_t Remaining() const { return bytes_.size() - readPosition_; }

  void WriteInt64(const std::int64_t& value) override { Put(value); }
  void WriteFloat(const float& value) override { Put(value); }
  void WritePoint(const POINT& value) override { Put(value); }
  void WriteInt(const int& value) override { Put(value); }
  void WriteUInt(const unsigned int& value) override { Put(value); }
  void WriteByte(const unsigned char& value) override { Put(value); }
  void WriteBool(const bool& value) override { Put(static_cast<unsigned char>(value ? 1 : 0)); }
  void WriteULong(const unsigned long& value) override { Put(value); }

  void ReadFileLink(ResourceFileLink&) override { Unsupported(); }
  void ReadBlob(QN_FileLink&) override { Unsupported(); }
  void ReadString(qn_string&) override { Unsupported(); }
  void ReadInt64(std::int64_t& value) override { Take(value); }
  void ReadFloat(float& value) override { Take(value); }
  void ReadPoint(POINT& value) override { Take(value); }
  void ReadInt(int& value) override { Take(value); }
  void ReadUInt(unsigned int& value) override { Take(value); }
  void ReadByte(unsigned char& value) override { Take(value); }
  void ReadBool(bool& value) override {
    unsigned char byte = 0;
    Take(byte);
    value = byte != 0;
  }
  void ReadULong(unsigned long& value) override { Take(value); }

 private:
  template <class T>
  void Put(const T& value) {
    const auto* first = reinterpret_cast<const std::byte*>(&value);
    bytes_.insert(bytes_.end(), first, first + sizeof value);
  }
  template <class T>
  void Take(T& value) {
    if (Remaining() < sizeof value) throw std::out_of_range("memory stream ends early");
    std::memcpy(&value, bytes_.data() + readPosition_, sizeof value);
    readPosition_ += sizeof value;
  }
  [[noreturn]] static void Unsupported();

  Bytes bytes_;
  std::size_t readPosition_ = 0;
};

class CArchive;

// What write puts into an archive over a temporary file.
Bytes WrittenToArchive(const std::function<void(CArchive&)>& write);
// Runs read on an archive over a temporary file holding bytes.
void ReadFromArchive(const Bytes& bytes, const std::function<void(CArchive&)>& read);
// The same through the archive stream.
Bytes WrittenThroughArchive(const std::function<void(QN_IOF_Virtual&)>& write);
void ReadThroughArchive(const Bytes& bytes, const std::function<void(QN_IOF_Virtual&)>& read);

// A screen layout for the rectangle tests: the picture shown at an offset and
// a zoom, the back buffer twice the output size.
class TestMapping final : public ScreenMapping {
 public:
  PointF offset{100, 50};
  float zoom = 2;
  PointF outputScale{2, 2};
  PointF pictureSize{800, 600};

  PointF ScreenToView(PointF p) const override { return {offset.x + p.x * zoom, offset.y + p.y * zoom}; }
  PointF ViewToScreen(PointF p) const override { return {(p.x - offset.x) / zoom, (p.y - offset.y) / zoom}; }
  PointF OutputScale() const override { return outputScale; }
  PointF PictureSize() const override { return pictureSize; }
};
