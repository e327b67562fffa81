// The records of the full-screen effect classes: the bytes each writes, read
// back through the scene registry into the same class with the same settings
// and written again unchanged; clones that write what their original writes;
// and damaged records (cut short, a nested record of another class, a version
// this program does not know) that fail the read instead of yielding an
// object. The underwater effect has a record but no reader of its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>

#include "ObjectRecords.h"
#include "TestBytes.h"
#include "core/QN_StreamError.h"
#include "core/ReaderRegistry.h"
#include "core/ResourceKey.h"
#include "objects/QN_BackgroundCopy.h"
#include "objects/QN_ExpandFX.h"
#include "objects/QN_LightFX.h"
#include "objects/QN_MoveFX.h"
#include "objects/QN_PatternBrush.h"
#include "objects/QN_RadialWaveFX.h"
#include "objects/QN_UnderwaterFX.h"
#include "objects/QN_WaterFX.h"
#include "objects/QN_WavesFX.h"

namespace {

// --- expected bytes -----------------------------------------------------------

Bytes FxBaseBytes(const QN_FX_Constructor& fx) {
  // The shared tail of every effect record, in this order: a version 2 QN_FX_Constructor header,
  // speed, useBackground as a 32-bit value, the mask key as GUID text, name and a one-byte flag,
  // the effect link as name plus 64-bit stamp, scale, and then a nested version 1
  // QN_ABObj_Constructor record that carries only the object's name.
  return RecordHeaderBytes(L"QN_FX_Constructor", 2) + Le32(fx.speed.Value()) +
         Le32(static_cast<std::uint32_t>(fx.useBackground.Value())) + StringBytes(GuidToText(fx.maskKey.id)) +
         StringBytes(fx.maskKey.name) + Bytes{std::byte(fx.maskKey.flag ? 1 : 0)} +
         StringBytes(fx.effectLink.Key().name) + Le64(static_cast<std::uint64_t>(fx.effectLink.Key().stamp)) +
         Le32(fx.scale.Value()) + RecordHeaderBytes(L"QN_ABObj_Constructor", 1) + StringBytes(fx.name);
}

// The centre is written as three little-endian floats under its own version 1 header, and it comes
// before the FX base. ExpandFX and RadialWaveFX therefore end with this block instead of
// FxBaseBytes alone.
Bytes CentreBytes(const QN_CentralBased& fx) {
  const D3DXVECTOR3& c = fx.center.Value();
  return RecordHeaderBytes(L"QN_CentralBased", 1) + LeFloat(c.x) + LeFloat(c.y) + LeFloat(c.z) + FxBaseBytes(fx);
}

// A resource key is written as its name followed by its stamp widened to 64 bits, with no header.
// This is the layout the pattern and bump links use.
Bytes KeyBytes(const ResourceKey& key) { return StringBytes(key.name) + Le64(static_cast<std::uint64_t>(key.stamp)); }

// Settings that differ from every default, so that a field written or read in
// the wrong place shows.
void SetBase(QN_FX_Constructor& fx, const wchar_t* name) {
  fx.speed.SetValue(33, nullptr);
  fx.useBackground.SetValue(1, nullptr);
  fx.scale.SetValue(70, nullptr);
  // Putting the object's name into the mask key gives each class a different mask name, so that
  // string's bytes differ from case to case as well.
  fx.maskKey.name = L"mask of " + std::wstring(name);
  fx.name = name;
}

// Every field gets a non-default value. offsetX and offsetY differ from each other so that a swap
// shows up, and CheckPattern reads these same values back.
void SetPattern(QN_PatternBrush& brush) {
  SetBase(brush, L"Tiles");
  brush.pattern.AssignKey(ResourceKey{L"C:\\patterns\\tiles.gif", 0x1122334455667788LL});
  brush.flipVertical.SetValue(1, nullptr);
  brush.flipHorizontal.SetValue(0, nullptr);
  brush.directionDeg.SetValue(135, nullptr);
  brush.zoom.SetValue(150, nullptr);
  brush.offsetX.SetValue(20, nullptr);
  brush.offsetY.SetValue(45, nullptr);
}

Bytes PatternBytes(const QN_PatternBrush& b) {
  // The brush's own fields (pattern key, vertical flip, horizontal flip, direction, zoom, offsetX,
  // offsetY) come before the FX base, matching the order in which SetPattern set them.
  return RecordHeaderBytes(L"QN_PatternBrush", 1) + KeyBytes(b.pattern.Key()) + Le32(1) + Le32(0) + Le32(135) +
         Le32(150) + Le32(20) + Le32(45) + FxBaseBytes(b);
}

// The scaled values are traced from the raw ones SetPattern stores: zoom 150 reads as 1.5, offsetX
// 20 as -0.2 and offsetY 45 as 0.45.
void CheckPattern(const QN_PatternBrush& b) {
  EXPECT_EQ(b.pattern.Key().name, L"C:\\patterns\\tiles.gif");
  EXPECT_EQ(b.flipVertical.Value(), 1);
  EXPECT_EQ(b.flipHorizontal.Value(), 0);
  EXPECT_EQ(b.directionDeg.Value(), 135u);
  EXPECT_FLOAT_EQ(b.zoom.Scaled(), 1.5f);
  EXPECT_FLOAT_EQ(b.offsetX.Scaled(), -0.2f);
  EXPECT_FLOAT_EQ(b.offsetY.Scaled(), 0.45f);
}

// Each case holds three things: make, which builds a fresh object with non-default settings;
// bytes, which gives the exact record that object must write; and check, which tests the
// class-specific fields after a read. A case is run by every EffectRecord test.
struct RecordCase {
  const char* name;
  std::function<std::unique_ptr<QN_FX_Constructor>()> make;
  std::function<Bytes(const QN_FX_Constructor&)> bytes;
  // What a read-back object must hold besides the base settings.
  std::function<void(const QN_FX_Constructor&)> check;
};

// Google Test uses this to print a parameter, so a failure message names the case instead of
// dumping raw bytes.
std::ostream& operator<<(std::ostream& out, const RecordCase& c) { return out << c.name; }

template <class T>
const T& As(const QN_FX_Constructor& fx) {
  // This is a reference dynamic_cast, so handing a case the wrong class throws std::bad_cast
  // instead of reading a foreign object's fields.
  return dynamic_cast<const T&>(fx);
}

const RecordCase kRecords[] = {
    {"PatternBrush",
     [] {
       auto b = std::make_unique<QN_PatternBrush>();
       SetPattern(*b);
       return b;
     },
     [](const QN_FX_Constructor& fx) { return PatternBytes(As<QN_PatternBrush>(fx)); },
     [](const QN_FX_Constructor& fx) { CheckPattern(As<QN_PatternBrush>(fx)); }},
    {"PatternBrushC",
     [] {
       auto b = std::make_unique<QN_PatternBrushC>();
       SetPattern(*b);
       return b;
     },
     [](const QN_FX_Constructor& fx) {
       // QN_PatternBrushC adds no fields of its own. Its record is just its own header followed by
       // the whole QN_PatternBrush record.
       return RecordHeaderBytes(L"QN_PatternBrushC", 1) + PatternBytes(As<QN_PatternBrush>(fx));
     },
     [](const QN_FX_Constructor& fx) { CheckPattern(As<QN_PatternBrushC>(fx)); }},
    {"BackgroundCopy",
     [] {
       auto c = std::make_unique<QN_BackgroundCopy>();
       SetBase(*c, L"Copy");
       c->rect.left.SetValue(-5, nullptr);
       c->rect.right.SetValue(200, nullptr);
       c->rect.top.SetValue(10, nullptr);
       c->rect.bottom.SetValue(90, nullptr);
       c->rect.x.SetValue(-64, nullptr);
       c->rect.y.SetValue(48, nullptr);
       c->flipHorizontal.SetValue(1, nullptr);
       return c;
     },
     [](const QN_FX_Constructor& fx) {
       // The rectangle is written as left, right, top, bottom, x and y, with negative values as
       // their 32-bit two's-complement pattern. After it come flipVertical (0 here, its default)
       // and flipHorizontal (1).
       return RecordHeaderBytes(L"QN_BackgroundCopy", 1) + Le32(static_cast<std::uint32_t>(-5)) + Le32(200) +
              Le32(10) + Le32(90) + Le32(static_cast<std::uint32_t>(-64)) + Le32(48) + Le32(0) + Le32(1) +
              FxBaseBytes(fx);
     },
     [](const QN_FX_Constructor& fx) {
       const auto& c = As<QN_BackgroundCopy>(fx);
       EXPECT_EQ(c.rect.left.Value(), -5);
       EXPECT_EQ(c.rect.bottom.Value(), 90);
       EXPECT_EQ(c.rect.x.Value(), -64);
       EXPECT_EQ(c.rect.y.Value(), 48);
       EXPECT_EQ(c.flipVertical.Value(), 0);
       EXPECT_EQ(c.flipHorizontal.Value(), 1);
     }},
    {"WavesFX",
     [] {
       auto w = std::make_unique<QN_WavesFX>();
       SetBase(*w, L"Waves");
       w->amplitude.SetValue(80, nullptr);
       w->wavelength.SetValue(120, nullptr);
       w->directionDeg.SetValue(90, nullptr);
       w->longitudinal.SetValue(1, nullptr);
       return w;
     },
     [](const QN_FX_Constructor& fx) {
       // The fields are written as amplitude, wavelength, direction and then the longitudinal
       // flag, followed by the FX base.
       return RecordHeaderBytes(L"QN_WavesFX", 1) + Le32(80) + Le32(120) + Le32(90) + Le32(1) + FxBaseBytes(fx);
     },
     [](const QN_FX_Constructor& fx) {
       const auto& w = As<QN_WavesFX>(fx);
       EXPECT_FLOAT_EQ(w.amplitude.Scaled(), 0.02f);
       EXPECT_FLOAT_EQ(w.wavelength.Scaled(), 0.061f);
       EXPECT_EQ(w.longitudinal.Value(), 1);
       // Read quietly, yet the vectors follow the angle and the kind of wave.
       EXPECT_NEAR(w.direction.y, -1.0f, 1e-6f);
       EXPECT_NEAR(w.normal.y, 1.0f, 1e-6f);
     }},
    {"LightFX",
     [] {
       auto l = std::make_unique<QN_LightFX>();
       SetBase(*l, L"Light");
       l->intensity.SetValue(75, nullptr);
       l->mode.SetValue(QN_LightFX::kChaotic, nullptr);
       return l;
     },
     [](const QN_FX_Constructor& fx) {
       // Setting mode to kChaotic writes the value 2 for LightFX, while MoveFX's kChaotic writes
       // 1.
       return RecordHeaderBytes(L"QN_LightFX", 1) + Le32(75) + Le32(2) + FxBaseBytes(fx);
     },
     [](const QN_FX_Constructor& fx) {
       const auto& l = As<QN_LightFX>(fx);
       EXPECT_FLOAT_EQ(l.intensity.Scaled(), 0.75f);
       EXPECT_EQ(l.mode.Value(), 2);
     }},
    {"WaterFX",
     [] {
       auto w = std::make_unique<QN_WaterFX>();
       SetBase(*w, L"Water");
       w->perspective.SetValue(60, nullptr);
       w->rippleAmplitude.SetValue(70, nullptr);
       w->waveAmplitude.SetValue(80, nullptr);
       w->wavelength.SetValue(90, nullptr);
       w->directionDeg.SetValue(200, nullptr);
       w->brightness.SetValue(15, nullptr);
       w->highlight.SetValue(25, nullptr);
       w->color.SetValue(0x00336699ul, nullptr);
       w->bumpLink.AssignKey(ResourceKey{L"Lorvask.dll", 62});
       return w;
     },
     [](const QN_FX_Constructor& fx) {
       // The bump link is the last field of WaterFX's own block, written as a bare key ahead of
       // the FX base.
       return RecordHeaderBytes(L"QN_WaterFX", 1) + Le32(60) + Le32(70) + Le32(80) + Le32(90) + Le32(200) +
              Le32(15) + Le32(25) + Le32(0x00336699u) + KeyBytes({L"Lorvask.dll", 62}) + FxBaseBytes(fx);
     },
     [](const QN_FX_Constructor& fx) {
       const auto& w = As<QN_WaterFX>(fx);
       EXPECT_FLOAT_EQ(w.perspective.Scaled(), 0.006f);
       EXPECT_FLOAT_EQ(w.rippleAmplitude.Scaled(), 0.07f);
       EXPECT_FLOAT_EQ(w.waveAmplitude.Scaled(), 0.02f);
       EXPECT_FLOAT_EQ(w.wavelength.Scaled(), 0.046f);
       EXPECT_EQ(w.directionDeg.Value(), 200u);
       EXPECT_FLOAT_EQ(w.brightness.Scaled(), 0.15f);
       EXPECT_FLOAT_EQ(w.highlight.Scaled(), 2.5f);
       EXPECT_EQ(w.color.Value(), 0x00336699ul);
       EXPECT_EQ(w.bumpLink.Key(), (ResourceKey{L"Lorvask.dll", 62}));
       // The direction vector is recomputed from directionDeg when the record is read; here that
       // is the cosine of 200 degrees.
       EXPECT_NEAR(w.direction.x, std::cos(200.0f * 3.1415927f / 180.0f), 1e-6f);
     }},
    {"MoveFX",
     [] {
       auto m = std::make_unique<QN_MoveFX>();
       SetBase(*m, L"Move");
       m->amplitude.SetValue(90, nullptr);
       m->directionDeg.SetValue(30, nullptr);
       m->mode.SetValue(QN_MoveFX::kChaotic, nullptr);
       return m;
     },
     [](const QN_FX_Constructor& fx) {
       // MoveFX's own record holds only the mode. Amplitude and direction live in a nested version
       // 1 QN_DirectionBased record that sits between it and the FX base.
       return RecordHeaderBytes(L"QN_MoveFX", 1) + Le32(1) + RecordHeaderBytes(L"QN_DirectionBased", 1) + Le32(90) +
              Le32(30) + FxBaseBytes(fx);
     },
     [](const QN_FX_Constructor& fx) {
       const auto& m = As<QN_MoveFX>(fx);
       EXPECT_EQ(m.mode.Value(), 1);
       EXPECT_FLOAT_EQ(m.amplitude.Scaled(), 0.018f);
       EXPECT_EQ(m.directionDeg.Value(), 30u);
     }},
    {"ExpandFX",
     [] {
       auto e = std::make_unique<QN_ExpandFX>();
       SetBase(*e, L"Expand");
       e->center.SetValue(D3DXVECTOR3(100.5f, -20.0f, 0.0f), nullptr);
       e->stretch.SetValue(64, nullptr);
       e->compress.SetValue(12, nullptr);
       e->harmonic.SetValue(1, nullptr);
       return e;
     },
     [](const QN_FX_Constructor& fx) {
       // Stretch, compress and harmonic come first, then the whole centre block, which itself ends
       // with the FX base.
       return RecordHeaderBytes(L"QN_ExpandFX", 1) + Le32(64) + Le32(12) + Le32(1) +
              CentreBytes(As<QN_CentralBased>(fx));
     },
     [](const QN_FX_Constructor& fx) {
       const auto& e = As<QN_ExpandFX>(fx);
       EXPECT_FLOAT_EQ(e.stretch.Scaled(), 0.32f);
       EXPECT_FLOAT_EQ(e.compress.Scaled(), 0.06f);
       EXPECT_EQ(e.harmonic.Value(), 1);
       EXPECT_FLOAT_EQ(e.center.Value().x, 100.5f);
       EXPECT_FLOAT_EQ(e.center.Value().y, -20.0f);
     }},
    {"RadialWaveFX",
     [] {
       auto r = std::make_unique<QN_RadialWaveFX>();
       SetBase(*r, L"Rings");
       r->center.SetValue(D3DXVECTOR3(7.0f, 8.0f, 0.0f), nullptr);
       r->amplitude.SetValue(90, nullptr);
       r->wavelength.SetValue(10, nullptr);
       r->deformation.SetValue(5, nullptr);
       r->reverse.SetValue(1, nullptr);
       return r;
     },
     [](const QN_FX_Constructor& fx) {
       // This is version 2 of the record, which carries amplitude, wavelength, deformation and
       // reverse. VersionOneRecordReadsTheWaveSettingsAtTheirDefaults covers a version 1 record
       // without them.
       return RecordHeaderBytes(L"QN_RadialWaveFX", 2) + Le32(90) + Le32(10) + Le32(5) + Le32(1) +
              CentreBytes(As<QN_CentralBased>(fx));
     },
     [](const QN_FX_Constructor& fx) {
       const auto& r = As<QN_RadialWaveFX>(fx);
       EXPECT_FLOAT_EQ(r.center.Value().y, 8.0f);
       EXPECT_EQ(r.amplitude.Value(), 90u);
       // The scaled values are traced from these checks: amplitude 90 gives 90 × 0.00025 = 0.0225,
       // wavelength 10 gives 0.001 + 10 × 0.0001 = 0.002, and deformation 5 gives 25 + 5 = 30.
       EXPECT_FLOAT_EQ(r.amplitude.Scaled(), 90 * 0.00025f);
       EXPECT_EQ(r.wavelength.Value(), 10u);
       EXPECT_FLOAT_EQ(r.wavelength.Scaled(), 0.001f + 10 * 0.0001f);
       EXPECT_EQ(r.deformation.Value(), 5u);
       EXPECT_FLOAT_EQ(r.deformation.Scaled(), 25.0f + 5.0f);
       EXPECT_EQ(r.reverse.Value(), 1);
     }},
};

// The fixture is empty; each TEST_P below runs once per entry of kRecords.
class EffectRecord : public ::testing::TestWithParam<RecordCase> {};

TEST_P(EffectRecord, WritesItsOwnFieldsThenItsBaseRecord) {
  const auto fx = GetParam().make();
  // WriteRecord's output must match the hand-built bytes exactly, so any change in field order or
  // width fails here.
  EXPECT_EQ(WriteRecord(*fx), GetParam().bytes(*fx));
}

TEST_P(EffectRecord, ReadsBackThroughTheSceneRegistryAndWritesTheSameBytes) {
  const auto fx = GetParam().make();
  const Bytes first = WriteRecord(*fx);
  // left starts at 1 so that the later check for zero shows that ReadObject itself set it.
  std::uint64_t left = 1;
  const auto object = ReadObject(first, left);
  ASSERT_NE(object, nullptr);
  EXPECT_EQ(left, 0u);
  // This guards that the registry built the same concrete class and not some base, before the
  // fields are compared through the base type.
  ASSERT_EQ(typeid(*object), typeid(*fx));
  const auto& read = dynamic_cast<const QN_FX_Constructor&>(*object);
  EXPECT_EQ(read.speed.Value(), 33u);
  EXPECT_EQ(read.useBackground.Value(), 1);
  EXPECT_EQ(read.scale.Value(), 70u);
  EXPECT_EQ(read.maskKey, fx->maskKey);
  EXPECT_EQ(read.effectLink.Key(), fx->effectLink.Key());
  EXPECT_EQ(read.name, fx->name);
  GetParam().check(read);
  // Writing the read object again must give the first bytes unchanged, which proves that no field
  // was dropped, reordered or defaulted on the way through.
  EXPECT_EQ(WriteRecord(read), first);
}

TEST_P(EffectRecord, CloneIsOfItsOwnClassAndWritesTheSame) {
  const auto fx = GetParam().make();
  const auto clone = fx->Clone();
  // The class check must come first, because a clone sliced to a base class would write a
  // different header.
  ASSERT_EQ(typeid(*clone), typeid(*fx));
  EXPECT_EQ(WriteRecord(*clone), WriteRecord(*fx));
}

// Every cut of the record ends the read with the stream's failure: no field
// is taken from beyond the end, and no half-read object escapes.
TEST_P(EffectRecord, EveryCutOfTheRecordFailsTheRead) {
  const auto fx = GetParam().make();
  const Bytes whole = WriteRecord(*fx);
  // Every proper prefix is tried, starting from the empty one, up to one byte short of the whole
  // record.
  for (std::size_t size = 0; size < whole.size(); ++size) {
    const Bytes cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(size));
    std::uint64_t left = 0;
    EXPECT_THROW(ReadObject(cut, left), QN_StreamError) << "cut at " << size << " of " << whole.size();
  }
}

