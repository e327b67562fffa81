#include "QN_SlideShow_Media.h"

#include <utility>

#include "AddSlidesDlg.h"
#include "CAddObjectDlg2.h"
#include "CSoundLib.h"
#include "LegacySlideShow.h"
#include "OrvendelApp.h"
#include "OrvendelView.h"
#include "QN_MouseHandler.h"
#include "SidePanels.h"
#include "render/DrawStates.h"
#include "render/ScreenLayout.h"
#include "core/D3DDevice.h"
#include "core/ObjectRecord.h"
#include "core/ParamDialogs.h"
#include "core/ProjectFile.h"
#include "core/QN_IOF_ArchiveStream.h"
#include "core/UndoStack.h"
#include "core/UserChosenFiles.h"

namespace {

SharedRef<QN_SlideContainer> MakeSlideOfPicture(const qn_string& picture) {
  SharedRef<QN_2D_Light> light(CreateDefault2DLight(picture));
  return SharedRef<QN_SlideContainer>(std::make_unique<QN_SlideMedia>(std::move(light), kPlainLight));
}

// The cursor in the client coordinates of the preview (the view and its
// render window share them).
POINT MouseInPreview() {
  POINT cursor{};
  ::GetCursorPos(&cursor);
  if (COrvendelView* view = ActiveEditorView(); view && view->m_hWnd) ::ScreenToClient(view->m_hWnd, &cursor);
  return cursor;
}

// The slides made after it take their pictures from it.
std::unique_ptr<QN_DocResManager> MakeCurrentManager() {
  auto manager = std::make_unique<QN_DocResManager>();
  PublishDocResManager(manager.get());
  return manager;
}

}  // namespace

std::unique_ptr<QN_SlideShow_Media> QN_SlideShow_Media::Create() { return std::make_unique<QN_SlideShow_Media>(); }

QN_SlideShow_Media::QN_SlideShow_Media()
    : resources_(MakeCurrentManager()),
      defaultSlide_(std::make_unique<QN_SlideMedia>(SharedRef<QN_2D_Light>(CreateDefault2DLight(qn_string())),
                                                    kPlainLight)),
      slideList_(std::make_unique<EditableSlideList>(&slides)),
      playList_(std::make_unique<EditablePlayList>(&audio)) {
  slideList_->choosePictures = RunAddSlidesDlg;
  slideList_->makeSlide = [this](const qn_string& picture) {
    SharedRef<QN_SlideContainer> slide = MakeSlideOfPicture(picture);
    ConnectSlide(*slide);
    return slide;
  };
  QN_FunLightCtrl2<QN_SlideShow_Media>::Create(binders_, &QN_SlideShow_Media::OnSlideChanged, *slideList_);
  slideList_->AddSlideFromPicture(qn_string());
  SetMaskPaintingHost(this);
}

// The undo stack names controllers inside the slides that die here. The slides
// go before the manager whose textures they show, and the manager stops being
// the current one before it goes.
QN_SlideShow_Media::~QN_SlideShow_Media() {
  if (CurrentMaskPaintingHost() == this) SetMaskPaintingHost(nullptr);
  panels = {};
  ClearUndoStack();
  playList_.reset();
  slideList_.reset();
  SetCurrent({});
  slides.clear();
  audio.clear();
  defaultSlide_.Release();
  if (CurrentDocResManager() == resources_.get()) PublishDocResManager(nullptr);
  resources_.reset();
  sidePanels_.reset();
}

// --- the side panels -------------------------------------------------------------

void QN_SlideShow_Media::AttachPanels(CMainFrame& frame) {
  sidePanels_ = std::make_unique<SidePanels>(frame, *this);
  panels.enablePanels = [this](bool enabled) { sidePanels_->EnablePanels(enabled); };
  panels.slideShown = [this](QN_SlideMedia& slide) { sidePanels_->ShowSlide(slide); };
}

void QN_SlideShow_Media::BindWizard() {
  if (sidePanels_) sidePanels_->BindWizard(SlideInUse());
}

void QN_SlideShow_Media::StartWizard() {
  if (sidePanels_ && sidePanels_->Wizard()) sidePanels_->Wizard()->Start();
}

