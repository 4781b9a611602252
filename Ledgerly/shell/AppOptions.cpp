#include "Ledgerly/shell/AppOptions.h"

#include "Ledgerly/forms/TextNumberDateHelpers.h"

#include <cstring>

namespace {

// A rectangle is stored as four 32-bit ints: left, top, right, bottom.
constexpr UINT kRectBytes = 16;

// A flag is an int in the registry and a one-byte truth in memory.
BYTE ReadFlag(const CAppProfile& profile, const char* entry, int defaultValue) {
    return profile.GetProfileInt(option_names::kSection, entry, defaultValue) != 0 ? 1 : 0;
}

// A stored rectangle shorter than 16 bytes counts as absent (all zero).
RECT ReadRect(const CAppProfile& profile, const char* entry) {
    RECT rect{};
    BYTE* data = nullptr;
    UINT bytes = 0;
    if (profile.GetProfileBinary(option_names::kSection, entry, &data, &bytes) &&
        bytes >= kRectBytes) {
        int32_t sides[4];
        std::memcpy(sides, data, kRectBytes);
        rect = RECT{sides[0], sides[1], sides[2], sides[3]};
    }
    delete[] data;
    return rect;
}

void WriteRect(CAppProfile& profile, const char* entry, const RECT& rect) {
    const int32_t sides[4] = {static_cast<int32_t>(rect.left), static_cast<int32_t>(rect.top),
                              static_cast<int32_t>(rect.right), static_cast<int32_t>(rect.bottom)};
    profile.WriteProfileBinary(option_names::kSection, entry, reinterpret_cast<const BYTE*>(sides),
                               kRectBytes);
}

} // namespace

void AppOptions::Load(const CAppProfile& profile) {
    const CString defaultFolder = GetDefaultReturnFolder();
    savedFolder =
        profile.GetProfileString(option_names::kSection, option_names::kSavedFolder, defaultFolder);
    netfileSavedFolder = profile.GetProfileString(option_names::kSection,
                                                  option_names::kNetfileSavedFolder, defaultFolder);
    frameMaximized = static_cast<int>(
        profile.GetProfileInt(option_names::kSection, option_names::kFrameMaximized, 0));
    frameRect = ReadRect(profile, option_names::kFrameRect);
    saveToolbarPosition = ReadFlag(profile, option_names::kSaveToolbarPosition, 0);
}

void AppOptions::Save(CAppProfile& profile) const {
    // The order of the writes is the order the program always wrote them in,
    // "Saved Folder" twice included.
    profile.WriteProfileString(option_names::kSection, option_names::kSavedFolder, savedFolder);
    profile.WriteProfileString(option_names::kSection, option_names::kNetfileSavedFolder,
                               netfileSavedFolder);
    profile.WriteProfileString(option_names::kSection, option_names::kSavedFolder, savedFolder);
    profile.WriteProfileInt(option_names::kSection, option_names::kFrameMaximized, frameMaximized);
    profile.WriteProfileInt(option_names::kSection, option_names::kAboutUpdateShowingOnce,
                            aboutUpdateShowingOnce);
    WriteRect(profile, option_names::kFrameRect, frameRect);
    profile.WriteProfileInt(option_names::kSection, option_names::kSaveToolbarPosition,
                            saveToolbarPosition);
}

BYTE AppOptions::ReadAboutUpdateShowingOnce(const CAppProfile& profile) {
    return ReadFlag(profile, option_names::kAboutUpdateShowingOnce, 0);
}
