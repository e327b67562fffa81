// The data that a scene's links name in the resource libraries, loaded into a
// document so that a project written from it carries that data: the frames of
// every picture, and the bytes of every mesh, sound and effect source.
//
// At build time no device exists, so nothing is loaded the way the programs
// load it while they draw. Instead the scene is written twice to streams that
// keep nothing: once to learn which keys it names, and once with a placeholder
// record for each, so that the document itself says which of them it stores
// as pictures and which as other data. Then each key gets its real data.
#pragma once

#include "core/QN_DocResManager.h"
#include "core/QN_IOF_Item.h"

// Throws std::runtime_error when a library key has no data in its library.
void LoadLinkedLibraryData(const QN_IOF_Item& scene, QN_DocResManager& manager);
