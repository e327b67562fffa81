/*
 * Gives the test record classes their write and read bodies, ties three record tags to concrete
 * test classes through namespace-scope readers, and builds, saves and loads test projects. Each
 * Write emits a record header and then its fields in a fixed order, and the matching ReadFields
 * reads them back in that same order, so the two must change together. TestPictureSlide nests
 * shapes and reads them back as a list of registered records, which needs the readers declared
 * below. MakeRichProject and MakeBulkProject fill a project's resource tables and its scene,
 * SaveProject writes the whole project through the archive stream, and LoadProject reads bytes
 * back through a chosen reader.
 */
#include "TestRecords.h"

#include <objbase.h>

#include "core/ProjectFile.h"
#include "core/RecordLists.h"
#include "core/StreamChecks.h"

namespace {

// Each reader pairs a record tag with the concrete class built for it and the family it is read
// as; only these three tags get readers in this file.
IOF_Virtual_ReaderT_II<TestCircle, TestShape> circleReader(L"TestCircle");
IOF_Virtual_ReaderT_II<TestPentagon, TestShape> pentagonReader(L"TestPentagon");
IOF_Virtual_ReaderT_II<TestPictureSlide, TestSlide> pictureSlideReader(L"TestPictureSlide");

// The count goes first and ReadKeys reads it first, so an empty vector is just a count of zero.
void WriteKeys(QN_IOF_Virtual& stream, const std::vector<ResourceKey>& keys) {
  WriteCount(stream, keys.size());
  for (const ResourceKey& key : keys) WriteResourceKey(stream, key);
}

std::vector<ResourceKey> ReadKeys(QN_IOF_Virtual& stream) {
  // The second argument is the fewest bytes one key takes in the stream, passed along with the
  // count as a per-entry lower bound.
  std::vector<ResourceKey> keys(static_cast<std::size_t>(ReadCount(stream, kMinResourceKeyBytes)));
  for (ResourceKey& key : keys) key = ReadResourceKey(stream);
  return keys;
}

// Plain file frames keep the defaults of id 0 and no module; the module-backed entries at the
// table setup below pass both.
ResourceFileLink Frame(const std::wstring& name, const Bytes& bytes, int id = 0, const std::wstring& module = L"") {
  return ResourceFileLink{QN_FileLink(name, bytes), id, module};
}

}  // namespace

// Writes version 2; label is the field that version 2 added, so records of version 1 carry only
// the radius.
void TestCircle::Write(QN_IOF_Virtual& stream) const {
  WriteRecordHeader(stream, L"TestCircle", kVersion);
  stream.WriteInt(radius);
  stream.WriteString(label);
}

void TestCircle::ReadFields(QN_IOF_Virtual& stream, TestCircle& circle, int version) {
  // Versions outside 1..kVersion fail before any field is read, for example 0 or 3; a version 1
  // record leaves label as it was.
  if (version < 1 || version > kVersion) FailRead(stream, "TestCircle version");
  stream.ReadInt(circle.radius);
  if (version >= 2) stream.ReadString(circle.label);
}

// The field order here is the order ReadFields reads; adding, removing or moving a field means
// doing the same there.
void TestPictureSlide::Write(QN_IOF_Virtual& stream) const {
  WriteRecordHeader(stream, L"TestPictureSlide", kVersion);
  stream.WriteString(name);
  stream.WriteFloat(duration);
  stream.WritePoint(offset);
  stream.WriteUInt(color);
  stream.WriteULong(flags);
  stream.WriteByte(kind);
  stream.WriteBool(looping);
  stream.WriteInt64(serial);
  WriteKeys(stream, pictures);
  WriteKeys(stream, data);
  WriteCount(stream, masks.size());
  for (const MaskKey& mask : masks) WriteMaskKey(stream, mask);
  WriteItemList(stream, shapes);
  // Links are registered only after every byte is written and only when a current manager is
  // published; with none, the same bytes are written and nothing is registered.
  if (QN_DocResManager* resources = CurrentDocResManager()) {
    for (const ResourceKey& key : pictures) resources->AddLinkToDocument(key);
    for (const ResourceKey& key : data) resources->AddDataLinkToDocument(key);
    for (const MaskKey& mask : masks) resources->NoteMaskInUse(mask);
  }
}

