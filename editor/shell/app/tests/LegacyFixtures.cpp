/*
 * Builds older project files byte by byte for the import tests. Small helpers write integer lists,
 * name keys, object lists, music lists, the resource manager and light records. Some bytes come
 * from a storing CArchive on a temporary file, the rest from WriteThroughArchive.
 * NewestFixture::File joins one slide per light kind into a version-3 show behind the magic
 * string. ReadLegacyShow goes the other way: it takes the magic string off a temporary copy and
 * lets a newly created legacy show read the rest.
 */
#include "LegacyFixtures.h"

#include <functional>
#include <memory>

#include "FlowMediaCtrls.h"
#include "LegacySlideShow.h"
#include "LegacySpriteMediaCtrls.h"
#include "QN_3D_in_2D_MediaCtrl.h"
#include "ResourceTestSupport.h"
#include "core/QN_AudioFile.h"
#include "core/QN_DocResManager.h"
#include "core/RecordLists.h"
#include "mfc/Archive.h"
#include "mfc/ArchiveString.h"
#include "mfc/File.h"
#include "render/QN_WaterRingLight.h"

namespace {

// The archive is closed and leaves its inner scope together with the file before ReadFileBytes
// runs, so the bytes returned are those the archive wrote.
Bytes OnStoringArchive(const std::function<void(CArchive&)>& write) {
  const TempFile file;
  {
    CFile out(file.Path().c_str(), CFile::modeCreate | CFile::modeWrite);
    CArchive archive(&out, CArchive::store);
    write(archive);
    archive.Close();
  }
  return ReadFileBytes(file.Path());
}

// A key is the name's string bytes followed by Le64 of its stamp, so L"old1.png" with stamp 1 ends
// in eight stamp bytes.
Bytes Key(const std::wstring& name, std::uint64_t stamp) { return StringBytes(name) + Le64(stamp); }

}  // namespace

// Appends Le32 of each value in order: {40, 70} gives eight bytes and an empty list gives no
// bytes.
Bytes Uints(std::initializer_list<std::uint32_t> values) {
  Bytes bytes;
  for (std::uint32_t value : values) bytes = bytes + Le32(value);
  return bytes;
}

legacy::Picture PictureOf(const std::wstring& name, std::uint32_t rgb, int width, int height) {
  return {MakeSolidBmp(width, height, rgb), name};
}

Bytes OldObjectList() {
  QN_SpriteMediaCtrl fish;
  fish.name = L"Fish";
  fish.description.kind = 1;
  fish.description.count = 3;
  QN_Stacionary2DMediaCtrl flower;
  flower.name = L"Flower";
  flower.description.kind = 8;
  QN_3D_in_2D_MediaCtrl leaves;
  leaves.name = L"Leaves";
  // The count 3 comes before the archive bytes and must match the three objects, each of which
  // writes itself into the same archive in this order.
  return Le32(3) + OnStoringArchive([&](CArchive& archive) {
           for (QN_ABObj_Constructor* object : std::initializer_list<QN_ABObj_Constructor*>{&fish, &flower, &leaves})
             object->SerializeArchive(archive);
         });
}

Bytes ObjectRecords(const std::vector<std::wstring>& flowNames) {
  std::vector<SharedRef<QN_ABObj_Constructor>> objects;
  for (const std::wstring& name : flowNames) {
    auto flow = std::make_unique<QN_FlowMediaCtrl>();
    flow->name = name;
    objects.emplace_back(std::move(flow));
  }
  return WriteThroughArchive([&](QN_IOF_Virtual& stream) { WriteItemList(stream, objects); });
}

Bytes PlayList(const std::vector<std::wstring>& names) {
  std::vector<SharedRef<QN_AudioFile>> entries;
  // Each entry links a two-byte file named after the entry plus ".mp3".
  for (const std::wstring& name : names)
    entries.push_back(MakeShared<QN_AudioFile>(name, QN_FileLink(name + L".mp3", Bytes{std::byte{7}, std::byte{8}})));
  return WriteThroughArchive([&](QN_IOF_Virtual& stream) { WriteItemList(stream, entries); });
}

Bytes ManagerRecord() {
  QN_DocResManager manager;
  return WriteThroughArchive([&](QN_IOF_Virtual& stream) { manager.Write(stream); });
}

