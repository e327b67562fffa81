// The document's resource manager: the tables of every piece of data that the
// scene's links name (see ResourceTable.h), written after the scene root and
// read back from it.
//
// Record "QN_DocResManager", version 3: FrameTable, FrameTimeTable,
// DataLinkTable, MaskTable. Version 1 has only the first two tables, version 2
// the first three. Each table is an int32 count and its entries in key order:
//   FrameTable, DataLinkTable: ResourceKey; int32 n; n file link records
//   FrameTimeTable:            ResourceKey; int32 n; n floats
//   MaskTable:                 mask key; blob record (the mask picture)
//
// One manager is the program's current one: links being written register their
// data in it, and lookups go through it. A manager that is destroyed while
// current leaves no current manager behind.
#pragma once

#include <memory>
#include <vector>

#include "QN_IOF_Item.h"
#include "ResourceTable.h"

class QN_DocResManager : public QN_IOF_Item {
 public:
  static constexpr int kVersion = 3;

  QN_DocResManager() = default;
  ~QN_DocResManager() override;
  QN_DocResManager(const QN_DocResManager&) = delete;
  QN_DocResManager& operator=(const QN_DocResManager&) = delete;

  ResourceTable& Table() { return table_; }
  const ResourceTable& Table() const { return table_; }

  void Write(QN_IOF_Virtual& stream) const override;
  void WriteTables(QN_IOF_Virtual& stream) const;

  // Reads a whole "QN_DocResManager" record into a new manager; a tag other than
  // that, or a version outside 1..3, fails the read.
  static std::unique_ptr<QN_DocResManager> CreateFromStream(QN_IOF_Virtual& stream);

  // Replaces the tables by those of a record of this version. All or nothing: on
  // failure the manager is as before. The loaded frame records make up the
  // working set (the FrameTable is then empty again), with a copy of the data
  // links beside them.
  void ReadTables(QN_IOF_Virtual& stream, int version);

  // While saving: the frame records of a picture link (from the working set) go
  // into the FrameTable; its frame times stay in the FrameTimeTable.
  void AddLinkToDocument(const ResourceKey& key);
  // While saving: the frame records of any other link go into the DataLinkTable.
  void AddDataLinkToDocument(const ResourceKey& key);

 private:
  void MakeDeviceResources(const std::vector<ResourceKey>& loadedPictures);

  ResourceTable table_;
};

QN_DocResManager* CurrentDocResManager();
// Makes manager (or none) the program's current one.
void PublishDocResManager(QN_DocResManager* manager);

// Makes a manager current for a while and restores the previous one at the end,
// however the scope is left.
class CurrentDocResManagerScope {
 public:
  explicit CurrentDocResManagerScope(QN_DocResManager& manager);
  ~CurrentDocResManagerScope();
  CurrentDocResManagerScope(const CurrentDocResManagerScope&) = delete;
  CurrentDocResManagerScope& operator=(const CurrentDocResManagerScope&) = delete;

 private:
  QN_DocResManager* previous_;
};
