// A file that the user chose is read at once, before the editor takes it: what
// the user added then never stands in the project without its bytes, and a
// file that cannot be read (gone, locked, no access, empty, or not the kind it
// was chosen as) is refused with a message that names it and says why, as the
// framework tells a document that failed to open. Each file is noted as the
// user's choice (UserChosenFiles.h) first, which is what lets it be read.
#pragma once

#include <optional>
#include <string>

#include "core/QN_FileLink.h"

// The chosen file with its bytes; none, and the user told, when it cannot be
// read or holds nothing.
std::optional<QN_FileLink> ReadChosenFile(const std::wstring& path);

// Whether the chosen file can be read and holds a picture; the user is told
// when not.
bool IsReadableChosenPicture(const std::wstring& path);
