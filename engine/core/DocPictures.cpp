/*
 * Gives each picture key of the document its frame records in the working set and a texture list
 * in the texture table. LoadPictureIntoDocument picks the source: textures already made, records
 * already held, a file path, or a library's frame set. Each path writes the key's records first
 * and then builds one texture per record, through MakeTexturesFromRecords or TexturesOf, before
 * storing the list. The MakeImageLink functions put records made elsewhere into the same tables
 * and return a link that carries only the key.
 */
#include "DocPictures.h"

#include <d3dx9tex.h>

#include "GifFrames.h"
#include "LinkKeys.h"
#include "PictureFrameSet.h"
#include "ResourceCache.h"
#include "ResourceLibrary.h"
#include "TextureLoading.h"

namespace {

// The name of the records of imported animation frames.
constexpr const wchar_t* kFrameBufferName = L"BUFFER";

// True only when the key has at least one frame record.
bool HasRecords(const ResourceTable& table, const ResourceKey& key) {
  const auto found = table.workingSet.find(key);
  return found != table.workingSet.end() && !found->second.empty();
}

// True only when at least one frame of the key's list holds a texture; an empty list left by a
// deviceless build counts as absent.
bool HasTextures(const ResourceTable& table, const ResourceKey& key) {
  const auto found = table.textures.find(key);
  return found != table.textures.end() && found->second.HasTextures();
}

// Replaces any earlier list for the key and returns the address of the stored one.
const TextureList* StoreTextures(QN_DocResManager& manager, const ResourceKey& key, TextureList list) {
  return &manager.Table().textures.insert_or_assign(key, std::move(list)).first->second;
}

// Builds one entry per record in record order; Append takes the list's size from the first frame
// that has one.
TextureList TexturesOf(const FrameRecords& records, ResourceCache& cache) {
  TextureList list;
  for (const ResourceFileLink& record : records) list.Append(record.GetTexture(cache));
  return list;
}

// Each PNG frame becomes a BUFFER record with id 0 and no module, plus a texture made from the
// same bytes. The size and aspect come from the GIF: 200 by 100 gives an aspect of 0.5, and a
// width of 0 keeps 1. The records replace any the key had.
const TextureList* ImportAnimation(const ResourceKey& key, QN_DocResManager& manager, GifFrames gif) {
  FrameRecords records;
  TextureList list;
  for (auto& png : gif.pngFrames) {
    records.push_back(ResourceFileLink{QN_FileLink(kFrameBufferName, png), 0, L""});
    list.frames.push_back(MakeTextureFromBytes(png));
  }
  list.frameTimes = std::move(gif.frameTimes);
  list.width = gif.width;
  list.height = gif.height;
  list.aspect = gif.width != 0 ? static_cast<float>(gif.height) / static_cast<float>(gif.width) : 1.0f;
  manager.Table().workingSet.insert_or_assign(key, std::move(records));
  return StoreTextures(manager, key, std::move(list));
}

}  // namespace

ResourceKey StockPictureKey() { return ResourceKey{L"Lorvask.dll", 5}; }

// Empty bytes never hold a picture. A .gif that fails to decode as frames still gets the D3DX
// check.
bool HoldsPicture(const QN_FileLink& file) {
  if (file.Size() == 0) return false;
  if (ExtensionOf(file.Name()) == L".gif" && DecodeGifFrames(file.Bytes())) return true;
  D3DXIMAGE_INFO info{};
  return SUCCEEDED(D3DXGetImageInfoFromFileInMemory(file.Data(), static_cast<UINT>(file.Size()), &info));
}

const TextureList* MakeTexturesFromRecords(const ResourceKey& key, QN_DocResManager& manager) {
  ResourceTable& table = manager.Table();
  // operator[] inserts an empty record list for an unknown key, which then yields an empty texture
  // list.
  const FrameRecords& records = table.workingSet[key];
  TextureList list = TexturesOf(records, manager.Cache());
  // Times already known (an import of this run) win over the loaded table.
  const auto known = table.textures.find(key);
  const auto loaded = table.frameTimeTable.find(key);
  // The known list is read before StoreTextures replaces it. For example, three records with
  // loaded times take those times, while a single record takes none even if the table has some.
  if (known != table.textures.end() && !known->second.frameTimes.empty())
    list.frameTimes = known->second.frameTimes;
  else if (records.size() > 1 && loaded != table.frameTimeTable.end())
    list.frameTimes = loaded->second;
  return StoreTextures(manager, key, std::move(list));
}

