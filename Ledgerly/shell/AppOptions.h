// The options the application object reads from the registry once at
// start-up and writes back once at a normal exit: section "Options" of the
// user's application profile. Value names are stored exactly as written.
// Dialogs and the frame change the values in memory in between.
#pragma once

#include "platform/app_profile.h"
#include "platform/cstring.h"
#include "platform/types.h"

struct AppOptions {
    // Folder for saving returns, and folder of the netfile wizard's files.
    CString savedFolder;
    CString netfileSavedFolder;
    // The main frame starts maximised.
    int frameMaximized = 0;
    // The main frame's place; all zero when none was stored.
    RECT frameRect{};
    // The main frame keeps the bars' layout between runs.
    BYTE saveToolbarPosition = 0;
    // 1: the about-update box is not shown at start-up. Read by the start-up
    // itself, before the other options.
    BYTE aboutUpdateShowingOnce = 0;

    // Reads every value (but the about-update flag) with its default.
    void Load(const CAppProfile& profile);
    // Writes every value.
    void Save(CAppProfile& profile) const;
    // Reads the about-update flag alone.
    static BYTE ReadAboutUpdateShowingOnce(const CAppProfile& profile);
};

namespace option_names {
inline constexpr const char* kSection = "Options";
inline constexpr const char* kSavedFolder = "Saved Folder";
inline constexpr const char* kNetfileSavedFolder = "NETFILE Saved Folder";
inline constexpr const char* kFrameMaximized = "Frame Maximized";
inline constexpr const char* kFrameRect = "Frame Rect";
inline constexpr const char* kSaveToolbarPosition = "Save Toolbar Position";
inline constexpr const char* kAboutUpdateShowingOnce = "About Update Dialog Showing Once";
} // namespace option_names
