// The editor's document: the project file on disk. It holds no scene data of
// its own: the scene root belongs to the view, the document only points at it
// and reads and writes the project through it. An open that arrives before
// the Direct3D device (and with it the scene root) exists waits as the
// pending path until the view's device-created step runs it.
#pragma once

#include <string>

#include "QN_SlideShow_Media.h"
#include "mfc/Document.h"

class COrvendelDoc : public CDocument {
 public:
  bool OnNewDocument() override;
  bool OnOpenDocument(LPCWSTR path) override;
  void Serialize(CArchive& archive) override;
  bool OnCommand(UINT id) override;

  // An older project converted on opening has no path and stays modified
  // until it is saved: Save asks for a name, so the older file is replaced
  // only when the user chooses it.
  void SetPathName(const std::wstring& path, bool addToRecentFiles = true) override;
  void SetModifiedFlag(bool modified = true) override;
  bool OnSaveDocument(LPCWSTR path) override;
  // Whether the document is the unsaved conversion of the older file at path.
  bool IsUnsavedConversionOf(const std::wstring& path) const;

  QN_SlideShow_Media* Root() const { return root_; }
  void SetRoot(QN_SlideShow_Media* root) { root_ = root; }

  // The deferred open, once a scene root exists: reads the pending path (if
  // any) and forgets it. False when the read failed.
  bool OpenPendingPath();
  const std::wstring& PendingPath() const { return pendingPath_; }

  // Set as background or export a stand-alone player, as the publish dialog
  // asks.
  void PublishProject();
  // The export after its file dialog: the temporary copy of the project
  // stored in a copy of the player template at target. False when the copy
  // or the embedding failed (nothing is reported).
  bool ExportPlayerTo(const std::wstring& target);

 private:
  void SetAsBackground();
  void ExportPlayer();

  void ForgetPathOfConversion();

  QN_SlideShow_Media* root_ = nullptr;  // the view's
  std::wstring pendingPath_;
  bool unsavedConversion_ = false;
  std::wstring convertedFrom_;  // full path of the older file
};

// Writes the whole project to the temporary project file and returns its
// path; the document's path, title and modified flag do not change.
std::wstring SaveTempProject(COrvendelDoc& document);
