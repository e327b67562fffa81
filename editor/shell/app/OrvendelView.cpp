#include "OrvendelView.h"

#include <utility>

#include "EditorResources.h"
#include "MainFrame.h"
#include "OrvendelApp.h"
#include "OrvendelDoc.h"
#include "ProjectSerialization.h"
#include "Publishing.h"
#include "QN_MouseHandler.h"
#include "core/D3DDevice.h"
#include "mfc/Exception.h"
#include "objects/SoundDevice.h"
#include "render/CoreConnection.h"
#include "render/DeviceRequirements.h"
#include "render/ScreenLayout.h"

namespace {

// The render window's mouse input goes on to the view, which picks and drags.
// A click takes the keyboard focus from the panels, as a click in any window
// does: the keys then reach the frame without a panel's dialog keys between.
LRESULT CALLBACK OnEditorMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, bool*) {
  if (message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN || message == WM_MBUTTONDOWN) {
    if (::GetFocus() != window) ::SetFocus(window);
  }
  if (message == WM_MOUSEMOVE || message == WM_LBUTTONDOWN || message == WM_LBUTTONUP) {
    if (COrvendelView* view = ActiveEditorView()) view->SendMessage(message, wParam, lParam);
  }
  return 0;
}

void CALLBACK OnEditorFrameMove(IDirect3DDevice9*, double time, float) {
  COrvendelView* view = ActiveEditorView();
  if (view && view->Root()) view->Root()->FrameMove(time);
}

void CALLBACK OnEditorFrameRender(IDirect3DDevice9*, double, float) {
  COrvendelView* view = ActiveEditorView();
  if (view && view->Root()) view->Root()->Render();
}

void CALLBACK OnEditorDeviceLost() {
  COrvendelView* view = ActiveEditorView();
  if (view && view->Root()) view->Root()->OnLostDevice();
}

HRESULT CALLBACK OnEditorDeviceReset(IDirect3DDevice9*, const D3DSURFACE_DESC*) {
  COrvendelView* view = ActiveEditorView();
  if (view && view->Root()) view->Root()->OnResetDevice();
  return S_OK;
}

HRESULT CALLBACK OnEditorDeviceCreated(IDirect3DDevice9* device, const D3DSURFACE_DESC*) {
  g_D3DDevice = device;
  if (COrvendelView* view = ActiveEditorView()) view->OnDeviceCreated();
  return S_OK;
}

// The framework releases the device after this: nothing may keep using it.
void CALLBACK OnEditorDeviceDestroyed() {
  if (COrvendelView* view = ActiveEditorView()) view->OnDeviceDestroyed();
  ScreenLayout::Instance().ReleaseDeviceObjects();
  g_D3DDevice = nullptr;
}

// A new, empty file in the temporary folder; empty when none can be made.
std::wstring NewTemporaryFile() {
  wchar_t folder[MAX_PATH] = {};
  wchar_t name[MAX_PATH] = {};
  if (!GetTempPathW(MAX_PATH, folder) || !GetTempFileNameW(folder, L"kve", 0, name)) return {};
  return name;
}

bool RegisterRenderWindowClass() {
  WNDCLASSW wc{};
  if (GetClassInfoW(AfxGetInstanceHandle(), COrvendelView::kRenderWindowClass, &wc)) return true;
  wc.style = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS;
  wc.lpfnWndProc = DefWindowProcW;
  wc.hInstance = AfxGetInstanceHandle();
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.lpszClassName = COrvendelView::kRenderWindowClass;
  return RegisterClassW(&wc) != 0;
}

}  // namespace

void RegisterEditorCallbacks() {
  DXUTSetCallbackMsgProc(&OnEditorMessage);
  DXUTSetCallbackFrameMove(&OnEditorFrameMove);
  DXUTSetCallbackD3D9DeviceLost(&OnEditorDeviceLost);
  DXUTSetCallbackD3D9FrameRender(&OnEditorFrameRender);
  DXUTSetCallbackD3D9DeviceReset(&OnEditorDeviceReset);
  DXUTSetCallbackD3D9DeviceCreated(&OnEditorDeviceCreated);
  DXUTSetCallbackD3D9DeviceDestroyed(&OnEditorDeviceDestroyed);
}

