/*
 * Builds the explosion's main, colour and timing pages, each bound to the explosion constructor.
 * The caller's seedControls list is emptied and refilled on the main page, so the seed edit
 * follows the seed switch. The pages are made one after another, and a failure skips only that
 * page.
 */
#include "ExplosionPages.h"

#include "ButtonMediaControls.h"
#include "PageControls.h"
#include "WindowStateCtrls.h"
#include "objects/QN_ExplosionConstructor.h"

namespace {

constexpr int kSeedEdit = 1043;

void BuildMainPage(ObjPropSheet& page, QN_ExplosionConstructor& explosion, EnableDisableCtrl& seedControls) {
  // The seed row has an edit and a spin over 0..1000 and no slider.
  BindRows(page, {
                     {SharedRangeRow(1037, 1024, 1103, 1, 500), explosion.size},
                     {SharedRangeRow(1039, 1025, 1038, 0, 200), explosion.speed},
                     {SharedRangeRow(1042, 1027, 1041, 0, 100), explosion.rotation},
                     {EditRow(kSeedEdit, 1028, 0, 1000), explosion.seed},
                 });
  BindSwitchButton(page, explosion.seedSwitch);
  BindDirectionRow(page, 1067, 1026, 1040, explosion.direction);
  seedControls.Clear();
  // The seed edit is registered under switch value 0. SteerWindows ties the list to seedSwitch, so
  // the switch's value decides whether the seed can be typed in.
  seedControls.AddControl(0, ItemOf(page, kSeedEdit));
  page.SteerWindows(explosion.seedSwitch, seedControls);
}

void BuildColourPage(ObjPropSheet& page, QN_ExplosionConstructor& explosion) {
  BindColourButton(page, 1039, 1093, explosion.colour);
  BindColourButton(page, 1040, 1094, explosion.secondColour);
  BindRows(page, {
                     {SharedRangeRow(1139, 1025, 1140, 0, 100), explosion.haze},
                     {SharedRangeRow(1142, 1026, 1141, 0, 100), explosion.temperature},
                     {SharedRangeRow(1144, 1027, 1143, 0, 100), explosion.colourBalance},
                     {SharedRangeRow(1066, 1028, 1065, 0, 100), explosion.transparency},
                 });
}

void BuildTimingPage(ObjPropSheet& page, QN_ExplosionConstructor& explosion) {
  // The timing rows have no sliders. The three stages run 0..2000, while delay and pause run
  // 0..10000.
  BindRows(page, {
                     {EditRow(1142, 1141, 0, 2000), explosion.stageOne},
                     {EditRow(1143, 1023, 0, 2000), explosion.stageTwo},
                     {EditRow(1147, 1024, 0, 2000), explosion.stageThree},
                     {EditRow(1149, 1025, 0, 10000), explosion.delay},
                     {EditRow(1150, 1026, 0, 10000), explosion.pause},
                 });
}

}  // namespace

void CreateExplosionPages(PropertyPagePanel& panel, QN_ExplosionConstructor& explosion,
                          EnableDisableCtrl& seedControls) {
  if (ObjPropSheet* page = CreatePropertyPage(panel, 239, kFirstTabButton, kMainPageIcon))
    BuildMainPage(*page, explosion, seedControls);
  if (ObjPropSheet* page = CreatePropertyPage(panel, 240, kSecondTabButton, kColourPageIcon))
    BuildColourPage(*page, explosion);
  if (ObjPropSheet* page = CreatePropertyPage(panel, 241, kThirdTabButton, kTimingPageIcon))
    BuildTimingPage(*page, explosion);
}
