#include "MusicFiles.h"

#include <windows.h>

#include <algorithm>
#include <array>
#include <set>
#include <cstdint>
#include <cwctype>
#include <cstring>
#include <span>
#include <string_view>
#include <vector>

#include "core/FileHandle.h"
#include "core/QN_AudioFile.h"
#include "core/ResourceLibrary.h"

namespace {

// Long enough for any real name, and short enough that folder + name stays a
// valid path with the temporary folder of any account.
constexpr std::size_t kMaxNameLength = 100;

bool IsForbiddenInName(wchar_t c) {
  return c < 0x20 || std::wstring_view(L"<>:\"/\\|?*").find(c) != std::wstring_view::npos;
}

std::wstring Upper(std::wstring_view text) {
  std::wstring upper(text);
  std::transform(upper.begin(), upper.end(), upper.begin(), [](wchar_t c) { return std::towupper(c); });
  return upper;
}

// Windows opens the device for these base names whatever extension follows,
// and ignores blanks before the extension.
bool IsDeviceName(std::wstring_view name) {
  std::wstring base = Upper(name.substr(0, name.find(L'.')));
  base.erase(base.find_last_not_of(L' ') + 1);
  static constexpr std::array<std::wstring_view, 6> kFixed = {L"CON", L"PRN", L"AUX", L"NUL", L"CONIN$",
                                                              L"CONOUT$"};
  if (std::find(kFixed.begin(), kFixed.end(), base) != kFixed.end()) return true;
  const bool numbered = base.size() == 4 && (base.starts_with(L"COM") || base.starts_with(L"LPT"));
  // Superscript digits count as well (¹ ² ³).
  return numbered && (std::iswdigit(base[3]) || base[3] == L'\u00B9' || base[3] == L'\u00B2' ||
                      base[3] == L'\u00B3');
}

std::uint64_t Fnv1a(const void* bytes, std::size_t size) {
  std::uint64_t hash = 0xcbf29ce484222325ULL;
  for (const auto* p = static_cast<const unsigned char*>(bytes); size > 0; --size, ++p)
    hash = (hash ^ *p) * 0x100000001b3ULL;
  return hash;
}

std::wstring Hex64(std::uint64_t value) {
  std::wstring text(16, L'0');
  for (auto it = text.rbegin(); it != text.rend(); ++it, value >>= 4) *it = L"0123456789abcdef"[value & 15];
  return text;
}

std::wstring FullPath(const std::wstring& path) {
  const DWORD needed = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
  if (needed == 0) return {};
  std::wstring full(needed, L'\0');
  const DWORD length = GetFullPathNameW(path.c_str(), needed, full.data(), nullptr);
  if (length == 0 || length >= needed) return {};
  full.resize(length);
  return full;
}

bool SameTextNoCase(const std::wstring& a, const std::wstring& b) {
  return CompareStringOrdinal(a.c_str(), static_cast<int>(a.size()), b.c_str(), static_cast<int>(b.size()),
                              TRUE) == CSTR_EQUAL;
}

// The files of the music folder that this run wrote, by full path in upper
// case: only these may be written again.
std::set<std::wstring>& FilesWrittenThisRun() {
  static std::set<std::wstring> files;
  return files;
}

std::wstring RunKey(const std::wstring& path) { return Upper(path); }

// Links are opened as themselves, never followed: whatever a link stands for
// lies outside the folder.
constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// A plain file or folder: not a link, and a file with one name only (a second
// name could be any file of the disk).
bool IsPlainEntry(const FileHandle& file, bool folder) {
  BY_HANDLE_FILE_INFORMATION info{};
  if (!file || !GetFileInformationByHandle(file.Get(), &info)) return false;
  if (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) return false;
  if (folder) return (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
  return !(info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && info.nNumberOfLinks == 1;
}

FileHandle OpenEntry(const std::wstring& path, DWORD access, DWORD disposition, DWORD flags = 0) {
  return FileHandle(CreateFileW(path.c_str(), access, access & GENERIC_WRITE ? 0 : kShareAll, nullptr, disposition,
                                FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT | flags, nullptr));
}

bool PlainFileExists(const std::wstring& path) {
  return IsPlainEntry(OpenEntry(path, FILE_READ_ATTRIBUTES, OPEN_EXISTING), false);
}

bool WriteAll(HANDLE file, std::span<const std::byte> bytes) {
  bool ok = SetFilePointerEx(file, LARGE_INTEGER{}, nullptr, FILE_BEGIN) && SetEndOfFile(file);
  while (ok && !bytes.empty()) {
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 30));
    DWORD written = 0;
    ok = WriteFile(file, bytes.data(), chunk, &written, nullptr) && written == chunk;
    bytes = bytes.subspan(written);
  }
  return ok;
}

// Writes a new file, or one that this run wrote before; never another file.
// A file left half written is deleted: it is not the music. A file that
// cannot be opened (another program holds it) is left as it is.
bool WriteOwnFile(const std::wstring& path, std::span<const std::byte> bytes) {
  const bool ours = FilesWrittenThisRun().contains(RunKey(path));
  bool ok = false;
  {
    const FileHandle file = OpenEntry(path, GENERIC_READ | GENERIC_WRITE, ours ? OPEN_ALWAYS : CREATE_NEW);
    if (!file) return false;
    ok = IsPlainEntry(file, false) && WriteAll(file.Get(), bytes);
  }
  FilesWrittenThisRun().insert(RunKey(path));
  if (!ok) DeleteFileW(path.c_str());
  return ok;
}

// Opened with every sharing mode, so that a file which another player is
// playing (and holds open for reading) can be compared as well.
bool FileHoldsBytes(const std::wstring& path, std::span<const std::byte> bytes) {
  const FileHandle file = OpenEntry(path, GENERIC_READ, OPEN_EXISTING);
  if (!IsPlainEntry(file, false)) return false;
  LARGE_INTEGER size{};
  bool same = GetFileSizeEx(file.Get(), &size) && static_cast<unsigned long long>(size.QuadPart) == bytes.size();
  std::vector<std::byte> chunk(same ? std::min<std::size_t>(bytes.size(), 1u << 16) : 0);
  while (same && !bytes.empty()) {
    const DWORD wanted = static_cast<DWORD>(std::min(bytes.size(), chunk.size()));
    DWORD read = 0;
    same = ReadFile(file.Get(), chunk.data(), wanted, &read, nullptr) && read == wanted &&
           std::memcmp(chunk.data(), bytes.data(), wanted) == 0;
    bytes = bytes.subspan(wanted);
  }
  return same;
}

// The file named name in folder holding bytes: used as it is when it already
// holds them, else written. Nothing when the name leaves the folder or the
// file can be neither matched nor written.
std::optional<std::wstring> PlaceBytes(const std::wstring& folder, const std::wstring& name,
                                       std::span<const std::byte> bytes) {
  auto target = PathInsideFolder(folder, name);
  if (!target) return std::nullopt;
  if (FileHoldsBytes(*target, bytes) || WriteOwnFile(*target, bytes)) return target;
  return std::nullopt;
}

// The kind of audio file that bytes begin as: RIFF WAVE, or MP3 (an ID3 tag
// or an MPEG audio frame).
std::wstring AudioExtensionOf(std::span<const std::byte> bytes) {
  const auto at = [&](std::size_t i) { return i < bytes.size() ? std::to_integer<unsigned>(bytes[i]) : 0u; };
  const auto text = [&](std::size_t i, std::string_view expected) {
    for (std::size_t k = 0; k < expected.size(); ++k)
      if (at(i + k) != static_cast<unsigned char>(expected[k])) return false;
    return true;
  };
  if (text(0, "RIFF") && text(8, "WAVE")) return L".wav";
  if (text(0, "ID3") || (at(0) == 0xFF && (at(1) & 0xE0) == 0xE0)) return L".mp3";
  return {};
}

// The recorded path is used only when it is a music file of the music folder.
bool IsOwnMusicFile(const std::wstring& folder, const std::wstring& path) {
  const std::wstring name = LastPathPart(path);
  if (!IsMusicFileName(name) || !IsPlainLocalFilePath(path)) return false;
  const auto inFolder = PathInsideFolder(folder, name);
  return inFolder && SameTextNoCase(*inFolder, FullPath(path)) && PlainFileExists(*inFolder);
}

}  // namespace

