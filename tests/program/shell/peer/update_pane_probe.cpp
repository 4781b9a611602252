// Starts the program in this process (its environment comes from the peer
// script), waits until the frame's background update check has filled the
// update pane, prints what the pane shows and ends the program.
//
//   update_pane_probe SECONDS
//
// Output lines: available=0|1, text=..., width=<the pane's width>,
// field=<the status bar field's pixels>, fits=0|1 (the text fits its field).
#include "Ledgerly/shell/MainFrame.h"
#include "Ledgerly/shell/VexaApp.h"
#include "platform/wx/controls/wx_text.h"

#include <wx/init.h>
#include <wx/statusbr.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

int main(int argc, char** argv) {
    const int seconds = argc > 1 ? std::atoi(argv[1]) : 30;
    static char name[] = "harbinlow";
    static char* wxArgv[] = {name, nullptr};
    int wxArgc = 1;
    auto* app = new CVexaApp;
    app->SetCommandLine({"harbinlow"});
    wxApp::SetInstance(app);
    if (!wxEntryStart(wxArgc, wxArgv) || !app->CallOnInit()) {
        std::puts("started=0");
        return 1;
    }
    CMainFrame* frame = app->MainFrame();
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (!frame->Core().IsUpdateAvailable() && std::chrono::steady_clock::now() < end) {
        app->Yield(true);
        app->ProcessPendingEvents();
        app->ProcessIdle();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    const StatusPane& pane = *frame->Core().Panes().Find(StatusPanes::kUpdateStatus);
    wxStatusBar* bar = frame->GetStatusBar();
    wxRect field;
    bar->GetFieldRect(2, field);
    const wxString shown = bar->GetStatusText(2);
    std::printf("available=%d\ntext=%s\nwidth=%d\nfield=%d\nfits=%d\n",
                frame->Core().IsUpdateAvailable() ? 1 : 0, shown.utf8_str().data(), pane.width,
                field.width, bar->GetTextExtent(shown).x <= field.width ? 1 : 0);
    std::fflush(stdout);
    frame->Close();
    while (app->MainFrame()) {
        app->Yield(true);
        app->ProcessPendingEvents();
    }
    app->OnExit();
    wxEntryCleanup();
    return 0;
}