// The first match of from is swapped for to. The result is empty when from does not occur, which
// the caller asserts against.
Bytes Replaced(const Bytes& bytes, const Bytes& from, const Bytes& to) {
  const auto at = std::search(bytes.begin(), bytes.end(), from.begin(), from.end());
  if (at == bytes.end()) return {};
  Bytes result(bytes.begin(), at);
  result = result + to;
  result.insert(result.end(), at + static_cast<std::ptrdiff_t>(from.size()), bytes.end());
  return result;
}

TEST_P(EffectRecord, ANestedRecordOfAnotherClassOrANewerVersionFailsTheRead) {
  const auto fx = GetParam().make();
  const Bytes whole = WriteRecord(*fx);
  const Bytes base = RecordHeaderBytes(L"QN_FX_Constructor", 2);
  // The replacement tag has the same length as the real one, so only the class name changes and
  // every following byte stays in place.
  const Bytes otherBase = Replaced(whole, base, RecordHeaderBytes(L"QN_FX_Constructox", 2));
  // No separate check is needed for the newer base: since the search for base already succeeded
  // above, this replacement succeeds as well.
  const Bytes newerBase = Replaced(whole, base, RecordHeaderBytes(L"QN_FX_Constructor", 3));
  ASSERT_FALSE(otherBase.empty());
  std::uint64_t left = 0;
  EXPECT_THROW(ReadObject(otherBase, left), QN_StreamError);
  EXPECT_THROW(ReadObject(newerBase, left), QN_StreamError);

  // The class's own version, just after its tag.
  const RecordHeader header = [&] {
    RecordHeader h;
    // ReadRecordHeader reads only the outermost tag and version, which are the class's own header.
    ReadThroughMemory(whole, [&](QN_IOF_Virtual& stream) { h = ReadRecordHeader(stream); });
    return h;
  }();
  // The rest of the record is cut after the size of a version 1 header. This relies on the
  // header's size being the same for every version number, and RadialWaveFX, whose current version
  // is 2, depends on that.
  const Bytes newer = RecordHeaderBytes(header.tag, header.version + 1) +
                      Bytes(whole.begin() + static_cast<std::ptrdiff_t>(RecordHeaderBytes(header.tag, 1).size()),
                            whole.end());
  EXPECT_THROW(ReadObject(newer, left), QN_StreamError);
}

