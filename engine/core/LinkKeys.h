// How a link's key is made (see ResourceKey.h for the key itself):
//
//   made from                          name                 stamp
//   a file path                        the path             the file's last modification
//                                                           time in seconds since 1970,
//                                                           0 when it cannot be examined
//   a library resource (id, module)    the module's name    the id
//   a frame record with an id          its module name      its id
//   a frame record without an id       its name             next record serial
//   bytes with a name (a blob)         the blob's name      next name serial
//
// The two serial counters are separate, process-wide, start at 0 and grow by
// one for every key they stamp. A serial key never equals a key that the tables
// already hold: a loaded project keeps the serial stamps of the run that saved
// it, so a value that would meet one of them is skipped. The tables checked are
// the given ones, or the current manager's.
#pragma once

#include <cstdint>
#include <optional>

#include "QN_FileLink.h"
#include "ResourceKey.h"

struct ResourceTable;

// The name from its last "." to the end, lower-cased (".gif"); empty when the
// name has no ".".
qn_string ExtensionOf(const qn_string& name);
// Whether a key names a library resource (module name, id) rather than a file.
bool NamesModule(const ResourceKey& key);
// The resource id that a library key's stamp stands for; none when the stamp is
// not an integer resource id (1 to 65535). The stamp is compared whole: a
// stamp that only its low bits would make an id names no resource.
std::optional<int> ModuleResourceId(const ResourceKey& key);

ResourceKey KeyFromPath(const qn_string& path);
ResourceKey KeyFromModule(int resourceId, const qn_string& moduleName);
ResourceKey KeyFromRecord(const ResourceFileLink& record, const ResourceTable* tables = nullptr);
ResourceKey KeyFromBlob(const QN_FileLink& blob, const ResourceTable* tables = nullptr);

// Seconds since 1970 of the file's last write; none when it cannot be examined
// (missing, or neither a plain local file path nor a network file that the
// user chose: a project's name never makes the program ask a server).
std::optional<std::int64_t> FileModificationTime(const qn_string& path);
