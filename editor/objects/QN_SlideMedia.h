// The editor's slide: a slide that keeps one 2D light per light kind, so that
// the user can switch the slide's background effect back and forth and find
// each light as it was left, and that edits its objects and sounds through
// the editor's lists. It writes the plain slide record: the players never see
// this class.
//
// The slide binds the editor's main panel (the effect list, the
// change-background and add-animation buttons) and keeps the bottom bar's
// three floating windows: its current light's property window, the camera
// window and the sound window. Each exists at most once in the program and
// sits at the preview's lower-left corner.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <initializer_list>

#include "EditableObjectList.h"
#include "EditableSoundList.h"
#include "SlideLights.h"
#include "core/ParamBinders.h"
#include "render/QN_SlideContainer.h"

class CWnd;
class QN_ObjectListDlg;
class MediaDialog;

// What the slide's windows need of the main frame; the frame sets them.
struct SlideFrameServices {
  // The preview's rectangle on the screen.
  std::function<RECT()> previewScreenRect;
  // The toolbar's enabled states follow the slide's light.
  std::function<void()> refreshToolbar;
};
SlideFrameServices& TheSlideFrameServices();

// The effects of combo box 1001 of the main panel, indexed by light kind.
inline constexpr std::initializer_list<const wchar_t*> kLightKindNames = {
    L"No effect", L"Underwater", L"Water mirror", L"Fire", L"Rings on water", L"Matrix code", L"Glass Ball"};

class QN_SlideMedia : public QN_SlideContainer {
 public:
  // An empty light table (a slide about to be read).
  QN_SlideMedia();
  // The light becomes the current light and the table's light of the kind;
  // the light-kind parameter keeps its default until the caller sets it.
  QN_SlideMedia(SharedRef<QN_2D_Light> light, int kind);
  ~QN_SlideMedia() override;

  void OnLostDevice() override;
  void OnResetDevice() override;

  // One frame in the editor, between BeginScene and EndScene. editMode adds
  // the edit handles of the object under the cursor (or of the selected
  // object's edit target); clear draws no picture, only a cleared target.
  void Render(bool editMode, bool clear);

  // The preview's cursor query at the cursor position in the window's client
  // area: true when a drag handler took the cursor (the one being dragged, or
  // the one now under the mouse: the selected object's first when the light
  // lets objects take the mouse first, else the light's).
  bool SetCursor(HWND window);
  bool SetCursorAt(POINT point);

  // Binds the main panel's controls to this slide: the effect list (1001) to
  // the light kind, the change-background button (1005) to the current
  // light's picture, the add-animation button (1043) to the object list; then
  // the effect window is rebuilt for the current light.
  void BindMainPanel(MediaDialog& panel);
  // The bottom bar's commands: the effect window (1102) is toggled after the
  // camera and sound windows are hidden; the camera (1103) and sound (1104)
  // windows are toggled, made on first use, after the others are hidden.
  void ShowEffectPage();
  void ToggleCameraWindow();
  void ToggleSoundWindow();
  // Hides the effect window of the light shown before and shows the current
  // light's (made on first use) with its lower-left corner at the preview's,
  // or, once the user has moved an effect window, where they put it; the
  // camera and sound windows are deleted. Returns the effect window, null for
  // the plain light.
  HWND RebuildEffectWindow();
  // The preview moved on the screen (the frame was laid out, moved or
  // resized): the effect window keeps to its lower-left corner, unless the
  // user has moved it away.
  static void KeepWindowsAtPreview();
  // The windows in the program's slots (null when there is none).
  static HWND EffectWindow();
  static HWND CameraWindow();
  static HWND SoundWindow();

  // The light-kind binder: the table's light of the new kind (made when the
  // kind has none yet) takes over the current light's picture and size and
  // becomes the current light. A value that names no kind changes nothing.
  // The panel's button and the effect window follow only while this slide
  // is the one shown: an undo may change the kind of another slide.
  void OnLightKindChanged();
  void OnObjectSelected();
  // The sound window, while it shows this slide's sounds, edits the selected
  // sound; its sound controls are disabled while none is selected.
  void OnSoundSelected();

  // Shows the slide's object list (made on first use) at the top of parent;
  // nothing without a parent.
  void ShowObjectPanel(CWnd* parent);
  QN_ObjectListDlg* ObjectPanel() const { return objectPanel_.get(); }

  // Whether this slide is the one shown, whose light the main panel and the
  // floating windows edit; without it, it is.
  std::function<bool()> isShown;

  // The slide was made from its records (read, then rebuilt): the objects and
  // sounds it holds now are where its lists start.
  void TakeListsAsFilled();

  EditableObjectList& ObjectList() { return objectList_; }
  EditableSoundList& SoundList() { return soundList_; }
  // The light kept for the kind, or an empty handle.
  const SharedRef<QN_2D_Light>& TableLight(int kind) const;

 private:
  void AttachBinders();
  void DrawEditHandles();
  void BindChangeBackgroundButton();
  // The notice to the objects that only the undo history of the object list
  // still holds (removed objects that an undo can bring back).
  void TellObjectsInHistory(void (QN_ABObj::*notice)());

  OwnedObjectList<QN_SlideMedia> binders_{this};
  SharedRef<QN_2D_Light> lightTable_[kLightKindCount];
  EditableObjectList objectList_{&objects};
  EditableSoundList soundList_{&sounds};
  // Bound to the lists above: it goes first.
  std::unique_ptr<QN_ObjectListDlg> objectPanel_;
  // Not owned: the frame's panel.
  MediaDialog* mainPanel_ = nullptr;
};
