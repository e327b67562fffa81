#include "QN_SlideMedia.h"

#include <optional>
#include <set>
#include <utility>

#include "AdvancedOptDlg.h"
#include "ButtonMediaControls.h"
#include "CamMotionPropDlg.h"
#include "EditorReaders.h"
#include "MediaDialog.h"
#include "QN_MouseHandler.h"
#include "QN_ObjectListDlg.h"
#include "SoundEffectPropDlg.h"
#include "core/ReaderRegistry.h"

namespace {

IOF_OverrideVirtualReader_II<QN_SlideMedia, QN_SlideContainer, QN_SlideContainer> g_QN_SlideMediaReader(
    QN_SlideContainer::kTag);

// The object list sits this far below the top of its bar.
constexpr int kObjectPanelTop = 2;
constexpr int kAddObjectIcon = 159;

// Controls of the main panel.
constexpr int kLightKindCombo = 1001;
constexpr int kChangeBackgroundButton = 1005;
constexpr int kAddAnimationButton = 1043;
constexpr int kChangeBackgroundIcon = 132;
constexpr int kAddCommand = -1;

// The program's floating windows of the bottom bar. The effect window
// belongs to the light that made it; the camera and sound windows are bound
// to one slide's light and sounds and go when another slide rebuilds its
// windows or any slide goes.
struct WindowSlots {
  HWND effect = nullptr;
  // Where the effect window was put at the preview's lower-left corner; while
  // it is still there it follows the corner.
  std::optional<RECT> effectAtCorner;
  // The lower-left corner of the place where the user put an effect window.
  // The corner is only the first place: once the user has chosen one, every
  // effect window opens there for the rest of the run, whichever slide or
  // light kind it belongs to.
  std::optional<POINT> effectPlace;
  std::unique_ptr<CamMotionPropDlg> camera;
  std::unique_ptr<SoundEffectPropDlg> sound;
};

WindowSlots& Slots() {
  static WindowSlots slots;
  return slots;
}

void HideWindow(HWND window) {
  if (window && IsWindow(window)) ShowWindow(window, SW_HIDE);
}

template <class Window>
void HideWindow(const std::unique_ptr<Window>& window) {
  if (window) HideWindow(window->m_hWnd);
}

template <class Window>
HWND LiveWindow(const std::unique_ptr<Window>& window) {
  return window && IsWindow(window->m_hWnd) ? window->m_hWnd : nullptr;
}

void DeleteSlideWindows() {
  WindowSlots& slots = Slots();
  slots.camera.reset();
  slots.sound.reset();
}

RECT PreviewRect() {
  const SlideFrameServices& frame = TheSlideFrameServices();
  return frame.previewScreenRect ? frame.previewScreenRect() : RECT{0, 0, 0, 0};
}

// An effect window that is no longer where the program put it at the corner
// was moved by the user: its place is theirs from now on.
void NoteWhereTheUserPutTheEffectWindow() {
  WindowSlots& slots = Slots();
  if (!slots.effect || !IsWindow(slots.effect)) return;
  RECT now{};
  ::GetWindowRect(slots.effect, &now);
  if (slots.effectAtCorner && ::EqualRect(&now, &*slots.effectAtCorner)) return;
  slots.effectAtCorner.reset();
  slots.effectPlace = POINT{now.left, now.bottom};
}

// The user's place when they have chosen one, else the preview's corner.
POINT EffectWindowPlace() {
  if (const auto& place = Slots().effectPlace) return *place;
  const RECT preview = PreviewRect();
  return {preview.left, preview.bottom};
}

// Placing it takes no activation from the frame that is being laid out. A
// window put at the corner is remembered there, so that it follows the corner.
void PutEffectWindowInItsPlace(HWND window) {
  const POINT place = EffectWindowPlace();
  PlaceLowerLeftAt(window, place.x, place.y, SWP_NOACTIVATE);
  WindowSlots& slots = Slots();
  slots.effectAtCorner.reset();
  if (slots.effectPlace) return;
  RECT placed{};
  ::GetWindowRect(window, &placed);
  slots.effectAtCorner = placed;
}

// A window of the slot is toggled; a new one is made and shown with its
// lower-left corner at the preview's. Returns the new window, else null.
template <class Window, class Make>
Window* ToggleSlotWindow(std::unique_ptr<Window>& slot, Make make) {
  if (slot) {
    slot->Toggle();
    return nullptr;
  }
  slot = make();
  if (!slot) return nullptr;
  const RECT preview = PreviewRect();
  slot->ShowWithLowerLeftAt(preview.left, preview.bottom);
  return slot.get();
}

}  // namespace

SlideFrameServices& TheSlideFrameServices() {
  static SlideFrameServices services;
  return services;
}

QN_SlideMedia::QN_SlideMedia() { AttachBinders(); }

