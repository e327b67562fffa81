/*
 * Builds the keys of LinkKeys.h. Path keys read the file's last write time through Win32. Serial
 * keys come from two function-local static counters and are checked against the given or current
 * manager's table until no stored key matches.
 */
#include "LinkKeys.h"

#include <windows.h>

#include "QN_DocResManager.h"
#include "ResourceLibrary.h"
#include "UserChosenFiles.h"

namespace {

// 100-nanosecond ticks between 1601-01-01 and 1970-01-01.
constexpr std::int64_t kUnixEpochInFileTime = 116444736000000000;
// FILETIME counts 100-nanosecond ticks, so ten million of them make a second.
constexpr std::int64_t kFileTimeTicksPerSecond = 10000000;

struct SerialCounter {
  std::int64_t next = 0;
};

// A counter of its own for record keys, so they never advance the name serial.
SerialCounter& RecordSerial() {
  static SerialCounter counter;
  return counter;
}

SerialCounter& NameSerial() {
  static SerialCounter counter;
  return counter;
}

// With no given tables and no current manager, nothing is checked, and the counter's next value is
// taken as it is.
const ResourceTable* TablesToAvoid(const ResourceTable* given) {
  if (given) return given;
  const QN_DocResManager* current = CurrentDocResManager();
  return current ? &current->Table() : nullptr;
}

ResourceKey NextSerialKey(SerialCounter& counter, const qn_string& name, const ResourceTable* tables) {
  const ResourceTable* avoid = TablesToAvoid(tables);
  // Each probe uses up a value. With next at 0 and (name, 0) and (name, 1) already held, the key
  // gets stamp 2 and next becomes 3.
  ResourceKey key{name, counter.next++};
  while (avoid && avoid->HoldsKey(key)) key.stamp = counter.next++;
  return key;
}

}  // namespace

qn_string ExtensionOf(const qn_string& name) {
  const auto dot = name.rfind(L'.');
  if (dot == qn_string::npos) return {};
  const qn_string extension = name.substr(dot);
  qn_string lower(extension.size(), L'\0');
  // The invariant mapping: a user locale could lower "I" to a dotless i.
  LCMapStringEx(LOCALE_NAME_INVARIANT, LCMAP_LOWERCASE, extension.data(), static_cast<int>(extension.size()),
                lower.data(), static_cast<int>(lower.size()), nullptr, nullptr, 0);
  return lower;
}

// The extension is lower-cased first, so "PACK.DLL" names a module too.
bool NamesModule(const ResourceKey& key) { return ExtensionOf(key.name) == L".dll"; }

std::optional<int> ModuleResourceId(const ResourceKey& key) {
  constexpr std::int64_t kLargestId = 0xFFFF;
  if (key.stamp < 1 || key.stamp > kLargestId) return std::nullopt;
  return static_cast<int>(key.stamp);
}

std::optional<std::int64_t> FileModificationTime(const qn_string& path) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  // The path must pass one of the two checks before the file is touched at all.
  if (!(IsPlainLocalFilePath(path) || MayReadNamedFile(path)) || !GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data))
    return std::nullopt;
  // The two 32-bit halves are joined into one tick count.
  const std::int64_t ticks =
      (static_cast<std::int64_t>(data.ftLastWriteTime.dwHighDateTime) << 32) | data.ftLastWriteTime.dwLowDateTime;
  // For example, 116444746000000000 ticks is ten million past the epoch, which gives 1.
  return (ticks - kUnixEpochInFileTime) / kFileTimeTicksPerSecond;
}

// A file that cannot be examined gets stamp 0.
ResourceKey KeyFromPath(const qn_string& path) { return ResourceKey{path, FileModificationTime(path).value_or(0)}; }

ResourceKey KeyFromModule(int resourceId, const qn_string& moduleName) { return ResourceKey{moduleName, resourceId}; }

ResourceKey KeyFromRecord(const ResourceFileLink& record, const ResourceTable* tables) {
  // A nonzero id makes a module key and leaves the record counter alone.
  if (record.resourceId != 0) return KeyFromModule(record.resourceId, record.moduleName);
  return NextSerialKey(RecordSerial(), record.blob.Name(), tables);
}

ResourceKey KeyFromBlob(const QN_FileLink& blob, const ResourceTable* tables) {
  return NextSerialKey(NameSerial(), blob.Name(), tables);
}
