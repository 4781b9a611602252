// The program's start-up, in its fixed order, and what the exit keeps. The
// steps that need windows go to a StartupHost: the application object in the
// program, a recorder in the tests.
#pragma once

#include "Ledgerly/shell/AppState.h"
#include "Ledgerly/shell/CommandLine.h"
#include "platform/cstring.h"
#include "platform/types.h"

#include <string>
#include <vector>

class StartupHost {
public:
    virtual ~StartupHost() = default;
    // The about-update box, modal; it updates the about-update option.
    virtual void ShowAboutUpdateBox(AppOptions& options) = 0;
    // The update check from start (no parent window, quiet): TRUE when the
    // program must end so that an update can install.
    virtual bool CheckForUpdatesAtStart() = 0;
    // The four-entry recent-file list of the profile.
    virtual void LoadRecentFileList() = 0;
    // Registers the one document template of a return.
    virtual bool RegisterDocumentTemplate() = 0;
    // Creates the main frame (its bars, panes, hidden worksheet, start screen
    // and timers) and makes it the main window; FALSE when it cannot.
    virtual bool CreateMainFrame() = 0;
    // The main frame's return-file reader, in open mode.
    virtual BOOL OpenDocumentFile(const CString& path) = 0;
    // Asks the start screen to show itself, or to hide.
    virtual void ShowStartScreen(bool show) = 0;
    // Shows the main window with SW_SHOW or SW_SHOWMAXIMIZED and updates it.
    virtual void ShowMainWindow(int showCommand) = 0;
    virtual void ShowTipOfTheDay(BOOL force) = 0;
};

// The message every failure to make the main window ends with.
inline constexpr const char* kMainWindowFailure = "Harbinlow could not create its main window.";

// Whether the default return folder (and its "Copies") is to be made: when
// either folder option is empty or names that folder, with or without a
// trailing separator, in any letter case.
bool ShouldCreateDefaultReturnFolder(const CString& savedFolder, const CString& netfileSavedFolder,
                                     const CString& defaultFolder);

// The start-up sequence; FALSE ends the program before its message loop.
BOOL RunStartup(StartupHost& host, AppState& state, const std::vector<std::string>& args);

// What the exit does with the options: writes them when the start-up read
// them and no update took over.
void SaveOptionsAtExit(AppState& state);