// The fourth argument names each instantiated test after its case, for example
// Classes/EffectRecord.WavesFX.
INSTANTIATE_TEST_SUITE_P(Classes, EffectRecord, ::testing::ValuesIn(kRecords),
                         [](const auto& info) { return std::string(info.param.name); });

// --- defaults ----------------------------------------------------------------

TEST(EffectDefaults, EachClassNamesItsLibraryEffectAndItsSpeed) {
  struct Expected {
    std::unique_ptr<QN_FX_Constructor> fx;
    std::int64_t effectId;
    unsigned int speed;
    float speedScale;
  };
  // Each row gives the effect id expected in the effect link, the raw default speed, and the
  // factor from raw to scaled speed. For example, 50 × 0.02 gives 1.0, while BackgroundCopy's
  // speed of 0 scales to 0.
  Expected table[] = {
      {std::make_unique<QN_PatternBrush>(), 78, 50, 0.02f}, {std::make_unique<QN_PatternBrushC>(), 78, 50, 0.02f},
      {std::make_unique<QN_BackgroundCopy>(), 75, 0, 1.0f}, {std::make_unique<QN_WavesFX>(), 77, 25, 1.0f},
      {std::make_unique<QN_LightFX>(), 76, 40, 1.0f},       {std::make_unique<QN_UnderwaterFX>(), 88, 25, 1.0f},
      {std::make_unique<QN_WaterFX>(), 90, 50, 0.02f},      {std::make_unique<QN_MoveFX>(), 91, 50, 0.02f},
      {std::make_unique<QN_ExpandFX>(), 102, 50, 0.02f},    {std::make_unique<QN_RadialWaveFX>(), 103, 50, 1.0f},
  };
  for (const Expected& e : table) {
    // typeid names are implementation-defined; here they only label which row failed.
    SCOPED_TRACE(typeid(*e.fx).name());
    EXPECT_EQ(e.fx->effectLink.Key(), (ResourceKey{L"Lorvask.dll", e.effectId}));
    EXPECT_EQ(e.fx->speed.Value(), e.speed);
    EXPECT_FLOAT_EQ(e.fx->speed.Scaled(), static_cast<float>(e.speed) * e.speedScale);
    // The dynamic_cast is null for every class except QN_WaterFX, so only WaterFX is expected to
    // have a default scale of 0.6.
    EXPECT_FLOAT_EQ(e.fx->scale.Scaled(), dynamic_cast<QN_WaterFX*>(e.fx.get()) ? 0.6f : 1.0f);
  }
}