Bytes RingsRecord(int mode) {
  QN_WaterRingLight rings;
  // StoreQuietly sets the mode that the written record carries.
  rings.mode.StoreQuietly(mode);
  return WriteThroughArchive([&](QN_IOF_Virtual& stream) { rings.Write(stream); });
}

Bytes LakeSettings() { return Uints({40, 70, 0x123456, 60, 9, 33, 44, 55, 66, 2}); }

Bytes FlameSettings() {
  return Uints({12, 61}) + Key(L"old1.png", 1) + Key(L"old2.png", 2) + Uints({0, 1}) + Key(L"bump.png", 5) +
         Key(L"haze.fx", 6) + Uints({30, 70, 40});
}

Bytes RingSettings() { return Uints({1, 2, 3, 40, 51, 52, 23, 80, 45}); }

Bytes MatrixSettings() {
  return legacy::FileLink(0, L"", MakeSolidBmp(2, 2, 0xFFFFFF), L"glyphs.bmp") +
         Uints({24, 35, 10, 20, 1, 0x102030, 0x405060, 1, 1});
}

Bytes GlobeSettings() {
  return legacy::FileLink(58, L"Lorvask.dll", {}, L"") + legacy::FileLink(0, L"", MakeSolidBmp(2, 2, 1), L"shade.bmp") +
         legacy::FileLink(60, L"Lorvask.dll", {}, L"") + Uints({80, 15, 25, 0, 1, 0, 0xAABBCC, 0x010203, 1, 1}) +
         legacy::NameFirstBlob(MakeSolidBmp(2, 2, 2), L"C:\\pictures\\behind.bmp") + Uints({100, 50});
}

NewestFixture::NewestFixture()
    : pictures{PictureOf(L"plain.bmp", 1), PictureOf(L"under.bmp", 2), PictureOf(L"lake.bmp", 3),
               PictureOf(L"flame.bmp", 4), PictureOf(L"rings.bmp", 5), PictureOf(L"code.bmp", 6),
               PictureOf(L"ball.bmp", 7)} {}

Bytes NewestFixture::File() const {
  using legacy::Base;
  const Bytes lakeRecord = WriteThroughArchive([&](QN_IOF_Virtual& stream) { lake.Write(stream); });
  // Index k is light kind k and must line up with kNames and pictures, since the loop below pairs
  // them by index. The lake slide's settings are followed by the fixture's own lake record.
  const Bytes lights[7] = {
      legacy::LightRecord(0, 1, Base{2, L"4", L"5", L"6", OldObjectList()}, {}),
      legacy::LightRecord(1, 2, Base{3, L"1", L"1", L"10", ObjectRecords({L"A", L"B"})}, Le32(51)),
      legacy::LightRecord(2, 3, Base{3, L" 7", L"+8", L"9s", ObjectRecords({})}, LakeSettings() + lakeRecord),
      legacy::LightRecord(3, 2, Base{}, FlameSettings()),
      legacy::LightRecord(4, 2, Base{}, RingSettings() + RingsRecord(1)),
      legacy::LightRecord(5, 1, Base{}, MatrixSettings()),
      legacy::LightRecord(6, 1, Base{}, GlobeSettings()),
  };
  std::vector<Bytes> items;
  for (int kind = 0; kind < 7; ++kind) {
    const auto k = static_cast<std::size_t>(kind);
    items.push_back(legacy::SlideItem(1, kind, kNames[k], pictures[k], lights[k]));
  }
  return legacy::Project(L"KVE v 3.0.0", legacy::SlideShow(3, items, PlayList({L"Song", L"Tune"}), ManagerRecord()));
}

std::unique_ptr<SlideShowLight> ReadLegacyShow(const Bytes& file) {
  const TempFile temp(file);
  CFile in(temp.Path().c_str(), CFile::modeRead);
  CArchive archive(&in, CArchive::load);
  std::wstring magic;
  // The magic string is read and dropped first, so ReadRecord starts at the show's record rather
  // than at the magic.
  archive >> magic;
  std::unique_ptr<SlideShowLight> show = CreateSlideShowLight();
  show->ReadRecord(archive);
  return show;
}
