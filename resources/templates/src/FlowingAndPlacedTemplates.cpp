#include "FlowingAndPlacedTemplates.h"

#include "LibraryIds.h"
#include "SpriteTemplateMaker.h"
#include "objects/QN_DischargeConstructor.h"
#include "objects/QN_FlowConstructor.h"
#include "objects/QN_FlowerConstructor.h"
#include "objects/QN_GrassConstructor.h"
#include "objects/QN_RainConstructor.h"

namespace {

constexpr int kRainSlot = 1111;
constexpr int kFlowSlot = 1115;
constexpr int kFlowerSlot = 1202;
constexpr int kGrassSlot = 1203;
constexpr int kDischargeSlot = 1213;

}  // namespace

// Thin, half-transparent drops over the whole picture, falling straight down
// and starting again at the top.
std::unique_ptr<QN_ABObj_Constructor> MakeFallingRainTemplate() {
  auto rain = MakeSprites<QN_RainConstructor>(kRainSlot, LORVASK_PIC_RAIN_DROP, {}, 150, 24);
  rain->transparency.SetValue(40, nullptr);
  rain->pulseRate = 0.5f;
  rain->phaseMin = 0.3f;
  return rain;
}

// Pictures drifting slowly to the right, wandering a little up and down, and
// coming back on the left once they have left on the right.
std::unique_ptr<QN_ABObj_Constructor> MakeFlowOfImagesTemplate() {
  auto flow = MakeSprites<QN_FlowConstructor>(kFlowSlot, LORVASK_PIC_FOG, {0, 1, 0.05f, 0.5f}, 12, 48);
  flow->flowSpeed = 60;
  flow->spread.SetValue(5, nullptr);
  flow->changeRate.SetValue(4, nullptr);
  flow->sizeRange = {0.6f, 1.0f};
  flow->OnDirectionChanged(flow->direction.Value());
  for (QN_BoundControl& edge : flow->edges) {
    edge.fadeOutMs.SetValue(500, nullptr);
    edge.fadeInMs.SetValue(500, nullptr);
    edge.delayMaxMs.SetValue(1000, nullptr);
  }
  return flow;
}

// One flower, swaying gently; the catalogue puts it in the middle.
std::unique_ptr<QN_ABObj_Constructor> MakeFlowerTemplate() {
  return MakeSprites<QN_FlowerConstructor>(kFlowerSlot, LORVASK_PIC_FLOWER, {}, 1, 160);
}

// A strip of blades along the bottom quarter of the picture.
std::unique_ptr<QN_ABObj_Constructor> MakeGrassTemplate() {
  auto grass = MakeSprites<QN_GrassConstructor>(kGrassSlot, LORVASK_PIC_GRASS_BLADE, {0, 1, 0.75f, 1}, 60, 64);
  grass->sizeRange = {0.7f, 1.0f};
  return grass;
}

// Four frames side by side, shown in a flickering random order, added on.
std::unique_ptr<QN_ABObj_Constructor> MakeSparkingDischargeTemplate() {
  auto discharge = MakeSprites<QN_DischargeConstructor>(kDischargeSlot, LORVASK_PIC_DISCHARGE, {}, 1, 128);
  discharge->blendMode.SetValue(QN_BaseSpriteProp::kBlendOverlay, nullptr);
  discharge->stripMode = true;
  discharge->stripFrames = 4;
  discharge->stripRate = 12;
  return discharge;
}
