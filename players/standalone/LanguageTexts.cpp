/*
 * Loads strings and menus from a module's resources in a given language, falling back to English
 * for each whole resource, and keeps the program's language word. LoadLangString maps a string id
 * to its block of 16 length-prefixed entries and walks them with StringBlock, which never reads
 * past the block's size. LangString reads ProgramLanguage at each call, so SetProgramLanguage
 * affects only later loads.
 */
#include "LanguageTexts.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>

#include "desktop/PlayerUi.h"

namespace {

constexpr UINT kStringsPerBlock = 16;
constexpr UINT kMaxResourceId = 0xFFFF;

WORD g_language = kEnglishLanguage;

std::optional<std::span<const std::byte>> ResourceIn(HMODULE module, const wchar_t* type, UINT id, WORD language) {
  const HRSRC found = FindResourceExW(module, type, MAKEINTRESOURCEW(id), language);
  if (!found) return std::nullopt;
  const HGLOBAL loaded = LoadResource(module, found);
  const void* bytes = loaded ? LockResource(loaded) : nullptr;
  if (!bytes) return std::nullopt;
  // The span ends at the resource's own size, which is where StringBlock stops reading.
  return std::span(static_cast<const std::byte*>(bytes), SizeofResource(module, found));
}

// The resource in the language, else in English.
std::optional<std::span<const std::byte>> LangResource(HMODULE module, const wchar_t* type, UINT id,
                                                       WORD language) {
  // MAKEINTRESOURCEW carries only a 16-bit id, so 0 and ids above 0xFFFF are refused rather than
  // looked up.
  if (id == 0 || id > kMaxResourceId) return std::nullopt;
  if (auto own = ResourceIn(module, type, id, language)) return own;
  return ResourceIn(module, type, id, kEnglishLanguage);
}

// A string block: 16 entries, each a 16-bit length and that many UTF-16 units.
class StringBlock {
 public:
  explicit StringBlock(std::span<const std::byte> bytes) : bytes_(bytes) {}

  std::wstring Entry(UINT index) {
    for (UINT skipped = 0; skipped < index; ++skipped) {
      const auto length = NextLength();
      if (!length || !Skip(*length)) return {};
    }
    const auto length = NextLength();
    // An entry whose length runs past the block's end gives an empty string. One that fits but is
    // longer than kMaxLangStringLength is cut to that many units.
    if (!length || *length * sizeof(wchar_t) > Remaining()) return {};
    std::wstring text(std::min<std::size_t>(*length, kMaxLangStringLength), L'\0');
    std::memcpy(text.data(), bytes_.data() + position_, text.size() * sizeof(wchar_t));
    return text;
  }

 private:
  std::size_t Remaining() const { return bytes_.size() - position_; }

  std::optional<std::size_t> NextLength() {
    if (Remaining() < sizeof(std::uint16_t)) return std::nullopt;
    std::uint16_t length = 0;
    std::memcpy(&length, bytes_.data() + position_, sizeof length);
    position_ += sizeof length;
    return length;
  }

  bool Skip(std::size_t units) {
    if (units * sizeof(wchar_t) > Remaining()) return false;
    position_ += units * sizeof(wchar_t);
    return true;
  }

  std::span<const std::byte> bytes_;
  std::size_t position_ = 0;
};

}  // namespace

std::wstring LoadLangString(HMODULE module, WORD language, UINT id) {
  // For example, id 301 lies in block 301 / 16 + 1 = 19 at entry 301 mod 16 = 13. The block comes
  // whole from the language, or else from English.
  const auto block = LangResource(module, RT_STRING, id / kStringsPerBlock + 1, language);
  if (!block) return {};
  return StringBlock(*block).Entry(id % kStringsPerBlock);
}

HMENU LoadLangMenu(HMODULE module, WORD language, UINT id) {
  const auto menu = LangResource(module, RT_MENU, id, language);
  return menu ? LoadMenuIndirectW(reinterpret_cast<const MENUTEMPLATEW*>(menu->data())) : nullptr;
}

WORD ProgramLanguage() { return g_language; }

void SetProgramLanguage(WORD language) { g_language = language; }

std::wstring LangString(UINT id) {
  return LoadLangString(PlayerUi().instance, ProgramLanguage(), id);
}
