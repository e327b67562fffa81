#include "QN_SpriteArrayObj.h"

#include <utility>

#include "render/QN_ABRender.h"
#include "render/QuadOps.h"
#include "render/SpriteArrayView.h"

// The geometry base is made first and takes the clone's address; the QN_ABObj
// base then takes ownership of it.
QN_SpriteArrayObj::QN_SpriteArrayObj(std::unique_ptr<QN_BaseSpriteProp> owner)
    : AnimatedTexture<ParticleGeomArray>(owner.get()), QN_ABObj(std::move(owner)) {
  QN_BaseSpriteProp& sprite = Sprite();
  sprite.ResetClock();
  if (const TextureList* frames = sprite.LoadImageTextures()) LoadFrames(*frames);
  BindParticleGeomArrayParam(sprite.count, *this);
  if (const TextureList* glow = sprite.LoadGlowTextures())
    glowTexture_ = ComRef<IDirect3DTexture9>::Share(glow->First());
}

QN_SpriteArrayObj::~QN_SpriteArrayObj() { glowTexture_.Reset(); }

// A picture without a texture for its current frame leaves nothing to draw:
// the object is skipped rather than drawn as bare coloured quads.
void QN_SpriteArrayObj::Render(QN_ABRender* renderer) {
  IDirect3DTexture9* frame = CurrentFrameTexture();
  if (!renderer || !frame) return;
  SpriteArrayView view;
  view.geometry = this;
  view.frameTexture = frame;
  view.glowTexture = GetGlowTexture();
  view.blendMode = Sprite().blendMode.Value();
  renderer->DrawSpriteArray(view);
}

void QN_SpriteArrayObj::DrawEditHandles(QN_ABRender* renderer, bool handlesOnly) {
  if (!renderer) return;
  ScreenQuad region;
  Sprite().GetScreenQuad(region);
  const bool placed = handleQuad_.vertexBuffer ? SetColorQuadPositions(handleQuad_, region)
                                               : FillColorQuad(handleQuad_, kHandleQuadColour, region);
  if (!placed) return;
  renderer->DrawEditHandles(handleQuad_, staticFlag_ != 0, handlesOnly);
}

void QN_SpriteArrayObj::Update(double t) {
  QN_BaseSpriteProp& sprite = Sprite();
  sprite.AdvanceClock(t);
  ForEachParticle(&QN_BaseSpriteProp::UpdateParticle);
  const bool frameChanged = AdvanceFrame(sprite.objectTime);
  if (sprite.staticGeometry.Value() == 0 || frameChanged || VerticesStale()) UpdateVertices();
}

void QN_SpriteArrayObj::SyncLayout() { Sprite().SyncPixelRegion(); }

bool QN_SpriteArrayObj::HitTest(const POINT* point, int /*unused*/) {
  return point && Sprite().HitTest(static_cast<float>(point->x), static_cast<float>(point->y));
}