bool CALLBACK IsEditorDeviceAcceptable(D3DCAPS9* caps, D3DFORMAT adapterFormat, D3DFORMAT, bool) {
  return IsSceneDeviceAcceptable(DXUTGetD3D9Object(), caps, adapterFormat);
}

bool CALLBACK ModifyEditorDeviceSettings(DXUTDeviceSettings* settings, const D3DCAPS9*) {
  ApplySceneSwapSettings(settings->pp, COrvendelView::kBackBufferWidth, COrvendelView::kBackBufferHeight);
  return true;
}

// --- life ----------------------------------------------------------------------------

// The root goes before the device; the primary buffer is quietened and
// stopped; then the framework lets the device go.
COrvendelView::~COrvendelView() {
  if (auto* document = GetDocument(); document && document->Root() == root_.get()) document->SetRoot(nullptr);
  root_.reset();
  if (IDirectSoundBuffer* primary = PrimarySoundBuffer()) {
    primary->SetVolume(0);
    primary->Stop();
  }
  DXUTShutdown();
}

COrvendelDoc* COrvendelView::GetDocument() const { return dynamic_cast<COrvendelDoc*>(CView::GetDocument()); }

void COrvendelView::CreateRenderWindow() {
  if (renderWindow_ || !RegisterRenderWindowClass()) return;
  renderWindow_ = CreateWindowExW(0, kRenderWindowClass, kRenderWindowClass, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS,
                                  0, 0, 100, 100, m_hWnd, nullptr, AfxGetInstanceHandle(), nullptr);
  if (renderWindow_) ::ShowWindow(renderWindow_, SW_SHOW);
}

// Runs at every new or opened document; the device is made at the first.
void COrvendelView::OnInitialUpdate() {
  if (DXUTGetD3D9Device()) return;
  // Mask edit targets and the saving of painted masks come from the rendering
  // layer; the document's resources need them before the first device.
  ConnectRenderLayerToCore();
  CreateRenderWindow();
  RegisterEditorCallbacks();
  DXUTInit(true, true);
  DXUTSetCursorSettings(true, true);
  DXUTSetWindow(renderWindow_, renderWindow_, renderWindow_);
  RECT client{};
  ::GetClientRect(renderWindow_, &client);
  DXUTCreateDevice(true, client.right - client.left, client.bottom - client.top, &IsEditorDeviceAcceptable,
                   &ModifyEditorDeviceSettings);
  InitDirectSound(renderWindow_);
}

void COrvendelView::OnDeviceCreated() {
  InstallRoot(QN_SlideShow_Media::Create());
  if (snapshot_) {
    const SceneSnapshot snapshot = *std::exchange(snapshot_, std::nullopt);
    RestoreScene(snapshot);
    return;
  }
  if (COrvendelDoc* document = GetDocument()) {
    document->OpenPendingPath();
    document->SetModifiedFlag(false);
  }
}

// The scene goes through the project file because that is the one form that
// holds all of it without the device: the pictures and masks that the device
// objects were made from. The undo steps die with the root.
void COrvendelView::OnDeviceDestroyed() {
  if (!root_) return;
  COrvendelDoc* document = GetDocument();
  SceneSnapshot snapshot{NewTemporaryFile(), document && document->IsModified()};
  try {
    if (snapshot.path.empty()) AfxThrowFileException(CFileException::genericException, GetLastError());
    SaveProjectFile(snapshot.path, *root_);
  } catch (const std::exception& failure) {
    if (document) document->ReportSaveLoadException(snapshot.path.c_str(), failure, true);
    if (!snapshot.path.empty()) DeleteFileW(snapshot.path.c_str());
    snapshot.path.clear();
  }
  snapshot_ = snapshot;
  if (document && document->Root() == root_.get()) document->SetRoot(nullptr);
  root_.reset();
}

