/*
 * Keeps the current mask-painting host in a file-level pointer, null until set.
 */
#include "MaskPaintingHost.h"

namespace {
MaskPaintingHost* g_host = nullptr;
}

MaskPaintingHost* CurrentMaskPaintingHost() { return g_host; }

void SetMaskPaintingHost(MaskPaintingHost* host) { g_host = host; }
