// Compiled effects of the document, shared per key.
#pragma once

#include <d3dx9effect.h>

#include "ComRef.h"
#include "QN_DocResManager.h"
#include "QN_FileLink3.h"

// The effect of a key (a new reference): the one already compiled, else compiled
// from the key's frame record, which the working set holds when the project
// stored the effect's bytes (compiled from them, without the library); else the
// record is made from the library's RT_RCDATA resource (module name, id), or
// from the file of a path. The bytes go to D3DXCreateEffect exactly as they
// are: no macros, no include handler, flags 0, no pool. Null without a device,
// without bytes, or when they do not compile.
ComRef<ID3DXEffect> LoadEffectFromModule(QN_DocResManager& manager, const ResourceKey& key);
ComRef<ID3DXEffect> LoadEffectFromModule(QN_DocResManager& manager, const QN_FileLink3& effectLink);
