// Files written through the engine's own stream writer (the archive stream over
// a file), as the editor writes projects: template records and the example
// project. A file appears under its name only when the whole write succeeded,
// so a failed build step leaves nothing that looks finished.
#pragma once

#include <filesystem>
#include <functional>

#include "core/QN_IOF_Virtual.h"

void WriteThroughEngineStream(const std::filesystem::path& path,
                              const std::function<void(QN_IOF_Virtual& stream)>& write);
