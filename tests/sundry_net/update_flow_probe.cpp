// The whole update check with its wx windows, on the test display, in the
// sandbox and against the site that update_flow_peer.py prepared. Modal
// dialogs are answered through wx's modal-dialog hook; the message boxes
// are the wx responder's. Prints what happened, one item a line (line
// breaks inside a text as "\n"):
//   update_flow_probe check INSTALLED FLAGS ANSWERS
//     FLAGS: "-" or letters s (silent), f (from start), m (a main window),
//            w (called from a worker thread, as the main frame's timer does)
//     ANSWERS: "-" (no dialog may show) or one letter per modal dialog in
//              order: D the update dialog's Details then OK, d its
//              Details then Cancel, O its OK, C its Cancel, o a message
//              box's OK, c its Cancel
//   update_flow_probe waiting URL CAFILE   the waiting window around one
//                                          download of URL
// Lines: result=, available=, parent=main|none (the update dialog's),
// notes=<the notes edit after Details>, box=<type>|<text>, waiting=<parent>|
// <text>|<status> (the waiting window as seen while the installer's window
// is awaited), raise=<whether the installer's window is shown>,
// failure=<what went wrong>.
#include "Sundry/UpdateCheck.h"
#include "Sundry/internal/HttpDownloader.h"
#include "Sundry/window/DownloadWaitDlg.h"
#include "Sundry/window/SetupWindowWait.h"
#include "Sundry/window/UpdateDlg.h"
#include "Sundry/window/WxUpdateWindows.h"
#include "platform/responder.h"
#include "platform/wx/controls/wx_text.h"
#include "platform/wx/wx_backend.h"

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/frame.h>
#include <wx/init.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/stattext.h>
#include <wx/testing.h>
#include <wx/textctrl.h>
#include <wx/timer.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using sundry::internal::CDownloadWaitDlg;
using sundry::internal::CUpdateDlg;

