// The editor's water rings: the simulation settings reach the running water
// at once, the grid settings start fresh ripples, the material settings
// change the water's shine.
#pragma once

#include "EditorLight.h"
#include "render/QN_WaterRingLight.h"

class WaterRingsLightMedia : public EditorLight<WaterRingsLightMedia, QN_WaterRingLight> {
 public:
  WaterRingsLightMedia();

  static constexpr UINT kWindow = 152;
  // Binds the property window's controls (made from kWindow) to the light.
  void BindWindow(AdvancedOptDlg& window);

 private:
  // The simulation reads all four of its settings together.
  void OnSimulationSetting(unsigned int) { ApplySimulationSettings(); }
};
