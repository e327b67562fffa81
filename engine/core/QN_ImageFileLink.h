// The picture link: a QN_FileLink3 with its own undo controller, so that every
// picture the user picks is one undo step that brings the previous key back.
// The pictures themselves stay in the document's tables; undo only exchanges
// keys.
//
// UndoImage keeps the key that the link had when it last looked and a history
// of earlier keys (20 at most). Undo and redo exchange that key with the history
// entry, hand it to the link and notify the link's observers with the
// controller as the source (also when the key did not change), so the observers
// redraw and no new step is recorded.
#pragma once

#include "DeviceResources.h"
#include "MediaParam.h"
#include "QN_FileLink3.h"
#include "UndoHistory.h"
#include "UndoStack.h"

class QN_DocResManager;

class QN_ImageFileLink : public QN_FileLink3 {
 public:
  class UndoImage final : public MediaControlT<QN_FileLink3, UndoCtrl> {
   public:
    void OnParamChanged(MediaControl* source) override;
    void SaveState() override { history_.Push(last_); }
    void Undo() override { Step(UndoDirection::Back); }
    void Redo() override { Step(UndoDirection::Forward); }

    const ResourceKey& Last() const { return last_; }
    const UndoHistory<ResourceKey>& History() const { return history_; }

   private:
    void Step(UndoDirection direction);

    ResourceKey last_;
    UndoHistory<ResourceKey> history_;
  };

  QN_ImageFileLink() { StartUndo(); }
  explicit QN_ImageFileLink(const qn_string& path) : QN_FileLink3(path) { StartUndo(); }
  QN_ImageFileLink(int resourceId, const qn_string& moduleName) : QN_FileLink3(resourceId, moduleName) {
    StartUndo();
  }
  explicit QN_ImageFileLink(ResourceKey key) : QN_FileLink3(std::move(key)) { StartUndo(); }
  explicit QN_ImageFileLink(const ResourceFileLink& record) : QN_FileLink3(record) { StartUndo(); }
  explicit QN_ImageFileLink(const QN_FileLink& blob) : QN_FileLink3(blob) { StartUndo(); }
  // The copy names the same picture, with an undo history of its own.
  QN_ImageFileLink(const QN_ImageFileLink& other) : QN_FileLink3(other) { StartUndo(); }

  // Lets the user pick a picture (PickFileToOpen with this filter); a picked
  // file is loaded into the current document and its key becomes the link's,
  // one undo step made by source.
  void Invoke(int filterIndex, MediaControl* source) override;
  // The same for a path the program chose: no undo step. An empty path is
  // ignored.
  void SetPath(const qn_string& path);
  // The same for a path the user chose elsewhere (a browser of the editor's
  // own): one undo step made by source, as a picked file is.
  void TakeChosenPath(const qn_string& path, MediaControl* source);

  // The key's textures in the manager (DocPictures.h); null for an empty key.
  const TextureList* LoadIntoDocument(QN_DocResManager& manager) const;
  // The key's library frame set; null without the library or the resource.
  const TextureList* LoadFromModule(QN_DocResManager& manager) const;

  // The key, after registering the picture's frame records and frame times in
  // the current manager's frame tables.
  void Write(QN_IOF_Virtual& stream) const override;

  UndoImage& UndoController() { return undo_; }

 private:
  void StartUndo() { BindControl(static_cast<QN_FileLink3&>(*this), undo_); }
  void OnKeyStoredQuietly() override { undo_.OnParamChanged(nullptr); }
  void TakePath(const qn_string& path, MediaControl* source);

  UndoImage undo_;
};