TEST(EffectDefaults, ScaledSettingsStartWhereTheirSlidersStart) {
  const QN_WavesFX waves;
  // The defaults follow the same scales as the round-trip cases. For RadialWaveFX, a raw 50 gives
  // an amplitude of 50 × 0.00025 = 0.0125, a wavelength of 0.001 + 50 × 0.0001 = 0.006 and a
  // deformation of 25 + 50 = 75.
  EXPECT_FLOAT_EQ(waves.amplitude.Scaled(), 0.0125f);
  EXPECT_FLOAT_EQ(waves.wavelength.Scaled(), 0.026f);
  const QN_LightFX light;
  EXPECT_FLOAT_EQ(light.intensity.Scaled(), 0.4f);
  const QN_UnderwaterFX underwater;
  EXPECT_FLOAT_EQ(underwater.amplitude.Scaled(), 0.00625f);
  EXPECT_FLOAT_EQ(underwater.wavelength.Scaled(), 0.101f);
  const QN_WaterFX water;
  EXPECT_FLOAT_EQ(water.perspective.Scaled(), 0.002f);
  EXPECT_FLOAT_EQ(water.rippleAmplitude.Scaled(), 0.02f);
  EXPECT_FLOAT_EQ(water.waveAmplitude.Scaled(), 0.005f);
  EXPECT_FLOAT_EQ(water.wavelength.Scaled(), 0.011f);
  EXPECT_EQ(water.directionDeg.Value(), 40u);
  EXPECT_EQ(water.color.Value(), 0x00FFFFFFul);
  EXPECT_EQ(water.bumpLink.Key(), (ResourceKey{L"Lorvask.dll", 89}));
  const QN_MoveFX move;
  EXPECT_FLOAT_EQ(move.amplitude.Scaled(), 0.01f);
  const QN_ExpandFX expand;
  EXPECT_FLOAT_EQ(expand.stretch.Scaled(), 0.25f);
  EXPECT_FLOAT_EQ(expand.compress.Scaled(), 0.0f);
  const QN_RadialWaveFX radial;
  EXPECT_FLOAT_EQ(radial.amplitude.Scaled(), 0.0125f);
  EXPECT_FLOAT_EQ(radial.wavelength.Scaled(), 0.006f);
  EXPECT_FLOAT_EQ(radial.deformation.Scaled(), 75.0f);
  const QN_PatternBrush brush;
  EXPECT_FLOAT_EQ(brush.zoom.Scaled(), 1.0f);
  // A default brush has no pattern assigned, so its key reports itself as empty.
  EXPECT_TRUE(brush.pattern.Key().IsEmpty());
}

