/*
 * Turns the user's locale into an abbreviation, joins it to a base name from the engine's strings
 * and looks the result up among the registered string tables. Attach stores the match in g_chosen,
 * and Detach unregisters that same name, so the two belong in pairs.
 */
#include "engine/view/language_table.h"

#include "engine/core/framework/res_string.h"
#include "platform/string_table.h"

#include <cstdlib>
#include <mutex>
#include <string>
#include <strings.h>

namespace {
constexpr UINT kBaseNameString = 1001;

struct LocaleAbbreviation {
    const char* locale; // language_TERRITORY
    const char* abbreviation;
};
constexpr LocaleAbbreviation kAbbreviations[] = {
    {"en_US", "ENU"}, {"en_CA", "ENC"}, {"en_GB", "ENG"}, {"fr_CA", "FRC"}, {"fr_FR", "FRA"},
};

// Guards g_chosen. The pointer AttachLanguageTable answers points into that string, so another
// attach ends its life just as a detach does.
std::mutex g_choiceLock;
std::string g_chosen;

std::string UserLocale() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        // A variable set to nothing counts as unset, and the next one is tried.
        if (value != nullptr && *value != '\0')
            return value;
    }
    return {};
}

// The registered spelling of a table name, compared without regard to
// case as library names are; "" when none is registered.
std::string RegisteredTable(const std::string& name) {
    for (const std::string& registered : RegisteredStringTables())
        if (strcasecmp(registered.c_str(), name.c_str()) == 0)
            return registered;
    return {};
}
} // namespace

const char* UserLanguageAbbreviation() {
    std::string locale = UserLocale();
    // Cuts off the encoding and the modifier: "fr_CA.UTF-8" becomes "fr_CA".
    locale = locale.substr(0, locale.find_first_of(".@"));
    for (const LocaleAbbreviation& entry : kAbbreviations)
        if (locale == entry.locale)
            return entry.abbreviation;
    return "";
}

const char* AttachLanguageTable() {
    std::lock_guard lock(g_choiceLock);
    g_chosen.clear();
    CString base;
    LoadStringFromModule(kEngineStringModule, kBaseNameString, base);
    const std::string user = UserLanguageAbbreviation();
    // For "FRC" the candidates are "FRC", "FR" and "ENU".
    const std::string candidates[] = {user, user.substr(0, 2), kSystemLanguageAbbreviation};
    for (const std::string& abbreviation : candidates) {
        // Without an abbreviation the bare base name would be looked up.
        if (abbreviation.empty())
            continue;
        g_chosen = RegisteredTable(base.GetString() + abbreviation);
        if (!g_chosen.empty())
            return g_chosen.c_str();
    }
    return nullptr;
}

void DetachLanguageTable() {
    std::lock_guard lock(g_choiceLock);
    if (!g_chosen.empty())
        UnregisterStringTable(g_chosen.c_str());
    g_chosen.clear();
}
