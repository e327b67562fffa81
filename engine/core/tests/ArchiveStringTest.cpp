// The string forms that each reader accepts, and the archive itself: modes,
// buffering and its exceptions.
#include <gtest/gtest.h>

#include <span>

#include "TestSupport.h"
#include "core/ArchiveString.h"
#include "core/QN_IOF_ArchiveStream.h"
#include "core/QN_StreamError.h"
#include "core/ResourceBuffer.h"
#include "mfc/Archive.h"
#include "mfc/ArchiveString.h"

namespace {

// The text starts as "unset" so that a reader that returns without storing shows up. The check on
// what is left requires that the reader took exactly the string's bytes and nothing after them.
qn_string ReadOneString(ReaderKind kind, const Bytes& bytes) {
  qn_string text = L"unset";
  ReadThrough(kind, bytes, [&](QN_IOF_Virtual& stream) {
    stream.ReadString(text);
    EXPECT_EQ(RemainingOf(stream), 0u);
  });
  return text;
}

struct FormCase {
  std::string name;
  Bytes bytes;
  // Every Unicode form below starts with the bytes 0xFF 0xFE 0xFF. Each wider length field is
  // reached through an all-ones value in the narrower one, and the 8-bit forms follow the same
  // pattern from a one-byte length.
  std::wstring text;      // what the archive reader yields
  // True only for the Unicode forms up to a 32-bit length; the 64-bit length and every 8-bit form
  // are left to the archive reader.
  bool bufferAccepts;     // whether the buffer readers accept it too
};

std::vector<FormCase> FormCases() {
  const std::wstring x300(300, L'x');
  return {
      {"Unicode, one-byte length", StringBytes(L"abc"), L"abc", true},
      {"Unicode, 16-bit length", B({0xFF, 0xFE, 0xFF, 0xFF}) + Le16(3) + Utf16(L"abc"), L"abc", true},
      {"Unicode, 32-bit length", B({0xFF, 0xFE, 0xFF, 0xFF}) + Le16(0xFFFF) + Le32(3) + Utf16(L"abc"), L"abc", true},
      {"Unicode, 64-bit length", B({0xFF, 0xFE, 0xFF, 0xFF}) + Le16(0xFFFF) + Le32(0xFFFFFFFF) + Le64(2) + Utf16(L"hi"),
       L"hi", false},
      {"8-bit, one-byte length", B({3, 'a', 'b', 'c'}), L"abc", false},
      {"8-bit, 16-bit length", B({0xFF}) + Le16(300) + Bytes(300, std::byte{'x'}), x300, false},
      {"8-bit, 32-bit length", B({0xFF}) + Le16(0xFFFF) + Le32(2) + B({'o', 'k'}), L"ok", false},
      {"8-bit, empty", B({0}), L"", false},
  };
}

TEST(ArchiveStringForms, ArchiveReaderAcceptsEveryForm) {
  for (const FormCase& c : FormCases()) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ReadOneString(ReaderKind::Archive, c.bytes), c.text);
  }
}

// A form the buffer readers don't take must end in FailsCleanly's failure for both the memory and
// the file reader, not in a wrong string.
TEST(ArchiveStringForms, BufferReadersAcceptOnlyTheEnginesForms) {
  for (ReaderKind kind : {ReaderKind::Memory, ReaderKind::File}) {
    for (const FormCase& c : FormCases()) {
      SCOPED_TRACE(c.name + " / " + NameOf(kind));
      if (c.bufferAccepts) {
        EXPECT_EQ(ReadOneString(kind, c.bytes), c.text);
      } else {
        EXPECT_TRUE(FailsCleanly(kind, c.bytes, [](QN_IOF_Virtual& s) {
          qn_string text;
          s.ReadString(text);
        }));
      }
    }
  }
}

// A 64-bit length of 0x80000000 characters is refused as a genericException, even though its
// characters are also missing.
TEST(ArchiveStringForms, HugeSixtyFourBitLengthIsAGenericArchiveError) {
  const Bytes bytes = B({0xFF, 0xFE, 0xFF, 0xFF}) + Le16(0xFFFF) + Le32(0xFFFFFFFF) + Le64(0x80000000ull);
  try {
    ReadOneString(ReaderKind::Archive, bytes);
    FAIL() << "no exception";
  } catch (const CArchiveException& e) {
    EXPECT_EQ(e.m_cause, CArchiveException::genericException);
  }
}

// Here the length, 0x7FFFFFF0 characters, fits but only five characters follow, so the reader
// reports endOfFile instead.
TEST(ArchiveStringForms, LengthBeyondTheDataIsEndOfFileBeforeAnyAllocation) {
  const Bytes bytes = B({0xFF, 0xFE, 0xFF, 0xFF}) + Le16(0xFFFF) + Le32(0x7FFFFFF0) + Utf16(L"short");
  try {
    ReadOneString(ReaderKind::Archive, bytes);
    FAIL() << "no exception";
  } catch (const CArchiveException& e) {
    EXPECT_EQ(e.m_cause, CArchiveException::endOfFile);
  }
}

TEST(ArchiveStringForms, ParseReportsTheBytesConsumed) {
  struct {
    std::size_t length;
    std::size_t consumed;
  } cases[] = {{0, 4}, {254, 4 + 508}, {255, 6 + 510}, {65533, 6 + 131066}, {65534, 10 + 131068}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.length);
    const std::wstring text(c.length, L'q');
    const Bytes bytes = StringBytes(text) + B({0xAA, 0xBB});  // what follows stays unread
    qn_string parsed;
    EXPECT_EQ(ParseArchiveString(std::span(bytes), parsed), c.consumed);
    EXPECT_EQ(parsed, text);
  }
}