// --- what a record leaves out -----------------------------------------------------

TEST(RadialWaveRecord, VersionOneRecordReadsTheWaveSettingsAtTheirDefaults) {
  QN_RadialWaveFX fx;
  SetBase(fx, L"Old rings");
  fx.center.SetValue(D3DXVECTOR3(3.0f, 4.0f, 0.0f), nullptr);
  // A version 1 record carries only the centre block after its header, with none of the four wave
  // fields.
  const Bytes oldRecord = RecordHeaderBytes(L"QN_RadialWaveFX", 1) + CentreBytes(fx);
  std::uint64_t left = 1;
  const auto object = ReadObject(oldRecord, left);
  const auto* read = dynamic_cast<const QN_RadialWaveFX*>(object.get());
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(left, 0u);
  EXPECT_FLOAT_EQ(read->center.Value().x, 3.0f);
  // The fields the record lacks keep their constructor defaults: 50 for amplitude, wavelength and
  // deformation, and 0 for reverse.
  EXPECT_EQ(read->amplitude.Value(), 50u);
  EXPECT_EQ(read->wavelength.Value(), 50u);
  EXPECT_EQ(read->deformation.Value(), 50u);
  EXPECT_EQ(read->reverse.Value(), 0);
  // Written again, it is a current record with those defaults.
  EXPECT_EQ(WriteRecord(*read), RecordHeaderBytes(L"QN_RadialWaveFX", 2) + Le32(50) + Le32(50) + Le32(50) +
                                    Le32(0) + CentreBytes(*read));
}

