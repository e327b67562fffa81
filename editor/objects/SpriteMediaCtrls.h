// Editor wrappers of the moving sprite objects (fish, ghosts, fog, grass,
// birds, sparkles, lightning). Their drag handle resizes the movement bounds,
// offered only while the bounds are on and the bounds page is shown; every
// frame they refresh the particles already on screen from the settings, which
// the engine reads only when a particle is spawned, so page edits show at once.
#pragma once

#include "DragHandlers.h"
#include "EditorWrapper.h"
#include "PageBuilders.h"
#include "pages/PageControls.h"
#include "objects/Particle.h"
#include "objects/QN_BirdConstructor.h"
#include "objects/QN_FishConstructor.h"
#include "objects/QN_FogConstructor.h"
#include "objects/QN_GhostConstructor.h"
#include "objects/QN_GrassConstructor.h"
#include "objects/QN_LightingConstructor.h"
#include "objects/QN_SparkleConstructor.h"

// The refresh after each kind's engine step.
// Fish, ghosts, birds: size and colour; a sprite swimming left is mirrored.
void RefreshEditedParticle(QN_FishConstructor& object, Particle& particle);
// Fog, lightning: size.
void RefreshEditedParticle(QN_FogConstructor& object, Particle& particle);
void RefreshEditedParticle(QN_LightingConstructor& object, Particle& particle);
void RefreshEditedParticle(QN_GrassConstructor& object, Particle& particle);
// Sparkles: nothing.
void RefreshEditedParticle(QN_SparkleConstructor& object, Particle& particle);

// T: the engine class; W: the concrete wrapper that Clone makes.
template <class T, class W>
class QN_SandartSpriteCtrl : public T {
 public:
  QN_SandartSpriteCtrl() = default;
  explicit QN_SandartSpriteCtrl(const T& engine) : T(engine) {}

  QN_MouseHandler* GetMouseHandler(POINT point) override {
    return BoundsShown() ? resizeHandler.HitTest(point) : nullptr;
  }
  QN_ABObj* GetEditTarget(QN_ABObj* runtime) override { return BoundsShown() ? runtime : nullptr; }
  void UpdateParticle(Particle& particle) override {
    T::UpdateParticle(particle);
    RefreshEditedParticle(*this, particle);
  }
  std::unique_ptr<QN_BaseSpriteProp> Clone() const override {
    return CloneWrapper<W>(static_cast<const T&>(*this));
  }

  void BuildPropertyPages(QN_ObjectListDlg* list) override { ShowWrapperPages(*this, list); }
  // The main and colour pages, and the bounds page while the bounds are on.
  void BuildPages(PropertyPagePanel& panel) {
    CreateParticleSystemPage(panel, *this);
    CreateColorPage(kColorPageTemplate, panel, *this);
    boundsPage = this->movementBounds ? PageWindowOf(CreateBoundsPage(kThirdTabButton, panel, *this)) : nullptr;
  }

  bool BoundsShown() const { return this->movementBounds && IsPageShown(boundsPage); }

  QN_ReSizeObjHandler resizeHandler{this->pixelRegion};
  // Set by the page builder; not owned.
  HWND boundsPage = nullptr;
};

#define DECLARE_SPRITE_WRAPPER(Wrapper, Engine)                         \
  class Wrapper final : public QN_SandartSpriteCtrl<Engine, Wrapper> { \
   public:                                                               \
    using QN_SandartSpriteCtrl::QN_SandartSpriteCtrl;                    \
  };

DECLARE_SPRITE_WRAPPER(QN_FishMediaCtrl, QN_FishConstructor)
DECLARE_SPRITE_WRAPPER(QN_GhostMediaCtrl, QN_GhostConstructor)
DECLARE_SPRITE_WRAPPER(QN_FogMediaCtrl, QN_FogConstructor)
DECLARE_SPRITE_WRAPPER(QN_GrassMediaCtrl, QN_GrassConstructor)
DECLARE_SPRITE_WRAPPER(QN_BirdMediaCtrl, QN_BirdConstructor)
DECLARE_SPRITE_WRAPPER(QN_SparkleMediaCtrl, QN_SparkleConstructor)
DECLARE_SPRITE_WRAPPER(QN_LightingMediaCtrl, QN_LightingConstructor)

#undef DECLARE_SPRITE_WRAPPER