// --- the slide in use ----------------------------------------------------------

QN_SlideMedia& QN_SlideShow_Media::SlideInUse() {
  if (auto* slide = dynamic_cast<QN_SlideMedia*>(Current().get())) return *slide;
  return *defaultSlide_;
}

QN_2D_Light* QN_SlideShow_Media::GetCurrentLight() { return SlideInUse().light.get(); }

// Without a current slide the default slide's light would take the picture:
// shown, but never saved.
QN_2D_Light* QN_SlideShow_Media::ProjectLight() { return Current() ? GetCurrentLight() : nullptr; }

void QN_SlideShow_Media::ShowFirstSlide() { slideList_->SelectItem(0); }

void QN_SlideShow_Media::SetViewSize(int width, int height) {
  viewWidth_ = width;
  viewHeight_ = height;
  FitLightToView(SlideInUse());
}

// Before the view has a size (or while it is minimised) the light keeps its
// own: a zero output would leave it without a picture layout.
void QN_SlideShow_Media::FitLightToView(QN_SlideContainer& slide) const {
  if (viewWidth_ <= 0 || viewHeight_ <= 0) return;
  slide.ResizeLight(static_cast<std::uint32_t>(viewWidth_), static_cast<std::uint32_t>(viewHeight_));
}

void QN_SlideShow_Media::OnSlideChanged() {
  const SharedRef<QN_SlideContainer> chosen = slideList_->CurrentItem();
  if (chosen.get() == Current().get()) return;
  if (Current()) Current()->NotifyLayers(false);
  SetCurrent(chosen);
  QN_SlideMedia& slide = SlideInUse();
  slide.ResetObjects();
  FitLightToView(slide);
  if (panels.enablePanels) panels.enablePanels(static_cast<bool>(Current()));
  if (!Current()) return;
  Current()->NotifyLayers(true);
  if (panels.slideShown) panels.slideShown(slide);
}

// --- framework slots -------------------------------------------------------------

void QN_SlideShow_Media::Render() {
  if (!g_D3DDevice || FAILED(g_D3DDevice->BeginScene())) return;
  SlideInUse().Render(overlay_, secondRender_);
  g_D3DDevice->EndScene();
}

void QN_SlideShow_Media::FrameMove(double time) { SlideInUse().FrameMove(time); }

void QN_SlideShow_Media::OnLostDevice() {
  defaultSlide_->OnLostDevice();
  slideList_->OnLostDevice();
}

void QN_SlideShow_Media::OnResetDevice() {
  defaultSlide_->OnResetDevice();
  slideList_->OnResetDevice();
  SlideInUse().ResetObjects();
}

// --- editing ---------------------------------------------------------------------

// The cursor query before the press has made the handler under the mouse
// active; the press begins its drag.
void QN_SlideShow_Media::MouseDown(POINT point) {
  SlideInUse().ObjectList().SelectAtPoint(point);
  BeginHandlerDrag(point);
}

// Told to every observer, also when the key is the same: the file may have
// changed under the same name.
bool QN_SlideShow_Media::SetBackgroundPicture(const qn_string& path) {
  QN_2D_Light* light = ProjectLight();
  if (!light || path.empty()) return false;
  NoteFileChosenByUser(path);
  const ResourceKey before = light->picture.Key();
  light->picture.SetPath(path);
  if (light->picture.Key() != before) return true;
  light->picture.NotifyObservers(nullptr);
  return false;
}

void QN_SlideShow_Media::PickBackgroundPicture(MediaControl* source) {
  if (QN_2D_Light* light = ProjectLight()) light->picture.Invoke(kPictureFiles, source);
}

void QN_SlideShow_Media::BeginMaskPainting(RenderTargetPair& target) {
  paintTarget_ = &target;
  overlay_ = false;
  target.Begin();
  if (QN_2D_Light* light = GetCurrentLight()) light->PushViewSize(target, kRenderTargetStretch);
}

POINT QN_SlideShow_Media::CursorInPreview() { return MouseInPreview(); }

