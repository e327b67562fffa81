// A scene that has played for months moves as it did on its first day. One
// slide with every scene class under each light is started with the scene
// clock, and every clock inside it (the lights' cameras and phases, each
// object's own time, the effects' clocks), as after 0, 3, 30, 365 and 3,650
// days of play, then drawn for 200 frames at 10 ms and at 60 ms and read back.
//
// Against the run that starts at 0: successive frames still differ; every
// clock, angle and phase advances each frame by the same step (a phase that
// wraps is compared across its period); and the cycles complete as often:
// the edge rules of flows in all three modes at all four edges, the rain's
// return to the top, the explosion's and the discharge's cycles, the
// animated pictures' frames.
//
// The flickering light, in each of its modes, flickers after ten years as on
// its first day.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "EveryClassDeviceTest.h"
#include "EveryClassScene.h"
#include "TestDevice.h"
#include "core/Angles.h"
#include "core/QN_DocResManager.h"
#include "objects/QN_3D_in_2D_array.h"
#include "objects/QN_DischargeFXConstructor.h"
#include "objects/QN_ExplosionConstructor.h"
#include "objects/QN_FX_Constructor.h"
#include "objects/QN_FireFX.h"
#include "objects/QN_LightFX.h"
#include "objects/QN_FlowConstructor.h"
#include "objects/QN_RainConstructor.h"
#include "objects/QN_SpriteArrayObj.h"
#include "objects/QN_ViewObjCtrl.h"
#include "render/BumpDistortLayer.h"
#include "render/CoreConnection.h"
#include "render/FakeLake2D.h"
#include "render/FakeUndervater.h"
#include "render/QN_FlameLight.h"
#include "render/QN_GlassBallLight.h"
#include "render/QN_SlideShow_Light.h"
#include "render/ScreenLayout.h"

