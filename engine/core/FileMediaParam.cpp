/*
 * Both parameter kinds take a picked path the same way. The file link is replaced only when the
 * path differs from its name, and the shown name follows. Reading an archive fills the embedded
 * file first and only then tells its observers.
 */
#include "FileMediaParam.h"

#include "ArchiveString.h"
#include "ParamDialogs.h"
#include "mfc/Archive.h"

void FileMediaParam::Invoke(int, MediaControl* source) {
  const qn_string path = PickFileToOpen(kPictureFiles);
  if (!path.empty()) TakePath(path, source);
}

void FileMediaParam::TakePath(const qn_string& path, MediaControl* source) {
  // The same path again keeps the file's loaded bytes; a new path gets a link that holds only that
  // name.
  if (path != file_.Value().Name()) file_.SetValue(QN_FileLink(path), nullptr);
  SetValue(path, source);
}

void FileMediaParam::ReadArchive(CArchive& archive) {
  QN_FileLink file;
  file.ReadNameFirst(archive);
  // The name is copied before the link is moved away into file_.
  const qn_string name = file.Name();
  file_.StoreQuietly(std::move(file));
  SetValue(name, nullptr);
  // The file's observers hear of it only once the shown name already matches.
  file_.NotifyObservers(nullptr);
}

void FileMediaParam::WriteArchive(CArchive& archive) const {
  const QN_FileLink& held = file_.Value();
  const QN_FileLink file = held.Size() != 0 ? held : WithFileContents(held);
  WriteArchiveString(file.Name(), archive);
  archive << static_cast<int>(file.Size());
  // An empty file is written as its name and a zero size, with no bytes.
  if (file.Size() > 0) archive.Write(file.Data(), static_cast<UINT>(file.Size()));
}

void SharedFileNameParam::SetSource(QN_FileLink* file) {
  file_ = file;
  // A null file leaves an empty shown name.
  SetValue(file ? file->Name() : qn_string(), nullptr);
}

void SharedFileNameParam::Invoke(int, MediaControl* source) {
  const qn_string path = PickFileToOpen(kPictureFiles);
  if (!path.empty()) TakePath(path, source);
}

void SharedFileNameParam::TakePath(const qn_string& path, MediaControl* source) {
  // An empty path changes nothing.
  if (path.empty()) return;
  // Without a followed file, only the shown name changes.
  if (file_ && path != file_->Name()) *file_ = QN_FileLink(path);
  SetValue(path, source);
}