// The version is ignored because kVersion is 1, so every accepted record has this one layout.
void TestPictureSlide::ReadFields(QN_IOF_Virtual& stream, TestPictureSlide& slide, int /*version*/) {
  stream.ReadString(slide.name);
  stream.ReadFloat(slide.duration);
  stream.ReadPoint(slide.offset);
  stream.ReadUInt(slide.color);
  stream.ReadULong(slide.flags);
  stream.ReadByte(slide.kind);
  stream.ReadBool(slide.looping);
  stream.ReadInt64(slide.serial);
  slide.pictures = ReadKeys(stream);
  slide.data = ReadKeys(stream);
  // The per-entry lower bound for a mask key is two minimal strings plus one byte.
  slide.masks = ReadCountedVector<MaskKey>(stream, 2 * kMinStringBytes + 1, ReadMaskKey);
  // Shapes are rebuilt by their tags, so a circle or a pentagon read here depends on the readers
  // declared at the top of this file.
  slide.shapes = ReadRegisteredList<TestShape>(stream);
}

TestProject MakeRichProject() {
  TestProject project;
  ResourceTable& table = project.resources->Table();

  const ResourceKey still{L"C:\\pictures\\lake.png", 1700000000};
  const ResourceKey library{L"Lorvask.dll", 77};  // no such resource: the stored bytes stay
  // A negative number in a key is kept as given.
  const ResourceKey animated{L"C:\\pictures\\flame.gif", -5};
  const ResourceKey effect{L"Lorvask.dll", 130};
  const ResourceKey mesh{L"C:\\meshes\\bird.x", 42};

  table.workingSet[still] = {Frame(still.name, B({0x89, 'P', 'N', 'G', 1, 2, 3}))};
  table.workingSet[library] = {Frame(L"", B({9, 8, 7}), 77, L"Lorvask.dll")};
  // Three frames with three frame times listed in the same order, one time per frame.
  table.workingSet[animated] = {Frame(L"BUFFER", B({1})), Frame(L"BUFFER", B({2, 2})), Frame(L"BUFFER", B({3, 3, 3}))};
  table.frameTimeTable[animated] = {0.1f, 0.25f, 0.5f};
  table.workingSet[effect] = {Frame(L"", B({'f', 'x'}), 130, L"Lorvask.dll")};
  table.workingSet[mesh] = {Frame(mesh.name, B({'x', 'o', 'f'}))};
  // The mesh sits in both the working set and the data link table, with the same frames in each.
  table.dataLinkTable[mesh] = table.workingSet[mesh];

  GUID first{}, second{};
  CLSIDFromString(L"{00000100-0000-0000-0000-000000000001}", &first);
  CLSIDFromString(L"{00000001-0000-0000-0000-000000000002}", &second);
  // The two mask keys differ in every field: one has a name and true, the other an empty name and
  // false.
  const MaskKey waves{first, L"waves mask", true};
  const MaskKey lake{second, L"", false};
  // The waves mask has bytes but an empty file name; the lake mask has both a name and bytes.
  table.maskTable[waves] = QN_FileLink(L"", B({'D', 'D', 'S', ' ', 1}));
  table.maskTable[lake] = QN_FileLink(L"mask.dds", B({'D', 'D', 'S', ' ', 2}));

  auto slide = std::make_unique<TestPictureSlide>();
  slide->name = L"Morning";
  slide->duration = 12.5f;
  slide->offset = {3, -4};
  slide->color = 0x00FF8040;
  slide->flags = 0x80000001ul;
  slide->kind = 3;
  slide->looping = true;
  slide->serial = -2;
  // Together the two slides link every key in the working set, so a save that writes only linked
  // entries still covers the whole table.
  slide->pictures = {still, animated};
  slide->data = {effect};
  slide->masks = {waves, lake};
  auto circle = std::make_unique<TestCircle>();
  circle->radius = 17;
  circle->label = L"sun";
  slide->shapes.emplace_back(std::move(circle));
  auto pentagon = std::make_unique<TestPentagon>();
  pentagon->side = 5;
  slide->shapes.emplace_back(std::move(pentagon));
  project.root.slides.emplace_back(std::move(slide));

  auto second_slide = std::make_unique<TestPictureSlide>();
  second_slide->name = L"Evening \x0416";
  second_slide->pictures = {still, library};  // the still picture is linked twice
  second_slide->data = {mesh};
  project.root.slides.emplace_back(std::move(second_slide));

  // One audio entry carries bytes and one does not.
  project.root.audio.emplace_back(
      std::make_unique<QN_AudioFile>(L"Rain", QN_FileLink(L"C:\\music\\rain.mp3", B({'I', 'D', '3', 4}))));
  project.root.audio.emplace_back(
      std::make_unique<QN_AudioFile>(L"", QN_FileLink(L"C:\\music\\gone.mp3")));  // no bytes, no file
  return project;
}