// --- the underwater effect's record ---------------------------------------------

Bytes UnderwaterBytes(const QN_UnderwaterFX& fx) {
  // The underwater record has the same shape as the others: its own header, amplitude, wavelength,
  // and then the FX base.
  return RecordHeaderBytes(L"QN_UnderwaterFX", 1) + Le32(fx.amplitude.Value()) + Le32(fx.wavelength.Value()) +
         FxBaseBytes(fx);
}

TEST(UnderwaterRecord, IsWrittenAndReadWhereAnotherRecordNestsIt) {
  QN_UnderwaterFX fx;
  SetBase(fx, L"Under");
  fx.amplitude.SetValue(12, nullptr);
  fx.wavelength.SetValue(99, nullptr);
  const Bytes first = WriteRecord(fx);
  EXPECT_EQ(first, UnderwaterBytes(fx));

  QN_UnderwaterFX read;
  // ReadNestedRecord fills an existing object in place rather than building one, and
  // ReadThroughMemory's result of zero means it consumed every byte.
  EXPECT_EQ(ReadThroughMemory(first, [&](QN_IOF_Virtual& stream) { QN_UnderwaterFX::ReadNestedRecord(stream, read); }),
            0u);
  EXPECT_FLOAT_EQ(read.amplitude.Scaled(), 0.0015f);
  EXPECT_FLOAT_EQ(read.wavelength.Scaled(), 0.199f);
  EXPECT_EQ(read.maskKey, fx.maskKey);
  EXPECT_EQ(WriteRecord(read), first);

  // Cloning keeps the underwater class even though no reader is registered for it.
  const auto clone = fx.Clone();
  EXPECT_EQ(typeid(*clone), typeid(QN_UnderwaterFX));
  EXPECT_EQ(WriteRecord(*clone), first);
}

