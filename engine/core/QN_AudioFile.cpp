/*
 * Writes and reads the record of one music entry: header, name, then the file as a blob.
 */
#include "QN_AudioFile.h"

#include "ObjectRecord.h"

void QN_AudioFile::Write(QN_IOF_Virtual& stream) const {
  WriteRecordHeader(stream, L"QN_AudioFile", kVersion);
  stream.WriteString(name_);
  file_.Write(stream);
}

std::unique_ptr<QN_AudioFile> QN_AudioFile::CreateFromStream(QN_IOF_Virtual& stream) {
  // The header is consumed and dropped; name and blob follow in the order Write puts them.
  ReadRecordHeader(stream);
  auto entry = std::make_unique<QN_AudioFile>();
  stream.ReadString(entry->name_);
  stream.ReadBlob(entry->file_);
  return entry;
}
