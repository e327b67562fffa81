// Editor wrappers of the placed pictures (static object, flower, sparking
// discharge). A press inside the placement rectangle drags the object; the
// runtime object is always the edit target; every frame the particle is
// placed again from the settings before the kind's own step, so page edits
// (size, rotation, flips) show at once.
#pragma once

#include "DragHandlers.h"
#include "EditorWrapper.h"
#include "PageBuilders.h"
#include "pages/ScenePages.h"
#include "objects/Particle.h"
#include "objects/QN_DischargeConstructor.h"
#include "objects/QN_FlowerConstructor.h"
#include "objects/QN_StatObjConstructor.h"

// T: the engine class (a QN_StatObjConstructor); W: the concrete wrapper.
template <class T, class W>
class QN_SandartStaticCtrl : public T {
 public:
  QN_SandartStaticCtrl() = default;
  explicit QN_SandartStaticCtrl(const T& engine) : T(engine) {}

  QN_MouseHandler* GetMouseHandler(POINT point) override {
    if (!this->placement.ContainsScreenPoint(static_cast<float>(point.x), static_cast<float>(point.y)))
      return nullptr;
    return ActivateHandler(moveHandler);
  }
  QN_ABObj* GetEditTarget(QN_ABObj* runtime) override { return runtime; }
  void UpdateParticle(Particle& particle) override {
    this->PlaceParticle(particle);
    T::UpdateParticle(particle);
  }
  std::unique_ptr<QN_BaseSpriteProp> Clone() const override {
    return CloneWrapper<W>(static_cast<const T&>(*this));
  }
  void BuildPropertyPages(QN_ObjectListDlg* list) override { ShowWrapperPages(*this, list); }
  // The main, colour and orientation pages.
  void BuildPages(PropertyPagePanel& panel) {
    CreateStaticObjectPage(panel, *this);
    CreateColorPage(kColorPageTemplate, panel, *this);
    CreateOrientationPage(panel, *this);
  }

  QN_MoveObjHandler moveHandler{this->placement};
};

#define DECLARE_STATIC_WRAPPER(Wrapper, Engine)                         \
  class Wrapper : public QN_SandartStaticCtrl<Engine, Wrapper> {       \
   public:                                                               \
    using QN_SandartStaticCtrl::QN_SandartStaticCtrl;                    \
  };

DECLARE_STATIC_WRAPPER(QN_StatObjMediaCtrl, QN_StatObjConstructor)
DECLARE_STATIC_WRAPPER(QN_FlowerMediaCtrl, QN_FlowerConstructor)
DECLARE_STATIC_WRAPPER(QN_DischargeMediaCtrl, QN_DischargeConstructor)

#undef DECLARE_STATIC_WRAPPER
