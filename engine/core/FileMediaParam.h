// File parameters: a name shown to the user (with undo) and the file behind it.
//
// FileMediaParam embeds the file (a MediaParamT<QN_FileLink>: the path as its
// name, and its bytes). SharedFileNameParam points at a file held by another
// object instead.
//
// Invoke of both lets the user pick a picture (PickFileToOpen, filter 0). A new
// path drops the file's bytes and becomes its name, so the bytes are read from
// that file when the project is saved; then the shown name takes the path as a
// change by source (one undo step).
#pragma once

#include "MediaParamT.h"
#include "QN_FileLink.h"
#include "QN_String.h"

class CArchive;

class FileMediaParam : public MediaParamT<qn_string> {
 public:
  using MediaParamT<qn_string>::MediaParamT;

  MediaParamT<QN_FileLink>& File() { return file_; }
  const MediaParamT<QN_FileLink>& File() const { return file_; }

  void Invoke(int arg, MediaControl* source) override;
  // What Invoke does once the user has picked path.
  void TakePath(const qn_string& path, MediaControl* source);

  // The archive form: name, int32 size, bytes. A file whose bytes were never
  // loaded is written with its file's current contents.
  void ReadArchive(CArchive& archive);
  void WriteArchive(CArchive& archive) const;

 private:
  MediaParamT<QN_FileLink> file_;
};

class SharedFileNameParam : public MediaParamT<qn_string> {
 public:
  using MediaParamT<qn_string>::MediaParamT;

  // Follows file (or nothing); the shown name takes its name, with no source.
  void SetSource(QN_FileLink* file);
  // A path set by the program: no undo step.
  void SetPath(const qn_string& path) { TakePath(path, nullptr); }

  void Invoke(int arg, MediaControl* source) override;

 private:
  void TakePath(const qn_string& path, MediaControl* source);

  QN_FileLink* file_ = nullptr;  // belongs to another object
};
