// The concrete parameter types: scaled values, the speed clock, the colour,
// font and file dialogs, and the records of the quad and the rectangle.
#include <d3dx9math.h>

#include <array>
#include <cstring>
#include <ostream>
#include <span>
#include <string>

#include "ParamTestSupport.h"
#include "core/FileMediaParam.h"
#include "core/FontMediaParam.h"
#include "core/MediaColor.h"
#include "core/MediaQuad.h"
#include "core/MediaRectangle.h"
#include "core/MediaSpeedParam.h"
#include "core/StoredRange.h"
#include "core/UINTSclaleTo.h"

namespace {

// --- scaled values ------------------------------------------------------------

struct ScaleCase {
  const char* name;
  unsigned int value;
  float scale;
  float offset;
  float expected;
};

std::ostream& operator<<(std::ostream& out, const ScaleCase& c) { return out << c.name; }

class ScaledFloatTest : public ParamTest, public ::testing::WithParamInterface<ScaleCase> {};

// Worked example: offset 1.0 and scale -0.009 at value 88 give 1 - 0.792 = 0.208.
TEST_P(ScaledFloatTest, ScaledIsOffsetPlusScaleTimesValue) {
  const ScaleCase& c = GetParam();
  UINTSclaleTo<float> param;
  param.SetScale(c.scale, c.offset);
  ProbeControl user;

  param.SetValue(c.value, &user);

  EXPECT_FLOAT_EQ(param.Scaled(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Values, ScaledFloatTest,
    ::testing::Values(ScaleCase{"HalfOffsetHundredthScale", 50, 0.01f, 0.5f, 1.0f},
                      ScaleCase{"CameraZoom", 120, 0.01f, 0.0f, 1.2f},
                      ScaleCase{"BumpScaleFallsWithTheValue", 88, -0.009f, 1.0f, 0.208f},
                      ScaleCase{"WaterHeight", 25, -0.005f, 0.5f, 0.375f},
                      ScaleCase{"DropRatePerSecond", 30, 1.0f / 60, 0.0f, 0.5f},
                      ScaleCase{"ZeroValueIsTheOffset", 0, 0.02f, 0.1f, 0.1f}),
    [](const ::testing::TestParamInfo<ScaleCase>& info) { return std::string(info.param.name); });

using ConcreteParamTest = ParamTest;

TEST_F(ConcreteParamTest, DefaultScaledParamIsZeroWithUnitScale) {
  UINTSclaleTo<float> param;

  EXPECT_EQ(param.Value(), 0u);
  EXPECT_FLOAT_EQ(param.Scale(), 1.0f);
  EXPECT_FLOAT_EQ(param.Offset(), 0.0f);
  EXPECT_FLOAT_EQ(param.Scaled(), 0.0f);
}

TEST_F(ConcreteParamTest, ByteScalingCutsTheFloatToAnInteger) {
  // Transparency in percent to an alpha byte: 255 - 2.55 x value.
  UINTSclaleTo<unsigned char> alpha;
  // Traced: 10 gives 229.5, cut to 229; 50 gives 127.5, cut to 127; 101 gives -2.55, held at 0.
  alpha.SetScale(-2.55f, 255.0f);

  // Past 100 the byte holds at 0 (fully transparent) instead of wrapping
  // round to almost opaque.
  const std::array<std::pair<unsigned int, unsigned char>, 7> cases{
      {{0, 255}, {10, 229}, {50, 127}, {100, 0}, {101, 0}, {200, 0}, {4000000000u, 0}}};
  for (const auto& [percent, expected] : cases) {
    alpha.SetValue(percent, nullptr);
    EXPECT_EQ(alpha.Scaled(), expected) << percent << "%";
  }
}

TEST_F(ConcreteParamTest, ScaledValueIsReadyBeforeLaterObserversHear) {
  MediaFloat<unsigned int> spread(0, 3.0f);
  float seen = -1;
  ProbeControl binder;
  // The observer reads Scaled during the change notice, so the scaled value must already be 4 x 3
  // = 12 when the notice goes out.
  binder.onChange = [&] { seen = spread.Scaled(); };
  binder.Observe(&spread);

  spread.SetValue(4, nullptr);

  EXPECT_FLOAT_EQ(seen, 12.0f);
}

TEST_F(ConcreteParamTest, CopyOfAScaledParamKeepsScaleAndFollowsItsOwnValue) {
  // The copy takes scale 0.02 from the original, but from then on it keeps its own value: 100 x
  // 0.02 = 2 for the copy and 50 x 0.02 = 1 for the original.
  UINTSclaleTo<float> original(50, 0.02f, 0.0f);
  UINTSclaleTo<float> copy(original);

  copy.SetValue(100, nullptr);

  EXPECT_FLOAT_EQ(copy.Scaled(), 2.0f);
  EXPECT_FLOAT_EQ(original.Scaled(), 1.0f);
}

// --- the speed clock ----------------------------------------------------------

struct TickCase {
  const char* name;
  std::vector<float> times;
  float speed;  // the scaled speed
  float lastStep;
  float clock;
};

std::ostream& operator<<(std::ostream& out, const TickCase& c) { return out << c.name; }

class SpeedClockTest : public ParamTest, public ::testing::WithParamInterface<TickCase> {};

TEST_P(SpeedClockTest, ClockAdvancesByTheCappedScaledStep) {
  const TickCase& c = GetParam();
  // A value of 50 with scale speed/50 makes Scaled equal the case's speed.
  MediaSpeedParam speed(50, c.speed / 50, 0.0f);

  // The clock starts at time 0. Each tick's step is the time since the last tick, capped at 0.2 s
  // and then multiplied by the speed. A tick earlier than the last one steps 0, but it still
  // becomes the new last time.
  for (float t : c.times) speed.Tick(t);

  EXPECT_FLOAT_EQ(speed.Step(), c.lastStep);
  EXPECT_FLOAT_EQ(speed.ClockTime(), c.clock);
  EXPECT_FLOAT_EQ(speed.LastTime(), c.times.back());
}

INSTANTIATE_TEST_SUITE_P(
    Clock, SpeedClockTest,
    ::testing::Values(TickCase{"RealTimeSteps", {0.1f, 0.2f, 0.3f}, 1.0f, 0.1f, 0.3f},
                      TickCase{"DoubleSpeed", {0.1f, 0.15f}, 2.0f, 0.1f, 0.3f},
                      TickCase{"LongPauseIsCappedAtAFifthOfASecond", {1.0f, 1.1f, 6.1f}, 1.0f, 0.2f, 0.5f},
                      TickCase{"LongPauseCapIsScaledBySpeed", {0.1f, 5.1f}, 3.0f, 0.6f, 0.9f},
                      TickCase{"TimeGoingBackIsNoStep", {0.1f, 0.2f, 0.05f}, 1.0f, 0.0f, 0.2f},
                      TickCase{"AfterARestartStepsResumeFromTheNewTime", {0.1f, 0.2f, 0.05f, 0.15f}, 1.0f, 0.1f, 0.3f},
                      TickCase{"ZeroSpeedStandsStill", {0.1f, 0.2f}, 0.0f, 0.0f, 0.0f}),
    [](const ::testing::TestParamInfo<TickCase>& info) { return std::string(info.param.name); });

// --- dialogs ------------------------------------------------------------------

TEST_F(ConcreteParamTest, ConfirmedColourIsOneStepBySource) {
  MediaColor color(0x00FFFFFF);
  ProbeControl swatch, view;
  BindControl(color, view);
  view.changes = 0;
  unsigned long offered = 0;
  // The dialog is offered the current colour; its answer becomes the value, with the swatch as the
  // source of the change.
  TheParamDialogs().chooseColor = [&](unsigned long current) -> std::optional<unsigned long> {
    offered = current;
    return 0x000000FF;
  };

  color.Invoke(0, &swatch);

  EXPECT_EQ(offered, 0x00FFFFFFu);
  EXPECT_EQ(color.Value(), 0x000000FFu);
  EXPECT_EQ(view.changes, 1);
  EXPECT_EQ(view.lastSource, &swatch);
  EXPECT_EQ(TheUndoStack().Size(), 1u);
}

TEST_F(ConcreteParamTest, CancelledOrSameColourChangesNothing) {
  MediaColor color(0x00123456);
  ProbeControl swatch;
  // Both a cancelled dialog (an empty answer) and an answer equal to the current colour must leave
  // the value as it is and the undo stack empty.
  for (const std::optional<unsigned long> answer : {std::optional<unsigned long>(), std::optional(0x00123456ul)}) {
    TheParamDialogs().chooseColor = [answer](unsigned long) { return answer; };
    color.Invoke(0, &swatch);
  }

  EXPECT_EQ(color.Value(), 0x00123456u);
  EXPECT_EQ(TheUndoStack().Size(), 0u);
}

TEST_F(ConcreteParamTest, FontStartsAsBoldArialOf32) {
  const FontMediaParam font;

  // 32 high, weight 700 (bold), not italic, face Arial.
  EXPECT_EQ(font.Value(), (FontDescription{32, 700, false, L"Arial"}));
}

TEST_F(ConcreteParamTest, ChosenFontIsStoredAndToldToEveryoneButTheControl) {
  FontMediaParam font;
  ProbeControl button, view;
  BindControl(font, button);
  BindControl(font, view);
  button.changes = view.changes = 0;
  TheParamDialogs().chooseFont = [](const FontDescription& current) -> std::optional<FontDescription> {
    EXPECT_EQ(current.face, L"Arial");
    return FontDescription{-20, 400, true, L"Tahoma"};
  };

  // The button that ran the dialog is the source, so it isn't told; the other observer is told
  // once.
  font.Choose(&button);

  EXPECT_EQ(font.Value(), (FontDescription{-20, 400, true, L"Tahoma"}));
  EXPECT_EQ(view.changes, 1);
  EXPECT_EQ(button.changes, 0);
}

TEST_F(ConcreteParamTest, ChosenFontIsOneStepThatUndoAndRedoExchange) {
  FontMediaParam font;
  ProbeControl button, view;
  BindControl(font, view);
  const FontDescription start = font.Value(), chosen{-20, 400, true, L"Tahoma"};
  TheParamDialogs().chooseFont = [&](const FontDescription&) { return std::optional(chosen); };

  font.Choose(&button);
  ASSERT_EQ(TheUndoStack().Size(), 1u);

  view.changes = 0;
  // Undo tells the observers as well, and neither undo nor redo adds a step of its own.
  UndoLastStep();
  EXPECT_EQ(font.Value(), start);
  EXPECT_EQ(view.changes, 1) << "the text is told, so it rebuilds its font";
  RedoNextStep();
  EXPECT_EQ(font.Value(), chosen);
  EXPECT_EQ(TheUndoStack().Size(), 1u) << "undo and redo record nothing";
}

TEST_F(ConcreteParamTest, CancelledSameOrProgramsFontRecordsNothing) {
  FontMediaParam font;
  ProbeControl button, view;
  BindControl(font, view);
  view.changes = 0;
  for (const std::optional<FontDescription>& answer : {std::optional<FontDescription>(), std::optional(font.Value())}) {
    TheParamDialogs().chooseFont = [answer](const FontDescription&) { return answer; };
    font.Choose(&button);
  }
  // Invoke on a font runs no dialog; the control does that through Choose.
  font.Invoke(0, &button);  // the control runs the dialog, not Invoke
  EXPECT_EQ(view.changes, 0);

  font.SetValue(FontDescription{12, 400, false, L"Tahoma"}, nullptr);
  // Setting with no source and storing quietly both record nothing. With the stack empty,
  // UndoLastStep leaves the last stored face.
  font.StoreQuietly(FontDescription{14, 400, false, L"Courier New"});
  EXPECT_EQ(TheUndoStack().Size(), 0u);
  UndoLastStep();
  EXPECT_EQ(font.Value().face, L"Courier New") << "a font read or set by the program is no step";
}

TEST_F(ConcreteParamTest, PickedFileDropsTheBytesAndRenamesTheFileThenTheShownName) {
  FileMediaParam file(L"old.png");
  const std::byte bytes[] = {std::byte{7}};
  file.File().StoreQuietly(QN_FileLink(L"old.png", bytes));
  ProbeControl button, fileView;
  BindControl(file.File(), fileView);
  fileView.changes = 0;
  int filter = -1;
  TheParamDialogs().pickFileToOpen = [&](int index) {
    filter = index;
    return qn_string(L"C:\\new.png");
  };

  // The dialog gets filter 0. The picked path replaces the link's name and empties its bytes, and
  // the file's observers are told with no source. The shown name then follows, and only that
  // change records a step.
  file.Invoke(0, &button);

  EXPECT_EQ(filter, 0);
  EXPECT_EQ(file.File().Value().Name(), L"C:\\new.png");
  EXPECT_EQ(file.File().Value().Size(), 0);
  EXPECT_EQ(fileView.changes, 1);
  EXPECT_EQ(fileView.lastSource, nullptr);
  EXPECT_EQ(file.Value(), L"C:\\new.png");
  EXPECT_EQ(TheUndoStack().Size(), 1u);  // the shown name's step only
}

TEST_F(ConcreteParamTest, CancelledFileDialogChangesNothing) {
  FileMediaParam file(L"old.png");
  // An empty path from the dialog means it was cancelled.
  TheParamDialogs().pickFileToOpen = [](int) { return qn_string(); };
  ProbeControl button;

  file.Invoke(0, &button);

  EXPECT_EQ(file.Value(), L"old.png");
  EXPECT_EQ(TheUndoStack().Size(), 0u);
}

TEST_F(ConcreteParamTest, SharedFileNameWritesThePathIntoTheSharedFile) {
  const std::byte bytes[] = {std::byte{1}};
  QN_FileLink shared(L"a.png", bytes);
  SharedFileNameParam name;
  name.SetSource(&shared);
  EXPECT_EQ(name.Value(), L"a.png");
  TheParamDialogs().pickFileToOpen = [](int) { return qn_string(L"b.png"); };
  ProbeControl button;

  // The picked path is written into the QN_FileLink given to SetSource, and its bytes are dropped
  // there as well.
  name.Invoke(0, &button);

  EXPECT_EQ(shared.Name(), L"b.png");
  EXPECT_EQ(shared.Size(), 0);
  EXPECT_EQ(name.Value(), L"b.png");
  EXPECT_EQ(TheUndoStack().Size(), 1u);
}

// The name in the archive's Unicode string form, the int32 size, the bytes.
const Bytes kFileArchiveForm = ByteList({0xFF, 0xFE, 0xFF, 0x01, 'p', 0x00, 0x02, 0x00, 0x00, 0x00, 0xAB, 0xCD});

TEST_F(ConcreteParamTest, FileArchiveFormIsNameSizeBytes) {
  FileMediaParam file;
  const std::byte bytes[] = {std::byte{0xAB}, std::byte{0xCD}};
  file.File().StoreQuietly(QN_FileLink(L"p", bytes));

  EXPECT_EQ(WrittenToArchive([&](CArchive& archive) { file.WriteArchive(archive); }), kFileArchiveForm);
}

TEST_F(ConcreteParamTest, FileReadFromTheArchiveShowsItsNameAndTellsTheFilesObservers) {
  FileMediaParam file;
  ProbeControl nameView, fileView;
  BindControl(file, nameView);
  BindControl(file.File(), fileView);
  nameView.changes = fileView.changes = 0;

  // Reading from the archive sets the shown name and the file's bytes, tells each observer once
  // and records no step.
  ReadFromArchive(kFileArchiveForm, [&](CArchive& archive) { file.ReadArchive(archive); });

  EXPECT_EQ(file.Value(), L"p");
  EXPECT_EQ(file.File().Value().Size(), 2);
  EXPECT_EQ(nameView.changes, 1);
  EXPECT_EQ(fileView.changes, 1);
  EXPECT_EQ(TheUndoStack().Size(), 0u);
}

// --- the quad record ----------------------------------------------------------

MediaQuad SampleQuad() {
  MediaQuad quad;
  quad.corners[0].StoreQuietly(D3DXVECTOR3(1.5f, -2.0f, 0.25f));
  quad.corners[1].StoreQuietly(D3DXVECTOR3(0, 1, 0));
  quad.corners[2].StoreQuietly(D3DXVECTOR3(-1, 0, 2));
  quad.corners[3].StoreQuietly(D3DXVECTOR3(100, 0.5f, 0));
  return quad;
}

// Twelve little-endian IEEE singles: x, y, z of each corner in order.
const Bytes kQuadRecord = ByteList({
    0x00, 0x00, 0xC0, 0x3F, 0x00, 0x00, 0x00, 0xC0, 0x00, 0x00, 0x80, 0x3E,  // 1.5, -2, 0.25
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x80, 0x3F, 0x00, 0x00, 0x00, 0x00,  // 0, 1, 0
    0x00, 0x00, 0x80, 0xBF, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x40,  // -1, 0, 2
    0x00, 0x00, 0xC8, 0x42, 0x00, 0x00, 0x00, 0x3F, 0x00, 0x00, 0x00, 0x00,  // 100, 0.5, 0
});

TEST_F(ConcreteParamTest, NewQuadHasFourCornersAtTheOrigin) {
  const MediaQuad quad;
  MemoryStream stream;

  quad.Write(stream);

  // Four corners of three zero floats each: 48 zero bytes.
  EXPECT_EQ(stream.Written(), Bytes(48, std::byte{0}));
}

TEST_F(ConcreteParamTest, QuadRecordIsTwelveFloatsCornerByCorner) {
  MemoryStream stream;

  SampleQuad().Write(stream);

  EXPECT_EQ(stream.Written(), kQuadRecord);
}

TEST_F(ConcreteParamTest, QuadRecordThroughTheArchiveStreamHasTheSameBytes) {
  const MediaQuad quad = SampleQuad();

  // The archive stream must write exactly the bytes that the memory stream writes.
  EXPECT_EQ(WrittenThroughArchive([&](QN_IOF_Virtual& stream) { quad.Write(stream); }), kQuadRecord);
}

TEST_F(ConcreteParamTest, QuadReadTakesTheCornersWithoutNotifying) {
  MediaQuad quad;
  ProbeControl view;
  BindControl(quad.corners[3], view);
  view.changes = 0;

  ReadThroughArchive(kQuadRecord, [&](QN_IOF_Virtual& stream) { quad.Read(stream); });

  EXPECT_TRUE(quad.corners[0].Value() == D3DXVECTOR3(1.5f, -2.0f, 0.25f));
  EXPECT_TRUE(quad.corners[3].Value() == D3DXVECTOR3(100, 0.5f, 0));
  EXPECT_EQ(view.changes, 0);
}

TEST_F(ConcreteParamTest, ShortQuadRecordChangesNoCorner) {
  MediaQuad quad = SampleQuad();
  MemoryStream stream(Bytes(kQuadRecord.begin(), kQuadRecord.end() - 1));
  MediaQuad fresh;

  // The record is one byte short, so Read throws before any corner changes, and a fresh quad stays
  // at the origin.
  EXPECT_THROW(fresh.Read(stream), std::out_of_range);
  EXPECT_TRUE(fresh.corners[0].Value() == D3DXVECTOR3(0, 0, 0));
}

TEST_F(ConcreteParamTest, QuadCornersGoIntoTheVerticesInCornerOrder) {
  struct Vertex {
    // z starts at 7 so the test can show that GetCorners writes only x and y.
    float x = -1, y = -1, z = 7, u = 0, v = 0;
  };
  std::array<Vertex, 4> vertices{};

  SampleQuad().GetCorners(std::span<Vertex, 4>(vertices));

  EXPECT_FLOAT_EQ(vertices[0].x, 1.5f);
  EXPECT_FLOAT_EQ(vertices[0].y, -2.0f);
  EXPECT_FLOAT_EQ(vertices[0].z, 7.0f);  // z is not the corner's
  EXPECT_FLOAT_EQ(vertices[3].x, 100.0f);
  EXPECT_FLOAT_EQ(vertices[3].y, 0.5f);
}

// --- the rectangle record and its handles -------------------------------------

MediaRectangle SampleRectangle() {
  MediaRectangle rect;
  rect.left.StoreQuietly(-1);
  rect.right.StoreQuietly(640);
  rect.top.StoreQuietly(2);
  rect.bottom.StoreQuietly(0x01020304);
  rect.x.StoreQuietly(319);
  // Both bottom and y lie outside the picture's pixel range, so that Read must hold them to it.
  rect.y.StoreQuietly(-2147483647 - 1);
  return rect;
}

// Six 32-bit little-endian values: left, right, top, bottom, x, y.
const Bytes kRectangleRecord = ByteList({
    0xFF, 0xFF, 0xFF, 0xFF,  // left -1
    0x80, 0x02, 0x00, 0x00,  // right 640
    0x02, 0x00, 0x00, 0x00,  // top 2
    0x04, 0x03, 0x02, 0x01,  // bottom
    0x3F, 0x01, 0x00, 0x00,  // x 319
    0x00, 0x00, 0x00, 0x80,  // y, the lowest int
});

TEST_F(ConcreteParamTest, RectangleRecordIsSixUnsignedLongsEdgesFirst) {
  MemoryStream stream;

  SampleRectangle().Write(stream);

  EXPECT_EQ(stream.Written(), kRectangleRecord);
}

TEST_F(ConcreteParamTest, RectangleRecordThroughTheArchiveStreamHasTheSameBytes) {
  const MediaRectangle rect = SampleRectangle();

  EXPECT_EQ(WrittenThroughArchive([&](QN_IOF_Virtual& stream) { rect.Write(stream); }), kRectangleRecord);
}

// Edges and corner beyond any picture's pixels are held to them.
TEST_F(ConcreteParamTest, RectangleReadTakesTheValuesWithoutNotifyingOrRecording) {
  MediaRectangle rect;
  ProbeControl view;
  BindControl(rect.left, view);
  view.changes = 0;

  ReadThroughArchive(kRectangleRecord, [&](QN_IOF_Virtual& stream) { rect.Read(stream); });

  EXPECT_EQ(rect.left.Value(), -1);
  EXPECT_EQ(rect.right.Value(), 640);
  EXPECT_EQ(rect.top.Value(), 2);
  // kPicturePixelRange gives both limits: bottom is held to the high one and y to the low one.
  EXPECT_EQ(rect.bottom.Value(), kPicturePixelRange.high) << "stored 0x01020304";
  EXPECT_EQ(rect.x.Value(), 319);
  EXPECT_EQ(rect.y.Value(), kPicturePixelRange.low) << "stored the smallest int";
  EXPECT_EQ(view.changes, 0);
  EXPECT_EQ(TheUndoStack().Size(), 0u);
}

TEST_F(ConcreteParamTest, ShortRectangleRecordChangesNothing) {
  MediaRectangle rect;
  // The last four bytes, y, are missing, and Read throws with no field changed, left among them.
  MemoryStream stream(Bytes(kRectangleRecord.begin(), kRectangleRecord.end() - 4));

  EXPECT_THROW(rect.Read(stream), std::out_of_range);
  EXPECT_EQ(rect.left.Value(), 0);
}

class RectangleHandleTest : public ParamTest {
 protected:
  RectangleHandleTest() { InstallScreenMapping(&mapping); }

  // Output pixels of a picture point under the test mapping.
  PointF Out(float px, float py) const {
    // A picture point is mapped through the test mapping and then divided by outputScale, to give
    // the output pixels that the rectangle's screen methods take.
    const PointF view = mapping.ScreenToView({px, py});
    return {view.x / mapping.outputScale.x, view.y / mapping.outputScale.y};
  }

  TestMapping mapping;
  MediaRectangle rect;
};

struct CornerCase {
  const char* name;
  // The corner setter each case calls, through a pointer to a MediaRectangle member.
  void (MediaRectangle::*set)(float, float);
  PointF picturePoint;
  int left, right, top, bottom;
};

std::ostream& operator<<(std::ostream& out, const CornerCase& c) { return out << c.name; }

class CornerTest : public RectangleHandleTest, public ::testing::WithParamInterface<CornerCase> {};

TEST_P(CornerTest, CornerSetsItsTwoEdgesClampedToThePicture) {
  const CornerCase& c = GetParam();
  rect.left.StoreQuietly(10);
  rect.right.StoreQuietly(20);
  rect.top.StoreQuietly(30);
  rect.bottom.StoreQuietly(40);
  const PointF out = Out(c.picturePoint.x, c.picturePoint.y);

  (rect.*c.set)(out.x, out.y);

  EXPECT_EQ(rect.left.Value(), c.left);
  EXPECT_EQ(rect.right.Value(), c.right);
  EXPECT_EQ(rect.top.Value(), c.top);
  EXPECT_EQ(rect.bottom.Value(), c.bottom);
}

INSTANTIATE_TEST_SUITE_P(
    Corners, CornerTest,
    ::testing::Values(CornerCase{"TopLeftInside", &MediaRectangle::SetTopLeft, {5, 6}, 5, 20, 6, 40},
                      CornerCase{"BottomRightInside", &MediaRectangle::SetBottomRight, {300, 200}, 10, 300, 30, 200},
                      CornerCase{"BottomLeftInside", &MediaRectangle::SetBottomLeft, {1, 500}, 1, 20, 30, 500},
                      CornerCase{"TopRightInside", &MediaRectangle::SetTopRight, {700, 3}, 10, 700, 3, 40},
                      CornerCase{"TopLeftBeyondTheCornerIsClampedToZero", &MediaRectangle::SetTopLeft, {-50, -9}, 0,
                                 20, 0, 40},
                      CornerCase{"BottomRightBeyondIsClampedToThePictureSize", &MediaRectangle::SetBottomRight,
                                 {900, 650}, 10, 800, 30, 600},
                      CornerCase{"BottomLeftOutsideOnOneAxisOnly", &MediaRectangle::SetBottomLeft, {-3, 590}, 0,
                                 20, 30, 590},
                      CornerCase{"TopRightRoundsToTheNearestPixel", &MediaRectangle::SetTopRight, {99.7f, 4.2f}, 10,
                                 100, 4, 40}),
    [](const ::testing::TestParamInfo<CornerCase>& info) { return std::string(info.param.name); });

TEST_F(RectangleHandleTest, CornerGettersReturnOutputPixels) {
  rect.left.StoreQuietly(10);
  rect.right.StoreQuietly(20);
  rect.top.StoreQuietly(30);
  rect.bottom.StoreQuietly(40);

  EXPECT_EQ(rect.GetTopLeft(), Out(10, 30));
  EXPECT_EQ(rect.GetBottomRight(), Out(20, 40));
  EXPECT_EQ(rect.GetBottomLeft(), Out(10, 40));
  EXPECT_EQ(rect.GetTopRight(), Out(20, 30));
}

TEST_F(RectangleHandleTest, CornerChangesAreTheProgramsOwnAndNotifyOnlyChangedEdges) {
  rect.left.StoreQuietly(10);
  rect.top.StoreQuietly(30);
  ProbeControl leftView, topView;
  BindControl(rect.left, leftView);
  BindControl(rect.top, topView);
  leftView.changes = topView.changes = 0;
  const PointF out = Out(10, 35);

  // Left stays at 10 and isn't told; top goes from 30 to 35 and is told with no source. No step is
  // recorded.
  rect.SetTopLeft(out.x, out.y);

  EXPECT_EQ(leftView.changes, 0);
  EXPECT_EQ(topView.changes, 1);
  EXPECT_EQ(topView.lastSource, nullptr);
  EXPECT_EQ(TheUndoStack().Size(), 0u);
}

TEST_F(RectangleHandleTest, PositionIsNotClampedAndTellsTheRectanglesObservers) {
  ProbeControl rectView;
  rectView.Observe(&rect);
  const PointF out = Out(-40, 900);

  // The position may lie outside the picture: -40 and 900 are kept as they are. The rectangle's
  // own observers are told once.
  rect.SetPositionFromScreen(out.x, out.y);

  EXPECT_EQ(rect.x.Value(), -40);
  EXPECT_EQ(rect.y.Value(), 900);
  EXPECT_EQ(rectView.changes, 1);
  EXPECT_EQ(rect.GetScreenPosition(), out);
  EXPECT_EQ(TheUndoStack().Size(), 0u) << "the handle records its own step";
}

// What a page's edits change, each one step that Undo takes back and Redo
// puts again: a rectangle's position, a quad's corner.
TEST_F(RectangleHandleTest, PositionAndCornerEditsAreOneStepEach) {
  MediaQuad quad;
  rect.x.StoreQuietly(5);
  quad.corners[2].StoreQuietly(D3DXVECTOR3(1, 2, 0));
  ProbeControl field;

  // Each SetValue with a control as source records one step. Undo takes back the latest first, and
  // Redo puts them back in order.
  rect.x.SetValue(7, &field);
  quad.corners[2].SetValue(D3DXVECTOR3(1, 9, 0), &field);
  ASSERT_EQ(TheUndoStack().Size(), 2u);

  UndoLastStep();
  EXPECT_EQ(quad.corners[2].Value(), D3DXVECTOR3(1, 2, 0));
  EXPECT_EQ(rect.x.Value(), 7) << "the earlier edit stays";
  UndoLastStep();
  EXPECT_EQ(rect.x.Value(), 5);
  RedoNextStep();
  RedoNextStep();
  EXPECT_EQ(rect.x.Value(), 7);
  EXPECT_EQ(quad.corners[2].Value(), D3DXVECTOR3(1, 9, 0));
}

TEST_F(RectangleHandleTest, ContainsPointsOnAndInsideTheEdges) {
  rect.left.StoreQuietly(10);
  rect.right.StoreQuietly(20);
  rect.top.StoreQuietly(30);
  rect.bottom.StoreQuietly(40);

  // The edges count as inside: (10, 30) and (20, 40) are contained, while one pixel past any edge
  // is not.
  const std::array<std::pair<PointF, bool>, 6> cases{{{{15, 35}, true},
                                                      {{10, 30}, true},
                                                      {{20, 40}, true},
                                                      {{9, 35}, false},
                                                      {{15, 41}, false},
                                                      {{21, 29}, false}}};
  for (const auto& [picture, inside] : cases) {
    const PointF out = Out(picture.x, picture.y);
    EXPECT_EQ(rect.ContainsScreenPoint(out.x, out.y), inside) << picture.x << ", " << picture.y;
  }
}

TEST_F(RectangleHandleTest, EdgeChangesByHandleAreUndoneByTheEditorsSteps) {
  ProbeControl field;
  rect.left.SetValue(10, &field);
  rect.left.SetValue(12, &field);

  // Only the later step, from 10 to 12, is taken back.
  UndoLastStep();

  EXPECT_EQ(rect.left.Value(), 10);
}

}  // namespace
