// The GIFI code dialog and the industry code dialog under Xvfb, over the
// fixture data files of code_lists/: the tree with its fixed lines, the
// keyword search run by its timer's ticks (called here, so the clock is the
// test's), the copy read back by xclip, the NAICS and SIC lists, the code
// each closing gives, the frame's code-list commands, and the descriptions
// against Python's csv module. A user's try with xdotool: search the GIFI
// codes, copy one, with screenshots (build/.../screenshots/gifi_codes*.png,
// naics_codes.png, sic_codes.png).
#include "Ledgerly/shell/FrameCodeLists.h"
#include "Ledgerly/shell/IndustryCodesDlg.h"
#include "Ledgerly/shell/SelIndustryCodesDlg.h"
#include "platform/responder.h"
#include "platform/wx/controls/wx_text.h"
#include "tests/platform_wx/wx_test_app.h"
#include "tests/platform_wx/wx_test_environment.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <sstream>

namespace {

std::string CodeDialogsFolder() {
    const char* base = std::getenv("HARBINLOW_TEST_TMP");
    std::filesystem::path folder = base ? base : std::filesystem::temp_directory_path().string();
    folder /= "program_code_dialogs_gui";
    std::filesystem::create_directories(folder);
    return folder.string();
}

[[maybe_unused]] auto* const g_codeDialogsEnvironment = ::testing::AddGlobalTestEnvironment(
    new WxTestEnvironment("program_code_dialogs_gui_tests", CodeDialogsFolder));

// An installation whose T2Data holds the fixture data files.
void InstallCodeListFixtures() {
    const std::filesystem::path install = std::filesystem::path(CodeDialogsFolder()) / "install";
    std::filesystem::remove_all(install);
    std::filesystem::create_directories(install / "T2Data");
    for (const char* name : {"Vexa.dat", "IndustryCode.dat", "SIC.dat"})
        std::filesystem::copy_file(std::filesystem::path(CODE_LISTS_FIXTURES) / name,
                                   install / "T2Data" / name);
    std::ofstream(install / "registry-machine.txt")
        << "key \"Software\\\\brimwell\\\\Harbinlow T2 2025.2\"\nvalue \"INSTALLDIR\" sz \""
        << install.string() << "\"\n";
    ::setenv("HARBINLOW_INSTALL_DIR", install.c_str(), 1);
}

template <class Dialog>
Dialog* ShownCodeDialog() {
    for (wxWindow* window : wxTopLevelWindows)
        if (auto* dialog = dynamic_cast<Dialog*>(window); dialog && dialog->IsShown())
            return dialog;
    return nullptr;
}

// Runs the dialog modal; the steps run while it shows. Whatever the steps
// left open is closed, so a failing step never leaves the test waiting.
template <class Dialog>
INT_PTR RunCodeDialog(Dialog& dialog, const std::function<void(Dialog&)>& steps) {
    bool ran = false;
    // A window mapped under a resting pointer gets no pointer events from it
    // until GTK sees it leave: the pointer waits in a corner.
    RunPeerCommand("xdotool mousemove 1 1");
    wxTheApp->CallAfter([&] {
        if (PumpWxUntil([&] { return dialog.IsShownOnScreen(); }, 5000))
            steps(dialog);
        ran = true;
        if (dialog.IsModal())
            dialog.EndModal(IDCANCEL);
    });
    const INT_PTR result = dialog.DoModal();
    EXPECT_TRUE(ran);
    return result;
}

std::string ClipboardByXclip() {
    return RunPeerCommand("xclip -o -selection clipboard");
}

std::string Number(long value) {
    return std::to_string(value);
}

// xdotool hands the keyboard to the dialog (no window manager here), then
// clicks the middle of the window.
void ClickAsUser(wxWindow* window) {
    static const std::regex special(R"([.^$|()\[\]{}*+?\\])");
    const std::string title = wxGetTopLevelParent(window)->GetLabel().utf8_string();
    RunPeerCommand("xdotool search --onlyvisible --name '^" +
                   std::regex_replace(title, special, R"(\$&)") +
                   "$' windowraise windowfocus --sync");
    const wxRect r = window->GetScreenRect();
    const wxPoint at(r.x + r.width / 2, r.y + r.height / 2);
    RunPeerCommand("xdotool mousemove " + Number(at.x + 3) + " " + Number(at.y));
    PumpWxFor(50);
    RunPeerCommand("xdotool mousemove " + Number(at.x) + " " + Number(at.y));
    PumpWxFor(50);
    RunPeerCommand("xdotool click 1");
    PumpWxFor(200);
}

void ScreenshotOf(wxWindow* window, const std::string& name) {
    const std::filesystem::path shots = std::filesystem::path(HARBINLOW_BINARY_DIR) / "screenshots";
    std::filesystem::create_directories(shots);
    PumpWxFor(150);
    const wxRect r = window->GetScreenRect();
    const std::string path = (shots / name).string();
    std::filesystem::remove(path);
    RunPeerCommand("import -window root -crop " + Number(r.width) + "x" + Number(r.height) + "+" +
                   Number(r.x) + "+" + Number(r.y) + " " + path);
    EXPECT_TRUE(std::filesystem::exists(path)) << path;
}

std::vector<CString> ListBoxLines(wxListBox* list) {
    std::vector<CString> lines;
    for (unsigned i = 0; i < list->GetCount(); ++i)
        lines.push_back(CStringFromWx(list->GetString(i)));
    return lines;
}

void SetKeyword(wxTextCtrl* edit, const char* text) {
    edit->SetValue(WxFromCString(text)); // sends the change as typing does
}

void ToggleCheck(wxCheckBox* check) {
    check->SetValue(!check->GetValue());
    wxCommandEvent clicked(wxEVT_CHECKBOX, check->GetId());
    clicked.SetEventObject(check);
    clicked.SetInt(check->GetValue());
    check->GetEventHandler()->ProcessEvent(clicked);
}

class CodeDialogsGuiTest : public ::testing::Test {
protected:
    void SetUp() override {
        InstallCodeListFixtures();
        scope = std::make_unique<ResponderScope>(responder);
        responder.SetFailureHandler([](const std::string& failure) { ADD_FAILURE() << failure; });
    }
    void TearDown() override { scope.reset(); }
    ScriptedResponder responder;
    std::unique_ptr<ResponderScope> scope;
};

TEST_F(CodeDialogsGuiTest, TheGifiTreeHoldsTheSectionsWithTheirFixedLines) {
    CIndustryCodesDlg dialog(nullptr);
    RunCodeDialog<CIndustryCodesDlg>(dialog, [](CIndustryCodesDlg& d) {
        EXPECT_EQ(d.GetTitle(), "GIFI Codes");
        wxTreeCtrl* tree = d.Tree();
        const wxTreeItemId root = tree->GetRootItem();
        ASSERT_EQ(tree->GetChildrenCount(root, false), 11u);
        wxTreeItemIdValue cookie;
        const wxTreeItemId assets = tree->GetFirstChild(root, cookie);
        EXPECT_EQ(tree->GetItemText(assets), "Assets");
        EXPECT_TRUE(tree->IsBold(assets));
        EXPECT_TRUE(tree->IsExpanded(assets));
        // The first section is selected: a title, so nothing to copy.
        EXPECT_EQ(tree->GetSelection(), assets);
        EXPECT_FALSE(d.CopyButton()->IsEnabled());
        wxTreeItemIdValue inner;
        const wxTreeItemId cash = tree->GetFirstChild(assets, inner);
        EXPECT_EQ(tree->GetItemText(cash), "1000: Cash and deposits");
        tree->SelectItem(cash);
        PumpWxFor(50);
        EXPECT_TRUE(d.CopyButton()->IsEnabled());
        EXPECT_EQ(d.ChosenCode(), "1000");
        // 8089 follows the 8053 line of the revenue section.
        wxTreeItemId revenue = assets;
        for (int i = 0; i < 4; ++i)
            revenue = tree->GetNextSibling(revenue);
        ASSERT_EQ(tree->GetItemText(revenue), "Revenue");
        std::vector<wxString> lines;
        for (wxTreeItemId item = tree->GetFirstChild(revenue, inner); item.IsOk();
             item = tree->GetNextChild(revenue, inner))
            lines.push_back(tree->GetItemText(item));
        ASSERT_EQ(lines.size(), 6u);
        EXPECT_EQ(lines[2], "8053: Sales of goods and services to related parties");
        EXPECT_EQ(lines[3], "8089: Total sales of goods and services");
        // Back on a title: disabled again.
        tree->SelectItem(revenue);
        PumpWxFor(50);
        EXPECT_FALSE(d.CopyButton()->IsEnabled());
        ScreenshotOf(&d, "gifi_codes.png");
    });
}

TEST_F(CodeDialogsGuiTest, TheGifiSearchRunsOnceTheKeywordRestsForATick) {
    CIndustryCodesDlg dialog(nullptr);
    RunCodeDialog<CIndustryCodesDlg>(dialog, [](CIndustryCodesDlg& d) {
        EXPECT_FALSE(d.SearchPending());
        SetKeyword(d.KeywordEdit(), "ca");
        EXPECT_TRUE(d.SearchPending());
        d.OnSearchTick(); // "ca" is new to the tick: no search yet
        EXPECT_TRUE(d.Tree()->IsShown());
        SetKeyword(d.KeywordEdit(), "cash");
        d.OnSearchTick(); // changed again
        EXPECT_TRUE(d.SearchPending());
        EXPECT_FALSE(d.Results()->IsShown());
        d.OnSearchTick(); // rested
        EXPECT_FALSE(d.SearchPending());
        EXPECT_FALSE(d.Tree()->IsShown());
        ASSERT_TRUE(d.Results()->IsShown());
        EXPECT_EQ(d.Results()->GetRect(), d.Tree()->GetRect());
        EXPECT_EQ(ListBoxLines(d.Results()),
                  (std::vector<CString>{"1000: Cash and deposits", "1001: Cash", "1007: Petty cash"}));
        EXPECT_FALSE(d.CopyButton()->IsEnabled());
        // "Match From Start": the description must begin with the word.
        ToggleCheck(d.FromStartCheck());
        EXPECT_TRUE(d.SearchPending());
        d.OnSearchTick();
        EXPECT_EQ(ListBoxLines(d.Results()),
                  (std::vector<CString>{"1000: Cash and deposits", "1001: Cash"}));
        // A number from the start: the codes that begin with it.
        SetKeyword(d.KeywordEdit(), "10");
        d.OnSearchTick();
        d.OnSearchTick();
        EXPECT_EQ(d.Results()->GetCount(), 6u);
        EXPECT_EQ(d.Results()->GetString(5), "1066: Taxes receivable");
        // No keyword: the tree again.
        SetKeyword(d.KeywordEdit(), "");
        d.OnSearchTick();
        d.OnSearchTick();
        EXPECT_TRUE(d.Tree()->IsShown());
        EXPECT_FALSE(d.Results()->IsShown());
    });
}

TEST_F(CodeDialogsGuiTest, CopyFromTheResultsAndFromTheTreeAsXclipReadsIt) {
    CIndustryCodesDlg fromResults(nullptr);
    const INT_PTR closed = RunCodeDialog<CIndustryCodesDlg>(fromResults, [](CIndustryCodesDlg& d) {
        SetKeyword(d.KeywordEdit(), "petty");
        d.OnSearchTick();
        d.OnSearchTick();
        ASSERT_EQ(d.Results()->GetCount(), 1u);
        d.Results()->SetSelection(0);
        wxCommandEvent chosen(wxEVT_LISTBOX, d.Results()->GetId());
        chosen.SetEventObject(d.Results());
        chosen.SetInt(0);
        d.Results()->GetEventHandler()->ProcessEvent(chosen);
        EXPECT_TRUE(d.CopyButton()->IsEnabled());
        d.OnOK();
    });
    EXPECT_EQ(closed, IDOK);
    EXPECT_EQ(ClipboardByXclip(), "1007");

    CIndustryCodesDlg fromTree(nullptr);
    RunCodeDialog<CIndustryCodesDlg>(fromTree, [](CIndustryCodesDlg& d) {
        wxTreeItemIdValue cookie;
        const wxTreeItemId assets = d.Tree()->GetFirstChild(d.Tree()->GetRootItem(), cookie);
        const wxTreeItemId last = d.Tree()->GetLastChild(assets);
        d.Tree()->SelectItem(last);
        d.OnOK();
    });
    EXPECT_EQ(ClipboardByXclip(), "2599");
}

// As a user: types a keyword with "Match From Start", waits for the list,
// picks the first line and presses "&Copy Code && Close".
TEST_F(CodeDialogsGuiTest, AUserSearchesTheGifiCodesAndCopiesOne) {
    CIndustryCodesDlg dialog(nullptr);
    const INT_PTR closed = RunCodeDialog<CIndustryCodesDlg>(dialog, [](CIndustryCodesDlg& d) {
        ClickAsUser(d.FromStartCheck());
        ASSERT_TRUE(d.FromStartCheck()->GetValue()) << "the click did not reach the check box";
        ClickAsUser(d.KeywordEdit());
        ASSERT_EQ(wxWindow::FindFocus(), d.KeywordEdit()) << "the click did not reach the edit";
        RunPeerCommand("xdotool type --delay 40 cash");
        ASSERT_TRUE(PumpWxUntil([&] { return d.Results()->IsShown() && !d.SearchPending(); }, 4000))
            << "the search did not run";
        EXPECT_EQ(ListBoxLines(d.Results()),
                  (std::vector<CString>{"1000: Cash and deposits", "1001: Cash"}));
        const wxRect first = d.Results()->GetScreenRect();
        RunPeerCommand("xdotool mousemove " + Number(first.x + 40) + " " + Number(first.y + 10) +
                       " click 1");
        ASSERT_TRUE(PumpWxUntil([&] { return d.CopyButton()->IsEnabled(); }, 3000))
            << "the click did not choose the line";
        ScreenshotOf(&d, "gifi_codes_search.png");
        ClickAsUser(d.CopyButton());
        PumpWxUntil([&] { return !d.IsModal(); }, 3000);
    });
    EXPECT_EQ(closed, IDOK);
    EXPECT_EQ(ClipboardByXclip(), "1000");
}

TEST_F(CodeDialogsGuiTest, NaicsListWithoutAndWithAKeywordAndTheDescription) {
    CSelIndustryCodesDlg dialog(nullptr);
    const INT_PTR closed = RunCodeDialog<CSelIndustryCodesDlg>(dialog, [](CSelIndustryCodesDlg& d) {
        EXPECT_EQ(d.GetTitle(), "NAICS Codes");
        EXPECT_FALSE(d.RemoveButton()->IsShown());
        EXPECT_TRUE(d.Description()->IsShown());
        EXPECT_FALSE(d.CatalogRadio(0)->IsShown());
        EXPECT_EQ(d.List()->GetColumnWidth(0), d.List()->GetClientSize().x - 20);
        const std::vector<CString> lines = d.Lines();
        ASSERT_EQ(lines.size(), 9u);
        EXPECT_EQ(lines[0], "Agriculture, forestry, fishing and hunting");
        EXPECT_EQ(lines[1], " - Crop production");
        EXPECT_EQ(lines[2], "   111110: Soybean farming");
        SetKeyword(d.KeywordEdit(), "farm");
        d.OnSearchTick();
        d.OnSearchTick();
        EXPECT_EQ(d.Lines(), (std::vector<CString>{"   111110: Soybean farming",
                                                   "   111120: Oilseed (except soybean) farming",
                                                   "   112110: Beef cattle ranching and farming"}));
        d.List()->SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
        PumpWxFor(50);
        EXPECT_EQ(CStringFromWx(d.Description()->GetValue()).Replace("\r\n", "\n"), 1);
        ScreenshotOf(&d, "naics_codes.png");
        d.OnOK();
    });
    EXPECT_EQ(closed, IDOK);
    EXPECT_EQ(dialog.m_code, "111110");
}

TEST_F(CodeDialogsGuiTest, TheCodeEachClosingGives) {
    const struct {
        const char* name;
        const char* given;
        int selectRow;    // -1: as the dialog selected it
        const char* how;  // "ok", "remove", "cancel"
        bool removeShown;
        int selectedAtStart;
        bool ok;
        const char* result;
    } cases[] = {
        {"given code", "111120", -1, "ok", true, 3, true, "111120"},
        {"two-digit line", "-1", 0, "ok", false, -1, true, ""},
        {"three-digit line", "-1", 1, "ok", false, -1, true, ""},
        {"nothing selected", "-1", -1, "ok", false, -1, true, ""},
        {"remove", "111110", -1, "remove", true, 2, true, ""},
        {"empty code", "", -1, "ok", true, -1, true, ""},
        {"cancel", "111110", 5, "cancel", true, 2, false, "111110"},
    };
    for (const auto& c : cases) {
        CString code = c.given;
        bool steps = false;
        wxTheApp->CallAfter([&] {
            ASSERT_TRUE(PumpWxUntil([] { return ShownCodeDialog<CSelIndustryCodesDlg>(); }));
            auto* d = ShownCodeDialog<CSelIndustryCodesDlg>();
            steps = true;
            EXPECT_EQ(d->RemoveButton()->IsShown(), c.removeShown) << c.name;
            EXPECT_EQ(d->List()->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED),
                      c.selectedAtStart)
                << c.name;
            if (c.selectRow >= 0)
                d->List()->SetItemState(c.selectRow, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
            if (std::string(c.how) == "remove")
                d->OnRemove();
            else if (std::string(c.how) == "cancel")
                d->OnCancel();
            else
                d->OnOK();
        });
        const bool ok = RunIndustryCodeDialog(nullptr, code, FALSE);
        EXPECT_TRUE(steps) << c.name;
        EXPECT_EQ(ok, c.ok) << c.name;
        EXPECT_EQ(code, c.result) << c.name;
    }
}

TEST_F(CodeDialogsGuiTest, SicCatalogsAndAPreset) {
    CSelIndustryCodesDlg all(nullptr);
    all.m_sic = TRUE;
    RunCodeDialog<CSelIndustryCodesDlg>(all, [](CSelIndustryCodesDlg& d) {
        EXPECT_EQ(d.GetTitle(), "SIC Codes");
        EXPECT_FALSE(d.Description()->IsShown());
        // The list reaches down to where the description box ends.
        EXPECT_EQ(d.List()->GetRect().GetBottom(), d.Description()->GetRect().GetBottom());
        const std::vector<CString> lines = d.Lines();
        ASSERT_EQ(lines.size(), 12u);
        EXPECT_EQ(lines[0], "Business or Professions");
        EXPECT_EQ(lines[1], "- Agriculture services");
        EXPECT_EQ(lines[2], "  0111: Wheat services");
        EXPECT_EQ(lines[10], "Fishing");
        d.ChooseCatalog(3);
        EXPECT_EQ(d.Lines(), (std::vector<CString>{"Fishing", "  0310: Commercial fishing"}));
        ScreenshotOf(&d, "sic_codes.png");
    });
    CSelIndustryCodesDlg preset(nullptr);
    preset.m_sic = TRUE;
    preset.m_catalogPreset = 2;
    preset.m_code = "0112";
    RunCodeDialog<CSelIndustryCodesDlg>(preset, [](CSelIndustryCodesDlg& d) {
        EXPECT_EQ(d.Catalog(), 2);
        EXPECT_TRUE(d.CatalogRadio(2)->GetValue());
        EXPECT_TRUE(d.CatalogRadio(2)->IsEnabled());
        for (int other : {0, 1, 3})
            EXPECT_FALSE(d.CatalogRadio(other)->IsEnabled()) << other;
        EXPECT_EQ(d.Lines(),
                  (std::vector<CString>{"Farming", "- Field crops", "  0111: Wheat", "  0112: Rice"}));
        EXPECT_EQ(d.List()->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED), 3);
        // A keyword lists the catalog's code lines that hold it.
        SetKeyword(d.KeywordEdit(), "whe");
        d.OnSearchTick();
        d.OnSearchTick();
        EXPECT_EQ(d.Lines(), (std::vector<CString>{"  0111: Wheat"}));
        d.List()->SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
        d.OnOK();
    });
    EXPECT_EQ(preset.m_code, "0111");
}

