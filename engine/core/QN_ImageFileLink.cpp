/*
 * Picks, sets and writes picture keys, while UndoImage records one history step for each key
 * change it observes.
 */
#include "QN_ImageFileLink.h"

#include "DocPictures.h"
#include "ParamDialogs.h"
#include "QN_DocResManager.h"

void QN_ImageFileLink::UndoImage::OnParamChanged(MediaControl* source) {
  // A notification that leaves the key as it was last seen records no step.
  if (!param || param->Key() == last_) return;
  Record(source);
  last_ = param->Key();
}

void QN_ImageFileLink::UndoImage::Step(UndoDirection direction) {
  if (!history_.Step(direction, last_) || !param) return;
  // AssignKey calls OnParamChanged(nullptr) through OnKeyStoredQuietly, but last_ already equals
  // the key, so no new step is recorded.
  param->AssignKey(last_);
  param->NotifyObservers(this);
}

void QN_ImageFileLink::Invoke(int filterIndex, MediaControl* source) {
  const qn_string path = PickFileToOpen(filterIndex);
  if (!path.empty()) TakePath(path, source);
}

void QN_ImageFileLink::SetPath(const qn_string& path) { TakeChosenPath(path, nullptr); }

void QN_ImageFileLink::TakeChosenPath(const qn_string& path, MediaControl* source) {
  if (!path.empty()) TakePath(path, source);
}

void QN_ImageFileLink::TakePath(const qn_string& path, MediaControl* source) {
  QN_DocResManager* manager = CurrentDocResManager();
  // With a manager, the key comes from taking the picture into the document's tables; without one,
  // it comes from the path alone.
  const ResourceKey key = manager ? MakeImageLinkFromPath(path, *manager).Key() : KeyFromPath(path);
  SetKey(key, source);
}

const TextureList* QN_ImageFileLink::LoadIntoDocument(QN_DocResManager& manager) const {
  return LoadPictureIntoDocument(Key(), manager);
}

const TextureList* QN_ImageFileLink::LoadFromModule(QN_DocResManager& manager) const {
  return LoadLibraryPicture(Key(), manager);
}

void QN_ImageFileLink::Write(QN_IOF_Virtual& stream) const {
  if (QN_DocResManager* manager = CurrentDocResManager()) manager->AddLinkToDocument(Key());
  WriteKey(stream);
}
