// The update check without its windows: the state file, the server's
// version, the download, the signature check and the start of the
// installer. What it shows goes through UpdateWindows (the wx dialog, the
// waiting window and the wait for the installer's window) and through the
// platform's message boxes and URL opener.
#pragma once

#include "platform/cstring.h"
#include "platform/process.h"

namespace sundry::internal {

class CHttpDownloader;

class UpdateWindows {
public:
    virtual ~UpdateWindows() = default;
    // A main window was given: the user confirms, and the installer's
    // window is waited for before the main window comes forward.
    virtual bool HasMainWindow() const = 0;
    // CUpdateDlg: true when the user chose OK.
    virtual bool ShowUpdateDialog(const CString& installedVersion) = 0;
    // The waiting window around the download; its status line follows the
    // downloader.
    virtual void ShowWaiting(CHttpDownloader& downloader) = 0;
    virtual void CloseWaiting() = 0;
    // Waits (up to 60 tries a second apart) for a top-level window whose
    // title holds title, or for the installer process to end.
    virtual void WaitForSetupWindow(const CString& title, Process& installer) = 0;
    virtual void RaiseMainWindow() = 0;
};

struct UpdateRequest {
    CString installedVersion;
    bool* updateAvailable = nullptr;
    bool silent = false;
    bool fromStart = false;
};

// True only when an installer was downloaded, verified and started. One
// check runs at a time in the process; a second caller waits for the first.
bool RunUpdateCheck(const UpdateRequest& request, UpdateWindows& windows);

} // namespace sundry::internal
