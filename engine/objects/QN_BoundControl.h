// What a flow's particle does at one edge of the flow's region. A flow owns
// four of these (top, bottom, left, right) and, after moving a particle, asks
// them in that order until one says it handled the particle.
//
// Modes:
//   kPassAndDisappear: once wholly outside, the particle fades out, waits, is
//     put just inside the opposite edge at a random place along it and fades
//     in there;
//   kReflect: as soon as it reaches past the edge it turns back (its drive
//     across the edge is reversed) and is kept inside;
//   kPassAndReflect: once wholly outside it turns, is held just outside for a
//     wait, then comes back the way it went.
// Fade times and waits are milliseconds of the flow's object time; a wait is
// drawn uniformly between the shortest and the longest.
//
// While a rule is in progress the particle's edge index names this edge, and
// the other edges leave the particle alone until the rule ends.
//
// Record "QN_BoundControl", version 1: mode (ulong), fade out, fade in,
// shortest wait, longest wait (uint each). No base record.
#pragma once

#include "Particle.h"
#include "core/MediaParamT.h"
#include "core/QN_IOF_Item.h"
#include "core/StoredRange.h"

class QN_ViewObjCtrl;

class QN_BoundControl : public QN_IOF_Item {
 public:
  static constexpr int kVersion = 1;
  static constexpr const wchar_t* kTag = L"QN_BoundControl";
  // Milliseconds, as the edge window offers them.
  static constexpr StoredRange<unsigned int> kTimeRange{0, 10000};
  enum Edge : int { kNoEdge = -1, kTop = 0, kBottom = 1, kLeft = 2, kRight = 3 };
  enum Mode : int { kPassAndDisappear = 0, kReflect = 1, kPassAndReflect = 2 };
  static constexpr int kModes = 3;

  // The edge this record governs; the owning flow sets it with BindEdgeTests.
  int edgeIndex = kNoEdge;
  MediaParamT<int> mode{kPassAndDisappear};
  MediaParamT<unsigned int> fadeOutMs{0};
  MediaParamT<unsigned int> fadeInMs{0};
  MediaParamT<unsigned int> delayMinMs{0};
  MediaParamT<unsigned int> delayMaxMs{0};

  QN_BoundControl() = default;
  QN_BoundControl(const QN_BoundControl&) = default;
  QN_BoundControl& operator=(const QN_BoundControl&) = delete;

  // Makes this the record of the edge (kTop .. kRight) with its two region
  // tests; any other value leaves it without an edge, handling nothing.
  void BindEdgeTests(int edge);

  // Applies this edge's rule to a particle of flow after it moved; true when
  // the particle was handled here (the later edges are then not asked).
  bool ApplyEdgeRule(Particle& particle, const QN_ViewObjCtrl& flow) const;

  void Write(QN_IOF_Virtual& stream) const override;
  // Reads a nested "QN_BoundControl" record (tag checked, version 1).
  static void ReadRecord(QN_IOF_Virtual& stream, QN_BoundControl& control);

 private:
  using RegionTest = bool (QN_ViewObjCtrl::*)(const Particle&) const;

  bool StartRule(Particle& particle, const QN_ViewObjCtrl& flow) const;
  bool ContinueRule(Particle& particle, const QN_ViewObjCtrl& flow) const;
  void ContinuePassAndDisappear(Particle& particle, const QN_ViewObjCtrl& flow) const;
  void ContinueReflect(Particle& particle, const QN_ViewObjCtrl& flow) const;
  void ContinuePassAndReflect(Particle& particle, const QN_ViewObjCtrl& flow) const;
  void MoveToOppositeSide(Particle& particle, const QN_ViewObjCtrl& flow) const;
  void ReverseDrive(Particle& particle) const;
  void StartWait(Particle& particle) const;
  bool Holds(RegionTest test, const Particle& particle, const QN_ViewObjCtrl& flow) const;
  bool IsHorizontalEdge() const { return edgeIndex == kTop || edgeIndex == kBottom; }

  // Wholly beyond this edge; reaching past it.
  RegionTest beyondTest_ = nullptr;
  RegionTest crossTest_ = nullptr;
};
