/*
 * Finds the numeric fields of a record by writing it through a stream that wraps the archive
 * stream. Before each number it flushes the archive and notes the file position, the kind, the
 * current record's tag and the number's index in that record. A tag-like string followed by an int
 * is a record header: that int is not listed, and the index starts again at 0. StoreInField then
 * overwrites one listed field in the written bytes with a value from ValuesToStore, and Describe
 * names the pair for failure messages.
 */
#include "StoredFieldList.h"

#include <bit>
#include <cmath>
#include <cstring>
#include <cwctype>
#include <limits>

#include "core/QN_IOF_ArchiveStream.h"
#include "mfc/Archive.h"
#include "mfc/File.h"

namespace {

// A record's tag: a class name. Texts, names and GUIDs have spaces, dots or
// braces.
bool LooksLikeTag(const qn_string& text) {
  // The first character must be a letter and the rest letters, digits or underscores; an empty
  // text fails. So "QN_ViewObjCtrl" passes, but "a.png" and "{...}" fail.
  if (text.empty() || !std::iswalpha(text.front())) return false;
  for (wchar_t c : text)
    if (!std::iswalnum(c) && c != L'_') return false;
  return true;
}

std::string Narrow(const qn_string& text) { return std::string(text.begin(), text.end()); }

// Writes through the archive stream and notes where each number goes. A tag
// followed by an int is a record header: the int is the record's version.
class FieldListingStream final : public QN_IOF_Virtual {
 public:
  FieldListingStream(CArchive& archive, std::vector<StoredField>& fields)
      : archive_(archive), inner_(&archive), fields_(fields) {}

  // File links and blobs are not listed even though they hold sizes and ids; they only end the
  // state set by a string.
  void WriteFileLink(const ResourceFileLink& link) override { Other([&] { inner_.WriteFileLink(link); }); }
  void WriteBlob(const QN_FileLink& blob) override { Other([&] { inner_.WriteBlob(blob); }); }
  void WriteString(const qn_string& text) override {
    Other([&] { inner_.WriteString(text); });
    // These are set after Other runs, because Other clears afterString_.
    lastString_ = text;
    afterString_ = true;
  }
  void WriteInt64(const std::int64_t& v) override { Number(FieldKind::Int64, [&] { inner_.WriteInt64(v); }); }
  void WriteFloat(const float& v) override { Number(FieldKind::Float, [&] { inner_.WriteFloat(v); }); }
  void WritePoint(const POINT& v) override { Number(FieldKind::Point, [&] { inner_.WritePoint(v); }); }
  void WriteInt(const int& v) override {
    // Only an int written directly after a tag-like string counts as a version. Any other write in
    // between clears afterString_, so that string is then taken as plain text.
    if (afterString_ && LooksLikeTag(lastString_)) {
      record_ = Narrow(lastString_);
      // record_ keeps this tag until the next header, so numbers written after a nested record
      // ends are listed under the nested record's tag.
      index_ = 0;
      Other([&] { inner_.WriteInt(v); });
      return;
    }
    Number(FieldKind::Int, [&] { inner_.WriteInt(v); });
  }
  void WriteUInt(const unsigned int& v) override { Number(FieldKind::UInt, [&] { inner_.WriteUInt(v); }); }
  void WriteByte(const unsigned char& v) override { Number(FieldKind::Byte, [&] { inner_.WriteByte(v); }); }
  void WriteBool(const bool& v) override { Number(FieldKind::Bool, [&] { inner_.WriteBool(v); }); }
  void WriteULong(const unsigned long& v) override { Number(FieldKind::ULong, [&] { inner_.WriteULong(v); }); }

  // Reads pass straight through, and nothing is listed.
  void ReadFileLink(ResourceFileLink& link) override { inner_.ReadFileLink(link); }
  void ReadBlob(QN_FileLink& blob) override { inner_.ReadBlob(blob); }
  void ReadString(qn_string& text) override { inner_.ReadString(text); }
  void ReadInt64(std::int64_t& value) override { inner_.ReadInt64(value); }
  void ReadFloat(float& value) override { inner_.ReadFloat(value); }
  void ReadPoint(POINT& value) override { inner_.ReadPoint(value); }
  void ReadInt(int& value) override { inner_.ReadInt(value); }
  void ReadUInt(unsigned int& value) override { inner_.ReadUInt(value); }
  void ReadByte(unsigned char& value) override { inner_.ReadByte(value); }
  void ReadBool(bool& value) override { inner_.ReadBool(value); }
  void ReadULong(unsigned long& value) override { inner_.ReadULong(value); }

 private:
  std::size_t Position() {
    // The archive buffers its writes, so without the flush the file position would lag behind the
    // bytes already written.
    archive_.Flush();
    return static_cast<std::size_t>(archive_.GetFile()->GetPosition());
  }
  template <class Write>
  void Other(Write write) {
    write();
    afterString_ = false;
  }
  template <class Write>
  void Number(FieldKind kind, Write write) {
    // The offset is taken before the write, so it points at the field's first byte.
    fields_.push_back({kind, Position(), record_, index_++});
    Other(write);
  }