TEST(ArchiveStringForms, ParseOfAShortBlockFailsWithoutChangingTheTarget) {
  const Bytes bytes = StringBytes(L"abcdef");
  // Every prefix of the block, from empty to one byte short, must throw QN_StreamError and leave
  // the target as "old".
  for (std::size_t cut = 0; cut < bytes.size(); ++cut) {
    GuardedBlock block(Bytes(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(cut)));
    qn_string parsed = L"old";
    EXPECT_THROW(ParseArchiveString(std::span(block.data(), block.size()), parsed), QN_StreamError);
    EXPECT_EQ(parsed, L"old");
  }
}

TEST(ArchiveStringForms, WriterStoresUpToTheFirstNul) {
  // Five characters are passed, but only the "ab" before the first NUL reaches the archive.
  const Bytes written = WriteThroughArchive([](QN_IOF_Virtual& s) { s.WriteString(std::wstring(L"ab\0\0c", 5)); });
  EXPECT_EQ(written, StringBytes(L"ab"));
}

// --- the archive ---------------------------------------------------------------

TEST(Archive, WriteWhileLoadingIsReadOnlyAndReadWhileStoringIsWriteOnly) {
  // A loading archive refuses both an int and a string write with readOnly. A storing one refuses
  // a read with writeOnly.
  TempFile file(B({1, 2, 3, 4}));
  {
    CFile source(file.Path().c_str(), CFile::modeRead);
    CArchive loading(&source, CArchive::load);
    QN_IOF_RW<CArchive> stream(&loading);
    try {
      stream.WriteInt(5);
      FAIL() << "no exception";
    } catch (const CArchiveException& e) {
      EXPECT_EQ(e.m_cause, CArchiveException::readOnly);
    }
    try {
      stream.WriteString(L"x");
      FAIL() << "no exception";
    } catch (const CArchiveException& e) {
      EXPECT_EQ(e.m_cause, CArchiveException::readOnly);
    }
  }
  TempFile target;
  CFile sink(target.Path().c_str(), CFile::modeCreate | CFile::modeWrite);
  CArchive storing(&sink, CArchive::store);
  QN_IOF_RW<CArchive> stream(&storing);
  int value = 0;
  try {
    stream.ReadInt(value);
    FAIL() << "no exception";
  } catch (const CArchiveException& e) {
    EXPECT_EQ(e.m_cause, CArchiveException::writeOnly);
  }
}

TEST(Archive, RunningOutOfDataIsEndOfFile) {
  // Three bytes can't hold a four-byte int.
  TempFile file(B({1, 2, 3}));
  CFile source(file.Path().c_str(), CFile::modeRead);
  CArchive archive(&source, CArchive::load);
  int value = 0;
  try {
    archive >> value;
    FAIL() << "no exception";
  } catch (const CArchiveException& e) {
    EXPECT_EQ(e.m_cause, CArchiveException::endOfFile);
  }
}

// Pieces of these sizes cross the 64 KiB buffer in every way: inside it, at its
// edge, and larger than it.
TEST(Archive, PiecesOfAnySizeRoundTripThroughTheBuffer) {
  // The 3 after 200000 puts a small piece in the middle of the buffer right after a large one. The
  // fixed seed makes every run write the same bytes.
  const std::size_t sizes[] = {0, 1, 7, 65535, 65536, 65537, 200000, 3, 131072};
  TestRandom random(11);
  std::vector<Bytes> pieces;
  for (std::size_t size : sizes) pieces.push_back(random.BytesOf(size));

  TempFile file;
  {
    CFile sink(file.Path().c_str(), CFile::modeCreate | CFile::modeWrite);
    CArchive archive(&sink, CArchive::store);
    for (const Bytes& piece : pieces) archive.Write(piece.data(), static_cast<UINT>(piece.size()));
    archive.Close();
  }
  CFile source(file.Path().c_str(), CFile::modeRead);
  CArchive archive(&source, CArchive::load);
  for (const Bytes& piece : pieces) {
    Bytes back(piece.size());
    EXPECT_EQ(archive.Read(back.data(), static_cast<UINT>(back.size())), back.size());
    EXPECT_EQ(back, piece);
  }
  // Once every piece is read back, nothing is left and a further Read returns 0 instead of
  // throwing.
  EXPECT_EQ(archive.GetRemainingLength(), 0u);
  std::byte extra{};
  EXPECT_EQ(archive.Read(&extra, 1), 0u);
}

TEST(Archive, StoringArchiveWithoutCloseDropsItsBufferedTail) {
  TempFile file;
  {
    CFile sink(file.Path().c_str(), CFile::modeCreate | CFile::modeWrite);
    CArchive archive(&sink, CArchive::store);
    // The four bytes of 42 stay in the archive's buffer; with no Close they never reach the file.
    archive << 42;
  }
  EXPECT_TRUE(ReadFileBytes(file.Path()).empty());
}

TEST(Archive, FailedOpenReportsTheCause) {
  CFile file;
  CFileException error(CFileException::none, 0);
  // The path is assumed not to exist. Open reports the cause through the CFileException it is
  // given, while the constructor throws one.
  EXPECT_FALSE(file.Open(L"Z:\\no\\such\\folder\\file.kve", CFile::modeRead, &error));
  EXPECT_NE(error.m_cause, CFileException::none);
  EXPECT_THROW(CFile(L"Z:\\no\\such\\folder\\file.kve", CFile::modeRead), CFileException);
}

TEST(ResourceBufferFile, MissingFileCannotBeOpened) {
  try {
    ResourceBuffer::OpenFile(L"Z:\\no\\such\\folder\\file.kve");
    FAIL() << "no exception";
  } catch (const QN_StreamError& e) {
    EXPECT_EQ(e.kind(), QN_StreamError::Kind::CannotOpen);
  }
}

}  // namespace
