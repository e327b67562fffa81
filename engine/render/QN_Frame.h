// A transform node: a local matrix, the world matrix derived from it, an
// optional motion controller that computes the world itself, and child nodes
// that inherit the world. Matrices follow the D3DX row-vector convention: in
// A x B, A acts first.
#pragma once

#include <cstdint>
#include <list>

#include <d3dx9math.h>

class QN_AnimationBase;

class QN_Frame {
 public:
  QN_Frame();
  // A copy never takes the controller: one controller is deleted by exactly
  // one frame, so the copy starts without one.
  QN_Frame(const QN_Frame& other);
  QN_Frame(QN_Frame&& other) noexcept;
  QN_Frame& operator=(const QN_Frame&) = delete;
  QN_Frame& operator=(QN_Frame&&) = delete;
  ~QN_Frame();

  // world := the controller's result (or the local matrix), then x parent when
  // one is given; then every child with this world as its parent.
  void UpdateTransforms(const D3DXMATRIX* parent);
  void UpdateChildTransforms();

  // Takes ownership; the previous controller is deleted.
  void SetMotionController(QN_AnimationBase* controller);
  QN_AnimationBase* MotionController() const { return controller_; }

  // Free for the owner's use; the frame never reads them.
  std::uint32_t user[4] = {0, 0, 0, 0};
  D3DXMATRIX world;
  D3DXMATRIX local;
  // 1: the mesh-instance drawing culls counter-clockwise faces; 0: clockwise.
  std::int32_t winding = 1;
  // Not owned: only the list itself is freed with the frame.
  std::list<QN_Frame*> children;

 private:
  QN_AnimationBase* controller_ = nullptr;
};
