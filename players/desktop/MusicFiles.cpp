#include "MusicFiles.h"

#include <windows.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cwctype>
#include <cstring>
#include <span>
#include <string_view>
#include <vector>

#include "core/QN_AudioFile.h"
#include "core/ResourceLibrary.h"

namespace {

// Long enough for any real name, and short enough that folder + name stays a
// valid path with the temporary folder of any account.
constexpr std::size_t kMaxNameLength = 100;
constexpr std::size_t kMaxExtensionLength = 8;  // without the dot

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

// Only a plain local path counts: a device ("CON.wav") also "exists", and a
// share would be contacted just by asking.
bool LocalFileExists(const std::wstring& path) {
  if (!IsPlainLocalFilePath(path)) return false;
  const DWORD attributes = GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// A file left half written is deleted: it is not the music. A file that
// cannot be opened (another program holds it) is left as it is.
bool WriteWholeFile(const std::wstring& path, std::span<const std::byte> bytes) {
  const HANDLE file =
      CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  bool ok = true;
  while (ok && !bytes.empty()) {
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 30));
    DWORD written = 0;
    ok = WriteFile(file, bytes.data(), chunk, &written, nullptr) && written == chunk;
    bytes = bytes.subspan(written);
  }
  ok = CloseHandle(file) && ok;
  if (!ok) DeleteFileW(path.c_str());
  return ok;
}

// Opened with every sharing mode, so that a file which another player is
// playing (and holds open for reading) can be compared as well.
bool FileHoldsBytes(const std::wstring& path, std::span<const std::byte> bytes) {
  const HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                  nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  LARGE_INTEGER size{};
  bool same = GetFileSizeEx(file, &size) && static_cast<unsigned long long>(size.QuadPart) == bytes.size();
  std::vector<std::byte> chunk(same ? std::min<std::size_t>(bytes.size(), 1u << 16) : 0);
  while (same && !bytes.empty()) {
    const DWORD wanted = static_cast<DWORD>(std::min(bytes.size(), chunk.size()));
    DWORD read = 0;
    same = ReadFile(file, chunk.data(), wanted, &read, nullptr) && read == wanted &&
           std::memcmp(chunk.data(), bytes.data(), wanted) == 0;
    bytes = bytes.subspan(wanted);
  }
  CloseHandle(file);
  return same;
}

// The file named name in folder holding bytes: used as it is when it already
// holds them, else written. Nothing when the name leaves the folder or the
// file can be neither matched nor written.
std::optional<std::wstring> PlaceBytes(const std::wstring& folder, const std::wstring& name,
                                       std::span<const std::byte> bytes) {
  auto target = PathInsideFolder(folder, name);
  if (!target) return std::nullopt;
  if (FileHoldsBytes(*target, bytes) || WriteWholeFile(*target, bytes)) return target;
  return std::nullopt;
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

std::wstring SafeExtension(const std::wstring& name) {
  const auto dot = name.find_last_of(L'.');
  if (dot == std::wstring::npos) return {};
  const std::wstring_view extension = std::wstring_view(name).substr(dot + 1);
  const bool safe = !extension.empty() && extension.size() <= kMaxExtensionLength &&
                    std::all_of(extension.begin(), extension.end(),
                                [](wchar_t c) { return c < 0x80 && std::iswalnum(c); });
  return safe ? L"." + std::wstring(extension) : std::wstring();
}

std::wstring ContentFileNameFor(const std::wstring& path, const void* bytes, std::size_t size) {
  return L"music-" + Hex64(Fnv1a(bytes, size)) + SafeExtension(LastPathPart(path));
}

std::wstring MusicFileNameFor(const std::wstring& path, const void* bytes, std::size_t size) {
  const std::wstring last = LastPathPart(path);
  return IsPlainFileName(last) ? last : ContentFileNameFor(path, bytes, size);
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

void PrepareAudioEntry(QN_AudioFile& entry, const std::wstring& temporaryFolder) {
  QN_FileLink& file = entry.File();
  if (file.Size() == 0) return;
  if (LocalFileExists(file.Name())) {
    file.ClearBytes();
    return;
  }
  const std::span<const std::byte> bytes = file.Bytes();
  std::optional<std::wstring> target = PlaceBytes(temporaryFolder, MusicFileNameFor(file.Name(), bytes.data(), bytes.size()), bytes);
  // Another player holds a file of that name with other music (another
  // scene's track of the same name): this one writes its own, named by its
  // bytes, and never plays the other's.
  if (!target) target = PlaceBytes(temporaryFolder, ContentFileNameFor(file.Name(), bytes.data(), bytes.size()), bytes);
  if (!target) {
    // The entry names no file and is passed over: whatever lies under its
    // name is not its music.
    file.ClearBytes();
    file.SetName(L"");
    return;
  }
  if (*target != file.Name()) {
    file.ClearBytes();
    file.SetName(*target);
  }
}
