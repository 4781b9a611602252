#include "Sundry/internal/UpdateCheck.h"
#include "Sundry/Folders.h"
#include "Sundry/TraceLog.h"
#include "Sundry/internal/HttpDownloader.h"
#include "Sundry/internal/InstallerSignature.h"
#include "Sundry/internal/UpdateSettings.h"
#include "Sundry/internal/UpdateState.h"
#include "Sundry/internal/VersionText.h"
#include "platform/atomic_file.h"
#include "platform/paths.h"
#include "platform/responder.h"

#include <atomic>
#include <cassert>
#include <cstring>
#include <mutex>
#include <thread>
#include <unistd.h>

namespace sundry::internal {
namespace {

constexpr const char* kSource = "CheckUpdates";
constexpr const char* kFetchSource = "CheckForUpdates";
constexpr UINT kUpToDateStringId = 441;
constexpr int kInstallerMode = 0700;

// One check at a time: the worker's silent check and the menu command can
// overlap. The thread that holds it may dispatch messages while it waits
// for the installer; a check started from there is refused, not deadlocked.
std::mutex& CheckLock() {
    static std::mutex lock;
    return lock;
}
std::atomic<std::thread::id>& CheckOwner() {
    static std::atomic<std::thread::id> owner;
    return owner;
}

CString TextOf(const std::string& bytes) {
    return CString(bytes.c_str(), int(std::strlen(bytes.c_str())));
}

void DeleteInstaller(const CString& path) {
    if (!path.IsEmpty())
        ::unlink(ToFsPath(path).c_str());
}

class UpdateCheck {
public:
    UpdateCheck(const UpdateRequest& request, UpdateWindows& windows)
        : m_request(request), m_windows(windows), m_settings(ReadUpdateSettings()),
          m_downloader(m_settings.caFile) {}

    bool Run();

private:
    // Only a check that may show its dialog ever tells the user anything;
    // the worker's silent check shows nothing.
    bool MayShow() const { return !m_request.silent || m_request.fromStart; }
    int Tell(const CString& text, UINT type = MB_OK) {
        assert(MayShow());
        return AfxMessageBox(text, type);
    }
    bool FetchServerVersion(CString& candidate);
    bool OfferUpdate(const CString& candidate);
    bool DownloadAndStart();
    bool DownloadVerified(const CString& url, std::string& installer);

