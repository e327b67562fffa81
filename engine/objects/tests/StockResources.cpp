/*
 * Puts resources straight into a document's table under the library's keys. A compiled effect file
 * read from disk becomes a stored file-link record in the working set. A texture becomes a
 * one-frame picture in the texture table.
 */
#include "StockResources.h"

#include <fstream>
#include <iterator>
#include <utility>
#include <vector>

#include "core/QN_FileLink.h"

ResourceKey LibraryKey(int id) { return ResourceKey{L"Lorvask.dll", id}; }

bool StoreCompiledEffect(QN_DocResManager& manager, int id, const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  // A file that can't be opened and an empty file both give no bytes, so both return false.
  const std::vector<char> chars{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  if (chars.empty()) return false;
  std::vector<std::byte> bytes(chars.size());
  for (std::size_t i = 0; i < chars.size(); ++i) bytes[i] = std::byte(static_cast<unsigned char>(chars[i]));
  ResourceFileLink record;
  record.blob = QN_FileLink(L"stored effect", bytes);
  record.resourceId = id;
  record.moduleName = L"Lorvask.dll";
  // Any record already under the key is replaced.
  manager.Table().workingSet.insert_or_assign(LibraryKey(id), FrameRecords{record});
  return true;
}

void StorePicture(QN_DocResManager& manager, const ResourceKey& key, ComRef<IDirect3DTexture9> texture, int w,
                  int h) {
  TextureList list;
  // The aspect is height over width; a width of 0 gives 1 instead of a division by zero.
  list.Append(TextureEntry{std::move(texture), w, h, w != 0 ? static_cast<float>(h) / static_cast<float>(w) : 1.0f});
  manager.Table().textures.insert_or_assign(key, std::move(list));
}