void QN_SlideShow_Media::ResetLightRendering(RenderTargetPair& target) {
  paintTarget_ = nullptr;
  target.End();
  if (g_D3DDevice)
    g_D3DDevice->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, kOpaqueBlack, 1.0f, 0);
  overlay_ = true;
  QN_SlideMedia& slide = SlideInUse();
  if (!slide.light) return;
  slide.light->PopViewSize();
  slide.light->SetPicturePosition(1);
  FitLightToView(slide);
}

// --- the project body ------------------------------------------------------------

void QN_SlideShow_Media::SerializeBody(CArchive& archive) {
  QN_IOF_RW<CArchive> stream(&archive);
  if (archive.IsStoring()) {
    WriteSceneAndResources(stream, *this, *resources_);
    return;
  }
  ClearForReading();
  try {
    ReadBody(stream);
  } catch (...) {
    // Nothing half-read stays: an empty scene, the previous manager.
    EmptyLists();
    throw;
  }
  FinishReading();
}

void QN_SlideShow_Media::AdoptLegacyShow(SlideShowLight& legacy) {
  std::vector<SharedRef<QN_AudioFile>> convertedAudio = legacy.ConvertAudio();
  std::vector<SharedRef<QN_SlideContainer>> convertedSlides = legacy.ConvertSlides();
  ClearForReading();
  AdoptResources(legacy.TakeResources());
  slides = std::move(convertedSlides);
  audio = std::move(convertedAudio);
  FinishReading();
}

void QN_SlideShow_Media::FinishReading() {
  for (const auto& slide : slides)
    if (slide) ConnectSlide(*slide);
  RebuildSlides();
  for (const auto& slide : slides)
    if (auto* media = dynamic_cast<QN_SlideMedia*>(slide.get())) media->TakeListsAsFilled();
  ShowFirstItems();
}

// A slide that is not shown keeps its sounds stopped through its own edits,
// undo and redo, and an undo of its light kind leaves the windows of the
// slide shown alone.
void QN_SlideShow_Media::ConnectSlide(QN_SlideContainer& slide) {
  auto* media = dynamic_cast<QN_SlideMedia*>(&slide);
  if (!media) return;
  media->isShown = [this, media] { return Current().get() == media; };
  media->SoundList().isShown = media->isShown;
  media->SoundList().chooseObject = ChooseLibrarySound;
  media->ObjectList().chooseObject = ChooseCatalogObject;
  media->ObjectList().preview.cursorInView = MouseInPreview;
}

// Nothing of the scene before stays reachable: no step to undo, no list that
// could bring its items back, and the slide gone as removing the last slide
// lets it go (its layers told, the panels off, the default slide standing in).
//
// Emptying the two lists would leave no step of the scene before on the stack
// even without clearing it: every controller that can record one lives in a
// slide (its timings, its lights and their windows' values, its objects and
// sounds, their pages and drag handlers) or is one of the two lists, and
// nothing but the lists, their histories and the current slide holds a slide.
// Emptied, they release every slide, and each controller leaves the stack as
// it dies. The default slide outlives the read but takes no step: its kind
// has no window, and the commands that would edit it need a slide. Clearing
// the stack here says so outright, and keeps it so should a later holder of a
// slide appear.
void QN_SlideShow_Media::ClearForReading() {
  ClearUndoStack();
  EmptyLists();
}

void QN_SlideShow_Media::EmptyLists() {
  slideList_->Clear();
  playList_->Clear();
  ShowFirstItems();
}

// The manager is replaced only once it has been read whole, so a failed read
// never leaves the root without one.
void QN_SlideShow_Media::ReadBody(QN_IOF_Virtual& stream) {
  const RecordHeader root = ReadRecordHeader(stream);
  QN_SlideShow_Light::ReadFields(stream, *this, root.version);
  AdoptResources(QN_DocResManager::CreateFromStream(stream));
}

void QN_SlideShow_Media::AdoptResources(std::unique_ptr<QN_DocResManager> resources) {
  if (!resources) return;
  PublishDocResManager(resources.get());
  resources_ = std::move(resources);
}

void QN_SlideShow_Media::ShowFirstItems() {
  slideList_->SelectItem(0);
  playList_->SelectItem(0);
}
