/*
 * Runs one edge's behaviour for a flow's particles as a small state machine whose state lives in
 * the particle itself. BindEdgeTests picks the two region tests for the edge. ApplyEdgeRule either
 * starts a rule, when the particle meets this edge's test, or continues the rule whose edge the
 * particle carries, setting and clearing particle.edgeIndex. Fades move particle.phase between 0
 * and 1, and waits use held, edgeDelay and edgeElapsed, all advanced by the flow's frameStep.
 */
#include "QN_BoundControl.h"

#include <algorithm>

#include "EffectFields.h"
#include "QN_ViewObjCtrl.h"
#include "core/NestedRecord.h"
#include "core/ObjectRecord.h"
#include "core/RandomRange.h"

namespace {

// Converts the stored millisecond waits into the units that frameStep and edgeElapsed are counted
// in.
constexpr float kMsToSeconds = 0.001f;

// The particle's coordinate across an edge, with the region's two edges and
// the particle's half extent on that axis.
struct EdgeAxis {
  // A reference, so writing through a const EdgeAxis still moves the particle.
  float& value;
  float low;
  float high;
  float half;
};

// Top and bottom edges work on y between the region's top and bottom with the half height; left
// and right edges work on x with the half width.
EdgeAxis AxisOf(bool horizontalEdge, Particle& particle, const QN_ViewObjCtrl& flow) {
  if (horizontalEdge)
    return {particle.position.y, flow.RegionTopInPixels(), flow.RegionBottomInPixels(), particle.halfHeight};
  return {particle.position.x, flow.RegionLeftInPixels(), flow.RegionRightInPixels(), particle.halfWidth};
}

// The phase moved by one frame step toward target over a fade of ms
// milliseconds; a fade of 0 reaches it at once.
float Fade(float phase, float target, float step, unsigned int ms) {
  if (ms == 0) return target;
  // The change per frame is the step's share of the fade: a 0.02 step over a 500 ms fade moves
  // 0.02 * 1000 / 500 = 0.04, so going from 0 to 1 takes 25 steps, and min or max stops exactly on
  // the target.
  const float delta = step * 1000.0f / static_cast<float>(ms);
  return target > phase ? std::min(phase + delta, target) : std::max(phase - delta, target);
}

}  // namespace

void QN_BoundControl::BindEdgeTests(int edge) {
  struct Tests {
    RegionTest beyond;
    RegionTest cross;
  };
  // Indexed by the Edge value, so the rows must stay in kTop, kBottom, kLeft, kRight order.
  static constexpr Tests kTests[] = {
      {&QN_ViewObjCtrl::IsBeyondTop, &QN_ViewObjCtrl::CrossesTop},
      {&QN_ViewObjCtrl::IsBeyondBottom, &QN_ViewObjCtrl::CrossesBottom},
      {&QN_ViewObjCtrl::IsBeyondLeft, &QN_ViewObjCtrl::CrossesLeft},
      {&QN_ViewObjCtrl::IsBeyondRight, &QN_ViewObjCtrl::CrossesRight},
  };
  // Out-of-range edges leave both tests null; Holds is then false and ApplyEdgeRule returns at
  // once.
  if (edge < kTop || edge > kRight) {
    edgeIndex = kNoEdge;
    beyondTest_ = crossTest_ = nullptr;
    return;
  }
  edgeIndex = edge;
  beyondTest_ = kTests[edge].beyond;
  crossTest_ = kTests[edge].cross;
}

bool QN_BoundControl::Holds(RegionTest test, const Particle& particle, const QN_ViewObjCtrl& flow) const {
  return test && (flow.*test)(particle);
}

bool QN_BoundControl::ApplyEdgeRule(Particle& particle, const QN_ViewObjCtrl& flow) const {
  if (edgeIndex == kNoEdge) return false;
  // A particle inside another edge's rule is left to that edge: this returns false and the flow
  // goes on asking. A particle in this edge's own rule always counts as handled.
  if (particle.edgeIndex != kNoEdge) return particle.edgeIndex == edgeIndex && ContinueRule(particle, flow);
  return StartRule(particle, flow);
}

bool QN_BoundControl::StartRule(Particle& particle, const QN_ViewObjCtrl& flow) const {
  switch (mode.Value()) {
    case kPassAndDisappear:
      if (!Holds(beyondTest_, particle, flow)) return false;
      // Only a particle already faded to 0 jumps across; a visible one is just marked here and
      // fades out first.
      if (particle.phase <= 0) {
        MoveToOppositeSide(particle, flow);
        particle.edgeFading = 1;
      }
      break;
    case kReflect:
      if (!Holds(crossTest_, particle, flow)) return false;
      ReverseDrive(particle);
      break;
    case kPassAndReflect:
      if (!Holds(beyondTest_, particle, flow)) return false;
      ReverseDrive(particle);
      StartWait(particle);
      break;
    default:
      return false;
  }
  // Every rule that starts stamps this edge on the particle, so later steps go through
  // ContinueRule.
  particle.edgeIndex = edgeIndex;
  return true;
}

bool QN_BoundControl::ContinueRule(Particle& particle, const QN_ViewObjCtrl& flow) const {
  switch (mode.Value()) {
    case kPassAndDisappear:
      ContinuePassAndDisappear(particle, flow);
      break;
    case kReflect:
      ContinueReflect(particle, flow);
      break;
    case kPassAndReflect:
      ContinuePassAndReflect(particle, flow);
      break;
    default:
      break;
  }
  return true;
}

