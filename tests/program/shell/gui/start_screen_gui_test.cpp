// The start screen, the About box and the Clients List of the program
// started for real in this process under Xvfb. xdotool clicks and types as
// a user would and measures the windows from outside; imagemagick keeps a
// screenshot of each window; a recording xdg-open first on PATH shows what
// a link hands the desktop.
#include "program_harness.h"

#include "Ledgerly/res/ResourceIds.h"
#include "Ledgerly/shell/AboutDlg.h"
#include "Ledgerly/shell/BeginningDlg.h"
#include "Ledgerly/shell/ClientsListDlg.h"
#include "Ledgerly/shell/CommandIds.h"
#include "VexaExt/lists/window/ToolTipListCtrl.h"
#include "VexaExt/small/window/HyperLink.h"
#include "platform/wx/controls/wx_text.h"

#include "platform/responder.h"
#include "tests/program/gui_shell.h"

#include <gtest/gtest.h>
#include <wx/listctrl.h>
#include <wx/modalhook.h>
#include <wx/stattext.h>
#include <wx/testing.h>
#include <wx/textctrl.h>
// After the toolkit's own static text, which the generic one needs.
#include <wx/generic/stattextg.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <thread>

namespace {

constexpr const char* kStartScreenTitle = "^Harbinlow T2 2025\\.2 \\(30\\.1\\.0\\.1128\\)$";
const char* const kNames[] = {"Acme Ltd", "Birch Holdings", "Cedar Inc", "Dune Co", "Elm Ltd"};

std::string TestFolder() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    return std::string(HARBINLOW_BINARY_DIR) + "/testtmp/program_shell_gui/" + info->name();
}

// A command's standard output.
using gui_test::Shell;

// What xdotool measures of the visible window with that title: x, y,
// width, height.
wxRect XGeometry(const char* title) {
    const std::string out = Shell(std::string("xdotool search --onlyvisible --name '") + title +
                                  "' getwindowgeometry 2>/dev/null");
    std::smatch position, size;
    static const std::regex positionText(R"(Position: (-?\d+),(-?\d+))");
    static const std::regex sizeText(R"(Geometry: (\d+)x(\d+))");
    if (!std::regex_search(out, position, positionText) || !std::regex_search(out, size, sizeText))
        return wxRect();
    return wxRect(std::stoi(position[1]), std::stoi(position[2]), std::stoi(size[1]),
                  std::stoi(size[2]));
}

void ClickAt(const wxPoint& screen, int clicks = 1) {
    Shell("xdotool mousemove " + std::to_string(screen.x + 3) + " " + std::to_string(screen.y) +
          " mousemove " + std::to_string(screen.x) + " " + std::to_string(screen.y) +
          " click --repeat " + std::to_string(clicks) + " --delay 80 1");
}

wxPoint CentreOf(wxWindow* window) {
    const wxRect r = window->GetScreenRect();
    return wxPoint(r.x + r.width / 2, r.y + r.height / 2);
}

// The program with five recent returns (the first marked 0, the third 1)
// whose files exist, and a start screen stored 500 x 300.
class StartScreenGuiTest : public ::testing::Test {
protected:
    void SetUp() override {
        program = std::make_unique<ProgramHarness>(TestFolder());
        returns = std::filesystem::path(TestFolder()) / "returns";
        std::filesystem::create_directories(returns);
        std::string list;
        const int marks[] = {0, -1, 1, -1, -1};
        for (int i = 0; i < 5; ++i) {
            const std::filesystem::path file = returns / (std::string(1, char('a' + i)) + ".t252");
            std::ofstream(file) << "x";
            list += std::string(kNames[i]) + "|" + file.string() + "|" + std::to_string(marks[i]) +
                    "\x01";
        }
        program->PresetOption("About Update Dialog Showing Once", 1);
        program->PresetOption("Begin Window Width", 500);
        program->PresetOption("Begin Window Height", 300);
        program->PresetText("Recent Tax Returns", list);
    }

    bool StartAndShow() {
        if (!program->Start())
            return false;
        frame = program->Frame();
        startScreen = frame ? frame->GetStartScreen() : nullptr;
        return startScreen && PumpUntil([&] {
                   return frame->IsShownOnScreen() && startScreen->IsShownOnScreen();
               }) &&
               (PumpFor(300), true);
    }

