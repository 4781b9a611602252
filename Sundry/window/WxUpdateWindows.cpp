#include "Sundry/window/WxUpdateWindows.h"
#include "Sundry/WindowHelpers.h"
#include "Sundry/internal/HttpDownloader.h"
#include "Sundry/internal/UpdateSettings.h"
#include "Sundry/window/DownloadWaitDlg.h"
#include "Sundry/window/SetupWindowWait.h"
#include "Sundry/window/UpdateDlg.h"
#include "platform/responder.h"

#include <wx/thread.h>

#include <cassert>

namespace sundry::internal {
namespace {

constexpr UINT kWaitingTemplate = 23118;
constexpr int kSetupWindowTries = 60;

// The notes as the server has them; a page that is not the notes (another
// status, or more than the cap) is a failure, not text to show.
bool FetchReleaseNotes(CString& notes, CString& error) {
    const UpdateSettings settings = ReadUpdateSettings();
    const CString url = settings.NotesUrl();
    CHttpDownloader downloader(settings.caFile);
    if (!downloader.DownloadText(url, notes, kReleaseNotesMaxBytes)) {
        error = downloader.GetLastError();
        return false;
    }
    if (downloader.StatusCode() != 200 || downloader.WasCut()) {
        notes.Empty();
        error = "Failed to download file: " + url;
        return false;
    }
    return true;
}

} // namespace

bool WxUpdateWindows::ShowUpdateDialog(const CString& installedVersion) {
    assert(wxIsMainThread());
    CUpdateDlg dialog(m_main, installedVersion, FetchReleaseNotes);
    return dialog.ShowModal() == IDOK;
}

void WxUpdateWindows::ShowWaiting(CHttpDownloader& downloader) {
    assert(wxIsMainThread());
    CloseWaiting();
    m_waiting = new CDownloadWaitDlg;
    ShowWaitingDlg(*m_waiting, kWaitingTemplate, m_main);
    m_fed = &downloader;
    CDownloadWaitDlg* waiting = m_waiting;
    downloader.SetStatusSink([waiting](const CString& status) { waiting->SetStatus(status); });
}

void WxUpdateWindows::CloseWaiting() {
    if (m_fed)
        m_fed->SetStatusSink(nullptr);
    m_fed = nullptr;
    if (m_waiting)
        m_waiting->Destroy();
    m_waiting = nullptr;
}

void WxUpdateWindows::WaitForSetupWindow(const CString& title, Process& installer) {
    sundry::internal::WaitForSetupWindow(title, installer, kSetupWindowTries,
                                         [](unsigned ms) { Delay(ms); });
}

void WxUpdateWindows::RaiseMainWindow() {
    if (m_main)
        m_main->Raise();
}

} // namespace sundry::internal
