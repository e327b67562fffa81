// Music entries the editor makes from files: the title from the file's ID3
// tag, the file name without one, and the record they are saved as.
#include <string>

#include "EditablePlayList.h"
#include "ListTestSupport.h"
#include "PLP_AudioFile.h"
#include "TestSupport.h"
#include "core/UserChosenFiles.h"

namespace {

Bytes Be32(std::uint32_t value) {
  return B({static_cast<int>(value >> 24), static_cast<int>((value >> 16) & 0xFF),
            static_cast<int>((value >> 8) & 0xFF), static_cast<int>(value & 0xFF)});
}

// An ID3v2.3 text frame with Latin-1 text.
Bytes TextFrame(const char* id, const std::string& latin1) {
  Bytes text = B({0});  // encoding: ISO-8859-1
  for (char c : latin1) text.push_back(static_cast<std::byte>(c));
  return Bytes(reinterpret_cast<const std::byte*>(id), reinterpret_cast<const std::byte*>(id) + 4) +
         Be32(static_cast<std::uint32_t>(text.size())) + B({0, 0}) + text;
}

// An ID3v2.3 tag holding frames, then a little of an MPEG frame and silence.
Bytes Mp3With(const Bytes& frames) {
  Bytes file;
  if (!frames.empty()) {
    const auto size = static_cast<std::uint32_t>(frames.size());  // below 128: one syncsafe byte
    file = B({'I', 'D', '3', 3, 0, 0, 0, 0, 0, static_cast<int>(size)}) + frames;
  }
  return file + B({0xFF, 0xFB, 0x50, 0xC4}) + Bytes(400);
}

struct TitleCase {
  const char* name;
  Bytes contents;
  std::wstring title;  // empty: the file name
};

TEST(MusicEntry, NameIsTheTagsTitleOrElseTheFileName) {
  const TitleCase cases[] = {
      {"title", Mp3With(TextFrame("TIT2", "Evening Tide")), L"Evening Tide"},
      {"latin-1 title", Mp3With(TextFrame("TPE1", "Band") + TextFrame("TIT2", "Caf\xE9")), L"Caf\u00E9"},
      {"no title frame", Mp3With(TextFrame("TPE1", "Band")), L""},
      {"no tag", Mp3With({}), L""},
      {"empty title", Mp3With(TextFrame("TIT2", "")), L""},
  };
  for (const TitleCase& c : cases) {
    SCOPED_TRACE(c.name);
    const TempFile file(c.contents);
    const PLP_AudioFile entry(file.Path());
    const std::wstring fileName = file.Path().substr(file.Path().find_last_of(L'\\') + 1);
    EXPECT_EQ(entry.Name(), c.title.empty() ? fileName : c.title);
    EXPECT_EQ(entry.File().Name(), file.Path());
    EXPECT_EQ(entry.File().Size(), 0);
  }
}

TEST(MusicEntry, AMissingFileIsNamedByItsFileName) {
  EXPECT_EQ(PLP_AudioFile(L"Z:\\music\\Night Walk.mp3").Name(), L"Night Walk.mp3");
  EXPECT_EQ(FileNamePart(L"plain.mp3"), L"plain.mp3");
}

TEST(MusicEntry, IsSavedAsAnAudioEntryAndReadBackByteForByte) {
  const Bytes contents = Mp3With(TextFrame("TIT2", "Evening Tide"));
  const TempFile file(contents);
  // Picked with the play list's Add, which is what lets the entry take the file's bytes.
  NoteFileChosenByUser(file.Path());
  const PLP_AudioFile entry(file.Path());
  const Bytes written = WriteThroughArchive([&](QN_IOF_Virtual& s) { entry.Write(s); });
  EXPECT_EQ(written, RecordHeaderBytes(L"QN_AudioFile", 1) + StringBytes(L"Evening Tide") +
                         BlobBytes(contents, file.Path()));
  for (ReaderKind kind : kAllReaders) {
    SCOPED_TRACE(NameOf(kind));
    ReadThrough(kind, written, [&](QN_IOF_Virtual& s) {
      const auto read = QN_AudioFile::CreateFromStream(s);
      EXPECT_EQ(read->Name(), L"Evening Tide");
      EXPECT_EQ(read->File(), QN_FileLink(file.Path(), contents));
      EXPECT_EQ(WriteThroughArchive([&](QN_IOF_Virtual& out) { read->Write(out); }), written);
    });
  }
}

class PlayListAdd : public ListTest {};

TEST_F(PlayListAdd, AddsTheChosenFileNamedByItsTitle) {
  const TempFile file(Mp3With(TextFrame("TIT2", "Evening Tide")));
  std::vector<SharedRef<QN_AudioFile>> items;
  EditablePlayList list(&items);
  list.chooseFile = [&] { return file.Path(); };
  list.Invoke(kListAdd, &user);
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(list.ItemText(0), L"Evening Tide");
  EXPECT_EQ(list.CurrentIndex(), 0);
  EXPECT_TRUE(TheUndoStack().CanUndo());
}

}  // namespace