    void Screenshot(const char* title, const char* name) {
        const std::string folder = std::string(HARBINLOW_BINARY_DIR) + "/screenshots";
        std::filesystem::create_directories(folder);
        const std::string shot = folder + "/" + name;
        Shell(std::string("import -window \"$(xdotool search --onlyvisible --name '") + title +
              "' | head -1)\" " + shot + " 2>/dev/null");
        EXPECT_TRUE(std::filesystem::exists(shot) && std::filesystem::file_size(shot) > 0) << shot;
    }

    int Mark(int row) {
        wxListItem item;
        item.SetId(row);
        item.SetMask(wxLIST_MASK_IMAGE);
        startScreen->List()->GetItem(item);
        return item.GetImage();
    }

    std::unique_ptr<ProgramHarness> program;
    std::filesystem::path returns;
    CMainFrame* frame = nullptr;
    CBeginningDlg* startScreen = nullptr;
};

TEST_F(StartScreenGuiTest, ListsTheRecentReturnsWithTheirMarksCentredAt800By600) {
    ASSERT_TRUE(StartAndShow());
    CToolTipListCtrl* list = startScreen->List();
    ASSERT_EQ(list->GetItemCount(), 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(list->GetItemText(i), kNames[i]);
    EXPECT_EQ(Mark(0), 0);
    EXPECT_EQ(Mark(1), -1);
    EXPECT_EQ(Mark(2), 1);
    EXPECT_EQ(list->GetItemToolTipText(2, 1), CString((returns / "c.t252").string().c_str()));
    // Stored 500 x 300: 800 x 600, in the middle of the 1280 x 1024 screen.
    EXPECT_EQ(XGeometry(kStartScreenTitle), wxRect(240, 212, 800, 600));
    // The first column takes 3/7 of the list's client width.
    EXPECT_EQ(list->GetColumnWidth(0), list->GetClientSize().x * 3 / 7);
    Screenshot(kStartScreenTitle, "start_screen.png");
    const int firstColumn = list->GetColumnWidth(0);
    program->CloseAndExit();
    // The window's size and first column are kept for the next start.
    const std::string registry = program->UserRegistry();
    EXPECT_NE(registry.find("value \"Begin Window Width\" dword 800\n"), std::string::npos);
    EXPECT_NE(registry.find("value \"Begin Window Height\" dword 600\n"), std::string::npos);
    EXPECT_NE(
        registry.find("value \"Beginning Column 1\" dword " + std::to_string(firstColumn) + "\n"),
        std::string::npos)
        << registry;
}

TEST_F(StartScreenGuiTest, ATypedSearchNarrowsTheListOnceAfterAPause) {
    ASSERT_TRUE(StartAndShow());
    CToolTipListCtrl* list = startScreen->List();
    int reloads = 0;
    list->Bind(wxEVT_LIST_DELETE_ALL_ITEMS, [&](wxListEvent& event) {
        ++reloads;
        event.Skip();
    });
    ClickAt(CentreOf(startScreen->SearchEdit()));
    ASSERT_TRUE(PumpUntil([&] { return startScreen->SearchEdit()->HasFocus(); }));
    Shell("xdotool type --delay 60 'folder c'");
    Shell("xdotool key ctrl+a BackSpace");
    Shell("xdotool type --delay 60 cedar");
    ASSERT_TRUE(PumpUntil([&] { return list->GetItemCount() == 1; }, 3000))
        << list->GetItemCount() << " rows";
    EXPECT_EQ(list->GetItemText(0), "Cedar Inc");
    PumpFor(600);
    EXPECT_EQ(reloads, 1) << "one reload, after the typing stopped";

    // Clear lists everything again.
    ClickAt(CentreOf(startScreen->FindWindow(IDC_BEGIN_CLEAR)));
    ASSERT_TRUE(PumpUntil([&] { return list->GetItemCount() == 5; }));
    EXPECT_EQ(startScreen->SearchEdit()->GetValue(), "");
    program->CloseAndExit();
}

TEST_F(StartScreenGuiTest, ThreeClicksOnAMarkCycleIt) {
    ASSERT_TRUE(StartAndShow());
    CToolTipListCtrl* list = startScreen->List();
    wxRect row;
    ASSERT_TRUE(list->GetItemRect(1, row));
    const wxPoint icon = list->ClientToScreen(wxPoint(row.x + 8, row.y + row.height / 2));
    auto& entries = program->App().State().options.recentReturns;
    for (int expected : {0, 1, -1}) {
        ClickAt(icon);
        ASSERT_TRUE(PumpUntil([&] { return entries[1].mark == expected; }))
            << "mark " << entries[1].mark << ", expected " << expected;
        EXPECT_EQ(Mark(1), expected);
        // Apart by more than the double-click time.
        PumpFor(700);
    }
    // A click on the name marks nothing.
    ClickAt(list->ClientToScreen(wxPoint(row.x + 80, row.y + row.height / 2)));
    PumpFor(700);
    EXPECT_EQ(entries[1].mark, -1);
    program->CloseAndExit();
}

TEST_F(StartScreenGuiTest, AHeaderClickSortsAndEachRowKeepsItsTips) {
    ASSERT_TRUE(StartAndShow());
    CToolTipListCtrl* list = startScreen->List();
    // The "Name" header, clicked: the direction flips to descending.
    wxRect row;
    ASSERT_TRUE(list->GetItemRect(0, row));
    ClickAt(list->ClientToScreen(wxPoint(row.x + 60, row.y - 8)));
    ASSERT_TRUE(PumpUntil([&] { return list->GetItemText(0) == "Elm Ltd"; }))
        << list->GetItemText(0);
    EXPECT_EQ(program->App().State().options.returnSortAscend, 0);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(list->GetItemToolTipText(i, 0), CStringFromWx(list->GetItemText(i)));
        EXPECT_EQ(list->GetItemToolTipText(i, 1), CStringFromWx(list->GetItemText(i, 1)));
    }
    program->CloseAndExit();
}

