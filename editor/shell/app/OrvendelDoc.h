// The editor's document: the project file on disk. It holds no scene data of
// its own: the scene root belongs to the view, the document only points at it
// and reads and writes the project through it. An open that arrives before
// the Direct3D device (and with it the scene root) exists waits as the
// pending path until the view's device-created step runs it.
//
// Modified means that the project differs from its file: the undo stack has
// left the state that was saved or opened, or a change that records no undo
// step (a new background picture) was made since.
#pragma once

#include <string>

#include "QN_SlideShow_Media.h"
#include "mfc/Document.h"

class COrvendelDoc : public CDocument {
 public:
  bool IsModified() override;
  // Unmodified: the present state is the saved one.
  void SetModifiedFlag(bool modified = true) override;

  bool OnNewDocument() override;
  bool OnOpenDocument(LPCWSTR path) override;
  void Serialize(CArchive& archive) override;
  bool OnCommand(UINT id) override;

  // An older project converted on opening has no path and stays modified
  // until it is saved: Save asks for a name, so the older file is replaced
  // only when the user chooses it.
  void SetPathName(const std::wstring& path, bool addToRecentFiles = true) override;
  bool OnSaveDocument(LPCWSTR path) override;
  // Whether the document is the unsaved conversion of the older file at path.
  bool IsUnsavedConversionOf(const std::wstring& path) const;

  QN_SlideShow_Media* Root() const { return root_; }
  void SetRoot(QN_SlideShow_Media* root) { root_ = root; }

  // The deferred open, once a scene root exists: reads the pending path (if
  // any) and forgets it. False when the read failed: the document is then a
  // new, untitled project, so that no save goes to the file that failed.
  bool OpenPendingPath();
  // The document becomes a new project without a name.
  void StartUntitled();

  // A picture file as the background of the current slide (command line,
  // dropped file): no undo step, but a new picture marks the document
  // modified.
  void SetBackgroundPicture(const std::wstring& path);
  const std::wstring& PendingPath() const { return pendingPath_; }

  // Set as background or export a stand-alone player, as the publish dialog
  // asks.
  void PublishProject();
  // The export after its file dialog: the temporary copy of the project
  // stored in a copy of the player template at target. False, told to the
  // user, when the copy or the embedding failed; no half-made player is then
  // left at target.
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
