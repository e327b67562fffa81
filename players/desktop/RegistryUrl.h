// The web pages that the installer names in the player's registry key
// ("help_url", "gallery_url").
#pragma once

// Reads the REG_SZ value of the player key (at most 520 bytes; missing: empty)
// and opens it in the browser when it is an openable web address.
bool OpenRegistryUrl(const wchar_t* valueName);
