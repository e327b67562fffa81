// The slide list at the top of the left bar: the project's slides with add,
// remove and move buttons.
#pragma once

#include <memory>

#include "MediaDialog.h"

class MainLeftDlg : public MediaDialog {
 public:
  static constexpr UINT kTemplate = 141;
  static constexpr int kSlideList = 1017;
  static constexpr int kAddButton = 1015;
  static constexpr int kRemoveButton = 1016;
  static constexpr int kUpButton = 1031;
  static constexpr int kDownButton = 1032;

  MainLeftDlg() : MediaDialog(kTemplate) {}

  // Remove, up and down; adding a slide is always possible.
  void EnableListButtons(bool enable);
};

std::unique_ptr<MainLeftDlg> CreateMainLeftDlg(CWnd* parent);
