// How a picture key of the document gets its frame records (the working set) and
// its textures (one per frame, with frame times for an animation):
//
//   - a key that already has textures keeps them;
//   - a key whose frame records the working set holds (a loaded project, a made
//     link) gets one texture per record, with the key's frame times when there
//     is more than one;
//   - a key that names a library ("x.dll", id) reads the library's "KQB" frame
//     set (PictureFrameSet.h): its frames become the key's records, its times
//     the textures' frame times; without the library, the key keeps a single
//     record (id, module) whose texture comes as FrameRecordResources.cpp says;
//   - any other key names a file: a ".gif" is imported frame by frame, anything
//     else becomes one record with the file's bytes.
//
// Records are made also without a device, so that a project can be saved; the
// textures then stay empty until a device asks for them again.
#pragma once

#include <vector>

#include "QN_DocResManager.h"
#include "QN_ImageFileLink.h"

// The key's texture list (owned by the manager's tables), or null for a key
// with an empty name.
const TextureList* LoadPictureIntoDocument(const ResourceKey& key, QN_DocResManager& manager);

// The library picture ("KQB" frame set) of a key (module, id); null when the
// library or the resource cannot be used.
const TextureList* LoadLibraryPicture(const ResourceKey& key, QN_DocResManager& manager);

// The picture file that a key's name is the path of: a ".gif" as one "BUFFER"
// record per frame (a PNG file each) with its frame times, size and aspect from
// the GIF; anything else as one record named by the path with the file's bytes.
const TextureList* ImportGifFrames(const ResourceKey& key, QN_DocResManager& manager);

// One texture per frame record that the working set holds for the key.
const TextureList* MakeTexturesFromRecords(const ResourceKey& key, QN_DocResManager& manager);

// The library's stock picture, default and fallback of every picture link.
ResourceKey StockPictureKey();

// Whether a picture file's bytes make a picture as the document imports it: a
// GIF's frames, or anything else as D3DX reads it. Decided without a device.
bool HoldsPicture(const QN_FileLink& file);

// Picture links made for the document (the key as LinkKeys.h says, the data
// loaded into the manager):
QN_ImageFileLink MakeImageLinkFromPath(const qn_string& path, QN_DocResManager& manager);
// The record becomes the key's only frame record (when the key had none).
QN_ImageFileLink MakeImageLinkFromRecord(const ResourceFileLink& record, QN_DocResManager& manager);
// Keyed by the first record; a key without textures takes every record and the
// frame times.
QN_ImageFileLink MakeImageLinkFromFrames(const std::vector<float>& frameTimes, QN_DocResManager& manager,
                                         const FrameRecords& records);
// Bytes with a name; a blob without bytes yields the library's stock picture
// (Lorvask.dll, 5).
QN_ImageFileLink MakeImageLinkFromBlob(const QN_FileLink& blob, QN_DocResManager& manager);
