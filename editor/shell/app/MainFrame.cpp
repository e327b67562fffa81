#include "MainFrame.h"

#include <iterator>

#include "EditorResources.h"
#include "OrvendelApp.h"
#include "OrvendelDoc.h"
#include "OrvendelView.h"
#include "QN_SlideShow_Media.h"
#include "ScreensaverRemoval.h"
#include "core/UndoStack.h"
#include "ui/WebAddress.h"

namespace {

constexpr UINT kBarId = 142;
constexpr DWORD kBarTips = CBRS_TOOLTIPS | CBRS_FLYBY;
constexpr UINT kIndicators[] = {ID_SEPARATOR, ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL};

// Commands that need a slide to work on.
constexpr UINT kSlideCommands[] = {ID_FILE_SAVE, ID_FILE_SAVE_AS, ID_CREATE_WALLPAPER, ID_OPEN_PICTURE,
                                   ID_ADD_ANIMATION};

bool NeedsSlides(UINT id) {
  for (UINT one : kSlideCommands)
    if (one == id) return true;
  return false;
}

// Posted to the frame by RequestExample; wParam: the example's index.
constexpr UINT kOpenExampleMessage = WM_APP + 1;

QN_SlideShow_Media* Root() {
  COrvendelView* view = ActiveEditorView();
  return view ? view->Root() : nullptr;
}

}  // namespace

CMainFrame::~CMainFrame() {
  TheUndoStack().Hooks().refreshCommands = nullptr;
  TheSlideFrameServices() = {};
}

// Other programs (the uninstall tools) find the editor by this class name.
bool CMainFrame::PreCreateWindow(CREATESTRUCTW& cs) {
  if (cs.lpszClass) {
    WNDCLASSW wc{};
    if (GetClassInfoW(cs.hInstance ? cs.hInstance : AfxGetInstanceHandle(), cs.lpszClass, &wc) ||
        GetClassInfoW(nullptr, cs.lpszClass, &wc)) {
      wc.lpszClassName = kWindowClass;
      WNDCLASSW existing{};
      if (!GetClassInfoW(wc.hInstance, kWindowClass, &existing)) RegisterClassW(&wc);
      cs.lpszClass = kWindowClass;
      cs.hInstance = wc.hInstance;
    }
  }
  return CFrameWnd::PreCreateWindow(cs);
}

int CMainFrame::OnCreate(LPCREATESTRUCTW cs) {
  if (CFrameWnd::OnCreate(cs) == -1) return -1;
  if (!CreateToolbar() || !CreateStatusBar() || !CreateBars()) return -1;
  toolbar_.SendMessage(TB_ENABLEBUTTON, ID_CREATE_WALLPAPER, MAKELPARAM(FALSE, 0));
  InstallUndoHooks();
  InstallSlideServices();
  return 0;
}

bool CMainFrame::CreateToolbar() {
  return toolbar_.CreateEx(this, TBSTYLE_FLAT,
                           WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_DYNAMIC) &&
         toolbar_.LoadImages(IDR_MAINFRAME_TOOLBAR, IDB_TOOLBAR);
}

bool CMainFrame::CreateStatusBar() {
  return statusBar_.Create(this) &&
         statusBar_.SetIndicators(kIndicators, static_cast<int>(std::size(kIndicators)));
}

// The bar keeps its alignment; its window is a plain child.
bool CMainFrame::CreateDialogBar(CDialogBar& bar, UINT templateId, DWORD align) {
  if (!bar.Create(this, templateId, align | kBarTips, kBarId)) return false;
  SetWindowLongPtrW(bar.m_hWnd, GWL_STYLE, WS_CHILD);
  bar.ShowWindow(SW_SHOW);
  return true;
}

bool CMainFrame::CreateBars() {
  if (!CreateDialogBar(leftBar_, IDD_LEFT_BAR, CBRS_LEFT) || !CreateDialogBar(rightBar_, IDD_RIGHT_BAR, CBRS_RIGHT) ||
      !CreateDialogBar(topBar_, IDD_TOP_BAR, CBRS_TOP) || !CreateDialogBar(bottomBar_, IDD_BOTTOM_BAR, CBRS_BOTTOM))
    return false;
  bottomBar_.BindButtons();
  UpdateBottomButtons();
  return true;
}

void CMainFrame::InstallSlideServices() {
  SlideFrameServices& services = TheSlideFrameServices();
  services.refreshToolbar = [this] { RefreshToolbar(); };
  services.previewScreenRect = [] {
    RECT rect{0, 0, 0, 0};
    if (COrvendelView* view = ActiveEditorView(); view && view->m_hWnd) ::GetWindowRect(view->m_hWnd, &rect);
    return rect;
  };
}

void CMainFrame::InstallUndoHooks() { TheUndoStack().Hooks().refreshCommands = [this] { RefreshToolbar(); }; }

void CMainFrame::RefreshToolbar() {
  if (toolbar_.m_hWnd) toolbar_.OnUpdateCmdUI(this, true);
  UpdateBottomButtons();
}

// The effect window exists only for the lights that have properties; the
// camera and sound windows for every light of a slide of the project: without
// one they would edit the default slide, which stands in on screen but is
// never saved.
bool CMainFrame::CanShowSlideWindow(UINT id) const {
  QN_SlideShow_Media* root = Root();
  QN_2D_Light* light = root ? root->GetCurrentLight() : nullptr;
  if (!light) return false;
  if (id == ID_EFFECT_PROPERTIES) return light->HasPropertyPage();
  return HasSlides();
}

