/*
 * Writes and reads a whole project: the magic, the scene root's record, then the resource
 * manager's record. Writing makes the given manager current and keeps a save open on it for
 * exactly the span in which the root and the tables are written. Reading builds a new manager and
 * publishes it only after both records have been read, so an exception leaves the current manager
 * untouched and the unique_ptr frees the partial one.
 */
#include "ProjectFile.h"

#include "ObjectRecord.h"
#include "QN_IOF_BufferStream.h"
#include "StreamChecks.h"

namespace {

// The manager's save lasts exactly as long as the writing, however it ends.
class SaveScope {
 public:
  explicit SaveScope(QN_DocResManager& resources) : resources_(resources) { resources_.BeginSave(); }
  ~SaveScope() { resources_.EndSave(); }
  SaveScope(const SaveScope&) = delete;
  SaveScope& operator=(const SaveScope&) = delete;

 private:
  QN_DocResManager& resources_;
};

}  // namespace

void WriteProject(QN_IOF_Virtual& stream, const QN_IOF_Item& root, QN_DocResManager& resources) {
  stream.WriteString(kProjectMagic);
  WriteSceneAndResources(stream, root, resources);
}

void WriteSceneAndResources(QN_IOF_Virtual& stream, const QN_IOF_Item& root, QN_DocResManager& resources) {
  // Made before the save scope and so destroyed after it: EndSave runs while this manager is still
  // current, then the previous current manager returns.
  CurrentDocResManagerScope registeringInto(resources);
  const SaveScope saving(resources);
  root.Write(stream);
  // Written after the root because the in-use sets that filter the tables are filled only while
  // the root writes.
  resources.Write(stream);
}

qn_string ReadProjectMagic(QN_IOF_Virtual& stream) {
  qn_string magic;
  stream.ReadString(magic);
  return magic;
}

std::unique_ptr<QN_DocResManager> ReadProjectBody(QN_IOF_Virtual& stream, const RootFieldsReader& readRoot) {
  const RecordHeader root = ReadRecordHeader(stream);
  readRoot(stream, root.version);
  auto resources = QN_DocResManager::CreateFromStream(stream);
  // Reached only when both records were read without a throw; the caller's unique_ptr still owns
  // the manager, and destroying it clears the current pointer.
  PublishDocResManager(resources.get());
  return resources;
}

std::unique_ptr<QN_DocResManager> ReadProject(QN_IOF_Virtual& stream, const RootFieldsReader& readRoot) {
  if (ReadProjectMagic(stream) != kProjectMagic) FailRead(stream, "not a current project file");
  return ReadProjectBody(stream, readRoot);
}

std::unique_ptr<QN_DocResManager> ReadProjectFromMemory(std::span<const std::byte> block,
                                                        const RootFieldsReader& readRoot) {
  ResourceBuffer buffer(block);
  QN_IOF_R<ResourceBuffer> stream(&buffer);
  return ReadProject(stream, readRoot);
}

std::unique_ptr<QN_DocResManager> ReadProjectFromFile(const std::wstring& path, const RootFieldsReader& readRoot) {
  ResourceBuffer buffer = ResourceBuffer::OpenFile(path);
  QN_IOF_R<ResourceBuffer> stream(&buffer);
  return ReadProject(stream, readRoot);
}