// Fading out, then waiting outside (the next step's start of the rule puts it
// on the opposite side), then fading in there once the wait is over.
void QN_BoundControl::ContinuePassAndDisappear(Particle& particle, const QN_ViewObjCtrl& flow) const {
  if (particle.edgeFading) {
    particle.edgeElapsed += flow.frameStep;
    // Until the elapsed time passes the drawn delay, the particle stays held where
    // MoveToOppositeSide put it; only then is it released and faded in.
    if (!(particle.edgeDelay < particle.edgeElapsed)) return;
    particle.held = 0;
    particle.phase = Fade(particle.phase, 1.0f, flow.frameStep, fadeInMs.Value());
    if (particle.phase >= 1) {
      particle.edgeIndex = kNoEdge;
      particle.edgeFading = 0;
    }
  } else if (particle.phase > 0) {
    particle.phase = Fade(particle.phase, 0.0f, flow.frameStep, fadeOutMs.Value());
  } else {
    StartWait(particle);
    // The index is cleared while the particle is still beyond the edge, so StartRule on the next
    // step sees phase 0 and moves it across.
    particle.edgeIndex = kNoEdge;
  }
}

void QN_BoundControl::ContinueReflect(Particle& particle, const QN_ViewObjCtrl& flow) const {
  const EdgeAxis axis = AxisOf(IsHorizontalEdge(), particle, flow);
  // Keeps the particle one pixel inside on both sides: with high 600 and half 10, y = 595 becomes
  // 589. The rule ends once the particle no longer reaches past the edge.
  if (axis.high - axis.half < axis.value) axis.value = axis.high - axis.half - 1;
  if (axis.low + axis.half > axis.value) axis.value = axis.low + axis.half + 1;
  if (!Holds(crossTest_, particle, flow)) particle.edgeIndex = kNoEdge;
}

void QN_BoundControl::ContinuePassAndReflect(Particle& particle, const QN_ViewObjCtrl& flow) const {
  const EdgeAxis axis = AxisOf(IsHorizontalEdge(), particle, flow);
  // Clamps the coordinate to one pixel inside high + half and low - half: with high 600 and half
  // 10, y = 615 becomes 609.
  if (axis.value > axis.high + axis.half) axis.value = axis.high + axis.half - 1;
  if (axis.low - axis.half > axis.value) axis.value = axis.low - axis.half + 1;
  particle.edgeElapsed += flow.frameStep;
  if (!(particle.edgeElapsed > particle.edgeDelay)) return;
  particle.held = 0;
  // Once released, the particle keeps this edge until the beyond test fails, leaving its reversed
  // drive to carry it back.
  if (!Holds(beyondTest_, particle, flow)) particle.edgeIndex = kNoEdge;
}

void QN_BoundControl::MoveToOppositeSide(Particle& particle, const QN_ViewObjCtrl& flow) const {
  const float left = flow.RegionLeftInPixels();
  const float right = flow.RegionRightInPixels();
  const float top = flow.RegionTopInPixels();
  const float bottom = flow.RegionBottomInPixels();
  // The particle lands one pixel inside the edge opposite the one it crossed, at a random place
  // along it; the default arm serves kRight.
  switch (edgeIndex) {
    case kTop:
      particle.position.y = bottom - 1;
      particle.position.x = RandomRange(left, right);
      break;
    case kBottom:
      particle.position.y = top + 1;
      particle.position.x = RandomRange(left, right);
      break;
    case kLeft:
      particle.position.x = right - 1;
      particle.position.y = RandomRange(top, bottom);
      break;
    default:
      particle.position.x = left + 1;
      particle.position.y = RandomRange(top, bottom);
      break;
  }
}

void QN_BoundControl::ReverseDrive(Particle& particle) const {
  if (IsHorizontalEdge())
    particle.drive.y = -particle.drive.y;
  else
    particle.drive.x = -particle.drive.x;
}

// Held still until the object time has moved on by a wait. The wait and the
// time since it began are counted from now, not as object times: a float
// holds them exactly, where the object time itself would soon swallow a
// frame's step.
void QN_BoundControl::StartWait(Particle& particle) const {
  // A wait of 500 to 2000 ms becomes a delay drawn between 0.5 and 2.0.
  particle.edgeDelay = RandomRange(static_cast<float>(delayMinMs.Value()) * kMsToSeconds,
                                   static_cast<float>(delayMaxMs.Value()) * kMsToSeconds);
  particle.held = 1;
  particle.edgeElapsed = 0;
}

void QN_BoundControl::Write(QN_IOF_Virtual& stream) const {
  WriteRecordHeader(stream, kTag, kVersion);
  // Field order must match ReadRecord: mode, fade out, fade in, shortest wait, longest wait.
  WriteFlag(stream, mode);
  stream.WriteUInt(fadeOutMs.Value());
  stream.WriteUInt(fadeInMs.Value());
  stream.WriteUInt(delayMinMs.Value());
  stream.WriteUInt(delayMaxMs.Value());
}

void QN_BoundControl::ReadRecord(QN_IOF_Virtual& stream, QN_BoundControl& control) {
  ReadNestedRecordHeader(stream, kTag, kVersion);
  // The mode is read as one of kModes choices, with kPassAndDisappear passed as its default. Each
  // time is then read against kTimeRange (0 to 10000) and stored quietly, in the order Write wrote
  // them.
  ReadChoice(stream, control.mode, kModes, kPassAndDisappear);
  MediaParamT<unsigned int>* const times[] = {&control.fadeOutMs, &control.fadeInMs, &control.delayMinMs,
                                              &control.delayMaxMs};
  for (MediaParamT<unsigned int>* time : times) time->StoreQuietly(ReadHeldUInt(stream, kTimeRange));
}
