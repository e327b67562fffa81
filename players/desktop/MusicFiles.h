// Music embedded in a project is played from a file: the graph plays files, so
// the bytes of an entry are written to the temporary folder first.
//
// The project names that file, and a project is outside data: only a plain
// file name is taken from it (the part after the last separator, with no
// drive, stream suffix, "." or "..", reserved device name or character that a
// file name cannot hold). Anything else is replaced by a name made from the
// bytes with the same extension, and the final path is checked to lie directly
// in the temporary folder before anything is written.
#pragma once

#include <optional>
#include <string>

class QN_AudioFile;

// The temporary folder with its trailing backslash (GetTempPathW).
std::wstring TemporaryFolder();

// The last part of a project path (after its last '\\' or '/'), or the whole
// text when it has no separator.
std::wstring LastPathPart(const std::wstring& path);

// Whether name can be used as it stands as a file name in a folder: not
// empty, no separators, drive or stream colon, wildcard, quote, angle bracket,
// pipe or control character, not "." or "..", no trailing dot or blank, not a
// device name (CON, PRN, AUX, NUL, COM0-9, LPT0-9, CONIN$, CONOUT$ with any
// extension), and short enough for a path.
bool IsPlainFileName(const std::wstring& name);

// The extension of name with its dot (".wav"), when it is a short run of
// letters and digits; empty otherwise.
std::wstring SafeExtension(const std::wstring& name);

// "music-<hash of the bytes>" with the safe extension of path's last part:
// the name of a copy that belongs to these bytes alone.
std::wstring ContentFileNameFor(const std::wstring& path, const void* bytes, std::size_t size);

// The file name under which the bytes of an entry recorded as path are
// written: its last part when that is plain, else ContentFileNameFor.
std::wstring MusicFileNameFor(const std::wstring& path, const void* bytes, std::size_t size);

// folder\name when that resolves to a file directly inside folder; nothing
// otherwise.
std::optional<std::wstring> PathInsideFolder(const std::wstring& folder, const std::wstring& name);

// Makes the entry playable from a file, in the order of the audio list:
// - no embedded bytes: unchanged;
// - the recorded path is a plain local file path (no share, device or
//   stream) and the file exists: the bytes are dropped and that file plays;
// - otherwise the bytes go to the temporary folder (see above): a file there
//   that already holds exactly these bytes is used as it is (another player
//   may be playing it: a preview of the background scene), else the file is
//   written. When it cannot be written (another player holds it with other
//   music), the bytes go to their own file, ContentFileNameFor. When that
//   target differs from the recorded path, the bytes are dropped and the
//   entry's path becomes the target. When no file can be had the entry's
//   path becomes empty (the play list passes over it), so that a file left
//   under that name by someone else is never played in its place.
// Two entries whose names end in the same plain name share one file, the
// later one's bytes winning. The written files stay after the player ends.
void PrepareAudioEntry(QN_AudioFile& entry, const std::wstring& temporaryFolder);
