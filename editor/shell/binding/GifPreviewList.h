// The pattern browser of the custom pattern brush's page: a folder of GIF
// pictures, the file names found there, the one the user clicked, and the
// picture link that an applied file goes into (the brush's pattern; not
// owned). The folder is remembered in the profile string "pattern_browser".
//
// Invoke 0 lets the user choose another folder; invoke 1 applies the chosen
// file to the target, one undo step as every edit of the page is; other
// values do nothing.
#pragma once

#include <string>
#include <vector>

#include "core/MediaParam.h"

class QN_ImageFileLink;

class GifPreviewList : public MediaParam {
 public:
  // Starts browsing for target: the remembered folder, nothing chosen.
  void Attach(QN_ImageFileLink* newTarget);
  void Invoke(int arg, MediaControl* source) override;

  // Lists the folder's GIF files anew, remembers the folder and tells every
  // observer.
  void Rescan();

  const std::wstring& Folder() const { return folder; }
  const std::vector<std::wstring>& Files() const { return files; }

  std::wstring folder;
  QN_ImageFileLink* target = nullptr;
  std::vector<std::wstring> files;
  // A file name of the folder, set by the list control.
  std::wstring selected;

 private:
  void Apply(MediaControl* source);
};