// Returns null without storing anything when the stamp is no id, the resource is missing, or the
// set has no frames. Frame times are kept only for more than one frame.
const TextureList* LoadLibraryPicture(const ResourceKey& key, QN_DocResManager& manager) {
  const std::optional<int> id = ModuleResourceId(key);
  if (!id) return nullptr;
  const HMODULE module = manager.Cache().GetModule(key.name);
  const auto resource = FindModuleResource(module, *id, L"KQB");
  if (!resource) return nullptr;
  auto set = ReadPictureFrameSet(*resource);
  if (!set || set->frames.empty()) return nullptr;
  TextureList list = TexturesOf(set->frames, manager.Cache());
  if (set->frames.size() > 1) list.frameTimes = std::move(set->frameTimes);
  manager.Table().workingSet.insert_or_assign(key, std::move(set->frames));
  return StoreTextures(manager, key, std::move(list));
}

// A GIF that does not decode falls through to a single record holding the file's bytes.
const TextureList* ImportGifFrames(const ResourceKey& key, QN_DocResManager& manager) {
  QN_FileLink file(key.name);
  file.LoadFromFile();
  if (ExtensionOf(key.name) == L".gif") {
    if (auto gif = DecodeGifFrames(file.Bytes())) return ImportAnimation(key, manager, std::move(*gif));
  }
  // A file that cannot be read keeps a record without bytes: a later save or
  // load tries the file again.
  manager.Table().workingSet.insert_or_assign(key, FrameRecords{ResourceFileLink{std::move(file), 0, L""}});
  return MakeTexturesFromRecords(key, manager);
}

// Textures are checked before records, and records before any source, so the records of a loaded
// project are never replaced by a new read.
const TextureList* LoadPictureIntoDocument(const ResourceKey& key, QN_DocResManager& manager) {
  if (key.IsEmpty()) return nullptr;
  ResourceTable& table = manager.Table();
  if (HasTextures(table, key)) return &table.textures.at(key);
  if (HasRecords(table, key)) return MakeTexturesFromRecords(key, manager);
  if (!NamesModule(key)) return ImportGifFrames(key, manager);
  // A stamp that is no resource id names no picture of the library.
  const std::optional<int> id = ModuleResourceId(key);
  if (!id) return nullptr;
  if (const TextureList* library = LoadLibraryPicture(key, manager)) return library;
  // If the library is unavailable, the key keeps a record (id, module) without bytes. NeedsBytes
  // in DocDataLinks.cpp treats such a record as worth fetching again.
  table.workingSet.insert_or_assign(key, FrameRecords{ResourceFileLink{QN_FileLink(), *id, key.name}});
  return MakeTexturesFromRecords(key, manager);
}

QN_ImageFileLink MakeImageLinkFromPath(const qn_string& path, QN_DocResManager& manager) {
  const ResourceKey key = KeyFromPath(path);
  // The result is not checked, so the link carries the key even when no texture could be made.
  LoadPictureIntoDocument(key, manager);
  return QN_ImageFileLink(key);
}

QN_ImageFileLink MakeImageLinkFromRecord(const ResourceFileLink& record, QN_DocResManager& manager) {
  const ResourceKey key = KeyFromRecord(record, &manager.Table());
  // A record list the key already has wins over the given record, and textures are built only when
  // the key has none.
  if (!HasRecords(manager.Table(), key)) manager.Table().workingSet.insert_or_assign(key, FrameRecords{record});
  if (!HasTextures(manager.Table(), key)) MakeTexturesFromRecords(key, manager);
  return QN_ImageFileLink(key);
}

QN_ImageFileLink MakeImageLinkFromFrames(const std::vector<float>& frameTimes, QN_DocResManager& manager,
                                         const FrameRecords& records) {
  if (records.empty()) return QN_ImageFileLink();
  const ResourceKey key = KeyFromRecord(records.front(), &manager.Table());
  // A key that already has textures returns at once, ignoring the given records and times.
  if (HasTextures(manager.Table(), key)) return QN_ImageFileLink(key);
  manager.Table().workingSet.insert_or_assign(key, records);
  TextureList list = TexturesOf(records, manager.Cache());
  // The given times are set even for a single record, unlike in MakeTexturesFromRecords.
  list.frameTimes = frameTimes;
  StoreTextures(manager, key, std::move(list));
  return QN_ImageFileLink(key);
}

QN_ImageFileLink MakeImageLinkFromBlob(const QN_FileLink& blob, QN_DocResManager& manager) {
  // A blob without bytes stores nothing and links the stock picture.
  if (blob.Size() == 0) return QN_ImageFileLink(StockPictureKey());
  const ResourceKey key = KeyFromBlob(blob, &manager.Table());
  manager.Table().workingSet.insert_or_assign(key, FrameRecords{ResourceFileLink{blob, 0, L""}});
  MakeTexturesFromRecords(key, manager);
  return QN_ImageFileLink(key);
}
