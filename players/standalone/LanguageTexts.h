// The stand-alone player's texts and tray menu in one language, from its own
// string tables and menus (German 1031, English 1033, French 1036), with
// English as the fallback for a whole string block or menu that a language
// lacks. The program's language word is English and stays so: every text is
// English whatever the system's language.
#pragma once

#include <windows.h>

#include <string>

inline constexpr WORD kEnglishLanguage = 1033;
// The longest text LoadLangString gives, in UTF-16 units; longer entries are
// cut.
inline constexpr std::size_t kMaxLangStringLength = 259;

// String id from the string table: the block id / 16 + 1 in the language,
// else in English, and in it the entry id mod 16. Empty when neither has the
// block, or the entry is empty. Never reads past the end of the block: a block
// whose entries run past its end counts as missing from there on.
std::wstring LoadLangString(HMODULE module, WORD language, UINT id);

// Menu id in the language, else in English; null when neither exists. The
// caller owns the menu.
HMENU LoadLangMenu(HMODULE module, WORD language, UINT id);

// The program's language word (kEnglishLanguage).
WORD ProgramLanguage();
// For tests of the other languages; the program never changes it.
void SetProgramLanguage(WORD language);

// The string in the program's language from the program's own resources
// (PlayerUi().instance).
std::wstring LangString(UINT id);
