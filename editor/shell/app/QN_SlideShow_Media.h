// The editor's scene root: the players' slide show with what the editor keeps
// around it: the slide list and the play list that the side panels edit, a
// default slide drawn while no slide is current, and the document's resource
// manager, which it owns and publishes as the program's current one.
//
// The root does not play the show: the current slide is the one the slide
// list selects, and it is drawn without fades, with the editor's overlays.
//
// The view owns the root and forwards the sample framework's callbacks to its
// slots; the document reads and writes the project body through it. Once
// attached to the frame it owns the side panels in the frame's bars, which
// it enables and binds whenever the current slide changes (through the hooks
// below, which tests may set without a frame).
#pragma once

#include <windows.h>

#include <functional>
#include <memory>

#include "EditablePlayList.h"
#include "EditableSlideList.h"
#include "MaskPaintingHost.h"
#include "QN_SlideMedia.h"
#include "core/ParamBinders.h"
#include "core/QN_DocResManager.h"
#include "mfc/Archive.h"
#include "render/QN_SlideShow_Light.h"
#include "render/RenderTargetPair.h"

class CMainFrame;
class SidePanels;
class SlideShowLight;

// While it lives, the root is the host of mask painting.
class QN_SlideShow_Media : public QN_SlideShow_Light, public MaskPaintingHost {
 public:
  struct PanelHooks {
    // Enables or disables the slide-dependent controls of every panel.
    std::function<void(bool enabled)> enablePanels;
    // A slide became current: its timing page, the wizard and its object
    // panel are bound to it.
    std::function<void(QN_SlideMedia& slide)> slideShown;
  };

  static std::unique_ptr<QN_SlideShow_Media> Create();

  // One slide, "Slide 0", selected in the slide list; it becomes current once
  // the list notifies (ShowFirstSlide).
  QN_SlideShow_Media();
  ~QN_SlideShow_Media() override;

  // Slots of the sample framework's callbacks.
  void Render() override;
  void OnLostDevice() override;
  void OnResetDevice() override;
  // time: seconds on the framework's clock.
  void FrameMove(double time) override;

  // Reads or writes the project body (after the magic): the scene root's
  // record, then the resource manager's.
  void SerializeBody(CArchive& archive);
  // An older project, read whole: its slides and music are converted first,
  // then replace the scene's, and its manager becomes the root's. A failed
  // conversion leaves the scene as it was.
  void AdoptLegacyShow(SlideShowLight& legacy);

  // Builds the side panels in the frame's bars and connects them.
  void AttachPanels(CMainFrame& frame);
  SidePanels* Panels() const { return sidePanels_.get(); }
  // Binds the wizard's controls to the slide in use.
  void BindWizard();
  // Switches the wizard on at its current step.
  void StartWizard();

  // The slide list's binder: the list's selected slide becomes current.
  void OnSlideChanged();
  // Selects the list's first slide as the program's own change, so that it
  // becomes current.
  void ShowFirstSlide();
  // A left-button press in the preview selects the object under it and
  // begins the drag of the active handler.
  void MouseDown(POINT point);
  // The picture file that the user opened, dropped or named on the command
  // line becomes the current light's picture; not undoable. Without a
  // current slide nothing changes.
  // True when the light now shows another picture than before.
  bool SetBackgroundPicture(const qn_string& path);
  // The current light's picture as the user picks it in the file dialog
  // (pictures only): one undo step made by source.
  void PickBackgroundPicture(MediaControl* source);
  // After mask painting: drawing goes back to the back buffer and the current
  // light to the view's size.
  void ResetLightRendering(RenderTargetPair& target);

  // Mask painting: the current light draws into the target at its size,
  // without the editor's overlays, until EndMaskPainting.
  QN_2D_Light* PaintingLight() override { return GetCurrentLight(); }
  void BeginMaskPainting(RenderTargetPair& target) override;
  void EndMaskPainting(RenderTargetPair& target) override { ResetLightRendering(target); }
  POINT CursorInPreview() override;

  // The view's client size: the current light takes it now, the light of
  // every slide that becomes current later when it does.
  void SetViewSize(int width, int height);
  // Whether the slide's editor overlays (handles, outlines) are drawn.
  void SetOverlay(bool on) { overlay_ = on; }
  bool Overlay() const { return overlay_; }
  void SetPaintTarget(RenderTargetPair* target) { paintTarget_ = target; }
  RenderTargetPair* PaintTarget() const { return paintTarget_; }

  // The current slide, or the default slide while none is current.
  QN_SlideMedia& SlideInUse();
  QN_2D_Light* GetCurrentLight();
  EditableSlideList& SlideList() { return *slideList_; }
  EditablePlayList& PlayList() { return *playList_; }
  QN_DocResManager* Resources() const { return resources_.get(); }
  const SharedRef<QN_SlideMedia>& DefaultSlide() const { return defaultSlide_; }

  PanelHooks panels;

 private:
  void ClearForReading();
  // Both lists empty, and everyone who shows them told.
  void EmptyLists();
  void ReadBody(QN_IOF_Virtual& stream);
  void AdoptResources(std::unique_ptr<QN_DocResManager> resources);
  void FinishReading();
  void ShowFirstItems();
  void FitLightToView(QN_SlideContainer& slide) const;
  // The current slide's light; null while the default slide stands in.
  QN_2D_Light* ProjectLight();
  // What a slide's lists need of the program: the catalogue and the sound
  // library as their choosers, the preview's cursor, and sounds that play
  // only while their slide is shown.
  void ConnectSlide(QN_SlideContainer& slide);

  std::unique_ptr<QN_DocResManager> resources_;
  SharedRef<QN_SlideMedia> defaultSlide_;
  std::unique_ptr<EditableSlideList> slideList_;
  std::unique_ptr<EditablePlayList> playList_;
  OwnedObjectList<QN_SlideShow_Media> binders_{this};
  int viewWidth_ = 0;
  int viewHeight_ = 0;
  bool overlay_ = true;
  // Passed to the slide's drawing as its clear flag; the editor never sets it.
  bool secondRender_ = false;
  RenderTargetPair* paintTarget_ = nullptr;
  std::unique_ptr<SidePanels> sidePanels_;
};
