// The update check's windows on wx: CUpdateDlg with the release notes from
// the server, the waiting window fed with the downloader's status texts,
// the wait for the installer's window while our windows keep answering,
// and raising the main window.
#pragma once

#include "Sundry/internal/UpdateCheck.h"
#include "platform/wx/controls/class_shapes.h"

namespace sundry::internal {

class CDownloadWaitDlg;

class WxUpdateWindows : public UpdateWindows {
public:
    explicit WxUpdateWindows(CWnd* mainWindow) : m_main(mainWindow) {}
    ~WxUpdateWindows() override { CloseWaiting(); }
    WxUpdateWindows(const WxUpdateWindows&) = delete;
    WxUpdateWindows& operator=(const WxUpdateWindows&) = delete;

    bool HasMainWindow() const override { return m_main != nullptr; }
    bool ShowUpdateDialog(const CString& installedVersion) override;
    void ShowWaiting(CHttpDownloader& downloader) override;
    void CloseWaiting() override;
    void WaitForSetupWindow(const CString& title, Process& installer) override;
    void RaiseMainWindow() override;

private:
    CWnd* m_main;
    CDownloadWaitDlg* m_waiting = nullptr;
    CHttpDownloader* m_fed = nullptr;
};

} // namespace sundry::internal
