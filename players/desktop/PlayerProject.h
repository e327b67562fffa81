// Reading a project file in the players: the current format only, read with
// the engine's readers into a new scene root and a new resource manager.
//
// A project file is outside input: every size in it is checked against what
// remains, and a read that fails anywhere drops everything read so far and
// leaves the current manager as it was. Only a project read to its end makes
// its manager the current one.
#pragma once

#include <memory>
#include <string>

#include "core/QN_DocResManager.h"
#include "core/QN_String.h"
#include "render/QN_SlideShow_Light.h"

// A project the player refuses, with the text to show.
class QN_Error {
 public:
  explicit QN_Error(qn_string message) : message_(std::move(message)) {}
  const qn_string& Message() const { return message_; }

 private:
  qn_string message_;
};

// Thrown as a plain integer when the project file cannot be opened.
inline constexpr unsigned int kProjectOpenError = 0x8200000B;

inline constexpr wchar_t kOutdatedFormatMessage[] =
    L"Cannot open file: Outdated file format.\nPlease resave the project file with Tamsique 2.5.9";

// A loaded project. The scene is destroyed before the resources its lights
// took their textures from.
struct PlayerProject {
  std::unique_ptr<QN_DocResManager> resources;
  std::unique_ptr<QN_SlideShow_Light> scene;
};

// Throws kProjectOpenError when the file cannot be opened, QN_Error with
// kOutdatedFormatMessage for any magic but the current one (older projects are
// converted by the editor only), and the stream's QN_StreamError for a damaged
// file (short data, a string without the Unicode marker, a size larger than
// what remains, an unknown class). The slides come back as records, not yet
// rebuilt.
PlayerProject ReadPlayerProject(const std::wstring& path);

// The rest of a project once its magic has been read: the scene root and the
// resources, read through the players' stream over a file or a block of
// memory. Throws the stream's QN_StreamError for damaged data.
PlayerProject ReadPlayerProjectBody(QN_IOF_Virtual& stream);
