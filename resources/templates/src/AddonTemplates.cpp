/*
 * Builds the templates of the sample add-on libraries. Each maker takes a sprite constructor of
 * its particle class from MakeSprites, passing its slot number and one stock picture key, then
 * overrides only the looks that set it apart: bound properties through SetValue, plain fields by
 * assignment. The makers share no state, so they can be called in any order. Each returns a new
 * object that the caller owns.
 */
#include "AddonTemplates.h"

#include "LibraryIds.h"
#include "SpriteTemplateMaker.h"
#include "objects/QN_BirdConstructor.h"
#include "objects/QN_FishConstructor.h"
#include "objects/QN_FogConstructor.h"
#include "objects/QN_GhostConstructor.h"
#include "objects/QN_GodRayConstructor.h"
#include "objects/QN_SparkleConstructor.h"

// A few golden fish in the lower half (colours in Windows order).
std::unique_ptr<QN_ABObj_Constructor> MakeGoldfishTemplate() {
  // The third and fourth area values, 0.5 to 0.9, are the height band that the comment above calls
  // the lower half, just as the grass maker's 0.75 to 1 gives its bottom quarter.
  auto fish = MakeSprites<QN_FishConstructor>(3101, LORVASK_PIC_FISH, {0.1f, 0.9f, 0.5f, 0.9f}, 4, 56);
  fish->colour.SetValue(0x30C0FFul, nullptr);
  fish->sizeRange = {0.6f, 1.0f};
  return fish;
}

std::unique_ptr<QN_ABObj_Constructor> MakeNightGhostsTemplate() {
  auto ghosts = MakeSprites<QN_GhostConstructor>(3102, LORVASK_PIC_GHOST, {0.0f, 1.0f, 0.1f, 0.7f}, 5, 72);
  ghosts->transparency.SetValue(50, nullptr);
  return ghosts;
}

std::unique_ptr<QN_ABObj_Constructor> MakeMorningRaysTemplate() {
  auto rays = MakeSprites<QN_GodRayConstructor>(3111, LORVASK_PIC_LIGHT_RAY, {0.0f, 0.6f, 0.0f, 1.0f}, 4, 90);
  rays->blendMode.SetValue(QN_BaseSpriteProp::kBlendOverlay, nullptr);
  rays->colour.SetValue(0xC0F0FFul, nullptr);
  rays->transparency.SetValue(55, nullptr);
  rays->pulseRate = 0.2f;
  return rays;
}

// Quick birds low over the ground.
std::unique_ptr<QN_ABObj_Constructor> MakeSwallowsTemplate() {
  auto birds = MakeSprites<QN_BirdConstructor>(3201, LORVASK_PIC_BIRDS, {0.0f, 1.0f, 0.4f, 0.75f}, 7, 32);
  // These are the same strip settings the sparking discharge uses: four frames side by side,
  // stepped at rate 12.
  birds->stripMode = true;
  birds->stripFrames = 4;
  birds->stripRate = 12;
  birds->sizeRange = {0.5f, 0.9f};
  return birds;
}

std::unique_ptr<QN_ABObj_Constructor> MakeFirefliesTemplate() {
  auto flies = MakeSprites<QN_SparkleConstructor>(3202, LORVASK_PIC_SPARKLE, {0.0f, 1.0f, 0.5f, 1.0f}, 40, 16);
  flies->blendMode.SetValue(QN_BaseSpriteProp::kBlendOverlay, nullptr);
  flies->colour.SetValue(0x40FFB0ul, nullptr);
  flies->pulseRate = 0.8f;
  flies->sizeRange = {0.5f, 1.0f};
  return flies;
}

std::unique_ptr<QN_ABObj_Constructor> MakeMistTemplate() {
  auto mist = MakeSprites<QN_FogConstructor>(3211, LORVASK_PIC_FOG, {0.0f, 1.0f, 0.65f, 1.0f}, 10, 360);
  mist->transparency.SetValue(40, nullptr);
  mist->pulseRate = 0.1f;
  mist->sizeRange = {0.8f, 1.3f};
  return mist;
}
