// The document's resource manager: the tables of every piece of data that the
// scene's links name and the device objects made from it (see ResourceTable.h),
// written after the scene root and read back from it, and the device-resource
// cache (ResourceCache.h) that it owns.
//
// Record "QN_DocResManager", version 3: FrameTable, FrameTimeTable,
// DataLinkTable, MaskTable. Version 1 has only the first two tables, version 2
// the first three. Each table is an int32 count and its entries in key order:
//   FrameTable, DataLinkTable: ResourceKey; int32 n; n file link records
//   FrameTimeTable:            ResourceKey; int32 n; n floats
//   MaskTable:                 mask key; blob record (the mask picture)
//
// One manager is the program's current one, and its cache the current cache:
// links being written register their data in it, and lookups go through it. A
// manager becomes current only by being published (a project read to its end, a
// new scene); a manager that is destroyed while current leaves no current
// manager (and no current cache) behind.
//
// Device objects: pictures, meshes and edit textures are made in the managed
// pool and survive a lost device; effects hear OnDeviceLost / OnDeviceReset;
// edit targets (default pool) are released on loss and made again on reset from
// their mask's edit texture. OnDeviceDestroyed keeps every edited mask picture
// and releases every device object, which later requests make again on the next
// device.
#pragma once

#include <d3d9.h>

#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "QN_IOF_Item.h"
#include "ResourceCache.h"
#include "ResourceTable.h"

class QN_DocResManager : public QN_IOF_Item {
 public:
  static constexpr int kVersion = 3;
  // Side of every mask edit target.
  static constexpr std::uint32_t kEditTargetSide = 512;

  QN_DocResManager();
  ~QN_DocResManager() override;
  QN_DocResManager(const QN_DocResManager&) = delete;
  QN_DocResManager& operator=(const QN_DocResManager&) = delete;

  ResourceTable& Table() { return table_; }
  const ResourceTable& Table() const { return table_; }
  ResourceCache& Cache() { return *cache_; }

  // Before the MaskTable is written, each mask that has an edit texture takes
  // that texture's current picture (as a DirectDraw Surface file) in place of
  // its stored bytes.
  void Write(QN_IOF_Virtual& stream) const override;
  void WriteTables(QN_IOF_Virtual& stream) const;

  // Reads a whole "QN_DocResManager" record into a new manager; a tag other than
  // that, or a version outside 1..3, fails the read.
  static std::unique_ptr<QN_DocResManager> CreateFromStream(QN_IOF_Virtual& stream);

  // Replaces the tables by those of a record of this version. All or nothing: on
  // failure the manager is as before. The loaded frame records make up the
  // working set (the FrameTable is then empty again), with a copy of the data
  // links beside them. With a device, every loaded picture then gets its
  // textures and every mask its edit texture (its MaskTable entry keeps its
  // bytes until a save replaces them); without one that waits for the first
  // request.
  void ReadTables(QN_IOF_Virtual& stream, int version);

  // While saving: the frame records of a picture link (from the working set) go
  // into the FrameTable, and its frame times, when it has any, into the
  // FrameTimeTable.
  void AddLinkToDocument(const ResourceKey& key);
  // While saving: the frame records of any other link go into the DataLinkTable.
  void AddDataLinkToDocument(const ResourceKey& key);
  // While saving: the mask is written with the tables (its picture as
  // WriteTables takes it).
  void AddMaskToDocument(const MaskKey& key);
  // While saving: an object refers to the mask (whether or not it has a
  // picture to store).
  void NoteMaskInUse(const MaskKey& key);
  // The mask's entry now holds its edit texture's current picture (made when
  // missing); an entry whose texture cannot be saved keeps its bytes. During a
  // save a mask's picture is taken once.
  void StoreEditedTexture(const MaskKey& key);

  // The first frame record of a data link, made when the working set has none:
  // a key naming a library ("x.dll", id) reads the library's "KQB" resource; any
  // other key names a file, whose bytes are read. A missing library or file
  // leaves the record without bytes. Null for an empty key.
  const ResourceFileLink* GetLinkRecord(const ResourceKey& key);
  // The key's mesh, loaded from its record's .x bytes on first use; null when
  // none could be made.
  const MeshEntry* GetMesh(const ResourceKey& key);

  // The mask's current picture (borrowed), made from its stored bytes on first
  // use; null when it has none.
  IDirect3DTexture9* GetEditTexture(const MaskKey& key);
  void SetEditTexture(const MaskKey& key, ComRef<IDirect3DTexture9> texture);
  // The mask's render-target pair (kEditTargetSide square), made from its edit
  // texture on first use; null without the rendering layer or a device.
  RenderTargetPair* GetEditTarget(const MaskKey& key);

  void OnDeviceLost();
  void OnDeviceReset();
  void OnDeviceDestroyed();

  // A save between BeginSave and EndSave writes only the table entries that
  // the scene registered meanwhile (the Add... calls above): pictures, frames,
  // masks and data that no object refers to any more are left out of the
  // file, while the tables in memory keep them for an undo that brings their
  // object back. Outside a save, Write writes every entry.
  void BeginSave();
  void EndSave();

 private:
  struct KeysInUse {
    std::set<ResourceKey> pictures;
    std::set<ResourceKey> dataLinks;
    std::set<MaskKey, MaskKeyOrder> masks;
    // Masks whose table entry already holds their edit texture's picture of
    // this save: encoding a picture costs as much as the rest of a save, so
    // it is done once.
    std::set<MaskKey, MaskKeyOrder> storedMasks;
  };

  void MakeDeviceResources(const std::vector<ResourceKey>& loadedPictures);
  std::optional<QN_FileLink> EditedPicture(const MaskKey& key) const;

  // The cache outlives the tables: table entries may share its textures.
  std::unique_ptr<ResourceCache> cache_;
  ResourceTable table_;
  std::optional<KeysInUse> inUse_;
};

QN_DocResManager* CurrentDocResManager();
// Makes manager (or none) the program's current one, and its cache the current
// cache.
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
