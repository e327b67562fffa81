// The bytes of every value kind, written through the archive stream and read
// back through each of the three readers.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "TestSupport.h"
#include "core/QN_FileLink.h"

// POINT has no operator==, which EXPECT_EQ in ValueCase needs. It is defined in the global
// namespace, where argument-dependent lookup finds it for the global POINT type.
inline bool operator==(const POINT& a, const POINT& b) { return a.x == b.x && a.y == b.y; }

namespace {

// One table serves both directions: the writer must produce exactly the expected bytes, and the
// same bytes are then fed to every reader through readBack.
struct EncodingCase {
  std::string name;
  std::function<void(QN_IOF_Virtual&)> write;
  Bytes expected;
  // Reads the value back and checks it.
  std::function<void(QN_IOF_Virtual&)> readBack;
};

template <class T>
EncodingCase ValueCase(std::string name, T value, Bytes expected, void (QN_IOF_Virtual::*write)(const T&),
                       void (QN_IOF_Virtual::*read)(T&)) {
  // The value and both member pointers are captured by copy, so each case outlives Cases()'s
  // locals.
  return {std::move(name), [=](QN_IOF_Virtual& s) { (s.*write)(value); }, std::move(expected),
          [=](QN_IOF_Virtual& s) {
            T back{};
            (s.*read)(back);
            EXPECT_EQ(back, value);
          }};
}

// written and stored differ only where the stream drops part of the text, as in the embedded-NUL
// case.
EncodingCase StringCase(std::string name, std::wstring written, std::wstring stored) {
  return {std::move(name), [=](QN_IOF_Virtual& s) { s.WriteString(written); }, StringBytes(stored),
          [=](QN_IOF_Virtual& s) {
            // The target starts non-empty, so a read that kept or appended to the old text would
            // fail.
            qn_string back = L"previous";
            s.ReadString(back);
            EXPECT_EQ(back, stored);
          }};
}

// Writing goes through QN_FileLink::Write while reading goes through the stream's ReadBlob, so the
// two paths are checked against each other.
EncodingCase BlobCase(std::string name, QN_FileLink blob, Bytes expected, QN_FileLink readAs) {
  return {std::move(name), [=](QN_IOF_Virtual& s) { blob.Write(s); }, std::move(expected),
          [=](QN_IOF_Virtual& s) {
            // The target starts with bytes {1} and another name, so the missing-file case proves
            // that both are replaced.
            QN_FileLink back(L"previous", B({1}));
            s.ReadBlob(back);
            EXPECT_EQ(back, readAs);
          }};
}

EncodingCase FileLinkCase(std::string name, ResourceFileLink link, Bytes expected) {
  return {std::move(name), [=](QN_IOF_Virtual& s) { link.Write(s); }, std::move(expected),
          [=](QN_IOF_Virtual& s) {
            // All three parts start with other values, so the read must overwrite the link, the id
            // and the module.
            ResourceFileLink back{QN_FileLink(L"previous"), 99, L"previous.dll"};
            s.ReadFileLink(back);
            EXPECT_EQ(back, link);
          }};
}

std::vector<EncodingCase> Cases() {
  // The lengths sit on each side of the length-width changes named in the cases: 254 and 255, then
  // 65533 and 65534.
  const std::wstring s254(254, L'a'), s255(255, L'b'), s65533(65533, L'c'), s65534(65534, L'd');
  // For example, the float case stores 1.5f as 0x3FC00000, low byte first, which gives 0, 0, 0xC0,
  // 0x3F. A file link is laid out as id, module string, blob size, blob bytes, then blob name.
  return {
      ValueCase<int>("int", -2, B({0xFE, 0xFF, 0xFF, 0xFF}), &QN_IOF_Virtual::WriteInt, &QN_IOF_Virtual::ReadInt),
      ValueCase<unsigned int>("unsigned int", 0x01020304u, B({4, 3, 2, 1}), &QN_IOF_Virtual::WriteUInt,
                              &QN_IOF_Virtual::ReadUInt),
      ValueCase<unsigned long>("unsigned long", 0xFFFFFFFEul, B({0xFE, 0xFF, 0xFF, 0xFF}),
                               &QN_IOF_Virtual::WriteULong, &QN_IOF_Virtual::ReadULong),
      ValueCase<std::int64_t>("64-bit integer, low dword first", 0x0000000100000002ll, B({2, 0, 0, 0, 1, 0, 0, 0}),
                              &QN_IOF_Virtual::WriteInt64, &QN_IOF_Virtual::ReadInt64),
      ValueCase<std::int64_t>("negative 64-bit integer", -1ll, B({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}),
                              &QN_IOF_Virtual::WriteInt64, &QN_IOF_Virtual::ReadInt64),
      ValueCase<float>("float", 1.5f, B({0, 0, 0xC0, 0x3F}), &QN_IOF_Virtual::WriteFloat,
                       &QN_IOF_Virtual::ReadFloat),
      ValueCase<POINT>("point, x then y", POINT{1, -2}, B({1, 0, 0, 0, 0xFE, 0xFF, 0xFF, 0xFF}),
                       &QN_IOF_Virtual::WritePoint, &QN_IOF_Virtual::ReadPoint),
      ValueCase<unsigned char>("byte", 0xAB, B({0xAB}), &QN_IOF_Virtual::WriteByte, &QN_IOF_Virtual::ReadByte),
      ValueCase<bool>("bool true", true, B({1}), &QN_IOF_Virtual::WriteBool, &QN_IOF_Virtual::ReadBool),
      ValueCase<bool>("bool false", false, B({0}), &QN_IOF_Virtual::WriteBool, &QN_IOF_Virtual::ReadBool),
      StringCase("empty string", L"", L""),
      StringCase("one character", L"A", L"A"),
      StringCase("254 characters: one-byte length", s254, s254),
      StringCase("255 characters: 16-bit length", s255, s255),
      StringCase("65533 characters: 16-bit length", s65533, s65533),
      StringCase("65534 characters: 32-bit length", s65534, s65534),
      StringCase("embedded NUL: stored up to it", std::wstring(L"ab\0cd", 5), L"ab"),
      StringCase("non-ASCII and a surrogate pair", L"\x0416\x20AC\xD834\xDD1E", L"\x0416\x20AC\xD834\xDD1E"),
      BlobCase("blob with bytes", QN_FileLink(L"n", B({1, 2, 3})), Le32(3) + B({1, 2, 3}) + StringBytes(L"n"),
               QN_FileLink(L"n", B({1, 2, 3}))),
      BlobCase("blob without bytes whose file is missing", QN_FileLink(L"Z:\\no\\such\\file.mp3"),
               Le32(0) + StringBytes(L"Z:\\no\\such\\file.mp3"), QN_FileLink(L"Z:\\no\\such\\file.mp3")),
      FileLinkCase("file link without id or module", ResourceFileLink{QN_FileLink(L"p", B({7})), 0, L""},
                   Le32(0) + B({0xFF, 0xFE, 0xFF, 0x00}) + Le32(1) + B({7}) + StringBytes(L"p")),
      FileLinkCase("file link with id and module",
                   ResourceFileLink{QN_FileLink(L"", B({5, 6})), 1234, L"Addon.dll"},
                   Le32(1234) + StringBytes(L"Addon.dll") + Le32(2) + B({5, 6}) + StringBytes(L"")),
  };
}

TEST(StreamEncoding, EveryValueKindHasItsExactBytes) {
  for (const EncodingCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    const Bytes written = WriteThroughArchive(c.write);
    // Hex dumps of both byte sequences make a mismatch readable.
    EXPECT_EQ(written, c.expected) << "written: " << Hex(written) << "\nexpected: " << Hex(c.expected);
  }
}

class ValuesThroughEveryReader : public ::testing::TestWithParam<ReaderKind> {};

TEST_P(ValuesThroughEveryReader, ReadsEveryValueKindBackWhole) {
  for (const EncodingCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    ReadThrough(GetParam(), c.expected, [&](QN_IOF_Virtual& stream) {
      c.readBack(stream);
      // Nothing may be left over, so each reader consumes exactly the bytes of the value.
      EXPECT_EQ(RemainingOf(stream), 0u);
    });
  }
}

TEST_P(ValuesThroughEveryReader, AnyNonZeroByteReadsAsTrue) {
  ReadThrough(GetParam(), B({2, 0xFF}), [](QN_IOF_Virtual& stream) {
    bool value = false;
    stream.ReadBool(value);
    EXPECT_TRUE(value);
    // value is reset so that the second read, of 0xFF, proves true on its own.
    value = false;
    stream.ReadBool(value);
    EXPECT_TRUE(value);
  });
}

TEST_P(ValuesThroughEveryReader, StoredTextIsCutAtItsFirstNul) {
  const Bytes stored = B({0xFF, 0xFE, 0xFF, 3}) + Utf16(std::wstring(L"a\0b", 3));
  ReadThrough(GetParam(), stored, [](QN_IOF_Virtual& stream) {
    qn_string text;
    stream.ReadString(text);
    EXPECT_EQ(text, L"a");
    // All three stored units are consumed even though the text keeps only what comes before the
    // NUL.
    EXPECT_EQ(RemainingOf(stream), 0u);
  });
}

TEST_P(ValuesThroughEveryReader, EmptyStoredStringEmptiesTheTarget) {
  ReadThrough(GetParam(), StringBytes(L""), [](QN_IOF_Virtual& stream) {
    qn_string text = L"was here";
    stream.ReadString(text);
    EXPECT_EQ(text, L"");
  });
}

// Values that end early: the read fails and the target keeps its old value.
struct ShortCase {
  std::string name;
  Bytes bytes;
  std::function<void(QN_IOF_Virtual&)> readAndCheckUnchanged;
};

std::vector<ShortCase> ShortCases() {
  return {
      {"point with 7 of 8 bytes", B({1, 0, 0, 0, 2, 0, 0}),
       [](QN_IOF_Virtual& s) {
         POINT p{77, 88};
         EXPECT_ANY_THROW(s.ReadPoint(p));
         EXPECT_EQ(p.x, 77);
         EXPECT_EQ(p.y, 88);
       }},
      {"int with 3 bytes", B({1, 2, 3}),
       [](QN_IOF_Virtual& s) {
         int v = 77;
         EXPECT_ANY_THROW(s.ReadInt(v));
         EXPECT_EQ(v, 77);
       }},
      {"64-bit integer with 7 bytes", B({1, 2, 3, 4, 5, 6, 7}),
       [](QN_IOF_Virtual& s) {
         std::int64_t v = 77;
         EXPECT_ANY_THROW(s.ReadInt64(v));
         EXPECT_EQ(v, 77);
       }},
      {"string whose characters end early", B({0xFF, 0xFE, 0xFF, 3, 'a', 0, 'b'}),
       [](QN_IOF_Virtual& s) {
         qn_string v = L"old";
         EXPECT_ANY_THROW(s.ReadString(v));
         EXPECT_EQ(v, L"old");
       }},
      {"string whose 32-bit length claims 2^31 units", B({0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF}) + Le32(0x80000000u),
       [](QN_IOF_Virtual& s) {
         qn_string v = L"old";
         EXPECT_ANY_THROW(s.ReadString(v));
         EXPECT_EQ(v, L"old");
       }},
      {"blob with a negative size", Le32(0xFFFFFFFFu) + StringBytes(L"n"),
       [](QN_IOF_Virtual& s) {
         QN_FileLink v(L"old", B({1}));
         EXPECT_ANY_THROW(s.ReadBlob(v));
         EXPECT_EQ(v, QN_FileLink(L"old", B({1})));
       }},
      {"blob larger than the data", Le32(100) + B({1, 2, 3}) + StringBytes(L"n"),
       [](QN_IOF_Virtual& s) {
         QN_FileLink v(L"old", B({1}));
         EXPECT_ANY_THROW(s.ReadBlob(v));
         EXPECT_EQ(v, QN_FileLink(L"old", B({1})));
       }},
      {"blob whose name ends early", Le32(1) + B({9}) + B({0xFF, 0xFE, 0xFF, 2, 'a'}),
       [](QN_IOF_Virtual& s) {
         QN_FileLink v(L"old", B({1}));
         EXPECT_ANY_THROW(s.ReadBlob(v));
         EXPECT_EQ(v, QN_FileLink(L"old", B({1})));
       }},
      {"file link whose blob ends early", Le32(5) + StringBytes(L"m.dll") + Le32(4) + B({1, 2}),
       [](QN_IOF_Virtual& s) {
         ResourceFileLink v{QN_FileLink(L"old"), 3, L"old.dll"};
         EXPECT_ANY_THROW(s.ReadFileLink(v));
         EXPECT_EQ(v, (ResourceFileLink{QN_FileLink(L"old"), 3, L"old.dll"}));
       }},
  };
}

TEST_P(ValuesThroughEveryReader, ValueThatEndsEarlyFailsAndLeavesItsTarget) {
  for (const ShortCase& c : ShortCases()) {
    SCOPED_TRACE(c.name);
    ReadThrough(GetParam(), c.bytes, c.readAndCheckUnchanged);
  }
}

TEST_P(ValuesThroughEveryReader, FailuresAreTheStreamsOwn) {
  // A plain short int read and a blob whose size field has its top bit set; FailsCleanly judges
  // how each read fails.
  EXPECT_TRUE(FailsCleanly(GetParam(), B({1, 2}), [](QN_IOF_Virtual& s) {
    int v = 0;
    s.ReadInt(v);
  }));
  EXPECT_TRUE(FailsCleanly(GetParam(), Le32(0x80000000u) + StringBytes(L""), [](QN_IOF_Virtual& s) {
    QN_FileLink v;
    s.ReadBlob(v);
  }));
}

// Each instantiation is named by NameOf of its reader kind.
INSTANTIATE_TEST_SUITE_P(AllReaders, ValuesThroughEveryReader, ::testing::ValuesIn(kAllReaders),
                         [](const auto& info) { return std::string(NameOf(info.param)); });

}  // namespace