namespace {

constexpr UINT kWidth = 96;
constexpr UINT kHeight = 72;
constexpr int kFrames = 200;
constexpr int kDrawnPairEvery = 10;
constexpr double kDay = 86400.0;
constexpr double kStartDays[] = {3, 30, 365, 3650};
constexpr double kFrameSteps[] = {0.010, 0.060};

// One value read from the scene after a frame; a period above 0 marks a
// phase that wraps there.
struct Reading {
  std::string what;
  double value;
  double period;
};

// What a frame leaves to read: the clocks of the lights and objects after the
// frame move, and the phases that the drawing handed to the effects.
struct Readings {
  std::vector<Reading> clocks;
  std::vector<Reading> phases;
};

// The effect parameter's float at index, or nothing.
void ReadEffectFloat(Readings& out, ID3DXEffect* effect, const char* name, int count, int index,
                     double period, const std::string& what) {
  if (!effect || !effect->GetParameterByName(nullptr, name)) return;
  float values[4] = {};
  if (FAILED(effect->GetFloatArray(name, values, static_cast<UINT>(count)))) return;
  out.phases.push_back({what + " " + name, values[index], period});
}

void ReadLight(Readings& out, QN_2D_Light& light) {
  out.clocks.push_back({"camera clock", light.camera.speed.ClockTime(), 0});
  if (dynamic_cast<QN_GlassBallLight*>(&light))
    out.clocks.push_back({"turning phase", QN_GlassBallLight::TurningPhase(), glass_ball::kTurningPeriod});
  if (auto* lake = dynamic_cast<FakeLake2D*>(&light))
    out.clocks.push_back({"ripple clock", lake->waveSpeed.ClockTime(), kFullTurn / FakeLake2D::kTurnRate});
  if (auto* flame = dynamic_cast<QN_FlameLight*>(&light)) {
    out.clocks.push_back({"haze clock", flame->bumpLayer.speed.ClockTime(), BumpDistortLayer::kOffsetPeriod});
    out.clocks.push_back({"flame clock", flame->fire.EffectTime(), 0});
    for (const char* layer : {"c11", "c12", "c13"}) ReadEffectFloat(out, flame->fire.effect.Get(), layer, 2, 1, 1, "flame");
  }
  if (auto* water = dynamic_cast<FakeUndervater*>(&light)) {
    out.clocks.push_back({"underwater clock", water->effect.EffectTime(), 0});
    ReadEffectFloat(out, water->effect.effect.Get(), "time", 1, 0, kFullTurn, "underwater");
  }
}

// The object's place in the slide and its class, for the messages.
std::string ObjectName(QN_ABObj& object, std::size_t index) {
  QN_ABObj_Constructor* owner = object.Owner();
  return "object " + std::to_string(index) + " (" + (owner ? typeid(*owner).name() : "none") + ")";
}

void ReadObject(Readings& out, QN_ABObj& object, std::size_t index) {
  const std::string name = ObjectName(object, index);
  QN_ABObj_Constructor* owner = object.Owner();
  if (auto* sprite = dynamic_cast<QN_ViewObjCtrl*>(owner)) out.clocks.push_back({name + " time", sprite->objectTime, 0});
  if (auto* fx = dynamic_cast<QN_FX_Constructor*>(owner)) {
    out.clocks.push_back({name + " effect clock", fx->EffectTime(), 0});
    // Phases in radians, and the fire's texture offsets.
    for (const char* phase : {"time", "Time"}) ReadEffectFloat(out, fx->effect.Get(), phase, 1, 0, kFullTurn, name);
    if (dynamic_cast<QN_FireFX*>(fx))
      for (const char* layer : {"c11", "c12", "c13"}) ReadEffectFloat(out, fx->effect.Get(), layer, 2, 1, 1, name);
  }
  // The share of the second that the explosion's noise has faded on by.
  if (auto* explosion = dynamic_cast<QN_ExplosionConstructor*>(owner))
    ReadEffectFloat(out, explosion->effect.Get(), "time", 2, 0, 1, name);
  if (auto* array = dynamic_cast<QN_3D_in_2D_array*>(&object)) {
    const auto& copies = array->Mesh().children;
    if (!copies.empty())
      if (auto* leaf = dynamic_cast<QN_LeafFallAnim*>(copies.front()->MotionController()))
        for (int i = 0; i < 5; ++i)
          out.clocks.push_back({name + " turn " + std::to_string(i), leaf->turns[i].angle, QN_LeafFallAnim::kTurnPeriod});
  }
}

Readings ReadScene(const QN_SlideShow_Light& show) {
  Readings out;
  const auto& slide = show.Current();
  if (!slide) return out;
  if (slide->light) ReadLight(out, *slide->light);
  for (std::size_t i = 0; i < slide->objects.size(); ++i)
    if (slide->objects[i]) ReadObject(out, *slide->objects[i], i);
  return out;
}

// Counts of completed cycles, by name, and the last state they were seen in.
// Edges are counted for the rain and for the flows that the test adds: the
// catalogue's flow meets its upper and lower edges only when its random
// wandering takes it there, which two runs do not share.
class CycleBook {
 public:
  explicit CycleBook(std::size_t firstEdgeFlow) : firstEdgeFlow_(firstEdgeFlow) {}

  void Observe(const QN_SlideShow_Light& show) {
    const auto& slide = show.Current();
    if (!slide) return;
    for (std::size_t i = 0; i < slide->objects.size(); ++i)
      if (slide->objects[i]) ObserveObject(*slide->objects[i], ObjectName(*slide->objects[i], i), i >= firstEdgeFlow_);
  }
  const std::map<std::string, int>& Counts() const { return counts_; }

 private:
  // Every change of a watched state counts.
  void Watch(const std::string& what, double now) {
    auto [last, fresh] = last_.try_emplace(what, now);
    counts_.try_emplace(what, 0);
    if (!fresh && last->second != now) ++counts_[what];
    last->second = now;
  }

