/*
 * Implements QN_Frame. Both matrices start at identity, and copies share the child pointers but
 * never the controller. The frame deletes the controller it holds. UpdateTransforms sets world
 * from the controller or the local matrix, multiplies by the parent's, then recurses depth-first
 * through the children.
 */
#include "QN_Frame.h"

#include <utility>

#include "core/QN_AnimationBase.h"

QN_Frame::QN_Frame() {
  D3DXMatrixIdentity(&world);
  D3DXMatrixIdentity(&local);
}

QN_Frame::QN_Frame(const QN_Frame& other)
    : world(other.world), local(other.local), winding(other.winding), children(other.children) {
  for (int i = 0; i < 4; ++i) user[i] = other.user[i];
}

QN_Frame::QN_Frame(QN_Frame&& other) noexcept
    : world(other.world),
      local(other.local),
      winding(other.winding),
      children(std::move(other.children)),
      controller_(std::exchange(other.controller_, nullptr)) {
  for (int i = 0; i < 4; ++i) user[i] = other.user[i];
}

QN_Frame::~QN_Frame() { delete controller_; }

void QN_Frame::SetMotionController(QN_AnimationBase* controller) {
  // Passing the held controller again does nothing; without this check it would be deleted while
  // still held.
  if (controller == controller_) return;
  delete std::exchange(controller_, controller);
}

void QN_Frame::UpdateTransforms(const D3DXMATRIX* parent) {
  if (controller_) {
    controller_->Apply(*this);
  } else {
    world = local;
  }
  // world x parent: the frame's own transform acts first, then the parent's.
  if (parent) D3DXMatrixMultiply(&world, &world, parent);
  UpdateChildTransforms();
}

void QN_Frame::UpdateChildTransforms() {
  for (QN_Frame* child : children) {
    if (child) child->UpdateTransforms(&world);
  }
}
