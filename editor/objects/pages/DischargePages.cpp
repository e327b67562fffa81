/*
 * Builds the electric discharge's two pages, the bolt page and the colour page, each bound
 * directly to the bolt constructor. The caller supplies the steering list that ties the crackle
 * speed row to the crackle switch. BuildBoltPage empties and refills that list once the bolt page
 * exists.
 */
#include "DischargePages.h"

#include "PageControls.h"
#include "WindowStateCtrls.h"
#include "objects/QN_DischargeFXConstructor.h"

namespace {

constexpr int kFizzSpeedSlider = 1040;
constexpr int kFizzSpeedEdit = 1041;

void BuildBoltPage(ObjPropSheet& page, QN_DischargeFXConstructor& bolt, EnableDisableCtrl& fizzControls) {
  BindRows(page, {
                     {SharedRangeRow(1036, 1023, 1104, 1, 50), bolt.count},
                     {SharedRangeRow(1037, 1024, 1103, 1, 300), bolt.size},
                     {SharedRangeRow(1039, 1025, 1038, 0, 100), bolt.speed},
                     {SharedRangeRow(1043, 1026, 1042, 0, 100), bolt.deviation},
                     {SharedRangeRow(kFizzSpeedEdit, 1027, kFizzSpeedSlider, 0, 100), bolt.fizzSpeed},
                     {SharedRangeRow(1045, 1028, 1044, 0, 100), bolt.stability},
                 });
  page.BindCheckBox(1046, bolt.fizz);
  // Emptied first, so rebuilding the page does not register the slider and edit twice under switch
  // value 1.
  fizzControls.Clear();
  fizzControls.AddControl(1, ItemOf(page, kFizzSpeedSlider));
  fizzControls.AddControl(1, ItemOf(page, kFizzSpeedEdit));
  page.SteerWindows(bolt.fizz, fizzControls);
}

void BuildColourPage(ObjPropSheet& page, QN_DischargeFXConstructor& bolt) {
  BindColourButton(page, 1039, 1093, bolt.colour);
  // No spins here: a typed number keeps to its slider's 0..100.
  BindRow(page, {1066, 0, 0, 0, 1065, 0, 100}, bolt.transparency);
  // The item index is the stored value: Normal is 0 and Screen is 1.
  BindChoice(page, 1072, {L"Normal", L"Screen"}, bolt.blendMode);
  BindColourButton(page, 1040, 1094, bolt.glowColour);
  BindRow(page, {1068, 0, 0, 0, 1067, 0, 100}, bolt.glowStrength);
}

}  // namespace

void CreateDischargePages(PropertyPagePanel& panel, QN_DischargeFXConstructor& bolt,
                          EnableDisableCtrl& fizzControls) {
  // The two pages are made independently: if the bolt page cannot be made, the colour page is
  // still tried.
  if (ObjPropSheet* page = CreatePropertyPage(panel, 236, kFirstTabButton, kMainPageIcon))
    BuildBoltPage(*page, bolt, fizzControls);
  if (ObjPropSheet* page = CreatePropertyPage(panel, 237, kSecondTabButton, kColourPageIcon))
    BuildColourPage(*page, bolt);
}
