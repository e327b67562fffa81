/*
 * A single global pointer, set by registration, answers each lookup or yields null.
 */
#include "OwnTextures.h"

namespace {
OwnTextureSource* g_source = nullptr;
}

void SetOwnTextureSource(OwnTextureSource* source) { g_source = source; }

IDirect3DTexture9* FindOwnTexture(int id) { return g_source ? g_source->GetOwnTexture(id) : nullptr; }
