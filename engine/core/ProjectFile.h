// The project file (.kve) end to end:
//   1. the magic "KVE v 4.0.0" (string);
//   2. the scene root's record ("QN_SlideShow_Light", version 1, with its slide
//      and audio lists);
//   3. the document resources' record ("QN_DocResManager", version 3);
// and nothing after it. No header besides the magic, no padding, no checksum.
//
// Writing makes the given manager current while the root writes, because the
// root's links register their data in the current manager; the manager is then
// written last.
//
// Reading is all or nothing. The root's fields go to a caller's reader, which
// fills a root object that the caller holds aside; the resources come back as a
// new manager. Any failure (the stream's own exception) leaves the caller's
// current scene and the current manager as they were, and frees everything read
// so far. Only a read that got through the whole project publishes the new
// manager (and with it its device-resource cache) as the current one.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <span>
#include <string>

#include "QN_DocResManager.h"
#include "QN_IOF_Item.h"
#include "QN_String.h"

inline constexpr const wchar_t* kProjectMagic = L"KVE v 4.0.0";

void WriteProject(QN_IOF_Virtual& stream, const QN_IOF_Item& root, QN_DocResManager& resources);
// Parts 2 and 3 alone: the root, then the resources that the root's links and
// masks registered while it was written (nothing that no object uses).
void WriteSceneAndResources(QN_IOF_Virtual& stream, const QN_IOF_Item& root, QN_DocResManager& resources);

// Reads the root record's fields (its tag and version have been read; the tag is
// not compared, the version is handed on).
using RootFieldsReader = std::function<void(QN_IOF_Virtual& stream, int version)>;

qn_string ReadProjectMagic(QN_IOF_Virtual& stream);

// The rest of a current project after its magic; for callers that read the magic
// themselves to choose between formats.
std::unique_ptr<QN_DocResManager> ReadProjectBody(QN_IOF_Virtual& stream, const RootFieldsReader& readRoot);

// A whole project; a magic other than the current one fails the read.
std::unique_ptr<QN_DocResManager> ReadProject(QN_IOF_Virtual& stream, const RootFieldsReader& readRoot);

// The same over a block of bytes (the embedded project; the block must stay
// alive during the call) and over a file (QN_StreamError when it cannot be
// opened or read).
std::unique_ptr<QN_DocResManager> ReadProjectFromMemory(std::span<const std::byte> block,
                                                        const RootFieldsReader& readRoot);
std::unique_ptr<QN_DocResManager> ReadProjectFromFile(const std::wstring& path, const RootFieldsReader& readRoot);