namespace {

void Print(const char* key, const wxString& value) {
    std::string escaped;
    for (char c : std::string(value.utf8_str()))
        escaped += c == '\n'   ? std::string("\\n")
                   : c == '\r' ? std::string("\\r")
                               : std::string(1, c);
    std::printf("%s=%s\n", key, escaped.c_str());
    std::fflush(stdout);
}

wxWindow* g_main = nullptr;

wxString ParentName(wxWindow* window) {
    return window->GetParent() == nullptr  ? "none"
           : window->GetParent() == g_main ? "main"
                                           : "other";
}

class MainFrame : public wxFrame {
public:
    MainFrame() : wxFrame(nullptr, wxID_ANY, "Harbinlow", wxPoint(40, 40), wxSize(600, 400)) {}
    // Says whether the installer's window is there by the time it comes.
    void Raise() override {
        Print("raise", sundry::internal::IsWindowTitled("Setup - Harbinlow T2 2025.2")
                           ? "setup window shown"
                           : "no setup window");
        wxFrame::Raise();
    }
};

// Failures of the hook (a dialog not expected, one expected but not shown)
// become output lines, and a dialog not expected is cancelled rather than
// left waiting for a click.
class ReportingHook : public wxTestingModalHook {
protected:
    int Enter(wxDialog* dialog) override {
        const int answer = wxTestingModalHook::Enter(dialog);
        return answer == wxID_NONE ? wxID_CANCEL : answer;
    }
    void ReportFailure(const wxString& message) override { Print("failure", message); }
};

class ExpectUpdateDlg : public wxExpectModalBase<CUpdateDlg, ExpectUpdateDlg> {
public:
    ExpectUpdateDlg(bool details, int answer) : m_details(details), m_answer(answer) {}

protected:
    int OnInvoked(CUpdateDlg* dialog) const override {
        Print("parent", ParentName(dialog));
        if (m_details) {
            dialog->OnDetails();
            Print("notes", dialog->NotesEdit()->GetValue());
        }
        return m_answer;
    }

private:
    bool m_details;
    int m_answer;
};

// The box as its type would be written: the button set and the icon.
class ExpectMessage : public wxExpectModalBase<wxMessageDialog, ExpectMessage> {
public:
    explicit ExpectMessage(int answer) : m_answer(answer) {}

protected:
    int OnInvoked(wxMessageDialog* box) const override {
        const long style = box->GetMessageDialogStyle();
        UINT type = style & wxCANCEL ? MB_OKCANCEL : MB_OK;
        if (style & wxICON_INFORMATION)
            type |= MB_ICONINFORMATION;
        if (style & wxICON_WARNING)
            type |= MB_ICONEXCLAMATION;
        if (style & wxICON_ERROR)
            type |= MB_ICONERROR;
        if (style & wxICON_QUESTION)
            type |= MB_ICONQUESTION;
        Print("box", wxString::Format("%u|", type) + box->GetMessage());
        return m_answer;
    }

private:
    int m_answer;
};

CDownloadWaitDlg* FindWaitingWindow() {
    for (wxWindow* window : wxTopLevelWindows)
        if (auto* waiting = dynamic_cast<CDownloadWaitDlg*>(window); waiting && waiting->IsShown())
            return waiting;
    return nullptr;
}

void PrintWaitingWindow(CDownloadWaitDlg* waiting) {
    wxString text;
    for (wxWindow* child : waiting->GetChildren())
        if (child->GetId() != CDownloadWaitDlg::IDC_STATUS && dynamic_cast<wxStaticText*>(child))
            text = child->GetLabel();
    Print("waiting", ParentName(waiting) + "|" + wxString::Format("%u|", waiting->TemplateId()) +
                         text + "|" +
                         waiting->FindWindow(CDownloadWaitDlg::IDC_STATUS)->GetLabel());
}

int Check(const char* installed, const std::string& flags, const std::string& answers) {
    const auto has = [&flags](char flag) { return flags.find(flag) != std::string::npos; };
    MainFrame* main = nullptr;
    if (has('m')) {
        main = new MainFrame;
        main->Show();
        g_main = main;
    }
    // The waiting window is looked at while the installer's window is
    // awaited, the one time the check lets events through.
    wxTimer look;
    bool seen = false;
    look.Bind(wxEVT_TIMER, [&seen](wxTimerEvent&) {
        if (CDownloadWaitDlg* waiting = FindWaitingWindow(); waiting && !seen) {
            seen = true;
            PrintWaitingWindow(waiting);
        }
    });
    look.Start(100);

    std::vector<std::unique_ptr<wxModalExpectation>> expected;
    for (char answer : answers) {
        if (std::strchr("DdOC", answer))
            expected.push_back(std::make_unique<ExpectUpdateDlg>(
                answer == 'D' || answer == 'd', answer == 'D' || answer == 'O' ? IDOK : IDCANCEL));
        else if (answer == 'o' || answer == 'c')
            expected.push_back(
                std::make_unique<ExpectMessage>(answer == 'o' ? wxID_OK : wxID_CANCEL));
    }
    ReportingHook hook;
    for (const auto& expectation : expected)
        hook.AddExpectation(*expectation);

    bool available = false, result = false;
    const auto run = [&] {
        result = sundry::CheckUpdates(installed, &available, main, has('s'), has('f'));
    };
    if (has('w')) {
        std::thread worker(run);
        worker.join();
    } else {
        run();
    }
    hook.CheckUnmetExpectations();
    look.Stop();
    if (FindWaitingWindow())
        Print("failure", "the waiting window is still shown");
    Print("available", available ? "1" : "0");
    Print("result", result ? "1" : "0");
    if (main)
        main->Destroy();
    return 0;
}

int Waiting(const char* url, const char* caFile) {
    auto* main = new MainFrame;
    main->Show();
    g_main = main;
    {
        sundry::internal::WxUpdateWindows windows(main);
        sundry::internal::CHttpDownloader downloader{CString(caFile)};
        windows.ShowWaiting(downloader);
        std::string bytes;
        const int transferred = downloader.Download(url, bytes, 1024);
        Print("transferred", transferred ? "1" : "0");
        Print("error", WxFromCString(downloader.GetLastError()));
        if (CDownloadWaitDlg* waiting = FindWaitingWindow())
            PrintWaitingWindow(waiting);
        windows.CloseWaiting();
        Print("closed", FindWaitingWindow() ? "0" : "1");
    }
    main->Destroy();
    return 0;
}

bool StartWx(char* name) {
    static char* argv[] = {name, nullptr};
    int argc = 1;
    wxApp::SetInstance(new wxApp);
    if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit())
        return false;
    delete wxLog::SetActiveTarget(new wxLogStderr);
    wxSetAssertHandler(
        [](const wxString&, int, const wxString& func, const wxString& cond, const wxString& msg) {
            Print("failure", func + ": " + cond + " " + msg);
        });
    InstallWxBackend();
    return true;
}

// Runs the case as a menu command would: inside the running event loop.
int InEventLoop(const std::function<int()>& work) {
    int exitCode = 0;
    wxGUIEventLoop loop;
    wxTheApp->CallAfter([&] {
        exitCode = work();
        loop.Exit();
    });
    loop.Run();
    return exitCode;
}

} // namespace

int main(int argc, char** argv) {
    const bool check = argc == 5 && std::strcmp(argv[1], "check") == 0;
    const bool waiting = argc == 4 && std::strcmp(argv[1], "waiting") == 0;
    if (!check && !waiting) {
        std::fprintf(
            stderr,
            "usage: update_flow_probe check INSTALLED FLAGS ANSWERS | waiting URL CAFILE\n");
        return 2;
    }
    if (!StartWx(argv[0])) {
        Print("failure", "wx cannot start (no display?)");
        return 1;
    }
    const int exitCode = InEventLoop(
        [&] { return check ? Check(argv[2], argv[3], argv[4]) : Waiting(argv[2], argv[3]); });
    wxTheApp->OnExit();
    wxEntryCleanup();
    return exitCode;
}