// The path and title were never touched. A scene that cannot come back leaves
// an untitled project, so that no save writes it over the user's file.
void COrvendelView::RestoreScene(const SceneSnapshot& snapshot) {
  COrvendelDoc* document = GetDocument();
  if (snapshot.path.empty()) {
    if (document) document->StartUntitled();
    return;
  }
  try {
    LoadProjectFile(snapshot.path, *root_);
    if (document) document->SetModifiedFlag(snapshot.modified);
  } catch (const std::exception& failure) {
    if (document) {
      document->ReportSaveLoadException(snapshot.path.c_str(), failure, false);
      document->StartUntitled();
    }
  }
  DeleteFileW(snapshot.path.c_str());
}

void COrvendelView::InstallRoot(std::unique_ptr<QN_SlideShow_Media> root) {
  root_ = std::move(root);
  if (CMainFrame* frame = EditorFrame()) frame->AttachPanels(*root_);
  root_->ShowFirstSlide();
  if (COrvendelDoc* document = GetDocument()) document->SetRoot(root_.get());
  FitRootToView();
}

void COrvendelView::NewScene() {
  if (!root_) return;
  if (COrvendelDoc* document = GetDocument()) document->SetRoot(nullptr);
  root_.reset();
  InstallRoot(QN_SlideShow_Media::Create());
}

// A root made after the view got its size takes it now, and so does the
// render window (still at its first size when the view was sized before any
// root existed).
void COrvendelView::FitRootToView() {
  if (!root_ || !m_hWnd) return;
  RECT client{};
  GetClientRect(&client);
  FitToSize(client.right - client.left, client.bottom - client.top);
}

void COrvendelView::FitToSize(int cx, int cy) {
  if (renderWindow_) ::SetWindowPos(renderWindow_, nullptr, 0, 0, cx, cy, SWP_NOMOVE | SWP_NOZORDER);
  root_->SetViewSize(cx, cy);
}

void COrvendelView::OnDestroy() {
  if (auto* document = GetDocument(); document && document->Root() == root_.get()) document->SetRoot(nullptr);
  root_.reset();
  CView::OnDestroy();
}

// --- drawing and size ------------------------------------------------------------

void COrvendelView::OnDraw(HDC) { DXUTRender3DEnvironment(); }

void COrvendelView::OnSize(UINT type, int cx, int cy) {
  CView::OnSize(type, cx, cy);
  if (root_) FitToSize(cx, cy);
}

// --- mouse ---------------------------------------------------------------------------

void COrvendelView::OnMouseMove(UINT flags, POINT point) {
  CView::OnMouseMove(flags, point);
  if (root_) DragStep(point, static_cast<int>(flags));
}

void COrvendelView::OnLButtonDown(UINT flags, POINT point) {
  if (root_) root_->MouseDown(point);
  CView::OnLButtonDown(flags, point);
}

void COrvendelView::OnLButtonUp(UINT flags, POINT point) {
  EndHandlerDrag(point);
  CView::OnLButtonUp(flags, point);
}

bool COrvendelView::OnSetCursor(HWND window, UINT hitTest, UINT message) {
  if (root_ && root_->SlideInUse().SetCursor(window)) return true;
  return CView::OnSetCursor(window, hitTest, message);
}

// --- publishing ----------------------------------------------------------------------

bool COrvendelView::OnCommand(UINT id) {
  if (id == ID_PREVIEW_WALLPAPER) {
    PreviewInPlayer();
    return true;
  }
  return CView::OnCommand(id);
}

void COrvendelView::PreviewInPlayer() {
  COrvendelDoc* document = GetDocument();
  COrvendelApp* app = TheOrvendelApp();
  if (!document || !app) return;
  MinimizeAllWindows();
  std::wstring path;
  try {
    path = SaveTempProject(*document);
  } catch (const std::exception& failure) {
    document->ReportSaveLoadException(TempProjectPath().c_str(), failure, true);
    return;
  }
  StartDesktopPlayer(app->GetProgramDirectory(), path);
}