std::wstring TemporaryFolder() {
  std::array<wchar_t, MAX_PATH + 1> folder{};
  const DWORD length = GetTempPathW(static_cast<DWORD>(folder.size()), folder.data());
  return length == 0 || length > MAX_PATH ? std::wstring() : std::wstring(folder.data(), length);
}

std::wstring LastPathPart(const std::wstring& path) {
  const auto separator = path.find_last_of(L"\\/");
  return separator == std::wstring::npos ? path : path.substr(separator + 1);
}

bool IsPlainFileName(const std::wstring& name) {
  if (name.empty() || name.size() > kMaxNameLength) return false;
  if (std::any_of(name.begin(), name.end(), IsForbiddenInName)) return false;
  if (name.back() == L'.' || name.back() == L' ') return false;  // also rules out "." and ".."
  return !IsDeviceName(name);
}

bool IsMusicFileName(const std::wstring& name) {
  if (!IsPlainFileName(name)) return false;
  const std::wstring extension = Upper(std::wstring_view(name).substr(std::min(name.find_last_of(L'.'), name.size())));
  return std::any_of(kMusicExtensions.begin(), kMusicExtensions.end(),
                     [&](std::wstring_view kind) { return extension == Upper(kind); });
}

std::wstring ContentFileNameFor(std::span<const std::byte> bytes) {
  return L"music-" + Hex64(Fnv1a(bytes.data(), bytes.size())) + AudioExtensionOf(bytes);
}

