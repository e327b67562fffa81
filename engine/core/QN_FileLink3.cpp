/*
 * Holds a link's ResourceKey and reads, writes and changes it. Write registers the key with the
 * current manager before writing it, and quiet changes go through the OnKeyStoredQuietly hook.
 */
#include "QN_FileLink3.h"

#include "QN_DocResManager.h"

qn_string QN_FileLink3::GetExtension() const { return ExtensionOf(key_.name); }

qn_string QN_FileLink3::GetFileName() const {
  const auto slash = key_.name.rfind(L'\\');
  // For example, C:\a\b.png gives b.png, and a name without a backslash gives an empty string
  // rather than the name itself.
  return slash == qn_string::npos ? qn_string() : key_.name.substr(slash + 1);
}

bool QN_FileLink3::SetKey(const ResourceKey& key, MediaControl* source) {
  if (key == key_) return false;
  key_ = key;
  NotifyObservers(source);
  return true;
}

void QN_FileLink3::Write(QN_IOF_Virtual& stream) const {
  if (QN_DocResManager* manager = CurrentDocResManager()) manager->AddDataLinkToDocument(key_);
  WriteKey(stream);
}

void QN_FileLink3::WriteKey(QN_IOF_Virtual& stream) const { WriteResourceKey(stream, key_); }

void QN_FileLink3::AssignKey(const ResourceKey& key) {
  key_ = key;
  OnKeyStoredQuietly();
}

void QN_FileLink3::Read(QN_IOF_Virtual& stream) { AssignKey(ReadResourceKey(stream)); }