  void ObserveObject(QN_ABObj& object, const std::string& name, bool edgeFlow) {
    QN_ABObj_Constructor* owner = object.Owner();
    if (edgeFlow || dynamic_cast<QN_RainConstructor*>(owner)) ObserveEdges(object, name);
    if (auto* sprite = dynamic_cast<QN_SpriteArrayObj*>(&object)) {
      Watch(name + " picture frame", sprite->CurrentFrame());
      Watch(name + " strip frame", sprite->StripFrame());
    }
    if (auto* explosion = dynamic_cast<QN_ExplosionConstructor*>(owner)) {
      // A cycle ends when the time since its start goes back to 0.
      const double elapsed = explosion->Elapsed();
      auto [last, fresh] = last_.try_emplace(name + " explosion cycle", elapsed);
      counts_.try_emplace(name + " explosion cycle", 0);
      if (!fresh && elapsed < last->second) ++counts_[name + " explosion cycle"];
      last->second = elapsed;
    }
    if (auto* discharge = dynamic_cast<QN_DischargeFXConstructor*>(owner)) {
      counts_.try_emplace(name + " bolt rebuilt", 0);
      if (discharge->Rebuilt()) ++counts_[name + " bolt rebuilt"];
    }
  }

  // A rule at an edge is complete when a particle that was in it is in none.
  void ObserveEdges(QN_ABObj& object, const std::string& name) {
    auto* geometry = dynamic_cast<ParticleGeomArray*>(&object);
    if (!geometry) return;
    for (int edge = 0; edge < 4; ++edge) counts_.try_emplace(name + " edge " + std::to_string(edge), 0);
    const auto& particles = geometry->Particles();
    for (std::size_t p = 0; p < particles.size(); ++p) {
      const std::string key = name + " particle " + std::to_string(p);
      const int now = particles[p]->edgeIndex;
      auto [last, fresh] = edges_.try_emplace(key, now);
      if (!fresh && last->second >= 0 && now < 0) ++counts_[name + " edge " + std::to_string(last->second)];
      last->second = now;
    }
  }

