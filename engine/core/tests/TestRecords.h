// Persistent classes that exist only in the tests: two families (shapes, like
// scene objects, and slides) with engine classes and editor-like wrappers, each
// counting its live instances, and a project built from them.
#pragma once

#include <memory>
#include <vector>

#include "TestSupport.h"
#include "core/ObjectRecord.h"
#include "core/QN_DocResManager.h"
#include "core/QN_IOF_Item.h"
#include "core/ReaderRegistry.h"
#include "core/ResourceKey.h"
#include "core/SharedRef.h"
#include "core/SlideShowRecord.h"

// Instances alive right now, over every test class.
struct LiveCount {
  static inline int live = 0;
  LiveCount() { ++live; }
  LiveCount(const LiveCount&) { ++live; }
  LiveCount& operator=(const LiveCount&) = default;
  ~LiveCount() { --live; }
};

// --- shapes ------------------------------------------------------------------

class TestShape : public QN_IOF_Item, public LiveCount {
 public:
  virtual const char* Kind() const = 0;
};

// Record: tag, version 2, int radius, string label (version 2 and later).
class TestCircle : public TestShape {
 public:
  static constexpr int kVersion = 2;
  int radius = 0;
  qn_string label;

  const char* Kind() const override { return "TestCircle"; }
  void Write(QN_IOF_Virtual& stream) const override;
  static void ReadFields(QN_IOF_Virtual& stream, TestCircle& circle, int version);
};

// Shapes that differ only in their tag: record = tag, version 1, int side.
template <class Self>
class SideShape : public TestShape {
 public:
  int side = 0;

  void Write(QN_IOF_Virtual& stream) const override {
    WriteRecordHeader(stream, Self::kTag, 1);
    stream.WriteInt(side);
  }
  static void ReadFields(QN_IOF_Virtual& stream, Self& shape, int /*version*/) { stream.ReadInt(shape.side); }
};

#define TEST_SIDE_SHAPE(Name)                                                  \
  class Name : public SideShape<Name> {                                        \
   public:                                                                     \
    static constexpr const wchar_t* kTag = L## #Name;                          \
    const char* Kind() const override { return #Name; }                        \
  };                                                                           \
  class Name##Editor : public Name {                                           \
   public:                                                                     \
    const char* Kind() const override { return #Name "Editor"; }               \
  }

TEST_SIDE_SHAPE(TestSquare);    // engine reader first, then the override
TEST_SIDE_SHAPE(TestTriangle);  // override first, then the engine reader
TEST_SIDE_SHAPE(TestHexagon);   // readers in two files; link order decides
TEST_SIDE_SHAPE(TestPentagon);  // engine reader only

#undef TEST_SIDE_SHAPE

// --- slides ------------------------------------------------------------------

class TestSlide : public QN_IOF_Item, public LiveCount {};

// A slide that uses every value kind, links pictures and data (registered in the
// current manager while it writes, as real links do) and holds shapes.
class TestPictureSlide : public TestSlide {
 public:
  static constexpr int kVersion = 1;

  qn_string name;
  float duration = 0;
  POINT offset{};
  unsigned int color = 0;
  unsigned long flags = 0;
  unsigned char kind = 0;
  bool looping = false;
  std::int64_t serial = 0;
  std::vector<ResourceKey> pictures;
  std::vector<ResourceKey> data;
  // Masks that the slide refers to (a save writes only those).
  std::vector<MaskKey> masks;
  std::vector<SharedRef<TestShape>> shapes;

  void Write(QN_IOF_Virtual& stream) const override;
  static void ReadFields(QN_IOF_Virtual& stream, TestPictureSlide& slide, int version);
};

// --- projects ----------------------------------------------------------------

struct TestProject {
  SlideShowRecord<TestSlide> root;
  std::unique_ptr<QN_DocResManager> resources = std::make_unique<QN_DocResManager>();
};

// Slides with shapes, audio entries with bytes, and entries in every table.
TestProject MakeRichProject();
// A project of big blobs, each linked by a slide (the benchmark's).
TestProject MakeBulkProject(std::size_t totalBytes, std::size_t bytesPerRecord);

Bytes SaveProject(const TestProject& project);
// Reads a project through one reader; stream failures pass through.
TestProject LoadProject(ReaderKind kind, const Bytes& bytes);
