/*
 * Builds pages of the scene objects, each bound to its constructor and returned, or null when it
 * cannot be made. The orientation, ray angle and motion pages go under the third tab with the
 * motion icon. They share one direction edit, spin and arrow.
 */
#include "ScenePages.h"

#include "ButtonMediaControls.h"
#include "PageControls.h"
#include "objects/QN_ClockConstructor.h"
#include "objects/QN_FlowConstructor.h"
#include "objects/QN_GodRayConstructor.h"
#include "objects/QN_StatObjConstructor.h"

namespace {

constexpr int kDirectionEdit = 1067;
constexpr int kDirectionSpin = 1024;
constexpr int kArrow = 1040;

ObjPropSheet* MotionTabPage(PropertyPagePanel& panel, int templateId) {
  return CreatePropertyPage(panel, templateId, kThirdTabButton, kMotionPageIcon);
}

}  // namespace

ObjPropSheet* CreateOrientationPage(PropertyPagePanel& panel, QN_StatObjConstructor& object) {
  ObjPropSheet* page = MotionTabPage(panel, 210);
  if (!page) return nullptr;
  BindDirectionRow(*page, kDirectionEdit, kDirectionSpin, kArrow, object.rotation);
  BindMirrorBoxes(*page, object.flipVertical, object.flipHorizontal);
  return page;
}

ObjPropSheet* CreateRayAnglePage(PropertyPagePanel& panel, QN_GodRayConstructor& object) {
  ObjPropSheet* page = MotionTabPage(panel, 207);
  if (page) BindDirectionRow(*page, kDirectionEdit, kDirectionSpin, kArrow, object.rayAngle);
  return page;
}

ObjPropSheet* CreateMotionPage(PropertyPagePanel& panel, QN_FlowConstructor& object, MotionControls controls) {
  ObjPropSheet* page = MotionTabPage(panel, 209);
  if (!page) return nullptr;
  // The item index is the stored mode, from 0 (keep the orientation) to 3 (vertical only).
  BindChoice(*page, 1073,
             {L"Keep the image orientation", L"Orient image toward motion direction",
              L"Change only horizontal orientation", L"Change only vertical orientation"},
             object.rotationMode);
  BindDirectionRow(*page, kDirectionEdit, kDirectionSpin, kArrow, object.direction);
  // Rain binds only the two sliders and returns early, so its mirror boxes and row edits stay
  // unbound. A flow goes on below.
  if (controls == MotionControls::kRain) {
    page->BindSlider(1068, object.spread);
    page->BindSlider(1069, object.changeRate);
    return page;
  }
  BindMirrorBoxes(*page, object.flipVertical, object.flipHorizontal);
  // These are the same slider ids, 1068 and 1069, as in the rain branch, now bound together with
  // their edits and spins.
  BindSliderSpinEdit(*page, 1026, 100, 1068, 1106, object.spread, 0);
  BindSliderSpinEdit(*page, 1025, 100, 1069, 1038, object.changeRate, 0);
  return page;
}

ObjPropSheet* CreateClockPage(PropertyPagePanel& panel, QN_ClockConstructor& clock) {
  ObjPropSheet* page = CreatePropertyPage(panel, 203, kFirstTabButton, kMainPageIcon);
  if (!page) return nullptr;
  // The size spin runs 1..1000 while its slider covers 1..500.
  BindRow(*page, {1037, 1024, 1, 1000, 1103, 1, 500}, clock.size);
  page->BindFile(1094, clock.textureLink);
  // The picture button binds the same texture link as file edit 1094.
  BindIconButton(*page, 1095, clock.textureLink, 0, kPictureButtonIcon);
  return page;
}
