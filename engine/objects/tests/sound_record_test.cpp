// The sound's record: the bytes written, read back through the memory stream
// and written again unchanged; what writing registers with the document; and
// the nested settings record read whatever its version says.
#include <gtest/gtest.h>

#include <memory>

#include "TestBytes.h"
#include "core/QN_DocResManager.h"
#include "core/QN_StreamError.h"
#include "core/ReaderRegistry.h"
#include "objects/QN_WAV_Constructor.h"

namespace {

const ResourceKey kKey{L"C:\\sounds\\rain.wav", 0x0102030405060708LL};

// Each setting gets a value other than its default (the defaults are 100, 50, 0, 0 and 5), so a
// field that is not written, not read, or read into the wrong slot changes the bytes or the values
// checked below.
void SetUpRain(QN_WAV_Constructor& wav) {
  wav.soundLink.AssignKey(kKey);
  wav.volume.SetValue(30, nullptr);
  wav.pan.SetValue(70, nullptr);
  wav.playMode.SetValue(1, nullptr);
  wav.intervalMin.SetValue(2, nullptr);
  wav.intervalMax.SetValue(9, nullptr);
  wav.name = L"Rain";
}

// The nested settings record is its tag and version, then five 32-bit values in the order volume,
// pan, play mode, interval minimum and interval maximum (30, 70, 1, 2, 9 as set by SetUpRain),
// then the base record carrying the name.
Bytes SettingsRecord(int version) {
  return RecordHeaderBytes(L"QN_Sound_Ctrl", version) + Le32(30) + Le32(70) + Le32(1) + Le32(2) + Le32(9) +
         RecordHeaderBytes(L"QN_ABObj_Constructor", 1) + StringBytes(L"Rain");
}

// The record is the key's name, then its 64-bit stamp, then the settings record; version 2 is the
// settings version that writing is expected to produce.
Bytes RainRecord(int settingsVersion = 2) {
  return RecordHeaderBytes(L"QN_WAV_Constructor", 1) + StringBytes(kKey.name) + Le64(kKey.stamp) +
         SettingsRecord(settingsVersion);
}

// When asked, `remaining` receives how many bytes the read left unconsumed, so a caller can tell a
// record that was read to its end from one read only partly.
std::unique_ptr<QN_ABObj_Constructor> ReadObject(const Bytes& bytes, std::uint64_t* remaining = nullptr) {
  std::unique_ptr<QN_ABObj_Constructor> object;
  const std::uint64_t left =
      ReadThroughMemory(bytes, [&](QN_IOF_Virtual& stream) { object.reset(ReadSceneObject(stream)); });
  if (remaining) *remaining = left;
  return object;
}

TEST(SoundRecord, WritesTheKeyThenTheSettingsThenTheBase) {
  QN_WAV_Constructor wav;
  SetUpRain(wav);
  const Bytes written = WriteThroughArchive([&](QN_IOF_Virtual& stream) { wav.Write(stream); });
  EXPECT_EQ(written, RainRecord());
}

TEST(SoundRecord, RoundTripThroughTheMemoryStreamKeepsEveryByte) {
  QN_WAV_Constructor wav;
  SetUpRain(wav);
  const Bytes first = WriteThroughArchive([&](QN_IOF_Virtual& stream) { wav.Write(stream); });

  // The starting value is non-zero, so the check below depends on what the read reports rather
  // than on the initial value.
  std::uint64_t remaining = 1;
  const auto object = ReadObject(first, &remaining);
  EXPECT_EQ(remaining, 0u);
  const auto* read = dynamic_cast<QN_WAV_Constructor*>(object.get());
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->soundLink.Key(), kKey);
  EXPECT_EQ(read->volume.Value(), 30u);
  EXPECT_EQ(read->pan.Value(), 70u);
  EXPECT_EQ(read->playMode.Value(), 1);
  EXPECT_EQ(read->intervalMin.Value(), 2u);
  EXPECT_EQ(read->intervalMax.Value(), 9u);
  EXPECT_EQ(read->name, L"Rain");
  EXPECT_EQ(read->Buffer(), nullptr) << "reading loads nothing";

