// The program's options as any settings file gives them. The input is the
// user's registry file up to its first zero byte; what follows is the
// file named on the command line (UTF-8). They are read as the start-up
// reads them: the options with the frame's rectangle (chosen on a few
// screens) and the recent returns, the recent files into the history, the
// bars' layout into a frame's bar manager (when a display is there) and the
// command line's path. Nothing faults, the frame's place is always usable, and what is
// written back reads back the same.
#include "Ledgerly/Product.h"
#include "Ledgerly/res/MenuTables.h"
#include "Ledgerly/shell/AppOptions.h"
#include "Ledgerly/shell/BarLayout.h"
#include "Ledgerly/shell/CommandLine.h"
#include "Ledgerly/shell/FramePlacement.h"
#include "Ledgerly/shell/RecentFiles.h"
#include "Ledgerly/shell/RecentReturns.h"
#include "platform/app_profile.h"
#include "platform/atomic_file.h"
#include "platform/cp1252.h"
#include "platform/folders.h"

#include <wx/app.h>
#include <wx/aui/auibar.h>
#include <wx/aui/framemanager.h>
#include <wx/filehistory.h>
#include <wx/bitmap.h>
#include <wx/debug.h>
#include <wx/frame.h>
#include <wx/init.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

void Check(bool ok) {
    if (!ok)
        std::abort();
}

// A private home whose registry file each input replaces, and the profile
// names the program sets at start.
class Sandbox {
public:
    Sandbox() {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp != nullptr && *tmp ? tmp : "/tmp") +
                              "/program-options-XXXXXX";
        Check(::mkdtemp(pattern.data()) != nullptr);
        m_home = pattern;
        for (const char* var : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
            ::setenv(var, m_home.c_str(), 1);
        m_registry = std::string(GetConfigFolder().GetString()) + "/registry-user.txt";
        std::filesystem::create_directories(std::filesystem::path(m_registry).parent_path());
        CAppProfile& profile = GetAppProfile();
        profile.SetRegistryKey(product::kRegistryCompany);
        profile.SetProfileName((std::string(product::kTitlePrefix) + product::kVersionText).c_str());
        StartBars();
    }
    // The home goes at exit; the toolkit and the frame stay to the end.
    static void RemoveHome(const std::string& home) {
        std::error_code ignored;
        std::filesystem::remove_all(home, ignored);
    }
    const std::string& Home() const { return m_home; }

    void WriteSettings(std::string_view text) const {
        Check(WriteFileAtomically(m_registry.c_str(), text));
    }

    // The frame's bars laid out as the program lays them out, from the
    // profile; false without a display.
    bool LayOutBars(const AppOptions& options) {
        if (m_frame == nullptr)
            return false;
        // A fresh manager each time: the old one's hint window is a child
        // of the frame, and goes with the old bars.
        m_bars->UnInit();
        m_bars = std::make_unique<wxAuiManager>();
        m_frame->DestroyChildren();
        m_bars->SetManagedWindow(m_frame);
        std::vector<wxAuiToolBar*> toolBars;
        for (const ToolBarResource* resource : {&MainToolBar(), &TaxReturnToolBar()}) {
            auto* bar = new wxAuiToolBar(m_frame, wxID_ANY);
            bar->SetName(resource->windowName);
            bar->AddTool(resource->id, resource->windowName, wxBitmap(16, 16));
            toolBars.push_back(bar);
        }
        ::LayOutBars(*m_bars, new wxWindow(m_frame, wxID_ANY), toolBars, options, GetAppProfile());
        return true;
    }
    wxAuiManager& Bars() { return *m_bars; }

private:
    void StartBars() {
        // The bar manager needs the toolkit, which needs a display.
        const char* display = std::getenv("DISPLAY");
        if (display == nullptr || *display == '\0')
            return;
        static char name[] = "program_options_fuzz";
        static char* argv[] = {name, nullptr};
        int argc = 1;
        wxApp::SetInstance(new wxApp);
        if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit())
            return;
        // A check of the toolkit's that fails is a finding, not a dialog
        // that waits for a click.
        wxSetAssertHandler([](const wxString&, int, const wxString&, const wxString&,
                              const wxString&) { std::abort(); });
        m_frame = new wxFrame(nullptr, wxID_ANY, "options", wxPoint(0, 0), wxSize(900, 600));
        m_bars = std::make_unique<wxAuiManager>();
    }

    std::string m_home;
    std::string m_registry;
    wxFrame* m_frame = nullptr;
    std::unique_ptr<wxAuiManager> m_bars; // made once the toolkit runs
};

bool SameRect(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

bool SameOptions(const AppOptions& a, const AppOptions& b) {
    // Texts are compared as the profile stores them: up to a zero byte.
    return std::strcmp(a.savedFolder.GetString(), b.savedFolder.GetString()) == 0 &&
           std::strcmp(a.netfileSavedFolder.GetString(), b.netfileSavedFolder.GetString()) == 0 &&
           a.frameMaximized == b.frameMaximized && SameRect(a.frameRect, b.frameRect) &&
           a.saveToolbarPosition == b.saveToolbarPosition &&
           recent_returns::ToText(a.recentReturns) == recent_returns::ToText(b.recentReturns);
}

std::vector<wxString> Entries(const wxFileHistory& history) {
    std::vector<wxString> entries;
    for (size_t i = 0; i < history.GetCount(); ++i)
        entries.push_back(history.GetHistoryFile(i));
    return entries;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Sandbox& sandbox = []() -> Sandbox& {
        static auto* made = new Sandbox;
        std::atexit([] { Sandbox::RemoveHome(made->Home()); });
        return *made;
    }();
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const size_t zero = input.find('\0');
    sandbox.WriteSettings(input.substr(0, zero));
    CAppProfile& profile = GetAppProfile();

    // The options and the frame's place on screens large and small.
    AppOptions options;
    options.Load(profile);
    for (const SIZE screen : {SIZE{1280, 1024}, SIZE{800, 600}, SIZE{0, 0}}) {
        AppOptions chosen = options;
        ChooseFrameRect(chosen, screen, screen);
        Check(IsUsableFrameRect(chosen.frameRect, screen) ||
              SameRect(chosen.frameRect, CenteredFrameRect(screen)));
    }
    options.Save(profile);
    AppOptions again;
    again.Load(profile);
    Check(SameOptions(options, again));

    // The recent files, written back and read again.
    wxFileHistory history(kRecentFileCount);
    LoadRecentFileList(history, profile);
    Check(history.GetCount() <= static_cast<size_t>(kRecentFileCount));
    SaveRecentFileList(history, profile);
    wxFileHistory reread(kRecentFileCount);
    LoadRecentFileList(reread, profile);
    Check(Entries(history) == Entries(reread));

    // The bars' layout, kept and laid out again.
    options.saveToolbarPosition = 1;
    if (sandbox.LayOutBars(options))
        SaveBarLayout(sandbox.Bars(), options, profile);

    // The command line's file.
    std::vector<std::string> args{"harbinlow"};
    if (zero != std::string_view::npos)
        args.emplace_back(input.substr(zero + 1));
    bool unreadable = false;
    const CString path = CommandLinePath(args, &unreadable);
    Check(!unreadable || path.IsEmpty());
    if (!unreadable && args.size() > 1)
        Check(cp1252::ToUtf8(std::string_view(path.GetString(), path.GetLength())) == args[1]);
    return 0;
}
