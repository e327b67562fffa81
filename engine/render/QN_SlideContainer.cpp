/*
 * Writes, reads and runs one slide. Its record is written and read field for field in the same
 * order: the three durations, the light kind, the name, the nested light record, then the drawn
 * object list and the sound object list, of which version 1 files hold no sound list. After a
 * read, Rebuild creates the light's device objects and turns the pending records into runtime
 * objects. Each frame, FrameMove updates the light, the objects and the sounds in that order, and
 * Render draws the background and then the objects from the last element to the first, so element
 * 0 ends on top.
 */
#include "QN_SlideContainer.h"

#include <initializer_list>
#include <utility>

#include "FrameStages.h"
#include "core/ObjectRecord.h"
#include "core/ReaderAnchor.h"
#include "core/ReaderRegistry.h"
#include "core/RecordLists.h"
#include "core/StreamChecks.h"

namespace {

// Registers the reader under the slide's tag, so that a record with this tag is read through
// ReadFields.
IOF_Virtual_ReaderT_II<QN_SlideContainer, QN_SlideContainer> g_QN_SlideContainerReader(QN_SlideContainer::kTag);

// The editable records behind a runtime list, then the records not yet
// rebuilt, so that a slide written before its rebuild loses nothing.
void WriteObjectList(QN_IOF_Virtual& stream, const std::vector<SharedRef<QN_ABObj>>& runtime,
                     const std::vector<SharedRef<QN_ABObj_Constructor>>& pending) {
  // Runtime objects without an owner, and null pending records, are skipped, so the count written
  // matches exactly the records that follow it.
  std::vector<const QN_ABObj_Constructor*> records;
  for (const auto& object : runtime)
    if (object && object->Owner()) records.push_back(object->Owner());
  for (const auto& record : pending)
    if (record) records.push_back(record.get());
  WriteCount(stream, records.size());
  for (const QN_ABObj_Constructor* record : records) record->Write(stream);
}

// Each record is used once: the list is emptied afterwards, so a second Rebuild adds nothing. A
// record whose CreateRuntimeObject gives null is dropped without a runtime object.
void MakeRuntimeObjects(std::vector<SharedRef<QN_ABObj_Constructor>>& records,
                        std::vector<SharedRef<QN_ABObj>>& runtime) {
  for (const auto& record : records) {
    if (!record) continue;
    std::unique_ptr<QN_ABObj> object(record->CreateRuntimeObject());
    if (object) runtime.emplace_back(std::move(object));
  }
  records.clear();
}

// Gives the frame-stage label a name even for an object without an owner record.
std::wstring_view ObjectName(const QN_ABObj& object) {
  return object.Owner() ? std::wstring_view(object.Owner()->name) : std::wstring_view(L"(no owner)");
}

}  // namespace

QN_SlideContainer::QN_SlideContainer() { SetDefaults(); }

QN_SlideContainer::~QN_SlideContainer() = default;

void QN_SlideContainer::SetDefaults() {
  fadeIn.SetValue(1, nullptr);
  fadeOut.SetValue(1, nullptr);
  show.SetValue(10, nullptr);
  lightKind.SetValue(0, nullptr);
}

// --- record ------------------------------------------------------------------

void QN_SlideContainer::Write(QN_IOF_Virtual& stream) const {
  WriteRecordHeader(stream, kTag, kVersion);
  stream.WriteUInt(fadeIn.Value());
  stream.WriteUInt(fadeOut.Value());
  stream.WriteUInt(show.Value());
  stream.WriteULong(static_cast<unsigned long>(lightKind.Value()));
  stream.WriteString(name.Value());
  // A record always holds a light: a slide without one is written with the
  // plain light's defaults, so that the file stays readable.
  if (light)
    light->Write(stream);
  else
    QN_2D_Light().Write(stream);
  WriteObjectList(stream, objects, objectRecords);
  WriteObjectList(stream, sounds, soundRecords);
}

// Everything is read aside first: a failure anywhere leaves no half-read slide.
void QN_SlideContainer::ReadFields(QN_IOF_Virtual& stream, QN_SlideContainer& slide, int version) {
  // Version 0 and any version above kVersion both stop the read before any field is touched.
  if (version < 1 || version > kVersion) FailRead(stream, "QN_SlideContainer version not known");
  unsigned int readFadeIn = 0, readFadeOut = 0, readShow = 0;
  unsigned long readKind = 0;
  qn_string readName;
  stream.ReadUInt(readFadeIn);
  stream.ReadUInt(readFadeOut);
  stream.ReadUInt(readShow);
  stream.ReadULong(readKind);
  stream.ReadString(readName);
  // Reads whatever registered record follows, as long as it is a QN_2D_Light, so a derived light
  // such as the falling-code one is read here too.
  SharedRef<QN_2D_Light> readLight(std::unique_ptr<QN_2D_Light>(ReadRecordOrFail<QN_2D_Light>(stream)));
  auto readObjects = ReadRegisteredList<QN_ABObj_Constructor>(stream);
  std::vector<SharedRef<QN_ABObj_Constructor>> readSounds;
  if (version >= 2) readSounds = ReadRegisteredList<QN_ABObj_Constructor>(stream);

  slide.fadeIn.StoreQuietly(kFadeRange.Hold(readFadeIn));
  slide.fadeOut.StoreQuietly(kFadeRange.Hold(readFadeOut));
  slide.show.StoreQuietly(kShowRange.Hold(readShow));
  // Unlike the durations, the light kind is stored without a range check.
  slide.lightKind.StoreQuietly(static_cast<int>(readKind));
  slide.name.StoreQuietly(std::move(readName));
  slide.light = std::move(readLight);
  slide.objectRecords = std::move(readObjects);
  slide.soundRecords = std::move(readSounds);
}

