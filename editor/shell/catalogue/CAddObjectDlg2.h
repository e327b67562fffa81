// The add-object catalogue: three catalogue trees (moving objects, stationary
// objects, animation brushes) filled from the stock library and the
// registered add-ons. OK turns the selected entry into a new editable object:
// a template read from a library, or an object from the user's own picture.
#pragma once

#include <memory>
#include <vector>

#include "CatalogDialogs.h"
#include "mfc/Controls.h"
#include "objects/QN_ABObj.h"
#include "xctrl/XButtonXP.h"
#include "xctrl/XHtmlTree.h"

class CAddObjectDlg2 : public CatalogDialog {
 public:
  static constexpr UINT kTemplate = 204;
  static constexpr UINT kMovingTree = 1030;
  static constexpr UINT kStationaryTree = 1031;
  static constexpr UINT kBrushTree = 1033;
  static constexpr UINT kAddonsButton = 1101;
  static constexpr UINT kAddonsIcon = 205;
  // Catalogue ids that name no template.
  static constexpr DWORD_PTR kOwnMovingPicture = 900;
  static constexpr DWORD_PTR kOwnStationaryPicture = 901;
  static constexpr DWORD_PTR kBrushModes[] = {1048, 1049, 1051};
  // Pixels per second of a flow made from the user's picture: sqrt(8900).
  static constexpr float kOwnFlowSpeed = 94.33981f;

  CAddObjectDlg2() : CatalogDialog(kTemplate) {}

  // The object of the last OK (positioned again when first realised), or null.
  std::unique_ptr<QN_ABObj_Constructor> TakeChosenObject();
  // The brush mode (0-2) that the last OK chose, or -1.
  int ChosenBrushMode() const { return chosenBrush_; }

  CXHtmlTree& Tree(UINT id);

  bool OnInitDialog() override;
  void OnOK() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  bool OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  bool OnCommandMessage(WPARAM wParam, LPARAM lParam) override;

 private:
  // Distances measured against the hidden layout reference at the first
  // opening, in pixels.
  struct Margins {
    bool measured = false;
    int left = 0, top = 0, right = 0, bottom = 0, gap = 0;
    POINT labelOffset{};          // a label's corner from its tree's corner
    SIZE buttonFromCorner[3]{};  // OK, Cancel, add-ons: from the bottom-right corner
  };

  void MeasureLayout();
  void Layout(int cx, int cy);
  void FillTrees();
  void RestorePlacement();
  void SavePlacement();
  void OnSelectionChanging(CXHtmlTree& tree, const NMTREEVIEWW& change);
  std::unique_ptr<QN_ABObj_Constructor> MakeChosen(UINT treeId, DWORD_PTR id, const std::wstring& name);

  std::unique_ptr<QN_ABObj_Constructor> chosen_;
  int chosenBrush_ = -1;
  Margins margins_;
  CXHtmlTree moving_;
  CXHtmlTree stationary_;
  CXHtmlTree brushes_;
  CXButtonXP addons_;
  CImageList images_;
};

// Runs the catalogue (one dialog for the whole run); the chosen object, or
// null after Cancel or when nothing could be made.
std::unique_ptr<QN_ABObj_Constructor> ChooseCatalogObject();

// The add-ons list: the name of every registered add-on library.
class CAddonDlg : public CDialog {
 public:
  static constexpr UINT kTemplate = 220;
  static constexpr UINT kList = 1045;
  CAddonDlg(CWnd* parent = nullptr) : CDialog(kTemplate, parent) {}
  bool OnInitDialog() override;
};