void CMainFrame::UpdateBottomButtons() {
  if (!bottomBar_.m_hWnd) return;
  for (UINT id : {ID_EFFECT_PROPERTIES, ID_CAMERA_PROPERTIES, ID_SOUND_EFFECTS})
    bottomBar_.EnableButton(id, CanShowSlideWindow(id));
}

void CMainFrame::AttachPanels(QN_SlideShow_Media& root) { root.AttachPanels(*this); }

void RequestExample(int index) {
  if (CMainFrame* frame = EditorFrame(); frame && frame->m_hWnd)
    frame->PostMessage(kOpenExampleMessage, static_cast<WPARAM>(index));
  else if (COrvendelApp* app = TheOrvendelApp())
    app->OpenExample(index);
}

LRESULT CMainFrame::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kOpenExampleMessage) {
    if (COrvendelApp* app = TheOrvendelApp()) app->OpenExample(static_cast<int>(wParam));
    return 0;
  }
  const LRESULT result = CFrameWnd::WindowProc(message, wParam, lParam);
  // A move takes the preview along without laying the frame out anew.
  if (message == WM_MOVE) QN_SlideMedia::KeepWindowsAtPreview();
  return result;
}

// The slide's effect window first opens while the frame is still hidden and
// being laid out (and then maximised): it keeps to the preview's corner.
void CMainFrame::RecalcLayout() {
  CFrameWnd::RecalcLayout();
  QN_SlideMedia::KeepWindowsAtPreview();
}

// --- commands --------------------------------------------------------------------

bool CMainFrame::OnCommand(UINT id) {
  QN_SlideShow_Media* root = Root();
  switch (id) {
    case ID_OPEN_PICTURE:
      if (root && HasSlides()) root->PickBackgroundPicture(&commandSource_);
      return true;
    case ID_ADD_ANIMATION:
      if (root && HasSlides()) root->SlideInUse().ObjectList().Invoke(kListAdd, &commandSource_);
      return true;
    case ID_EDIT_UNDO_STEP:
      UndoLastStep();
      return true;
    case ID_EDIT_REDO_STEP:
      RedoNextStep();
      return true;
    case ID_VIEW_EXAMPLES:
      if (tabPanel_) ::ShowWindow(tabPanel_, ::IsWindowVisible(tabPanel_) ? SW_HIDE : SW_SHOW);
      return true;
    case ID_HELP_ONLINE:
      if (COrvendelApp* app = TheOrvendelApp()) OpenWebAddress(app->GetProfileString(L"", L"help_url"));
      return true;
    case ID_CHECK_UPDATES:
      if (COrvendelApp* app = TheOrvendelApp()) app->StartUpdater({});
      return true;
    case ID_REMOVE_SCREENSAVER:
      if (COrvendelApp* app = TheOrvendelApp()) OpenScreensaverRemoval(app->GetProgramDirectory(), this);
      return true;
    case ID_EFFECT_PROPERTIES:
      if (root) root->SlideInUse().ShowEffectPage();
      return true;
    case ID_CAMERA_PROPERTIES:
      if (root) root->SlideInUse().ToggleCameraWindow();
      return true;
    case ID_SOUND_EFFECTS:
      if (root) root->SlideInUse().ToggleSoundWindow();
      return true;
    default:
      return CFrameWnd::OnCommand(id);
  }
}

bool CMainFrame::HasSlides() const {
  QN_SlideShow_Media* root = Root();
  return root && root->SlideList().GetCount() > 0;
}

// The editor's rules come before the route: Save and Save As are the
// document's commands but follow the slide rule.
bool CMainFrame::RouteUpdateCommand(CCmdUI& ui) {
  return UpdateEditorCommand(ui) || CFrameWnd::RouteUpdateCommand(ui);
}

bool CMainFrame::UpdateEditorCommand(CCmdUI& ui) {
  if (NeedsSlides(ui.m_nID)) {
    ui.Enable(HasSlides());
    return true;
  }
  switch (ui.m_nID) {
    case ID_EDIT_UNDO_STEP:
      UpdateUndo(ui);
      return true;
    case ID_EDIT_REDO_STEP:
      ui.Enable(CanRedoStep());
      return true;
    case ID_EFFECT_PROPERTIES:
    case ID_CAMERA_PROPERTIES:
    case ID_SOUND_EFFECTS:
      ui.Enable(CanShowSlideWindow(ui.m_nID));
      return true;
    case ID_VIEW_EXAMPLES:
      ui.Enable(true);
      ui.SetCheck(tabPanel_ && ::IsWindowVisible(tabPanel_) ? 1 : 0);
      return true;
    case ID_PREVIEW_WALLPAPER:
    case ID_HELP_ONLINE:
    case ID_CHECK_UPDATES:
    case ID_REMOVE_SCREENSAVER:
      ui.Enable(true);
      return true;
    default:
      return false;
  }
}

// Whether the document is modified is its own question (the saved state on
// the undo stack), not whether a step can be undone.
void CMainFrame::UpdateUndo(CCmdUI& ui) {
  UpdateBottomButtons();
  ui.Enable(UpdateUndoRedoState());
}
