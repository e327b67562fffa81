// Hands the object-model layer what it needs of this layer and cannot link
// itself: the mask edit targets (a RenderTargetPair each) and saving a texture
// as an in-memory DirectDraw Surface file (core/RenderServices.h); and makes
// the current document's device-resource cache the source of the program's own
// pictures (OwnTextures.h). Programs call it once at start, before the first
// device is made; calling it again changes nothing.
#pragma once

#include "TextureInfo.h"
#include "core/DeviceResources.h"

void ConnectRenderLayerToCore();

// What a TextureInfo needs of a document texture list.
TextureListSummary SummaryOf(const TextureList& list);
