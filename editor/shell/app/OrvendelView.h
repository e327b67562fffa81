// The editor's only view: it owns the scene root, hosts the live Direct3D 9
// preview in a child window of its own ("render_wnd"), connects the sample
// framework's callbacks to the root and turns mouse input in the preview
// into object picks and drags. The application's idle loop drives the
// frames; painting renders one more.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "QN_SlideShow_Media.h"
#include "dxut/DXUT.h"
#include "mfc/View.h"

class COrvendelDoc;

class COrvendelView : public CView {
 public:
  static constexpr wchar_t kRenderWindowClass[] = L"render_wnd";
  // The preview's back buffer, whatever the window's size.
  static constexpr UINT kBackBufferWidth = 1600;
  static constexpr UINT kBackBufferHeight = 1200;

  ~COrvendelView() override;

  COrvendelDoc* GetDocument() const;
  QN_SlideShow_Media* Root() const { return root_.get(); }
  HWND RenderWindow() const { return renderWindow_; }

  void OnInitialUpdate() override;
  void OnDraw(HDC dc) override;
  void OnSize(UINT type, int cx, int cy) override;
  void OnMouseMove(UINT flags, POINT point) override;
  void OnLButtonDown(UINT flags, POINT point) override;
  void OnLButtonUp(UINT flags, POINT point) override;
  bool OnSetCursor(HWND window, UINT hitTest, UINT message) override;
  void OnDestroy() override;
  bool OnCommand(UINT id) override;

  // File New: a fresh, empty scene root in place of the current one.
  void NewScene();
  // The device exists: the first scene root and the open that waited for it,
  // or, when the device was made anew, the user's scene as it was.
  void OnDeviceCreated();
  // The device goes: a scene root keeps nothing of it, so the user's scene
  // is kept as a project file until the next device exists.
  void OnDeviceDestroyed();
  // Plays a temporary copy of the project in the desktop player.
  void PreviewInPlayer();

 private:
  void CreateRenderWindow();
  void InstallRoot(std::unique_ptr<QN_SlideShow_Media> root);
  void FitRootToView();
  void FitToSize(int cx, int cy);

  // The user's scene between two devices.
  struct SceneSnapshot {
    std::wstring path;  // the project, written as a save writes it
    bool modified = false;
  };
  void RestoreScene(const SceneSnapshot& snapshot);

  std::unique_ptr<QN_SlideShow_Media> root_;
  HWND renderWindow_ = nullptr;
  std::optional<SceneSnapshot> snapshot_;
};

// The sample framework's callbacks of the editor.
void RegisterEditorCallbacks();
// The preview's lights need the bump-environment-map operation and V8U8
// textures.
bool CALLBACK IsEditorDeviceAcceptable(D3DCAPS9* caps, D3DFORMAT adapterFormat, D3DFORMAT backBufferFormat,
                                       bool windowed);
// A 1600 x 1200 back buffer, discard swap, one vertical blank per present.
bool CALLBACK ModifyEditorDeviceSettings(DXUTDeviceSettings* settings, const D3DCAPS9* caps);
