// The engine's language table: a string table registered, by whoever ships
// one, under "VELD" and a language abbreviation ("VELDFRC"). Its texts and
// dialogs come before the engine's own. No library is loaded for it.
#pragma once

// Chooses the table for this attach: the user's three-letter abbreviation,
// then its first two letters, then the system default's; answers the
// registered name, or null when none is registered (the engine's own texts
// serve). The name stays valid until DetachLanguageTable.
const char* AttachLanguageTable();
// Unregisters the chosen table and forgets it.
void DetachLanguageTable();

// The user's three-letter language abbreviation from the POSIX locale
// (LC_ALL, LC_MESSAGES, LANG); "" for a locale the engine knows no
// abbreviation of.
const char* UserLanguageAbbreviation();
// The system default's abbreviation: the engine's regional settings are
// those of English (United States).
inline constexpr const char* kSystemLanguageAbbreviation = "ENU";
