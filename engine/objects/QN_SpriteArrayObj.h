// The runtime object of every particle kind: the particles of a clone of the
// kind's object, drawn as quads with the current frame of the object's
// picture (and its glow picture over them) through the renderer's sprite-array
// drawing.
//
// Each Update(t): the owner's clock advances to t, the owner moves every
// particle, the picture's frame follows the owner's object time, and the quads
// are rewritten (with static geometry only when the frame changed or the
// buffers were remade). Drawing happens only in Render.
#pragma once

#include <memory>

#include "AnimatedTexture.h"
#include "ParticleGeomArray.h"
#include "QN_ABObj.h"
#include "QN_BaseSpriteProp.h"
#include "core/ComRef.h"
#include "render/QN_SimpleMesh.h"

class QN_SpriteArrayObj : public AnimatedTexture<ParticleGeomArray>, public QN_ABObj {
 public:
  // The colour of the edit-handle quad: black, alpha 0x88.
  static constexpr D3DCOLOR kHandleQuadColour = 0x88000000u;

  // Takes the clone: loads its picture's frames, binds its count (which makes
  // the particles) and takes its glow picture.
  explicit QN_SpriteArrayObj(std::unique_ptr<QN_BaseSpriteProp> owner);
  // Releases the glow texture, then the clone, then the geometry.
  ~QN_SpriteArrayObj() override;

  void Render(QN_ABRender* renderer) override;
  void DrawEditHandles(QN_ABRender* renderer, bool handlesOnly) override;
  void Update(double t) override;
  void SyncLayout() override;
  bool HitTest(const POINT* point, int unused) override;

  // The glow texture with a reference for the caller; empty when none.
  ComRef<IDirect3DTexture9> GetGlowTexture() const { return glowTexture_; }
  // 1 for stationary kinds: their edit handles are drawn as corners.
  int StaticFlag() const { return staticFlag_; }
  void SetStaticFlag(int flag) { staticFlag_ = flag; }
  QN_BaseSpriteProp& Sprite() const { return *SpriteOwner(); }

 private:
  ComRef<IDirect3DTexture9> glowTexture_;
  int staticFlag_ = 0;
  QN_SimpleMesh<DX_V::PC> handleQuad_;
};