  std::size_t firstEdgeFlow_;
  std::map<std::string, double> last_;
  std::map<std::string, int> edges_;
  std::map<std::string, int> counts_;
};

// The flows added for the edge rules: one per rule and direction, last in the
// slide.
constexpr int kEdgeRules[] = {QN_BoundControl::kPassAndDisappear, QN_BoundControl::kReflect,
                              QN_BoundControl::kPassAndReflect};
constexpr unsigned int kEdgeFlowDirections[] = {45, 225};
constexpr std::size_t kEdgeFlows = std::size(kEdgeRules) * std::size(kEdgeFlowDirections);

struct PlayRecord {
  std::size_t objects = 0;
  std::vector<std::vector<Reading>> clocks;  // per frame
  // Per pair of successive frames drawn: the phases handed to the effects in
  // each, and how many pixels changed from the first to the second.
  std::vector<std::vector<Reading>> phasesBefore, phasesAfter;
  std::vector<std::size_t> changedPixels;
  std::map<std::string, int> cycles;
};

std::size_t ChangedPixels(const Pixels& a, const Pixels& b) {
  std::size_t changed = 0;
  for (std::size_t i = 0; i < a.argb.size() && i < b.argb.size(); ++i)
    changed += (a.argb[i] & 0xFFFFFFu) != (b.argb[i] & 0xFFFFFFu);
  return changed;
}

// A flow over the whole picture, fast enough to reach its edges many times in
// the run, whose four edges follow one rule with short fades and waits.
std::unique_ptr<QN_FlowConstructor> EdgeFlow(int mode, unsigned int direction) {
  auto flow = std::make_unique<QN_FlowConstructor>();
  flow->count.StoreQuietly(12);
  flow->size.StoreQuietly(6);
  flow->flowSpeed = 2500;
  flow->direction.SetValue(direction, nullptr);
  for (QN_BoundControl& edge : flow->edges) {
    edge.mode.StoreQuietly(mode);
    edge.fadeOutMs.StoreQuietly(40);
    edge.fadeInMs.StoreQuietly(40);
    edge.delayMinMs.StoreQuietly(30);
    edge.delayMaxMs.StoreQuietly(80);
  }
  return flow;
}

// The explosion of the scene runs a whole cycle several times in the run.
void ShortenExplosions(QN_SlideContainer& slide) {
  for (const auto& object : slide.objects) {
    auto* explosion = object ? dynamic_cast<QN_ExplosionConstructor*>(object->Owner()) : nullptr;
    if (!explosion) continue;
    explosion->delay.StoreQuietly(50);
    explosion->stageOne.StoreQuietly(100);
    explosion->stageTwo.StoreQuietly(100);
    explosion->stageThree.StoreQuietly(100);
    explosion->pause.StoreQuietly(50);
  }
}

PlayRecord Play(int lightKind, double startDays, double frameStep) {
  QN_SlideShow_Light show;
  std::srand(5);
  SharedRef<QN_SlideContainer> slide = MakeEveryClassSlide(lightKind, false);
  // Two directions, so that each rule meets all four edges.
  for (int mode : kEdgeRules)
    for (unsigned int direction : kEdgeFlowDirections) slide->objectRecords.emplace_back(EdgeFlow(mode, direction));
  show.slides.push_back(slide);
  show.RebuildSlides();
  ShortenExplosions(*slide);
  const double start = startDays * kDay;
  show.SetPlayedTime(start);
  PlayRecord run;
  run.objects = slide->objects.size();
  CycleBook cycles(run.objects - kEdgeFlows);
  Pixels first;
  std::vector<Reading> firstPhases;
  for (int i = 0; i < kFrames; ++i) {
    std::srand(100 + static_cast<unsigned>(i));
    show.FrameMove(start + i * frameStep);
    cycles.Observe(show);
    run.clocks.push_back(ReadScene(show).clocks);
    // Drawing costs most of the time: every pair of frames from the second on
    // is drawn, read back and set side by side.
    const int place = i % kDrawnPairEvery;
    if (place > 1) continue;
    const Pixels drawn = DrawnFrame(0xFFFF00FFu, [&] { show.Render(); });
    std::vector<Reading> phases = ReadScene(show).phases;
    if (place == 0) {
      first = drawn;
      firstPhases = std::move(phases);
      continue;
    }
    run.changedPixels.push_back(ChangedPixels(first, drawn));
    run.phasesBefore.push_back(std::move(firstPhases));
    run.phasesAfter.push_back(std::move(phases));
  }
  run.cycles = cycles.Counts();
  return run;
}

// How often a rule completed at an edge, over both directions of its flows.
int EdgeCompletions(const PlayRecord& run, std::size_t rule, int edge) {
  int total = 0;
  for (std::size_t d = 0; d < std::size(kEdgeFlowDirections); ++d) {
    const std::size_t object = run.objects - kEdgeFlows + rule * std::size(kEdgeFlowDirections) + d;
    for (const auto& [what, count] : run.cycles)
      if (what.starts_with("object " + std::to_string(object) + " (") &&
          what.ends_with(") edge " + std::to_string(edge)))
        total += count;
  }
  return total;
}

// The step between two readings, across the period for a phase.
double Step(const Reading& before, const Reading& after) {
  const double step = after.value - before.value;
  return after.period > 0 ? std::remainder(step, after.period) : step;
}

struct LongPlayCase {
  int lightKind;
  double frameStep;
};

class LongPlay : public EveryClassDeviceTest<LongPlayCase, kWidth, kHeight> {};

// Each series' steps against the first day's: (before, after) pairs of
// reading lists. Returns how many steps differ; the first few are reported.
std::size_t DifferingSteps(const std::vector<std::vector<Reading>>& freshBefore,
                           const std::vector<std::vector<Reading>>& freshAfter,
                           const std::vector<std::vector<Reading>>& lateBefore,
                           const std::vector<std::vector<Reading>>& lateAfter, std::size_t& compared) {
  std::size_t differing = 0;
  for (std::size_t i = 0; i < freshAfter.size() && i < lateAfter.size(); ++i) {
    const auto &f0 = freshBefore[i], &f1 = freshAfter[i], &l0 = lateBefore[i], &l1 = lateAfter[i];
    if (f0.size() != f1.size() || l0.size() != l1.size() || f1.size() != l1.size()) {
      ADD_FAILURE() << "the scene reads differently at " << i;
      return differing + 1;
    }
    for (std::size_t k = 0; k < f1.size(); ++k) {
      EXPECT_EQ(f1[k].what, l1[k].what);
      const double freshStep = Step(f0[k], f1[k]);
      const double lateStep = Step(l0[k], l1[k]);
      ++compared;
      if (std::fabs(lateStep - freshStep) <= 1e-4 + 1e-3 * std::fabs(freshStep)) continue;
      if (++differing <= 10)
        ADD_FAILURE() << f1[k].what << " at " << i << ": steps " << lateStep << " instead of " << freshStep;
    }
  }
  return differing;
}

TEST_P(LongPlay, AfterDaysMonthsAndYearsTheSceneMovesAsOnItsFirstDay) {
  const auto [lightKind, frameStep] = GetParam();
  const PlayRecord fresh = Play(lightKind, 0, frameStep);
  ASSERT_EQ(fresh.clocks.size(), static_cast<std::size_t>(kFrames));
  ASSERT_GT(fresh.clocks.front().size(), 20u) << "the light and the objects have clocks";
  ASSERT_FALSE(fresh.phasesAfter.empty());
  ASSERT_GT(fresh.phasesAfter.front().size(), 3u) << "the effects have phases";
  std::size_t freshMoving = 0;
  for (std::size_t changed : fresh.changedPixels) freshMoving += changed > 0;
  EXPECT_EQ(freshMoving, fresh.changedPixels.size()) << "every frame moves something";

  // The first frame measures each clock from its own start; from the second
  // on, every step is the step of the first day.
  const auto from = [](const std::vector<std::vector<Reading>>& frames, std::size_t first) {
    return std::vector<std::vector<Reading>>(frames.begin() + static_cast<std::ptrdiff_t>(first),
                                             frames.end() - static_cast<std::ptrdiff_t>(2 - first));
  };
  for (double days : kStartDays) {
    SCOPED_TRACE(testing::Message() << "from day " << days);
    const PlayRecord late = Play(lightKind, days, frameStep);
    ASSERT_EQ(late.clocks.size(), fresh.clocks.size());
    ASSERT_EQ(late.changedPixels.size(), fresh.changedPixels.size());

    std::size_t lateMoving = 0;
    for (std::size_t changed : late.changedPixels) lateMoving += changed > 0;
    EXPECT_EQ(lateMoving, late.changedPixels.size()) << "every frame moves something";

    std::size_t compared = 0;
    EXPECT_EQ(DifferingSteps(from(fresh.clocks, 1), from(fresh.clocks, 2), from(late.clocks, 1),
                             from(late.clocks, 2), compared),
              0u)
        << "clock and angle steps, of " << compared;
    compared = 0;
    EXPECT_EQ(DifferingSteps(fresh.phasesBefore, fresh.phasesAfter, late.phasesBefore, late.phasesAfter, compared),
              0u)
        << "phase steps handed to the effects, of " << compared;

    for (const auto& [what, count] : fresh.cycles) {
      const auto found = late.cycles.find(what);
      ASSERT_NE(found, late.cycles.end()) << what;
      const int lateCount = found->second;
      // The random draws of the two runs part ways, so counts differ a
      // little either way; a cycle that stalls on a coarse clock completes
      // never or hardly.
      EXPECT_GE(lateCount, count / 2) << what;
      EXPECT_LE(lateCount, 2 * count + 2) << what;
    }
    for (std::size_t rule = 0; rule < std::size(kEdgeRules); ++rule)
      for (int edge = 0; edge < 4; ++edge) {
        EXPECT_GT(EdgeCompletions(fresh, rule, edge), 0) << "rule " << kEdgeRules[rule] << ", edge " << edge;
        EXPECT_GT(EdgeCompletions(late, rule, edge), 0) << "rule " << kEdgeRules[rule] << ", edge " << edge;
      }
  }
}

std::vector<LongPlayCase> EveryLightAndPace() {
  std::vector<LongPlayCase> cases;
  for (int kind : kEveryLightKind)
    for (double step : kFrameSteps) cases.push_back({kind, step});
  return cases;
}

INSTANTIATE_TEST_SUITE_P(EveryLight, LongPlay, ::testing::ValuesIn(EveryLightAndPace()), [](const auto& info) {
  return std::string(LightKindName(info.param.lightKind)) + "_" +
         std::to_string(static_cast<int>(info.param.frameStep * 1000)) + "ms";
});

// The flickering light's brightness, frame after frame, from a start of
// startDays of play.
std::vector<float> Flicker(int mode, unsigned int speed, double startDays, double frameStep, int frames) {
  QN_LightFX light;
  light.mode.SetValue(mode, nullptr);
  light.speed.SetValue(speed, nullptr);
  const double start = startDays * kDay;
  light.SetPlayedTime(start);
  std::vector<float> brightness;
  for (int i = 0; i < frames; ++i) {
    light.Update(start + i * frameStep);
    brightness.push_back(light.Brightness(light.EffectTime()));
  }
  return brightness;
}

// How a run of brightness values moves: how many frames change it, and the
// mean size of its steps and of the changes from one step to the next (the
// flicker's fine grain). The first frame, which measures the clock from its
// start, is left out.
struct FlickerMotion {
  int changes = 0;
  double meanStep = 0;
  double meanStepChange = 0;
};

FlickerMotion MotionOf(const std::vector<float>& b) {
  FlickerMotion m;
  for (std::size_t i = 2; i < b.size(); ++i) {
    m.changes += b[i] != b[i - 1];
    m.meanStep += std::fabs(b[i] - b[i - 1]);
    if (i >= 3) m.meanStepChange += std::fabs((b[i] - b[i - 1]) - (b[i - 1] - b[i - 2]));
  }
  m.meanStep /= static_cast<double>(b.size() - 2);
  m.meanStepChange /= static_cast<double>(b.size() - 3);
  return m;
}

// At the default speed and the fastest an effect page offers, at both paces:
// the soft light still rises and falls, the sharp one still switches as
// often, and the chaotic one flickers with steps as large and as irregular as
// on day 0 (an octave of its noise stuck between two fixed values leaves the
// flicker smoother and its steps smaller).
TEST(LongPlayFlicker, AfterTenYearsTheFlickeringLightFlickersAsOnItsFirstDay) {
  constexpr int kFlickerFrames = 2000;
  for (int mode : {QN_LightFX::kSoftPeriodic, QN_LightFX::kSharpPeriodic, QN_LightFX::kChaotic})
    for (unsigned int speed : {40u, QN_FX_Constructor::kSpeedRange.high})
      for (double step : kFrameSteps) {
        SCOPED_TRACE(testing::Message() << "mode " << mode << ", speed " << speed << ", frames of " << step << " s");
        const FlickerMotion fresh = MotionOf(Flicker(mode, speed, 0, step, kFlickerFrames));
        const FlickerMotion late = MotionOf(Flicker(mode, speed, 3650, step, kFlickerFrames));
        ASSERT_GT(fresh.changes, 20);
        EXPECT_GE(late.changes, fresh.changes / 2);
        EXPECT_LE(late.changes, 2 * fresh.changes + 2);
        if (mode == QN_LightFX::kSoftPeriodic || mode == QN_LightFX::kChaotic) {
          EXPECT_EQ(late.changes, kFlickerFrames - 2) << "every frame changes the brightness";
        }
        EXPECT_GT(late.meanStep, fresh.meanStep / 1.5);
        EXPECT_LT(late.meanStep, fresh.meanStep * 1.5);
        EXPECT_GT(late.meanStepChange, fresh.meanStepChange / 1.5);
        EXPECT_LT(late.meanStepChange, fresh.meanStepChange * 1.5);
      }
}

}  // namespace
