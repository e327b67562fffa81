/*
 * Builds the bytes of older project files piece by piece. Every tagged record starts with a
 * prologue of its GUID text and an int32 version, and larger records concatenate smaller ones
 * inside them. A show holds a count and its items, an item holds its picture blob and a light
 * record, and a light record holds the base record before its own fields. The version passed in
 * decides which trailing parts get written, so the caller picks the branch a reader must follow.
 */
#include "LegacyProjectWriter.h"

namespace legacy {

// A 38-unit GUID such as kShowGuid gives 4 count bytes plus 76 unit bytes, 80 bytes in all.
Bytes GuidText(std::wstring_view text) {
  Bytes bytes = Le32(static_cast<std::uint32_t>(text.size()));
  for (wchar_t unit : text) bytes = bytes + Le16(static_cast<std::uint16_t>(unit));
  return bytes;
}

Bytes Prologue(std::wstring_view guid, int version) {
  return GuidText(guid) + Le32(static_cast<std::uint32_t>(version));
}

Bytes NameFirstBlob(const Bytes& data, const std::wstring& name) {
  return StringBytes(name) + Le32(static_cast<std::uint32_t>(data.size())) + data;
}

Bytes SizeFirstBlob(const Bytes& data, const std::wstring& name) { return BlobBytes(data, name); }

Bytes FileLink(int id, const std::wstring& module, const Bytes& data, const std::wstring& name) {
  return Le32(static_cast<std::uint32_t>(id)) + StringBytes(module) + SizeFirstBlob(data, name);
}

Bytes BaseRecord(const Base& base) {
  Bytes bytes = Prologue(kBaseGuid, base.version) + StringBytes(base.fadeIn) + StringBytes(base.fadeOut) +
                StringBytes(base.show);
  // Any other version, 4 and up included, writes only the three strings.
  if (base.version == 2 || base.version == 3) bytes = bytes + base.objects;
  return bytes;
}

// kind indexes kLightGuids directly, so it must be 0 to 6.
Bytes LightRecord(int kind, int version, const Base& base, const Bytes& ownFields) {
  return Prologue(kLightGuids[kind], version) + BaseRecord(base) + ownFields;
}

Bytes SlideItem(int version, int kind, const std::wstring& name, const Picture& picture, const Bytes& lightRecord) {
  return Prologue(kSlideItemGuid, version) + Le32(static_cast<std::uint32_t>(kind)) + StringBytes(name) +
         SizeFirstBlob(picture.data, picture.name) + lightRecord;
}

// Version 1 ends after the items, version 2 adds the play list, and any version from 3 up adds
// both the play list and the manager.
Bytes SlideShow(int version, const std::vector<Bytes>& items, const Bytes& playList, const Bytes& manager) {
  Bytes bytes = Prologue(kShowGuid, version) + Le32(static_cast<std::uint32_t>(items.size()));
  for (const Bytes& item : items) bytes = bytes + item;
  if (version >= 2) bytes = bytes + playList;
  if (version >= 3) bytes = bytes + manager;
  return bytes;
}

Bytes FirstLayout(unsigned int waterHeight, unsigned int waveSpeed, const Picture& picture) {
  // Unlike a slide item's picture, this picture is written name first.
  return Le32(waterHeight) + Le32(waveSpeed) + NameFirstBlob(picture.data, picture.name);
}

Bytes Project(const std::wstring& magic, const Bytes& body) { return StringBytes(magic) + body; }

}  // namespace legacy