std::wstring MusicFileNameFor(const std::wstring& path, std::span<const std::byte> bytes) {
  const std::wstring last = LastPathPart(path);
  return IsMusicFileName(last) ? last : ContentFileNameFor(bytes);
}

std::optional<std::wstring> PathInsideFolder(const std::wstring& folder, const std::wstring& name) {
  if (folder.empty() || name.empty()) return std::nullopt;
  const std::wstring fullFolder = FullPath(folder);
  const std::wstring target = FullPath(fullFolder + (fullFolder.ends_with(L'\\') ? L"" : L"\\") + name);
  if (fullFolder.empty() || target.empty()) return std::nullopt;
  const auto separator = target.find_last_of(L'\\');
  const std::wstring parent = target.substr(0, separator + 1);
  const std::wstring expected = fullFolder.ends_with(L'\\') ? fullFolder : fullFolder + L"\\";
  const bool isFileInFolder = separator + 1 < target.size() && target.find(L':', separator) == std::wstring::npos;
  if (!isFileInFolder || !SameTextNoCase(parent, expected)) return std::nullopt;
  return target;
}

std::optional<std::wstring> MusicFolder(const std::wstring& temporaryFolder) {
  if (temporaryFolder.empty()) return std::nullopt;
  const std::wstring folder =
      temporaryFolder + (temporaryFolder.ends_with(L'\\') ? L"" : L"\\") + kMusicFolderName;
  CreateDirectoryW(folder.c_str(), nullptr);
  if (!IsPlainEntry(OpenEntry(folder, FILE_READ_ATTRIBUTES, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS), true))
    return std::nullopt;
  return folder + L"\\";
}

void PrepareAudioEntry(QN_AudioFile& entry, const std::wstring& temporaryFolder) {
  QN_FileLink& file = entry.File();
  const std::optional<std::wstring> folder = MusicFolder(temporaryFolder);
  if (folder && IsOwnMusicFile(*folder, file.Name())) {
    file.ClearBytes();
    return;
  }
  // Without bytes the path is all the entry has: a path elsewhere names a file
  // of the user's disk, which a shared project never makes the player read.
  // The entry is passed over as a missing file is.
  if (file.Size() == 0) {
    file.SetName(L"");
    return;
  }
  const std::span<const std::byte> bytes = file.Bytes();
  std::optional<std::wstring> target;
  if (folder) target = PlaceBytes(*folder, MusicFileNameFor(file.Name(), bytes), bytes);
  // That name is held by a file of other music that this run did not write
  // (another scene's track of the same name): this one goes to its own file,
  // named by its bytes, and never plays the other's.
  if (folder && !target) target = PlaceBytes(*folder, ContentFileNameFor(bytes), bytes);
  file.ClearBytes();
  // Without a file the entry names none and is passed over: whatever lies
  // under its recorded name is not its music.
  file.SetName(target.value_or(L""));
}