QN_SlideMedia::QN_SlideMedia(SharedRef<QN_2D_Light> slideLight, int kind) {
  if (IsLightKind(kind)) lightTable_[kind] = slideLight;
  light = std::move(slideLight);
  AttachBinders();
}

// The effect window belongs to a light, which may outlive this slide in no
// other holder; the slot must not keep it, but the place the user gave it
// stays. The camera and sound windows may be bound to this slide's light and
// lists: they go before them.
QN_SlideMedia::~QN_SlideMedia() {
  DeleteSlideWindows();
  NoteWhereTheUserPutTheEffectWindow();
  Slots().effect = nullptr;
  Slots().effectAtCorner.reset();
}

void QN_SlideMedia::AttachBinders() {
  objectList_.preview.isDragActive = [] { return ActiveMouseHandler() != nullptr; };
  using Binder = QN_FunLightCtrl2<QN_SlideMedia>;
  Binder::Create(binders_, &QN_SlideMedia::OnLightKindChanged, lightKind);
  Binder::Create(binders_, &QN_SlideMedia::OnObjectSelected, objectList_);
  Binder::Create(binders_, &QN_SlideMedia::OnSoundSelected, soundList_);
}

const SharedRef<QN_2D_Light>& QN_SlideMedia::TableLight(int kind) const {
  static const SharedRef<QN_2D_Light> none;
  return IsLightKind(kind) ? lightTable_[kind] : none;
}

// --- light kinds -------------------------------------------------------------

void QN_SlideMedia::OnLightKindChanged() {
  const int kind = lightKind.Value();
  if (!IsLightKind(kind)) return;
  SharedRef<QN_2D_Light>& chosen = lightTable_[kind];
  if (!chosen) chosen = SharedRef<QN_2D_Light>(CreateLightOfKind(kind));
  if (!chosen) return;
  // Every switch, also back to a kept light: the picture follows the slide.
  if (light && light.get() != chosen.get()) chosen->CopySettingsFrom(*light);
  light = chosen;
  if (isShown && !isShown()) return;
  BindChangeBackgroundButton();
  RebuildEffectWindow();
}

void QN_SlideMedia::TakeListsAsFilled() {
  objectList_.TakeItemsAsFilled();
  soundList_.TakeItemsAsFilled();
}

// --- the main panel and the floating windows ------------------------------------

void QN_SlideMedia::BindMainPanel(MediaDialog& panel) {
  mainPanel_ = &panel;
  BindChangeBackgroundButton();
  panel.BindComboBox(kLightKindCombo, lightKind);
  BindIconButton(panel, kAddAnimationButton, objectList_, kAddCommand, kAddObjectIcon);
  RebuildEffectWindow();
}

// The button acts on the light in use.
void QN_SlideMedia::BindChangeBackgroundButton() {
  if (mainPanel_ && mainPanel_->m_hWnd && light)
    BindIconButton(*mainPanel_, kChangeBackgroundButton, light->picture, 0, kChangeBackgroundIcon);
}

HWND QN_SlideMedia::RebuildEffectWindow() {
  DeleteSlideWindows();
  if (const auto& refresh = TheSlideFrameServices().refreshToolbar) refresh();
  WindowSlots& slots = Slots();
  NoteWhereTheUserPutTheEffectWindow();
  HideWindow(slots.effect);
  const POINT place = EffectWindowPlace();
  slots.effect = light ? light->ShowPropertyPage(0, place.x, place.y) : nullptr;
  if (slots.effect) PutEffectWindowInItsPlace(slots.effect);
  return slots.effect;
}

// A window that the user moved stays where they put it.
void QN_SlideMedia::KeepWindowsAtPreview() {
  const HWND window = EffectWindow();
  if (!window || Slots().effectPlace) return;
  NoteWhereTheUserPutTheEffectWindow();
  if (!Slots().effectPlace) PutEffectWindowInItsPlace(window);
}

void QN_SlideMedia::ShowEffectPage() {
  WindowSlots& slots = Slots();
  HideWindow(slots.sound);
  HideWindow(slots.camera);
  if (light) light->ShowPropertyPage(0, 0, 0);
}

void QN_SlideMedia::ToggleCameraWindow() {
  WindowSlots& slots = Slots();
  HideWindow(slots.effect);
  HideWindow(slots.sound);
  if (!light) return;
  QN_2D_Light& current = *light;
  ToggleSlotWindow(slots.camera, [&] { return CreateCameraMotionPage(current); });
}

// A new window shows the sound already selected.
void QN_SlideMedia::ToggleSoundWindow() {
  WindowSlots& slots = Slots();
  HideWindow(slots.effect);
  HideWindow(slots.camera);
  if (ToggleSlotWindow(slots.sound, [this] { return CreateSoundEffectPage(soundList_); })) OnSoundSelected();
}