    const UpdateRequest& m_request;
    UpdateWindows& m_windows;
    const UpdateSettings m_settings;
    CHttpDownloader m_downloader;
};

bool UpdateCheck::Run() {
    SaveLog(kSource, "Starts");
    if (m_request.updateAvailable)
        *m_request.updateAvailable = false;
    const CString saved = ReadSavedVersion();
    SaveLog(kSource, "new version saved before:" + saved);
    SaveLog(kSource, "Current Version: " + m_request.installedVersion);
    SaveLog(kSource, "Check From Start", m_request.fromStart);

    CString candidate;
    if (CompareVersionText(saved, m_request.installedVersion) > 0 || m_request.fromStart) {
        candidate = saved; // offered without asking the server
    } else {
        SaveLog(kSource, "no new version");
        const int today = TodayDayNumber();
        if (m_request.silent) {
            SaveLog(kSource, "check daily");
            if (ReadLastCheckDay() == today)
                return false;
        }
        // Written before the server is asked, so a failed silent check is
        // not repeated the same day.
        WriteLastCheckDay(today);
        if (!FetchServerVersion(candidate))
            return false;
    }
    if (CompareVersionText(candidate, m_request.installedVersion) > 0)
        return OfferUpdate(candidate);
    if (!m_request.silent) {
        CString text =
            "Harbinlow T2 %1 is up to date.\n\n(Please note that the update installs minor "
            "releases for "
            "version %1 and the taxation period keeps the same. If you need a new taxation period, "
            "download the new version from " +
            m_settings.DownloadPage() + " when it becomes available)";
        text.Replace("%1", kUpdateVersionKey);
        Tell(text, MB_ICONINFORMATION);
    }
    return false;
}

bool UpdateCheck::FetchServerVersion(CString& candidate) {
    SaveLog(kFetchSource, "grab version file");
    std::string body;
    if (!m_downloader.Download(m_settings.VersionUrl(), body, kVersionTextMaxBytes)) {
        SaveLog(kFetchSource, "grab version failed");
        if (!m_request.silent) {
            const CString text =
                m_downloader.GetLastError() +
                "\n\nPlease check your software version with our website " +
                m_settings.UpdatePage() +
                ". If there is new version avaliable, just close Harbinlow, download from our "
                "website and install it.\n\nClick OK button to open the web page.";
            if (Tell(text, MB_OKCANCEL) == IDOK)
                OpenDocument(m_settings.UpdatePage());
        }
        return false;
    }
    const CString text = TextOf(body);
    SaveLog(kFetchSource, "grab version: " + text);
    if (m_downloader.StatusCode() == 404) {
        if (!m_request.silent) {
            assert(MayShow());
            AfxMessageBox(kUpToDateStringId, MB_ICONINFORMATION);
        }
        return false;
    }
    if (m_downloader.StatusCode() != 200 || m_downloader.WasCut() ||
        !ReadServerVersionText(text, candidate)) {
        if (!m_request.silent)
            Tell("Failed to retrieve Harbinlow version information, please check your Internet "
                 "connection.");
        return false;
    }
    return true;
}

bool UpdateCheck::OfferUpdate(const CString& candidate) {
    if (m_request.updateAvailable)
        *m_request.updateAvailable = true;
    SaveLog(kSource, "Need update");
    if (!m_request.fromStart && !candidate.IsEmpty())
        SaveVersion(candidate);
    SaveLog(kSource, "Check From Start1", m_request.fromStart);
    SaveLog(kSource, "Slient Mode", m_request.silent);
    if (!MayShow())
        return false;
    SaveLog(kSource, "UpdateDlg");
    if (!m_windows.ShowUpdateDialog(m_request.installedVersion))
        return false;
    if (m_windows.HasMainWindow() &&
        Tell("This will update the Harbinlow program to the latest version. You will have to close "
             "this program to "
             "do the update (please save your tax returns if applicable) and restart Harbinlow "
             "after the "
             "installation is complete.\n\nWould you like to continue?",
             MB_OKCANCEL | MB_ICONINFORMATION) == IDCANCEL)
        return false;
    return DownloadAndStart();
}

// The installer and its signature, both in memory; true when the signature
// is the publisher's over these very bytes.
bool UpdateCheck::DownloadVerified(const CString& url, std::string& installer) {
    if (!m_downloader.Download(url, installer, m_settings.installerMaxBytes)) {
        Tell("Failed to download file: " + url + "\n\nReason:" + m_downloader.GetLastError());
        return false;
    }
    bool good = m_downloader.StatusCode() == 200 && !m_downloader.WasCut();
    if (good) {
        std::string signature;
        good = m_downloader.Download(url + ".sig", signature, kSignatureMaxBytes) &&
               m_downloader.StatusCode() == 200 && !m_downloader.WasCut() &&
               VerifyInstallerSignature(installer, signature, m_settings.publisherCert);
        if (!good)
            SaveLog(kSource, "signature refused");
    }
    if (!good)
        Tell("Failed to download file: " + url);
    return good;
}

bool UpdateCheck::DownloadAndStart() {
    const CString folder = GetTempPathA();
    const CString local = folder.IsEmpty() ? CString() : folder + InstallerFileName();
    DeleteInstaller(local);
    SaveLog(kSource, "Download update file");
    const CString url = m_settings.InstallerUrl();
    std::string installer;
    m_windows.ShowWaiting(m_downloader);
    struct Closer {
        UpdateWindows& windows;
        ~Closer() { windows.CloseWaiting(); }
    } closer{m_windows};

    if (!DownloadVerified(url, installer))
        return false;
    // Only verified bytes reach the disk: a new file of mode 0700 in the
    // private temporary folder, written whole, and that file is started.
    if (local.IsEmpty() || !WriteFileAtomically(local, installer, kInstallerMode)) {
        DeleteInstaller(local);
        CString text = "Failed to save file %1.";
        text.Replace("%1", local.IsEmpty() ? InstallerFileName() : local);
        Tell(text);
        return false;
    }
    // The installer is a program of its own: it shares none of our streams.
    ProcessOptions detached;
    detached.output = ProcessStream::Null;
    detached.error = ProcessStream::Null;
    Process setup;
    if (!setup.Start({local}, detached)) {
        SaveLog(kSource, "installer did not start");
        DeleteInstaller(local);
        return false;
    }
    if (m_windows.HasMainWindow()) {
        m_windows.WaitForSetupWindow(CString("Setup - Harbinlow T2 ") + kUpdateVersionKey, setup);
        m_windows.RaiseMainWindow();
    }
    setup.Close();
    return true;
}

} // namespace

bool RunUpdateCheck(const UpdateRequest& request, UpdateWindows& windows) {
    if (CheckOwner().load() == std::this_thread::get_id()) {
        SaveLog(kSource, "already checking");
        return false;
    }
    std::lock_guard<std::mutex> lock(CheckLock());
    CheckOwner().store(std::this_thread::get_id());
    struct Release {
        ~Release() { CheckOwner().store(std::thread::id()); }
    } release;
    return UpdateCheck(request, windows).Run();
}

} // namespace sundry::internal
