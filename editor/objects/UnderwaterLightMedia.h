// The editor's underwater light: its settings act through the effect it
// draws with, so it needs no binders of its own.
#pragma once

#include "EditorLight.h"
#include "render/FakeUndervater.h"

class UnderwaterLightMedia : public EditorLight<UnderwaterLightMedia, FakeUndervater> {
 public:
  static constexpr UINT kWindow = 140;
  // Binds the property window's controls (made from kWindow) to the light.
  void BindWindow(AdvancedOptDlg& window);
};