  // Writing the object that was read must give the first bytes again, so no field is lost or
  // changed on the way through.
  const Bytes second = WriteThroughArchive([&](QN_IOF_Virtual& stream) { read->Write(stream); });
  EXPECT_EQ(second, first);
}

TEST(SoundRecord, DefaultsRoundTrip) {
  const QN_WAV_Constructor wav;
  EXPECT_EQ(wav.volume.Value(), 100u);
  EXPECT_EQ(wav.pan.Value(), 50u);
  EXPECT_EQ(wav.playMode.Value(), 0);
  EXPECT_EQ(wav.intervalMin.Value(), 0u);
  EXPECT_EQ(wav.intervalMax.Value(), 5u);
  // With defaults only, the round trip must still give the same bytes; a null object would mean
  // the default record cannot be read at all.
  const Bytes first = WriteThroughArchive([&](QN_IOF_Virtual& stream) { wav.Write(stream); });
  const auto object = ReadObject(first);
  ASSERT_NE(object, nullptr);
  EXPECT_EQ(WriteThroughArchive([&](QN_IOF_Virtual& stream) { object->Write(stream); }), first);
}

TEST(SoundRecord, SettingsAreReadWhateverTheirVersion) {
  // The versions lie below, at and above the written 2, and the checks below expect every one of
  // them to give the same fields.
  for (int version : {0, 1, 2, 3, 77}) {
    const auto object = ReadObject(RainRecord(version));
    const auto* read = dynamic_cast<QN_WAV_Constructor*>(object.get());
    ASSERT_NE(read, nullptr) << version;
    EXPECT_EQ(read->intervalMax.Value(), 9u) << version;
    EXPECT_EQ(read->name, L"Rain") << version;
  }
}

TEST(SoundRecord, ReadingRecordsNoUndoStep) {
  const auto object = ReadObject(RainRecord());
  auto* read = dynamic_cast<QN_WAV_Constructor*>(object.get());
  ASSERT_NE(read, nullptr);
  // Values set while reading add nothing to the undo history, yet the controller's last value
  // still follows the read volume of 30.
  EXPECT_EQ(read->volume.UndoController().History().Size(), 0u);
  EXPECT_EQ(read->volume.UndoController().Last(), 30u);
}

TEST(SoundRecord, DamagedRecordsFailTheRead) {
  const Bytes whole = RainRecord();
  // This record matches the real one up to the nested tag, which differs only in its last letter.
  const Bytes otherNestedTag = RecordHeaderBytes(L"QN_WAV_Constructor", 1) + StringBytes(kKey.name) +
                               Le64(kKey.stamp) + RecordHeaderBytes(L"QN_Sound_Ctrx", 2);
  // Dropping the last 3 bytes cuts into the name string at the end of the record.
  const Bytes cut(whole.begin(), whole.end() - 3);
  // Both a wrong tag and a short record must throw QN_StreamError; neither may return a partly
  // read object.
  for (const Bytes& bytes : {otherNestedTag, cut}) {
    EXPECT_THROW(ReadObject(bytes), QN_StreamError);
  }
}

TEST(SoundRecord, WritingRegistersTheSoundDataWithTheDocument) {
  QN_DocResManager manager;
  CurrentDocResManagerScope scope(manager);
  ResourceFileLink record;
  // The working set is given a link for the sound's key before writing, so the test can see
  // whether writing registers it.
  record.blob = QN_FileLink(kKey.name, Text("RIFF...."));
  manager.Table().workingSet.insert_or_assign(kKey, FrameRecords{record});

  QN_WAV_Constructor wav;
  SetUpRain(wav);
  WriteThroughArchive([&](QN_IOF_Virtual& stream) { wav.Write(stream); });
  // After the write, the key must also be in the data link table, holding exactly the one seeded
  // record.
  const auto stored = manager.Table().dataLinkTable.find(kKey);
  ASSERT_NE(stored, manager.Table().dataLinkTable.end());
  ASSERT_EQ(stored->second.size(), 1u);
  EXPECT_EQ(stored->second.front(), record);
}

}  // namespace