// Records are made while the running byte total is below totalBytes, so the last record may pass
// it: totalBytes 100 with bytesPerRecord 30 makes records at 0, 30, 60 and 90, four records and
// 120 bytes in all.
TestProject MakeBulkProject(std::size_t totalBytes, std::size_t bytesPerRecord) {
  // A save writes only what the scene links, so every record is linked by a
  // slide, as a real project's pictures and meshes are: pictures and data in
  // turn, a few dozen to a slide.
  constexpr std::size_t kLinksPerSlide = 32;
  TestProject project;
  ResourceTable& table = project.resources->Table();
  // A fixed seed gives the same pattern on every run, and every record shares that one pattern.
  TestRandom random(7);
  const Bytes pattern = random.BytesOf(bytesPerRecord);
  TestPictureSlide* slide = nullptr;
  for (std::size_t made = 0, index = 0; made < totalBytes; made += bytesPerRecord, ++index) {
    // A new slide starts at every 32nd index, so 70 records make three slides holding 32, 32 and 6
    // links.
    if (index % kLinksPerSlide == 0) {
      auto next = std::make_unique<TestPictureSlide>();
      next->name = L"Slide " + std::to_wstring(index / kLinksPerSlide);
      slide = next.get();
      project.root.slides.emplace_back(std::move(next));
    }
    // The index appears in both the name and the number, so no two keys are equal; even indices go
    // to pictures and odd ones to data.
    const ResourceKey key{L"C:\\frames\\frame" + std::to_wstring(index) + L".png", static_cast<std::int64_t>(index)};
    table.workingSet[key] = {Frame(key.name, pattern)};
    (index % 2 == 0 ? slide->pictures : slide->data).push_back(key);
  }
  return project;
}

// The bytes come from a file written through the archive stream, not from a memory buffer.
Bytes SaveProject(const TestProject& project) {
  return WriteThroughArchive(
      [&](QN_IOF_Virtual& stream) { WriteProject(stream, project.root, *project.resources); });
}

// The ReadProject callback fills loaded.root, and the manager ReadProject returns replaces the
// default one the project was built with.
TestProject LoadProject(ReaderKind kind, const Bytes& bytes) {
  TestProject loaded;
  ReadThrough(kind, bytes, [&](QN_IOF_Virtual& stream) {
    loaded.resources = ReadProject(stream, [&](QN_IOF_Virtual& in, int version) {
      SlideShowRecord<TestSlide>::ReadFields(in, loaded.root, version);
    });
  });
  return loaded;
}