TEST_F(StartScreenGuiTest, TheStripStandsAboveTheFramesCornerAndComesBack) {
    ASSERT_TRUE(StartAndShow());
    // GTK reports the minimise as an iconize event; without a window manager
    // nothing else would, so the test sends it as the toolkit does.
    wxIconizeEvent minimise(startScreen->GetId(), true);
    minimise.SetEventObject(startScreen);
    startScreen->ProcessWindowEvent(minimise);
    ASSERT_TRUE(PumpUntil([&] { return startScreen->Core().IsCollapsed(); }));
    const wxPoint client = frame->ClientToScreen(wxPoint(0, 0));
    const wxSize clientSize = frame->GetClientSize();
    const wxRect strip(client.x + clientSize.x - 140, client.y + clientSize.y - 40, 100, 20);
    EXPECT_TRUE(PumpUntil([&] { return XGeometry(kStartScreenTitle) == strip; }))
        << XGeometry(kStartScreenTitle).x << "," << XGeometry(kStartScreenTitle).y << " "
        << XGeometry(kStartScreenTitle).width << "x" << XGeometry(kStartScreenTitle).height;

    // The strip moved by the user keeps its new place.
    startScreen->Move(300, 400);
    EXPECT_TRUE(PumpUntil([&] {
        return program->App().State().options.beginMinWindowLeft == 300 &&
               program->App().State().options.beginMinWindowTop == 400;
    }));

    // A maximise of the strip is its restore.
    wxMaximizeEvent restore(startScreen->GetId());
    restore.SetEventObject(startScreen);
    startScreen->ProcessWindowEvent(restore);
    EXPECT_TRUE(PumpUntil([&] {
        return !startScreen->Core().IsCollapsed() &&
               XGeometry(kStartScreenTitle) == wxRect(240, 212, 800, 600);
    }));
    EXPECT_EQ(startScreen->List()->GetItemCount(), 5);
    program->CloseAndExit();
}

