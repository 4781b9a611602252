#include "Ledgerly/shell/StartupSequence.h"

#include "Ledgerly/Product.h"
#include "Ledgerly/forms/TextNumberDateHelpers.h"
#include "Ledgerly/res/ResourceIds.h"
#include "Ledgerly/shell/DeveloperCheck.h"
#include "Sundry/Files.h"
#include "Sundry/Folders.h"
#include "Sundry/TraceLog.h"
#include "platform/app_profile.h"
#include "platform/responder.h"
#include "platform/string_table.h"
#include "platform/window/styles.h"

namespace {

constexpr const char* kStartupSource = "CVexaApp::InitInstance";

void Trace(const char* text) {
    sundry::SaveLog(kStartupSource, text);
}

// The product folder for all users and the maker's folder of this user;
// failures are of no consequence here.
void CreateProductFolders() {
    sundry::CreateDir(sundry::SetDirectorySlashTail(sundry::GetAllUsersFolder()) +
                      product::kProductName);
    sundry::CreateDir(sundry::SetDirectorySlashTail(sundry::GetAppDataFolder()) +
                      product::kMakerFolderName);
}

bool NamesFolder(const CString& option, const CString& folder) {
    return option.CompareNoCase(folder) == 0 ||
           option.CompareNoCase(sundry::SetDirectorySlashTail(folder)) == 0;
}

} // namespace

bool ShouldCreateDefaultReturnFolder(const CString& savedFolder, const CString& netfileSavedFolder,
                                     const CString& defaultFolder) {
    return savedFolder.IsEmpty() || NamesFolder(savedFolder, defaultFolder) ||
           netfileSavedFolder.IsEmpty() || NamesFolder(netfileSavedFolder, defaultFolder);
}

BOOL RunStartup(StartupHost& host, AppState& state, const std::vector<std::string>& args) {
    CString appName;
    LoadString(IDS_APP_TITLE, appName);
    SetAppCaption(appName);

    sundry::SaveLog("Program Version", product::kBuildNumber);
    Trace("Starts");

    if (!DeveloperBuildIsCurrent(DeveloperMarkerFolder(), DeveloperVersionFile())) {
        AfxMessageBox("This is not a latest version!!!", MB_OK);
        return FALSE;
    }

    CreateProductFolders();
    // Common controls, OLE and control containment need no start here.

    CAppProfile& profile = GetAppProfile();
    profile.SetRegistryKey(product::kRegistryCompany);
    profile.SetProfileName(appName);

    state.options.aboutUpdateShowingOnce = AppOptions::ReadAboutUpdateShowingOnce(profile);
    if (!state.options.aboutUpdateShowingOnce)
        host.ShowAboutUpdateBox(state.options);

    state.exitWithoutSaving = host.CheckForUpdatesAtStart() ? 1 : 0;
    if (state.exitWithoutSaving)
        return FALSE;

    host.LoadRecentFileList();
    state.options.Load(profile);
    state.optionsLoaded = true;

    const CString defaultFolder = GetDefaultReturnFolder();
    if (ShouldCreateDefaultReturnFolder(state.options.savedFolder, state.options.netfileSavedFolder,
                                        defaultFolder)) {
        sundry::CreateDir(defaultFolder);
        sundry::CreateDir(sundry::SetDirectorySlashTail(defaultFolder) + "Copies");
    }

    if (!host.RegisterDocumentTemplate()) {
        AfxMessageBox(kMainWindowFailure, MB_OK);
        return FALSE;
    }
    Trace("create main MDI Frame window");
    if (!host.CreateMainFrame()) {
        AfxMessageBox(kMainWindowFailure, MB_OK);
        return FALSE;
    }

    bool unreadable = false;
    const CString path = CommandLinePath(args, &unreadable);
    if (unreadable)
        Trace("the file named on the command line is not in the code page");
    Trace("open file or open beginning dlg");

    if (path.IsEmpty() || !sundry::PathExists(path)) {
        Trace("open beginning dlg");
        host.ShowStartScreen(true);
    } else {
        Trace("open beginning dlg");
        host.OpenDocumentFile(path);
        host.ShowStartScreen(false);
    }

    host.ShowMainWindow(state.options.frameMaximized ? SW_SHOWMAXIMIZED : SW_SHOW);
    host.ShowTipOfTheDay(FALSE);
    return TRUE;
}

void SaveOptionsAtExit(AppState& state) {
    if (state.optionsLoaded && !state.exitWithoutSaving)
        state.options.Save(GetAppProfile());
}
