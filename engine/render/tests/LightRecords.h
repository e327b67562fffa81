// A 2D light read back from its record through the light registry and the
// memory stream, as the players read a slide's light.
#pragma once

#include <cstdint>
#include <memory>

#include "TestBytes.h"
#include "render/QN_2D_Light.h"

// The light the record makes (none when the read fails); remaining, when
// given, gets how many bytes the read left.
std::unique_ptr<QN_2D_Light> ReadLightThroughMemory(const Bytes& bytes, std::uint64_t* remaining = nullptr);
