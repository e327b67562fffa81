/*
 * Runs a dialog that lets the user pick one catalogue object from three trees: moving objects,
 * stationary objects and brushes. The trees are filled from the stock library's catalogue
 * resources and then from every registered add-on module. The tree and button layout is measured
 * once from the dialog template, and each WM_SIZE lays it out again from those margins. Tree
 * notifications keep the selection in one tree and enable OK only for items with nonzero data.
 * OnOK turns the selection into a constructor that ChooseCatalogObject hands to the caller. The
 * window's size and position are saved to the profile on destroy and restored on the next open.
 */
#include "CAddObjectDlg2.h"

#include <algorithm>
#include <array>

#include "CatalogDialogs.h"
#include "CatalogTemplates.h"
#include "FlowMediaCtrls.h"
#include "QN_GIFImport.h"
#include "StaticMediaCtrls.h"

namespace {

// The control whose rectangle bounds the area the trees fill; every margin is measured against it.
constexpr UINT kLayoutReference = 1096;
constexpr std::array<UINT, 3> kTrees = {CAddObjectDlg2::kMovingTree, CAddObjectDlg2::kStationaryTree,
                                        CAddObjectDlg2::kBrushTree};
// Labels are in tree order: kLabels[i] sits above kTrees[i], at the offset measured from the first
// pair.
constexpr std::array<UINT, 3> kLabels = {1097, 1099, 1098};
constexpr std::array<UINT, 3> kButtons = {IDOK, IDCANCEL, CAddObjectDlg2::kAddonsButton};

// Catalogue "TEXT" resources of the stock library, per tree, in loading order.
constexpr int kMovingCatalogs[] = {989, 990};
constexpr int kStationaryCatalogs[] = {988, 991};
constexpr int kBrushCatalogs[] = {992};

// GetWindowRect gives screen coordinates. Mapping both corners to the dialog's client area gives
// coordinates that SetWindowPos can use.
RECT ChildRect(const CWnd& dialog, UINT id) {
  RECT rect{};
  HWND child = ::GetDlgItem(dialog.m_hWnd, static_cast<int>(id));
  ::GetWindowRect(child, &rect);
  ::MapWindowPoints(nullptr, dialog.m_hWnd, reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

void Place(const CWnd& dialog, UINT id, int x, int y, int cx, int cy) {
  ::SetWindowPos(::GetDlgItem(dialog.m_hWnd, static_cast<int>(id)), nullptr, x, y, cx, cy,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

void Move(const CWnd& dialog, UINT id, int x, int y) {
  ::SetWindowPos(::GetDlgItem(dialog.m_hWnd, static_cast<int>(id)), nullptr, x, y, 0, 0,
                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOSIZE);
}

// The moving tree's own-picture entry builds a GIF-importing flow control that keeps to movement
// bounds, at kOwnFlowSpeed.
std::unique_ptr<QN_ABObj_Constructor> OwnFlow() {
  auto flow = std::make_unique<QN_GIFImport<QN_FlowMediaCtrl>>();
  flow->movementBounds = true;
  flow->flowSpeed = CAddObjectDlg2::kOwnFlowSpeed;
  return flow;
}

}  // namespace

CXHtmlTree& CAddObjectDlg2::Tree(UINT id) {
  // Any id other than the stationary or brush tree maps to the moving tree.
  return id == kStationaryTree ? stationary_ : id == kBrushTree ? brushes_ : moving_;
}

// Moves ownership out, so a second call returns null. It returns null as well when the choice was
// a brush mode or the template failed to load.
std::unique_ptr<QN_ABObj_Constructor> CAddObjectDlg2::TakeChosenObject() {
  if (chosen_) chosen_->positioned = false;
  return std::move(chosen_);
}

bool CAddObjectDlg2::OnInitDialog() {
  const bool result = CatalogDialog::OnInitDialog();
  // The dialog object is a single static in ChooseCatalogObject, so the state left by the last run
  // is cleared here.
  chosen_.reset();
  chosenBrush_ = -1;
  CancelDoubleClick();
  for (UINT id : kTrees) Tree(id).SubclassDlgItem(id, this);
  if (addons_.SubclassDlgItem(kAddonsButton, this)) addons_.SetIcon(kAddonsIcon);
  // The margins are measured only the first time, while the controls still sit at their template
  // positions. They are kept for every later run.
  if (!margins_.measured) MeasureLayout();
  for (UINT id : kTrees) SetUpCatalogTree(Tree(id), images_);
  FillTrees();
  stationary_.SelectItem(nullptr);
  brushes_.SelectItem(nullptr);
  moving_.SelectItem(moving_.GetRootItem());
  // OK starts enabled only if the root of the moving tree carries nonzero data.
  if (CWnd* ok = GetDlgItem(IDOK)) ok->EnableWindow(SelectedData(moving_) != 0);
  // Restoring the placement comes last. The resize it causes then finds the margins measured and
  // lays the trees out.
  RestorePlacement();
  return result;
}

void CAddObjectDlg2::MeasureLayout() {
  const RECT reference = ChildRect(*this, kLayoutReference);
  const RECT first = ChildRect(*this, kMovingTree);
  const RECT second = ChildRect(*this, kStationaryTree);
  const RECT last = ChildRect(*this, kBrushTree);
  const RECT label = ChildRect(*this, kLabels[0]);
  margins_.left = first.left - reference.left;
  margins_.top = first.top - reference.top;
  margins_.right = reference.right - last.right;
  // The bottom margin comes from the first tree, the right margin from the last, and the gap from
  // between the first two.
  margins_.bottom = reference.bottom - first.bottom;
  margins_.gap = second.left - first.right;
  margins_.labelOffset = {label.left - first.left, label.top - first.top};
  for (std::size_t i = 0; i < kButtons.size(); ++i) {
    const RECT button = ChildRect(*this, kButtons[i]);
    // Each button's offset is kept from the reference's bottom-right corner to the button's
    // top-left, so the buttons stay pinned to that corner.
    margins_.buttonFromCorner[i] = {reference.right - button.left, reference.bottom - button.top};
  }
  margins_.measured = true;
}

void CAddObjectDlg2::Layout(int cx, int cy) {
  // The three trees share the width left after the margins and two gaps. For example, cx = 600
  // with left and right margins of 10 and a gap of 8 gives (600 - 16 - 10 - 10) / 3 = 188. A
  // negative result is clamped to 0.
  const int width = std::max(0, (cx - 2 * margins_.gap - margins_.right - margins_.left) / 3);
  const int height = std::max(0, cy - margins_.bottom - margins_.top);
  int x = margins_.left;
  for (std::size_t i = 0; i < kTrees.size(); ++i) {
    Place(*this, kTrees[i], x, margins_.top, width, height);
    Move(*this, kLabels[i], x + margins_.labelOffset.x, margins_.top + margins_.labelOffset.y);
    x += width + margins_.gap;
  }
  for (std::size_t i = 0; i < kButtons.size(); ++i)
    Move(*this, kButtons[i], cx - margins_.buttonFromCorner[i].cx, cy - margins_.buttonFromCorner[i].cy);
  Invalidate();
}

void CAddObjectDlg2::FillTrees() {
  // Every tree is emptied before loading, so a refill does not duplicate items.
  for (UINT id : kTrees) Tree(id).DeleteAllItems();
  for (int id : kMovingCatalogs) LoadLibraryCatalog(moving_, kObjectLibrary, id);
  for (int id : kStationaryCatalogs) LoadLibraryCatalog(stationary_, kObjectLibrary, id);
  for (int id : kBrushCatalogs) LoadLibraryCatalog(brushes_, kObjectLibrary, id);
  // An add-on that fails to load is skipped. Each loaded add-on contributes the catalogue under
  // each tree's second or only id.
  for (const AddonRegistration& addon : RegisteredAddonLibraries()) {
    const HMODULE module = LoadAddonLibrary(addon.path);
    if (!module) continue;
    LoadModuleCatalog(stationary_, module, kStationaryCatalogs[1]);
    LoadModuleCatalog(moving_, module, kMovingCatalogs[1]);
    LoadModuleCatalog(brushes_, module, kBrushCatalogs[0]);
  }
}

void CAddObjectDlg2::RestorePlacement() {
  const int width = ProfileInt(L"add_anim_w"), height = ProfileInt(L"add_anim_h");
  // A zero width or height means no placement is stored, so the template's size is kept.
  if (width == 0 || height == 0) return;
  SetWindowPos(nullptr, ProfileInt(L"add_anim_x"), ProfileInt(L"add_anim_y"), width, height,
               SWP_NOZORDER | SWP_NOACTIVATE);
}

void CAddObjectDlg2::SavePlacement() {
  RECT rect{};
  GetWindowRect(&rect);
  // The window rectangle is in screen coordinates, which is what SetWindowPos in RestorePlacement
  // expects for this dialog.
  WriteProfileInt(L"add_anim_w", rect.right - rect.left);
  WriteProfileInt(L"add_anim_h", rect.bottom - rect.top);
  WriteProfileInt(L"add_anim_x", rect.left);
  WriteProfileInt(L"add_anim_y", rect.top);
}

std::unique_ptr<QN_ABObj_Constructor> CAddObjectDlg2::MakeChosen(UINT treeId, DWORD_PTR id,
                                                                 const std::wstring& name) {
  if (treeId == kMovingTree && id == kOwnMovingPicture) return OwnFlow();
  if (treeId == kStationaryTree && id == kOwnStationaryPicture)
    return std::make_unique<QN_GIFImport<QN_StatObjMediaCtrl>>();
  if (treeId == kBrushTree) {
    // A brush item whose id is in kBrushModes picks a mode, not an object. Its index is stored in
    // chosenBrush_ and no constructor is made.
    const auto mode = std::ranges::find(kBrushModes, id);
    if (mode != std::end(kBrushModes)) {
      chosenBrush_ = static_cast<int>(mode - std::begin(kBrushModes));
      return nullptr;
    }
  }
  const int resource = static_cast<int>(id);
  // A brush template is searched in the stock library and the second add-on library. Other
  // templates also try the first add-on library.
  std::unique_ptr<QN_ABObj_Constructor> object =
      treeId == kBrushTree
          ? LoadTemplateObject({kObjectLibrary, kSecondAddonLibrary}, resource)
          : LoadTemplateObject({kObjectLibrary, kFirstAddonLibrary, kSecondAddonLibrary}, resource);
  if (object) {
    // The object gets a new identity and takes the tree item's text as its name.
    object->RenewIdentity();
    object->name = name;
  }
  return object;
}

void CAddObjectDlg2::OnOK() {
  // The first tree in kTrees order that holds a selection decides the choice. With nothing
  // selected, chosen_ stays empty.
  for (UINT id : kTrees) {
    CXHtmlTree& tree = Tree(id);
    HTREEITEM selected = tree.GetSelectedItem();
    if (!selected) continue;
    chosen_ = MakeChosen(id, tree.GetItemData(selected), tree.GetItemText(selected));
    break;
  }
  CatalogDialog::OnOK();
}

void CAddObjectDlg2::OnSelectionChanging(CXHtmlTree& tree, const NMTREEVIEWW& change) {
  // Only one tree holds a selection.
  if (change.itemOld.hItem || !change.itemNew.hItem) return;
  for (UINT id : kTrees)
    if (&Tree(id) != &tree) Tree(id).SelectItem(nullptr);
}

bool CAddObjectDlg2::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  const auto& header = *reinterpret_cast<const NMHDR*>(lParam);
  // Notifications from controls other than the three trees go to the base class unchanged.
  if (std::ranges::find(kTrees, static_cast<UINT>(header.idFrom)) == kTrees.end())
    return CatalogDialog::OnNotify(wParam, lParam, result);
  CXHtmlTree& tree = Tree(static_cast<UINT>(header.idFrom));
  const auto& change = *reinterpret_cast<const NMTREEVIEWW*>(lParam);
  CWnd* ok = GetDlgItem(IDOK);
  switch (header.code) {
    case TVN_SELCHANGINGW:
      OnSelectionChanging(tree, change);
      break;
    case TVN_SELCHANGEDW:
      // OK is enabled only while the newly selected item carries nonzero data.
      if (ok) ok->EnableWindow(change.itemNew.hItem && tree.GetItemData(change.itemNew.hItem) != 0);
      break;
    case NM_DBLCLK:
      OnTreeDoubleClick(true);
      break;
    case TVN_ITEMEXPANDINGW:
    case TVN_ITEMEXPANDEDW:
      // Expand notifications call CancelDoubleClick, the same reset OnInitDialog performs.
      CancelDoubleClick();
      break;
    default:
      return CatalogDialog::OnNotify(wParam, lParam, result);
  }
  *result = 0;
  return true;
}

bool CAddObjectDlg2::OnCommandMessage(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == kAddonsButton && HIWORD(wParam) == BN_CLICKED) {
    CAddonDlg(this).DoModal();
    return true;
  }
  return CatalogDialog::OnCommandMessage(wParam, lParam);
}

LRESULT CAddObjectDlg2::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SIZE:
      // A WM_SIZE that arrives before the margins are measured is ignored rather than laid out
      // with zero margins.
      if (margins_.measured) Layout(LOWORD(lParam), HIWORD(lParam));
      break;
    case WM_DESTROY:
      SavePlacement();
      break;
    default:
      break;
  }
  return CatalogDialog::WindowProc(message, wParam, lParam);
}

std::unique_ptr<QN_ABObj_Constructor> ChooseCatalogObject() {
  // The one static dialog keeps its measured margins across calls. Cancel, or a brush-mode choice,
  // returns null.
  static CAddObjectDlg2 dialog;
  if (dialog.DoModal() != IDOK) return nullptr;
  return dialog.TakeChosenObject();
}

bool CAddonDlg::OnInitDialog() {
  const bool result = CDialog::OnInitDialog();
  HWND list = ::GetDlgItem(m_hWnd, kList);
  // The add-on dialog lists each registered add-on library by its value name.
  for (const AddonRegistration& addon : RegisteredAddonLibraries())
    ::SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(addon.valueName.c_str()));
  return result;
}