// The About box answered by wx's modal hook: the texts it was made with.
class AboutBoxAnswer : public wxExpectModalBase<CAboutDlg, AboutBoxAnswer> {
public:
    explicit AboutBoxAnswer(std::map<UINT, wxString>* texts) : m_texts(texts) {}

protected:
    int OnInvoked(CAboutDlg* box) const override {
        (*m_texts)[0] = box->GetTitle();
        for (UINT id : {IDC_ABOUT_VERSION, IDC_ABOUT_PERIOD, IDC_ABOUT_NOTICE,
                        IDC_ABOUT_SOFTWARE_ID, IDC_ABOUT_JAVA, IDC_ABOUT_INSTALL})
            if (auto* text = dynamic_cast<wxStaticText*>(box->FindWindow(id)))
                (*m_texts)[id] = text->GetLabelText();
        return IDOK;
    }

private:
    std::map<UINT, wxString>* m_texts;
};

TEST_F(StartScreenGuiTest, TheAboutLinkOpensTheAboutBox) {
    ASSERT_TRUE(StartAndShow());
    std::map<UINT, wxString> texts;
    wxTEST_DIALOG(
        {
            ClickAt(CentreOf(startScreen->FindWindow(IDC_BEGIN_ABOUT)));
            PumpUntil([&] { return !texts.empty(); });
        },
        AboutBoxAnswer(&texts));
    EXPECT_EQ(texts[0], "About Harbinlow T2 2025.2");
    EXPECT_EQ(texts[IDC_ABOUT_VERSION], "2025.2 (30.1.0.1128)");
    EXPECT_EQ(texts[IDC_ABOUT_PERIOD], "2023/01/01 - 2026/05/31");
    EXPECT_NE(texts[IDC_ABOUT_NOTICE].Find("2026"), wxNOT_FOUND);
    EXPECT_EQ(texts[IDC_ABOUT_NOTICE].Find("YYYY"), wxNOT_FOUND);
    EXPECT_EQ(texts[IDC_ABOUT_SOFTWARE_ID], "HL25");
    EXPECT_EQ(texts[IDC_ABOUT_INSTALL],
              wxString::FromUTF8((std::filesystem::path(TestFolder()) / "install").string()));
    program->CloseAndExit();
}