// --- lifecycle -----------------------------------------------------------------

void QN_SlideContainer::Rebuild() {
  if (light) {
    light->CreateDeviceObjects();
    // A 1 by 1 size until a slide start or a device reset fits the light to the back buffer.
    light->Resize(1, 1);
  }
  MakeRuntimeObjects(objectRecords, objects);
  MakeRuntimeObjects(soundRecords, sounds);
}

void QN_SlideContainer::ResetObjects() {
  for (const auto& object : objects)
    if (object && object->Owner()) object->Owner()->ResetAnimation();
  // The light's device states come back here, after the objects have restarted their animations.
  if (light) light->ResetDeviceObjects();
}

void QN_SlideContainer::ResizeLight(std::uint32_t w, std::uint32_t h) {
  if (light) light->Resize(w, h);
}

void QN_SlideContainer::NotifyLayers(bool on) {
  for (const auto& sound : sounds)
    if (sound) sound->SetActive(on);
}

void QN_SlideContainer::OnLostDevice() {
  if (light) light->LostDeviceObjects();
  for (const auto& object : objects)
    if (object) object->OnLostDevice();
}

void QN_SlideContainer::OnResetDevice() {
  for (const auto& object : objects)
    if (object) object->OnResetDevice();
}

void QN_SlideContainer::FrameMove(double t) {
  if (light) {
    const FrameStage stage(L"light move");
    light->FrameMove(t);
  }
  for (const auto& object : objects) {
    if (!object) continue;
    const FrameStage stage(L"object move", ObjectName(*object));
    object->Update(t);
  }
  // One stage spans the whole sound loop, not one stage per sound.
  const FrameStage stage(L"sound move");
  for (const auto& sound : sounds)
    if (sound) sound->Update(t);
}

void QN_SlideContainer::SetPlayedTime(double seconds) {
  if (light) light->SetPlayedTime(seconds);
  for (const auto* list : {&objects, &sounds})
    for (const auto& object : *list)
      if (object) object->SetPlayedTime(seconds);
}

// --- drawing -------------------------------------------------------------------

int CountNeedingSceneTexture(const std::vector<SharedRef<QN_ABObj>>& objects) {
  int count = 0;
  for (const auto& object : objects)
    if (object && object->NeedsSceneTexture()) ++count;
  return count;
}

void QN_SlideContainer::Render(bool clear) {
  if (!light) return;
  QN_2D_Light& renderer = *light;
  // Asked once per frame, so the chain below opens and closes exactly once
  // even if an object changes its answer while drawing.
  std::vector<bool> needs(objects.size(), false);
  // Counts every reader of the scene texture this frame. For example, with a light that does not
  // read it and objects 1 and 3 that do, pending is 2: object 3 is drawn first and advances the
  // target pair (pending becomes 1), then object 1 ends the chain (pending becomes 0).
  int pending = renderer.NeedsSceneTexture() ? 1 : 0;
  for (std::size_t i = 0; i < objects.size(); ++i) {
    needs[i] = objects[i] && objects[i]->NeedsSceneTexture();
    pending += needs[i] ? 1 : 0;
  }

  if (pending > 0) {
    const FrameStage stage(L"scene texture chain");
    renderer.BeginRenderToTexture();
  }
  {
    const FrameStage stage(L"background");
    renderer.DrawBackground(clear);
  }
  // Takes a counted reference to the picture texture so that it stays valid while the scene
  // texture is swapped for the chain's targets.
  const auto picture = ComRef<IDirect3DTexture9>::Share(renderer.GetPictureQuad().Texture());
  renderer.GetSceneTexture() = picture;
  // Walks downwards from the last element, so element 0 is drawn last, on top.
  for (std::size_t i = objects.size(); i-- > 0;) {
    if (!objects[i]) continue;
    if (needs[i]) {
      const FrameStage stage(L"scene texture chain");
      // Every reader but the last draws into a fresh texture; the last one
      // draws on the target that was current before the chain.
      IDirect3DTexture9* drawnSoFar =
          --pending > 0 ? renderer.TargetPair().Advance() : renderer.EndRenderToTexture(false).Current();
      renderer.GetSceneTexture() = ComRef<IDirect3DTexture9>::Share(drawnSoFar);
    }
    {
      const FrameStage stage(L"object", ObjectName(*objects[i]));
      objects[i]->Render(&renderer);
    }
    // Puts the picture back, so that an object outside the chain reads the picture and not the
    // last chain target.
    renderer.GetSceneTexture() = picture;
  }
}

void QN_SlideContainer::DrawOverlay() {
  const FrameStage stage(L"light overlay");
  if (light) light->DrawOverlay();
}

ENGINE_READER_ANCHOR(QN_SlideContainer)
