// One music entry of a project: the name shown in the play list and the music
// file, whose bytes travel inside the project.
//
// Record "QN_AudioFile", version 1: name (string), file (blob). A file whose
// bytes were never loaded is written with its file's current contents when the
// user chose it in this run; otherwise (an empty entry read from a project, a
// file that is gone) it is written empty.
#pragma once

#include <memory>

#include "QN_FileLink.h"
#include "QN_IOF_Item.h"
#include "QN_String.h"

class QN_AudioFile : public QN_IOF_Item {
 public:
  static constexpr int kVersion = 1;

  QN_AudioFile() = default;
  // An entry for the file at path, with no name and no bytes yet.
  explicit QN_AudioFile(qn_string path) : file_(std::move(path)) {}
  QN_AudioFile(qn_string name, QN_FileLink file) : name_(std::move(name)), file_(std::move(file)) {}

  const qn_string& Name() const { return name_; }
  void SetName(qn_string name) { name_ = std::move(name); }
  const QN_FileLink& File() const { return file_; }
  QN_FileLink& File() { return file_; }

  void Write(QN_IOF_Virtual& stream) const override;

  // The tag and version are read but not compared: every entry of an audio list
  // is an audio entry, and the record has had one version.
  static std::unique_ptr<QN_AudioFile> CreateFromStream(QN_IOF_Virtual& stream);

 private:
  qn_string name_;
  QN_FileLink file_;
};
