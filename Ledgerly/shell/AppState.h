// What the application object holds for the whole run, apart from its
// windows: the options and the start-up's own flags. Everything that needs a
// setting reads it from here.
#pragma once

#include "Ledgerly/shell/AppOptions.h"

struct AppState {
    AppOptions options;
    // 1 from the application's first idle time on.
    int started = 0;
    // Written into every return file after the year text.
    int formSetNumber = 8;
    // Set from the start-up update check: an update is being installed.
    BYTE exitWithoutSaving = 0;
    // The options were read; only then may the exit write them back, since
    // writing construction defaults would overwrite the stored values.
    bool optionsLoaded = false;
};
