// The editor's slide: a slide that keeps one 2D light per light kind, so that
// the user can switch the slide's background effect back and forth and find
// each light as it was left, and that edits its objects and sounds through
// the editor's lists. It writes the plain slide record: the players never see
// this class.
//
// The slide's panels (object pages, main panel, property windows) belong to
// the editor's frame; until they exist, the hooks below stand in for them.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>

#include "EditableObjectList.h"
#include "EditableSoundList.h"
#include "SlideLights.h"
#include "core/ParamBinders.h"
#include "render/QN_SlideContainer.h"

class CWnd;
class QN_ObjectListDlg;

class QN_SlideMedia : public QN_SlideContainer {
 public:
  // What the panels do when the slide's state changes; each may stay empty.
  struct PanelHooks {
    // The current light was replaced (rebind the change-background button,
    // rebuild the effect window).
    std::function<void(QN_SlideMedia&)> lightChanged;
    // The object list's or the sound list's selection changed.
    std::function<void(QN_SlideMedia&)> objectSelected;
    std::function<void(QN_SlideMedia&)> soundSelected;
  };

  // An empty light table (a slide about to be read).
  QN_SlideMedia();
  // The light becomes the current light and the table's light of the kind;
  // the light-kind parameter keeps its default until the caller sets it.
  QN_SlideMedia(SharedRef<QN_2D_Light> light, int kind);
  ~QN_SlideMedia() override;

  void OnLostDevice() override;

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

  // The light-kind binder: the table's light of the new kind (made when the
  // kind has none yet) takes over the current light's picture and size and
  // becomes the current light. A value that names no kind changes nothing.
  void OnLightKindChanged();
  void OnObjectSelected();
  void OnSoundSelected();

  // Shows the slide's object list (made on first use) at the top of parent;
  // nothing without a parent.
  void ShowObjectPanel(CWnd* parent);
  QN_ObjectListDlg* ObjectPanel() const { return objectPanel_.get(); }

  EditableObjectList& ObjectList() { return objectList_; }
  EditableSoundList& SoundList() { return soundList_; }
  // The light kept for the kind, or an empty handle.
  const SharedRef<QN_2D_Light>& TableLight(int kind) const;

  PanelHooks panels;

 private:
  void AttachBinders();
  void DrawEditHandles();

  OwnedObjectList<QN_SlideMedia> binders_{this};
  SharedRef<QN_2D_Light> lightTable_[kLightKindCount];
  EditableObjectList objectList_{&objects};
  EditableSoundList soundList_{&sounds};
  // Bound to the lists above: it goes first.
  std::unique_ptr<QN_ObjectListDlg> objectPanel_;
};
