// What the shell's headless tests share: a private home and installation
// whose settings point the update server at a closed local port (no test
// reaches the network), a fixed clock, the headless window backend, a
// scripted responder that fails the test on any unexpected question, and the
// application profile the program uses.
#pragma once

#include "Ledgerly/shell/MainFrameCore.h"
#include "Ledgerly/shell/OpenReturn.h"
#include "Ledgerly/shell/StartupSequence.h"
#include "Ledgerly/shell/TaxPrintChoices.h"
#include "platform/app_profile.h"
#include "platform/clock.h"
#include "platform/responder.h"
#include "platform/window.h"
#include "platform/window/headless_backend.h"
#include "tests/sundry/frame_sandbox.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

inline bool operator==(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
inline void PrintTo(const RECT& r, std::ostream* os) {
    *os << "{" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << "}";
}

class ShellTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The user's registry file, as bytes.
    std::string UserRegistry() const;
    // The profile the program reads and writes, named as the start-up names it.
    CAppProfile& Profile();
    void AdvanceClock(std::uint64_t ms);
    int Pump();

    std::unique_ptr<FrameSandbox> box;
    FixedClock clock{1735689600LL * 1000000}; // 2025-01-01 00:00 UTC
    ScriptedResponder responder;
    std::unique_ptr<ResponderScope> responderScope;
};

// A window of the headless backend: the frame's own, or one that records
// the WM_USER+1 requests it gets (the start screen's stand-in).
HWND MakeFrameWindow();
struct RecordedRequest {
    WPARAM wParam;
    LPARAM lParam;
};
HWND MakeRecordingWindow(HWND owner, std::vector<RecordedRequest>* requests);

// The frame's host, recorded.
class FakeFrameHost : public FrameHost {
public:
    bool visible = false;
    bool startScreenFails = false;
    HWND startScreen = nullptr;
    std::vector<RecordedRequest> startScreenRequests;
    int paneChanges = 0;
    int closes = 0;
    std::map<UINT, CString> windowItems;

    bool IsFrameVisible() const override { return visible; }
    HWND CreateStartScreen() override;
    void StatusPanesChanged() override { ++paneChanges; }
    void AddWindowMenuItem(UINT command, const CString& text) override {
        windowItems[command] = text;
    }
    void RemoveWindowMenuItem(UINT command) override { windowItems.erase(command); }
    void CloseFrame() override { ++closes; }
    // The Options sheet: the pages asked for, answered with optionsAnswer.
    std::vector<int> optionsPages;
    int optionsAnswer = IDCANCEL;
    int ShowOptions(int page) override {
        optionsPages.push_back(page);
        return optionsAnswer;
    }
    int colorDialogs = 0;
    bool colorAnswer = false;
    bool RunFormColorsDialog() override {
        ++colorDialogs;
        return colorAnswer;
    }
    int wizardRequests = 0;
    void ShowHiddenWizard() override { ++wizardRequests; }
    int dcnDialogs = 0;
    void RunCurrentDcnDialog() override { ++dcnDialogs; }
    // The page setup: what it was shown, and the user's edit with OK or not.
    std::vector<PrintSetupValues> setupShown;
    std::function<void(PrintSetupValues&)> setupEdit;
    bool setupAnswer = false;
    bool RunPrintSetupDialog(PrintSetupValues& values) override {
        setupShown.push_back(values);
        if (setupEdit)
            setupEdit(values);
        return setupAnswer;
    }
};

// An open return, as the frame sees it.
class FakeReturn : public OpenReturn {
public:
    explicit FakeReturn(MainFrameCore* core, CString name = "ABC Ltd")
        : m_core(core), name(std::move(name)) {}

    MainFrameCore* m_core;
    CString name;
    bool hasDetailsView = true;
    DetailsViewCore* detailsView = nullptr;
    std::map<std::pair<long, long>, CString> texts;
    std::map<std::pair<long, long>, double> values;
    bool changed = false;
    BOOL saveAnswer = TRUE;
    int prompts = 0;
    bool closing = false;
    int activations = 0;
    int arrowHides = 0;
    int arrowPlacements = 0;
    int windowNumber = -1;

    CString GetBusinessName() const override { return name; }
    bool HasDetailsView() const override { return hasDetailsView; }
    DetailsViewCore* GetDetailsView() const override { return detailsView; }
    CString GetRefCellText(long row, long col) const override;
    double GetRefCellValue(long row, long col) const override;
    bool IsChanged() const override { return changed; }
    BOOL SaveModifiedPrompt() override {
        ++prompts;
        return saveAnswer;
    }
    void SetClosing() override { closing = true; }
    // Activating a child frame makes the frame see it as the active return.
    void Activate() override {
        ++activations;
        if (m_core)
            m_core->ReturnActivated(this);
    }
    void HideArrow() override { ++arrowHides; }
    void PlaceArrowAgain() override { ++arrowPlacements; }
    int GetWindowNumber() const override { return windowNumber; }
    void SetWindowNumber(int number) override { windowNumber = number; }
};

// The start-up's host, recorded in order.
class RecordingStartupHost : public StartupHost {
public:
    std::vector<std::string> calls;
    bool updateAnswer = false;
    bool templateAnswer = true;
    bool frameAnswer = true;
    // What the about-update box leaves in the option (its box unticked: 1).
    BYTE aboutBoxLeaves = 0;
    std::vector<CString> opened;
    int showCommand = -1;

    void ShowAboutUpdateBox(AppOptions& options) override {
        calls.push_back("about-update box");
        options.aboutUpdateShowingOnce = aboutBoxLeaves;
    }
    bool CheckForUpdatesAtStart() override {
        calls.push_back("update check");
        return updateAnswer;
    }
    void LoadRecentFileList() override { calls.push_back("recent files"); }
    bool RegisterDocumentTemplate() override {
        calls.push_back("document template");
        return templateAnswer;
    }
    bool CreateMainFrame() override {
        calls.push_back("main frame");
        return frameAnswer;
    }
    BOOL OpenDocumentFile(const CString& path) override {
        calls.push_back("open file");
        opened.push_back(path);
        return TRUE;
    }
    void ShowStartScreen(bool show) override {
        calls.push_back(show ? "show start screen" : "hide start screen");
    }
    void ShowMainWindow(int command) override {
        calls.push_back("show main window");
        showCommand = command;
    }
    void ShowTipOfTheDay(BOOL force) override { calls.push_back(force ? "tip (forced)" : "tip"); }
};