TEST_F(CodeDialogsGuiTest, TheNoteShowsItsTextWithTheInformationIcon) {
    responder.Answer(IDOK);
    CSelIndustryCodesDlg dialog(nullptr);
    RunCodeDialog<CSelIndustryCodesDlg>(dialog, [](CSelIndustryCodesDlg& d) { d.OnNote(); });
    ASSERT_EQ(responder.MessageBoxes().size(), 1u);
    EXPECT_EQ(responder.MessageBoxes()[0].text, NaicsNoteText());
    EXPECT_EQ(responder.MessageBoxes()[0].type & MB_ICONMASK, UINT(MB_ICONINFORMATION));
}

TEST_F(CodeDialogsGuiTest, TheFrameCommandsOpenTheDialogs) {
    FrameCodeLists dialogs(nullptr);
    EXPECT_TRUE(dialogs.HasCodeLists());
    wxString gifiTitle, industryTitle;
    wxTheApp->CallAfter([&] {
        if (PumpWxUntil([] { return ShownCodeDialog<CIndustryCodesDlg>(); })) {
            gifiTitle = ShownCodeDialog<CIndustryCodesDlg>()->GetTitle();
            ShownCodeDialog<CIndustryCodesDlg>()->EndModal(IDCANCEL);
        }
    });
    dialogs.ShowGifiCodeList();
    EXPECT_EQ(gifiTitle, "GIFI Codes");
    wxTheApp->CallAfter([&] {
        if (PumpWxUntil([] { return ShownCodeDialog<CSelIndustryCodesDlg>(); })) {
            auto* d = ShownCodeDialog<CSelIndustryCodesDlg>();
            industryTitle = d->GetTitle();
            EXPECT_FALSE(d->RemoveButton()->IsShown()); // no code given
            d->EndModal(IDCANCEL);
        }
    });
    dialogs.ShowIndustryCodes();
    EXPECT_EQ(industryTitle, "NAICS Codes");
}