  CArchive& archive_;
  QN_IOF_RW<CArchive> inner_;
  std::vector<StoredField>& fields_;
  qn_string lastString_;
  bool afterString_ = false;  // the last write was lastString_
  // "?" names numbers written before any header.
  std::string record_ = "?";
  int index_ = 0;
};

const char* NameOf(FieldKind kind) {
  switch (kind) {
    case FieldKind::Int: return "int";
    case FieldKind::UInt: return "uint";
    case FieldKind::ULong: return "ulong";
    case FieldKind::Int64: return "int64";
    case FieldKind::Float: return "float";
    case FieldKind::Point: return "point";
    case FieldKind::Byte: return "byte";
    case FieldKind::Bool: return "bool";
  }
  // Reached only for a value outside the enumerators.
  return "?";
}

template <class T>
void Put(Bytes& bytes, std::size_t offset, T value) {
  // The value's bytes are copied in host order; nothing checks that offset + sizeof value fits in
  // bytes.
  std::memcpy(bytes.data() + offset, &value, sizeof value);
}

}  // namespace

WrittenRecord WriteListingFields(const std::function<void(QN_IOF_Virtual&)>& write) {
  WrittenRecord written;
  TempFile target;
  {
    CFile file(target.Path().c_str(), CFile::modeCreate | CFile::modeWrite);
    CArchive archive(&file, CArchive::store);
    // Listing happens as write runs; the scope closes the archive before the file, so every
    // buffered byte is on disk before it is read back.
    FieldListingStream stream(archive, written.fields);
    write(stream);
    archive.Close();
    file.Close();
  }
  written.bytes = ReadFileBytes(target.Path());
  return written;
}

const std::vector<StoredValue>& ValuesToStore() {
  static const std::vector<StoredValue> values = {
      {"0", false}, {"-1", false}, {"max", false}, {"NaN", true}, {"+inf", true}, {"-inf", true}};
  return values;
}

bool StoreInField(Bytes& bytes, const StoredField& field, const StoredValue& value) {
  const std::string name = value.name;
  // NaN and the infinities go only into float fields.
  if (value.floatOnly && field.kind != FieldKind::Float) return false;
  const std::size_t at = field.offset;
  switch (field.kind) {
    case FieldKind::Int:
    case FieldKind::UInt:
    case FieldKind::ULong:
      // All three kinds are stored as 4 bytes. "-1" stores all ones, which for UInt and ULong is
      // already the largest value.
      if (name == "0") Put<std::uint32_t>(bytes, at, 0);
      if (name == "-1") Put<std::uint32_t>(bytes, at, 0xFFFFFFFFu);
      if (name == "max") {
        // For the signed kind, the largest int; -1 is the unsigned kinds' largest.
        if (field.kind != FieldKind::Int) return false;
        Put<std::int32_t>(bytes, at, std::numeric_limits<std::int32_t>::max());
      }
      return true;
    case FieldKind::Int64:
      if (name == "0") Put<std::int64_t>(bytes, at, 0);
      if (name == "-1") Put<std::int64_t>(bytes, at, -1);
      if (name == "max") Put<std::int64_t>(bytes, at, std::numeric_limits<std::int64_t>::max());
      return true;
    case FieldKind::Point:
      // A POINT is two 32-bit coordinates, x at the offset and y 4 bytes on; both get the same
      // value.
      for (std::size_t half : {std::size_t{0}, std::size_t{4}}) {
        if (name == "0") Put<std::int32_t>(bytes, at + half, 0);
        if (name == "-1") Put<std::int32_t>(bytes, at + half, -1);
        if (name == "max") Put<std::int32_t>(bytes, at + half, std::numeric_limits<std::int32_t>::max());
      }
      return true;
    case FieldKind::Byte:
    case FieldKind::Bool:
      if (name == "max") return false;  // -1 is the largest byte
      // "-1" stores 0xFF, even in a Bool field.
      Put<std::uint8_t>(bytes, at, name == "0" ? 0 : 0xFF);
      return true;
    case FieldKind::Float: {
      // stored starts at 0, so "0" needs no case of its own.
      float stored = 0;
      if (name == "-1") stored = -1;
      if (name == "max") stored = std::numeric_limits<float>::max();
      if (name == "NaN") stored = std::numeric_limits<float>::quiet_NaN();
      if (name == "+inf") stored = std::numeric_limits<float>::infinity();
      if (name == "-inf") stored = -std::numeric_limits<float>::infinity();
      Put<float>(bytes, at, stored);
      return true;
    }
  }
  return false;
}

std::string Describe(const StoredField& field, const StoredValue& value) {
  // For example, the third number of the region record set to -1 gives "QN_ViewObjCtrl #2 (int) =
  // -1".
  return field.record + " #" + std::to_string(field.index) + " (" + NameOf(field.kind) + ") = " + value.name;
}