HWND QN_SlideMedia::EffectWindow() {
  const HWND window = Slots().effect;
  return window && IsWindow(window) ? window : nullptr;
}

HWND QN_SlideMedia::CameraWindow() { return LiveWindow(Slots().camera); }

HWND QN_SlideMedia::SoundWindow() { return LiveWindow(Slots().sound); }

// The selected object's pages replace those of the object before; each
// object reopens on the page it showed last.
void QN_SlideMedia::OnObjectSelected() {
  if (objectPanel_) {
    objectPanel_->RemoveAllPages();
    const SharedRef<QN_ABObj> selected = objectList_.CurrentItem();
    if (selected && selected->Owner()) {
      selected->Owner()->BuildPropertyPages(objectPanel_.get());
      objectPanel_->ShowPagesOf(selected.get());
    }
  }
}

void QN_SlideMedia::ShowObjectPanel(CWnd* parent) {
  if (!parent) return;
  if (!objectPanel_) {
    objectPanel_ = CreateObjectListDlg(parent);
    if (!objectPanel_) return;
    objectPanel_->BindList(QN_ObjectListDlg::kObjectList, objectList_);
    BindListButtons(*objectPanel_, objectList_, kAddObjectIcon);
    if (objectList_.GetCount() > 0 && !objectList_.CurrentItem()) objectList_.SelectItem(0);
    else OnObjectSelected();
  }
  objectPanel_->SetWindowPos(nullptr, 0, kObjectPanelTop, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  objectPanel_->ShowWindow(SW_SHOW);
}

void QN_SlideMedia::OnSoundSelected() {
  SoundEffectPropDlg* window = Slots().sound.get();
  if (window && &window->Sounds() == &soundList_) {
    const SharedRef<QN_ABObj> selected = soundList_.CurrentItem();
    QN_ABObj_Constructor* sound = selected ? selected->Owner() : nullptr;
    window->EnableSoundControls(sound != nullptr);
    if (sound) sound->BindDialogControls(window);
  }
}

// --- the preview's mouse -------------------------------------------------------

bool QN_SlideMedia::SetCursor(HWND window) {
  POINT point{0, 0};
  GetCursorPos(&point);
  ScreenToClient(window, &point);
  return SetCursorAt(point);
}

// The handlers make themselves active and show their cursors.
bool QN_SlideMedia::SetCursorAt(POINT point) {
  const QN_MouseHandler* active = ActiveMouseHandler();
  if (active && active->Dragging()) return true;
  TheDragState().activeHandler = nullptr;
  if (!light || light->IsCameraDrifting()) return false;
  if (light->ObjectsTakeMouseFirst()) {
    const SharedRef<QN_ABObj> selected = objectList_.CurrentItem();
    if (selected && selected->Owner() && selected->Owner()->GetMouseHandler(point)) return true;
  }
  return light->GetMouseHandler(point) != nullptr;
}

// --- device and drawing --------------------------------------------------------

// The current light may be in the table too and then hears it twice; losing
// the device objects is idempotent.
void QN_SlideMedia::OnLostDevice() {
  for (const SharedRef<QN_2D_Light>& kept : lightTable_)
    if (kept) kept->LostDeviceObjects();
  QN_SlideContainer::OnLostDevice();
  TellObjectsInHistory(&QN_ABObj::OnLostDevice);
}

void QN_SlideMedia::OnResetDevice() {
  QN_SlideContainer::OnResetDevice();
  TellObjectsInHistory(&QN_ABObj::OnResetDevice);
}

void QN_SlideMedia::TellObjectsInHistory(void (QN_ABObj::*notice)()) {
  std::set<QN_ABObj*> done;
  for (const auto& object : objects) done.insert(object.get());
  for (const auto& saved : objectList_.UndoController().History().Entries())
    for (const auto& object : saved)
      if (object && done.insert(object.get()).second) (object.get()->*notice)();
}

void QN_SlideMedia::Render(bool editMode, bool clear) {
  QN_SlideContainer::Render(clear);
  DrawOverlay();
  if (editMode) DrawEditHandles();
}

// No handles while the camera drifts: the objects would not stay under them.
void QN_SlideMedia::DrawEditHandles() {
  if (!light) return;
  QN_ABObj* hit = objectList_.PickObjectUnderCursor();
  if (light->IsCameraDrifting()) return;
  if (hit) {
    hit->DrawEditHandles(light.get(), true);
    return;
  }
  const SharedRef<QN_ABObj> selected = objectList_.CurrentItem();
  if (!selected || !light->ObjectsTakeMouseFirst()) return;
  if (QN_ABObj* target = selected->GetEditTarget()) target->DrawEditHandles(light.get(), false);
}

EDITOR_READER_ANCHOR(QN_SlideMedia)