// The About box shown: its support link hands the desktop a mail address,
// and a double click on "Software ID:" centres the frame at its stored size.
TEST_F(StartScreenGuiTest, TheAboutBoxLinksAndLabelsAct) {
    const std::filesystem::path bin = std::filesystem::path(TestFolder()) / "bin";
    const std::filesystem::path record = std::filesystem::path(TestFolder()) / "opened.txt";
    std::filesystem::create_directories(bin);
    std::ofstream(bin / "xdg-open")
        << "#!/bin/sh\nprintf '%s\\n' \"$*\" >> '" << record.string() << "'\n";
    std::filesystem::permissions(bin / "xdg-open", std::filesystem::perms::owner_all);
    ::setenv("PATH", (bin.string() + ":" + std::getenv("PATH")).c_str(), 1);
    ASSERT_TRUE(StartAndShow());
    startScreen->Hide();

    auto* about = new CAboutDlg(program->App().State().options, frame);
    about->versionText = "2025.2 (30.1.0.1128)";
    about->periodText = "2023/01/01 - 2026/05/31";
    ASSERT_TRUE(about->Create(IDD_ABOUTBOX, frame));
    about->Show();
    ASSERT_TRUE(PumpUntil([&] { return about->IsShownOnScreen(); }));
    PumpFor(300);
    Screenshot("^About Harbinlow T2 2025\\.2$", "about_box.png");

    ClickAt(CentreOf(about->FindWindow(IDC_ABOUT_SUPPORT)));
    auto recorded = [&] {
        std::ifstream in(record);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    EXPECT_TRUE(PumpUntil([&] { return !recorded().empty(); }, 5000));
    EXPECT_EQ(recorded(), "mailto:support@brimwell.example\n");
    EXPECT_TRUE(static_cast<CHyperLink*>(about->FindWindow(IDC_ABOUT_SUPPORT))->GetVisited());

    // A double click on "Install:" opens the installation folder.
    auto labelNamed = [&](const char* text) -> wxWindow* {
        for (wxWindow* child : about->GetChildren())
            if (dynamic_cast<wxGenericStaticText*>(child) && child->GetLabel() == text)
                return child;
        return nullptr;
    };
    ASSERT_NE(labelNamed("Install:"), nullptr);
    ClickAt(CentreOf(labelNamed("Install:")), 2);
    const std::string install = (std::filesystem::path(TestFolder()) / "install").string();
    EXPECT_TRUE(PumpUntil([&] { return recorded().find(install) != std::string::npos; }, 5000))
        << recorded();

    // The frame away from its place; the label brings it to the middle.
    frame->Move(0, 0);
    PumpFor(300);
    wxWindow* label = labelNamed("Software ID:");
    ASSERT_NE(label, nullptr);
    ClickAt(CentreOf(label), 2);
    EXPECT_TRUE(PumpUntil([&] { return frame->GetPosition() == wxPoint(40, 112); }))
        << frame->GetPosition().x << "," << frame->GetPosition().y;
    about->Destroy();
    program->CloseAndExit();
}

// The Clients List answered by wx's modal hook: it was made and shown.
class ClientsListAnswer : public wxExpectModalBase<CClientsListDlg, ClientsListAnswer> {
public:
    explicit ClientsListAnswer(int* rows) : m_rows(rows) {}

protected:
    int OnInvoked(CClientsListDlg* dialog) const override {
        *m_rows = dialog->List()->GetItemCount();
        return IDCANCEL;
    }

private:
    int* m_rows;
};

// The Clients List on a client file: the note follows the selection made
// with the mouse, OK writes it.
TEST_F(StartScreenGuiTest, TheClientsListKeepsANotePerClient) {
    const std::filesystem::path file =
        std::filesystem::path(TestFolder()) / "home/.local/share/BRIMWELL/t2clients.dat";
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary)
        << "[clients]\r\nBirch Holdings=Bob Roy\x01(403)555-0100\r\nAcme Ltd=Ann Lee\x01;\r\n"
           "[info]\r\nAcme Ltd=first note\r\n";
    ASSERT_TRUE(StartAndShow());
    startScreen->Hide();

    // The command opens the dialog modal.
    int rows = -1;
    wxTEST_DIALOG(
        {
            wxCommandEvent command(wxEVT_MENU, WxIdFromCommand(ID_CLIENTS_LIST));
            frame->ProcessWindowEvent(command);
        },
        ClientsListAnswer(&rows));
    EXPECT_EQ(rows, 2);

    auto* clients = new CClientsListDlg(frame, "");
    ASSERT_TRUE(clients->Create(IDD_CLIENTS_LIST, frame));
    clients->OnInitDialog();
    clients->Show();
    ASSERT_TRUE(PumpUntil([&] { return clients->IsShownOnScreen(); }));
    PumpFor(300);
    wxListCtrl* list = clients->List();
    ASSERT_EQ(list->GetItemCount(), 2);
    EXPECT_EQ(list->GetItemText(0), "Acme Ltd");
    EXPECT_EQ(list->GetItemText(1, 2), "(403)555-0100");
    EXPECT_EQ(clients->NoteEdit()->GetValue(), "first note");
    Screenshot("^Clients List$", "clients_list.png");

    // Type a note for Birch: select it, type, then select Acme again.
    wxRect row;
    ASSERT_TRUE(list->GetItemRect(1, row));
    ClickAt(list->ClientToScreen(wxPoint(row.x + 40, row.y + row.height / 2)));
    ASSERT_TRUE(PumpUntil([&] { return clients->NoteEdit()->GetValue().empty(); }));
    ClickAt(CentreOf(clients->NoteEdit()));
    PumpFor(200);
    Shell("xdotool type --delay 40 'call Bob'");
    ASSERT_TRUE(PumpUntil([&] { return clients->NoteEdit()->GetValue() == "call Bob"; }));
    ASSERT_TRUE(list->GetItemRect(0, row));
    ClickAt(list->ClientToScreen(wxPoint(row.x + 40, row.y + row.height / 2)));
    ASSERT_TRUE(PumpUntil([&] { return clients->NoteEdit()->GetValue() == "first note"; }));
    EXPECT_EQ(clients->Core().Rows()[1].note, "call Bob");
    clients->OnOK();
    std::ifstream in(file, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("Birch Holdings=call Bob"), std::string::npos) << text;
    clients->Destroy();
    program->CloseAndExit();
}

} // namespace