// Python's csv module reads the fixture file; each code row's line, when
// selected, shows that row's description with CR LF line breaks.
TEST_F(CodeDialogsGuiTest, DescriptionsAreWhatPythonsCsvReads) {
    const std::string script =
        "import csv, sys\n"
        "rows = list(csv.reader(open(sys.argv[1], newline='', encoding='cp1252')))[1:]\n"
        "for code, title, description in rows:\n"
        "    text = description.replace('\\r', '').replace('\\n', '\\r\\n')\n"
        "    print(code + '\\t' + text.encode('cp1252').hex())\n";
    const std::string scriptPath = CodeDialogsFolder() + "/naics_rows.py";
    std::ofstream(scriptPath) << script;
    const std::string out = RunPeerCommand("/usr/bin/python3 " + scriptPath + " '" +
                                           std::string(CODE_LISTS_FIXTURES) + "/IndustryCode.dat'");
    std::map<std::string, std::string> expected;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        const size_t tab = line.find('\t');
        std::string bytes;
        for (size_t i = tab + 1; i + 1 < line.size(); i += 2)
            bytes += static_cast<char>(std::stoi(line.substr(i, 2), nullptr, 16));
        expected[line.substr(0, tab)] = bytes;
    }
    ASSERT_EQ(expected.size(), 11u) << out;
    CSelIndustryCodesDlg dialog(nullptr);
    RunCodeDialog<CSelIndustryCodesDlg>(dialog, [&](CSelIndustryCodesDlg& d) {
        const std::vector<CString> shown = d.Lines();
        int compared = 0;
        for (size_t row = 0; row < shown.size(); ++row) {
            d.List()->SetItemState(static_cast<long>(row), wxLIST_STATE_SELECTED,
                                   wxLIST_STATE_SELECTED);
            PumpWxFor(20);
            const CString code = IndustryCodeOfLine(shown[row]);
            const CString box = CStringFromWx(d.Description()->GetValue());
            if (code.IsEmpty()) {
                EXPECT_EQ(box, "") << shown[row];
                continue;
            }
            EXPECT_EQ(box, CString(expected[code.GetString()])) << code;
            ++compared;
        }
        EXPECT_EQ(compared, 6);
    });
}

} // namespace
