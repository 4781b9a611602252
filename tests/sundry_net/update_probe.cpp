// Runs the update check (without its windows) in the sandbox the peer
// script prepared, with the windows played by a recorder and the message
// boxes by a scripted responder. Prints what happened, one item a line
// (line breaks inside a text as "\n"):
//   update_probe check INSTALLED FLAGS ANSWERS
//     FLAGS: "-" or letters s (silent), f (from start), m (a main window)
//     ANSWERS: the update dialog's answer (o OK, c Cancel, - not expected),
//              then one letter (o, c) per message box, in order
//   update_probe download URL CAFILE  one download: each status text
//                                    (status=), then result=, code=, bytes=
//   update_probe threads INSTALLED   two checks at once (a main window,
//                                    dialogs and confirmations answered OK)
// Lines: result=, available=, dialog=, box=<type>|<text>, opened=,
// waiting=shown|closed, wait=<title>|found|ended|gave up (the real wait,
// a second between looks), raise, failure=<unexpected question>.
#include "Sundry/internal/HttpDownloader.h"
#include "Sundry/internal/UpdateCheck.h"
#include "Sundry/window/SetupWindowWait.h"
#include "platform/clock.h"
#include "platform/responder.h"

#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>

using namespace sundry::internal;

namespace {

std::mutex printLock;

void Print(const char* key, const CString& value) {
    std::string text = value.ToUtf8(), escaped;
    for (char c : text)
        escaped += c == '\n'   ? std::string("\\n")
                   : c == '\r' ? std::string("\\r")
                               : std::string(1, c);
    std::lock_guard<std::mutex> lock(printLock);
    std::printf("%s=%s\n", key, escaped.c_str());
    std::fflush(stdout);
}

class RecordedWindows : public UpdateWindows {
public:
    RecordedWindows(bool mainWindow, char dialogAnswer)
        : m_mainWindow(mainWindow), m_answer(dialogAnswer) {}
    bool HasMainWindow() const override { return m_mainWindow; }
    bool ShowUpdateDialog(const CString& installedVersion) override {
        Print("dialog", m_answer == '-' ? "unexpected" : installedVersion);
        return m_answer == 'o';
    }
    void ShowWaiting(CHttpDownloader&) override { Print("waiting", "shown"); }
    void CloseWaiting() override { Print("waiting", "closed"); }
    void WaitForSetupWindow(const CString& title, Process& installer) override {
        const SetupWait result = sundry::internal::WaitForSetupWindow(
            title, installer, 60, [](unsigned ms) { Sleep(ms); });
        Print("wait", title + (result == SetupWait::WindowFound      ? "|found"
                               : result == SetupWait::InstallerEnded ? "|ended"
                                                                     : "|gave up"));
    }
    void RaiseMainWindow() override { Print("raise", ""); }

private:
    bool m_mainWindow;
    char m_answer;
};

int Check(const char* installed, const std::string& flags, const std::string& answers) {
    ScriptedResponder responder;
    for (size_t i = 1; i < answers.size(); ++i)
        responder.Answer(answers[i] == 'o' ? IDOK : IDCANCEL);
    responder.SetFailureHandler(
        [](const std::string& failure) { Print("failure", CString::FromUtf8(failure)); });
    RecordedWindows windows(flags.find('m') != std::string::npos,
                            answers.empty() ? '-' : answers[0]);
    bool available = false;
    bool result;
    {
        ResponderScope scope(responder);
        UpdateRequest request{installed, &available, flags.find('s') != std::string::npos,
                              flags.find('f') != std::string::npos};
        result = RunUpdateCheck(request, windows);
    }
    for (const MessageBoxRequest& box : responder.MessageBoxes()) {
        CString line;
        line.Format("%u|", box.type);
        Print("box", line + box.text);
    }
    for (const CString& document : responder.OpenedDocuments())
        Print("opened", document);
    if (responder.PendingAnswers())
        Print("failure", "answers left over");
    Print("available", available ? "1" : "0");
    Print("result", result ? "1" : "0");
    return 0;
}

int Download(const char* url, const char* caFile) {
    CHttpDownloader downloader{CString(caFile)};
    downloader.SetStatusSink([](const CString& status) { Print("status", status); });
    std::string bytes;
    const int result = downloader.Download(url, bytes, 1024 * 1024);
    CString line;
    line.Format("result=%d\ncode=%ld\nbytes=%zu", result, downloader.StatusCode(), bytes.size());
    Print("done", line);
    return 0;
}

int Threads(const char* installed) {
    ScriptedResponder responder;
    responder.Answer(IDOK).Answer(IDOK);
    ResponderScope scope(responder);
    auto run = [installed](const char* name) {
        RecordedWindows windows(true, 'o');
        Print("start", name);
        const bool result =
            RunUpdateCheck(UpdateRequest{installed, nullptr, false, false}, windows);
        Print(name, result ? "1" : "0");
    };
    std::thread first(run, "first"), second(run, "second");
    first.join();
    second.join();
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 5 && std::strcmp(argv[1], "check") == 0)
        return Check(argv[2], argv[3], argv[4]);
    if (argc == 3 && std::strcmp(argv[1], "threads") == 0)
        return Threads(argv[2]);
    if (argc == 4 && std::strcmp(argv[1], "download") == 0)
        return Download(argv[2], argv[3]);
    std::fprintf(stderr, "usage: update_probe check INSTALLED FLAGS ANSWERS | threads INSTALLED\n");
    return 2;
}
