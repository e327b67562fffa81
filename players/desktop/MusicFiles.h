// Music embedded in a project is played from a file: the graph plays files, so
// the bytes of an entry are written out first.
//
// A project is outside data: it never chooses where the players write, nor
// which file of the user's disk they read. Music is written only inside one
// folder of the players' own in the temporary folder (kMusicFolderName, made
// on first use and used only while it is a plain folder, never a link), under
// a name that can only be music: the entry's file name when it is a plain name
// of an audio kind the players play (kMusicExtensions), else a name made from
// the bytes. A file in that folder that this run did not write is never
// replaced: it is used only when it already holds the same bytes (the other
// player playing the same scene), else the bytes go to their own file.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

class QN_AudioFile;

// The players' own folder inside the temporary folder.
inline constexpr wchar_t kMusicFolderName[] = L"Kelvarin music";

// The audio kinds that keep their names: the play list adds MP3 files, and
// sounds are WAV files; both play through the graph.
inline constexpr std::array<std::wstring_view, 2> kMusicExtensions = {L".mp3", L".wav"};

// The temporary folder with its trailing backslash (GetTempPathW).
std::wstring TemporaryFolder();

// The players' music folder in temporaryFolder with its trailing backslash,
// made when missing; nothing when it cannot be made or is not a plain folder
// (a link or a file of that name).
std::optional<std::wstring> MusicFolder(const std::wstring& temporaryFolder);

// The last part of a project path (after its last '\\' or '/'), or the whole
// text when it has no separator.
std::wstring LastPathPart(const std::wstring& path);

// Whether name can be used as it stands as a file name in a folder: not
// empty, no separators, drive or stream colon, wildcard, quote, angle bracket,
// pipe or control character, not "." or "..", no trailing dot or blank, not a
// device name (CON, PRN, AUX, NUL, COM0-9, LPT0-9, CONIN$, CONOUT$ with any
// extension), and short enough for a path.
bool IsPlainFileName(const std::wstring& name);

// Whether name is a plain file name of one of kMusicExtensions (any case).
bool IsMusicFileName(const std::wstring& name);

// "music-<hash of the bytes>", with ".wav" or ".mp3" when the bytes begin as
// such a file does and no extension otherwise: the name of a copy that
// belongs to these bytes alone.
std::wstring ContentFileNameFor(std::span<const std::byte> bytes);

// The file name under which the bytes of an entry recorded as path are
// written: its last part when that is a music file name, else
// ContentFileNameFor.
std::wstring MusicFileNameFor(const std::wstring& path, std::span<const std::byte> bytes);

// folder\name when that resolves to a file directly inside folder; nothing
// otherwise.
std::optional<std::wstring> PathInsideFolder(const std::wstring& folder, const std::wstring& name);

// Makes the entry playable from a file, in the order of the audio list:
// - the recorded path is a music file that lies in the music folder and
//   exists: the bytes, if any, are dropped and that file plays (a path
//   elsewhere is only a label: the embedded bytes are the music);
// - no embedded bytes and any other path: the path becomes empty and the play
//   list passes over the entry, as over a missing file;
// - otherwise the bytes go to the music folder under MusicFileNameFor (see
//   above); when that name is taken by a file this run did not write and that
//   holds other bytes, under ContentFileNameFor. The bytes are then dropped
//   and the entry's path becomes that file. When no file can be had the
//   entry's path becomes empty (the play list passes over it), so that a file
//   left under that name by someone else is never played in its place.
// Two entries whose names end in the same music file name share one file, the
// later one's bytes winning. The written files stay after the player ends.
void PrepareAudioEntry(QN_AudioFile& entry, const std::wstring& temporaryFolder);
