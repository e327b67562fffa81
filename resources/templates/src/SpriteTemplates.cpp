#include "SpriteTemplates.h"

#include "LibraryIds.h"
#include "SpriteTemplateMaker.h"
#include "objects/QN_BirdConstructor.h"
#include "objects/QN_FogConstructor.h"
#include "objects/QN_GhostConstructor.h"
#include "objects/QN_GodRayConstructor.h"
#include "objects/QN_LightingConstructor.h"
#include "objects/QN_SparkleConstructor.h"

// A small flock high in the sky, beating its wings eight times a second.
std::unique_ptr<QN_ABObj_Constructor> MakeBirdsTemplate() {
  auto birds = MakeSprites<QN_BirdConstructor>(1101, LORVASK_PIC_BIRDS, {0.05f, 0.95f, 0.05f, 0.45f}, 5, 48);
  birds->stripMode = true;
  birds->stripFrames = 4;
  birds->stripRate = 8;
  birds->sizeRange = {0.6f, 1.0f};
  return birds;
}

std::unique_ptr<QN_ABObj_Constructor> MakeFishTemplate() {
  auto fish = MakeSprites<QN_FishConstructor>(1102, LORVASK_PIC_FISH, {0.05f, 0.95f, 0.55f, 0.95f}, 6, 64);
  fish->sizeRange = {0.5f, 1.0f};
  return fish;
}

std::unique_ptr<QN_ABObj_Constructor> MakeGhostsTemplate() {
  return MakeSprites<QN_GhostConstructor>(1104, LORVASK_PIC_GHOST, {0.1f, 0.9f, 0.2f, 0.8f}, 3, 96);
}

// Glints that flare up and vanish, added onto the picture.
std::unique_ptr<QN_ABObj_Constructor> MakeSparklesTemplate() {
  auto sparkles = MakeSprites<QN_SparkleConstructor>(1105, LORVASK_PIC_SPARKLE, {0.3f, 0.7f, 0.3f, 0.7f}, 25, 32);
  sparkles->blendMode.SetValue(QN_BaseSpriteProp::kBlendOverlay, nullptr);
  sparkles->pulseRate = 1.5f;
  sparkles->sizeRange = {0.4f, 1.0f};
  return sparkles;
}

// Low clouds over the lower half, breathing slowly.
std::unique_ptr<QN_ABObj_Constructor> MakeFogTemplate() {
  auto fog = MakeSprites<QN_FogConstructor>(1112, LORVASK_PIC_FOG, {0.0f, 1.0f, 0.55f, 1.0f}, 8, 420);
  fog->pulseRate = 0.15f;
  fog->sizeRange = {0.7f, 1.2f};
  return fog;
}

std::unique_ptr<QN_ABObj_Constructor> MakeLightningTemplate() {
  return MakeSprites<QN_LightingConstructor>(1113, LORVASK_PIC_LIGHTNING, {0.1f, 0.9f, 0.0f, 0.6f}, 2, 320);
}

// Warm, faint rays falling in from above, added onto the picture.
std::unique_ptr<QN_ABObj_Constructor> MakeLightRaysTemplate() {
  auto rays = MakeSprites<QN_GodRayConstructor>(1204, LORVASK_PIC_LIGHT_RAY, {0.2f, 0.8f, 0.0f, 1.0f}, 6, 70);
  rays->blendMode.SetValue(QN_BaseSpriteProp::kBlendOverlay, nullptr);
  rays->colour.SetValue(0x80E0FFul, nullptr);  // pale gold in Windows order
  rays->transparency.SetValue(40, nullptr);
  rays->pulseRate = 0.3f;
  rays->phaseMin = 0.2f;
  return rays;
}