TEST(UnderwaterRecord, IsUnknownAsASceneObject) {
  const QN_UnderwaterFX fx;
  std::uint64_t left = 0;
  // An unregistered tag makes ReadObject return null rather than throw. A damaged record of a
  // registered class throws instead.
  EXPECT_EQ(ReadObject(WriteRecord(fx), left), nullptr);
  EXPECT_EQ(GetReaderRegistry().count(L"QN_UnderwaterFX"), 0u);
}

TEST(UnderwaterRecord, AnotherRecordInItsPlaceFailsTheRead) {
  const QN_WavesFX waves;
  QN_UnderwaterFX read;
  // A WavesFX record where an underwater one is expected fails on the tag, before any field is
  // read.
  EXPECT_THROW(
      ReadThroughMemory(WriteRecord(waves),
                        [&](QN_IOF_Virtual& stream) { QN_UnderwaterFX::ReadNestedRecord(stream, read); }),
      QN_StreamError);
  const Bytes whole = WriteRecord(read);
  // Dropping the last three bytes leaves the record short inside the FX base, which must fail in
  // the same way as the cut tests above.
  const Bytes cut(whole.begin(), whole.end() - 3);
  EXPECT_THROW(ReadThroughMemory(cut, [&](QN_IOF_Virtual& stream) { QN_UnderwaterFX::ReadNestedRecord(stream, read); }),
               QN_StreamError);
}

TEST(EffectRegistry, EveryEffectClassButTheUnderwaterOneIsRegisteredByItsName) {
  for (const wchar_t* tag : {L"QN_PatternBrush", L"QN_PatternBrushC", L"QN_BackgroundCopy", L"QN_WavesFX",
                             L"QN_LightFX", L"QN_WaterFX", L"QN_MoveFX", L"QN_ExpandFX", L"QN_RadialWaveFX"})
    EXPECT_EQ(GetReaderRegistry().count(tag), 1u) << testing::PrintToString(std::wstring(tag));
  // The registry lookup compares tags exactly, so a lowercased name finds nothing.
  EXPECT_EQ(GetReaderRegistry().count(L"qn_wavesfx"), 0u) << "names compare with case";
}

}  // namespace
