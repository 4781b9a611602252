// Last year's return imported in the real program under Xvfb, as a user
// starts a new year: File > Import/Carry Forward, the file chosen, the note
// on the older version answered, and the new year-end message read once
// the return is loaded. The return then holds the tax year moved on by a
// year, the name kept and the jacket's fixed boxes ticked. GTK's file
// dialog and the message boxes are answered through wx's modal-dialog hook
// (wxTEST_DIALOG). Screenshot: carry_forward_import.png.
#include "tests/program/shell/gui/program_harness.h"

#include "Ledgerly/forms/DetailsView.h"
#include "Ledgerly/forms/FormCodes.h"
#include "Ledgerly/forms/ScrambleKey.h"
#include "Ledgerly/forms/SmallHelpers.h"
#include "Ledgerly/res/ResourceIds.h"
#include "Ledgerly/shell/AppOptions.h"
#include "Ledgerly/shell/CommandIds.h"
#include "Ledgerly/shell/ReturnFile.h"
#include "Ledgerly/shell/VexaDoc.h"
#include "T2Data/ContractCells.h"
#include "platform/archive.h"
#include "platform/oledatetime.h"
#include "tests/program/gui_shell.h"

#include <gtest/gtest.h>
#include <wx/filedlg.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/testing.h>
#include <wx/timer.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace {

std::string TestFolder() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    return std::string(HARBINLOW_BINARY_DIR) + "/testtmp/program_carry_forward_gui/" +
           info->name();
}

using gui_test::Shell;

std::string TitlePattern(wxWindow* window) {
    static const std::regex special(R"([.^$|()\[\]{}*+?\\])");
    const std::string title = wxGetTopLevelParent(window)->GetLabel().utf8_string();
    return "^" + std::regex_replace(title, special, R"(\$&)") + "$";
}

void Screenshot(wxWindow* window, const std::string& name) {
    const std::filesystem::path folder = std::filesystem::path(HARBINLOW_BINARY_DIR) / "screenshots";
    std::filesystem::create_directories(folder);
    const std::filesystem::path shot = folder / name;
    std::filesystem::remove(shot);
    Shell("timeout 5 xdotool search --onlyvisible --name '" + TitlePattern(window) +
          "' windowraise windowfocus --sync 2>/dev/null");
    Shell("import -window \"$(xdotool search --onlyvisible --name '" + TitlePattern(window) +
          "' | head -1)\" " + shot.string() + " 2>/dev/null");
    EXPECT_TRUE(std::filesystem::exists(shot) && std::filesystem::file_size(shot) > 0) << shot;
}

// GTK's open dialog: the return file filter offered, last year's file
// picked.
class PickLastYear : public wxExpectModalBase<wxFileDialog, PickLastYear> {
public:
    explicit PickLastYear(std::string path) : m_path(std::move(path)) {}

protected:
    int OnInvoked(wxFileDialog* dialog) const override {
        EXPECT_FALSE(dialog->HasFlag(wxFD_SAVE));
        dialog->SetPath(wxString::FromUTF8(m_path));
        return wxID_OK;
    }

private:
    std::string m_path;
};

// A message box: its text kept for the test to read, then OK.
class ReadMessage : public wxExpectModalBase<wxMessageDialog, ReadMessage> {
public:
    ReadMessage(std::vector<std::string>* read, std::string start)
        : m_read(read), m_start(std::move(start)) {}

protected:
    int OnInvoked(wxMessageDialog* dialog) const override {
        const std::string text = dialog->GetMessage().utf8_string();
        m_read->push_back(text);
        EXPECT_EQ(text.substr(0, m_start.size()), m_start);
        return wxID_OK;
    }

private:
    std::vector<std::string>* m_read;
    std::string m_start;
};

void SendMenuCommand(wxWindow* frame, UINT command) {
    wxCommandEvent event(wxEVT_MENU, WxIdFromCommand(command));
    frame->GetEventHandler()->ProcessEvent(event);
}

// Ends a modal dialog nobody expected once the phase's time has run out.
class CarryWatchdog {
public:
    CarryWatchdog() {
        m_timer.Bind(wxEVT_TIMER, [this](wxTimerEvent&) {
            if (std::chrono::steady_clock::now() < m_deadline)
                return;
            for (wxWindow* window : wxTopLevelWindows)
                if (auto* dialog = dynamic_cast<wxDialog*>(window); dialog && dialog->IsModal()) {
                    ADD_FAILURE() << "a dialog was left open: " << dialog->GetTitle();
                    dialog->EndModal(wxID_CANCEL);
                }
        });
        m_timer.Start(250);
    }
    void Allow(int seconds) {
        m_deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    }

private:
    wxTimer m_timer;
    std::chrono::steady_clock::time_point m_deadline = std::chrono::steady_clock::now();
};

double DayOf(int year, int month, int day) { return COleDateTime(year, month, day, 0, 0, 0); }

// Last year's return as the 2024.2 program saved it: the jacket held, the
// corporation's name and the year end of 31 December 2024 entered.
void WriteLastYearsFile(const std::string& path) {
    CArchive ar;
    ar << CString("HL24") << int32_t(280) << CString("2024.2") << int32_t(8) << CString()
       << int32_t(1) << int32_t(1);
    WriteTreeBlock(ar, {static_cast<uint32_t>(forms::T2)}, {});
    CString yearEnd;
    yearEnd.Format("1;%.2f", DayOf(2024, 12, 31));
    const std::vector<std::pair<CString, CString>> entries = {
        {"S=T2_1,R=22,C=24", yearEnd},
        {"S=T2_1,R=21,C=3", "0;Maple Ltd."},
    };
    ar << static_cast<int32_t>(entries.size());
    for (const auto& [key, value] : entries)
        ar << XorString(key, kReturnFileScrambleKey) << XorString(value, kReturnFileScrambleKey);
    ar << int32_t(0) << int32_t(0);
    std::ofstream(path, std::ios::binary) << ar.GetBuffer();
}

TEST(CarryForwardGuiTest, LastYearsReturnImportedFromTheFileMenuMovesTheYearOn) {
    ProgramHarness program(TestFolder());
    const std::filesystem::path tpl =
        std::filesystem::path(program.Folder()) / "install" / "T2Data" / "tpl";
    std::filesystem::create_directories(tpl);
    for (const auto& entry : std::filesystem::directory_iterator(RETURN_FIXTURE_TPL))
        std::filesystem::copy_file(entry.path(), tpl / entry.path().filename());
    const std::string returns = program.Folder() + "/returns";
    std::filesystem::create_directories(returns);
    const std::string lastYear = returns + "/Maple 2024.t242";
    WriteLastYearsFile(lastYear);
    program.PresetOption("About Update Dialog Showing Once", 1);
    program.PresetText(option_names::kSavedFolder, returns);
    ASSERT_TRUE(program.Start());
    CMainFrame* main = program.Frame();
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(PumpUntil([&] { return main->IsShownOnScreen(); }));
    CarryWatchdog watchdog;

    std::vector<std::string> read;
    const std::string rolled = "The new tax year-end is carried forward from 2025/01/01 to "
                               "2025/12/31. You also can modify it at line 061 on T2 later.";
    watchdog.Allow(40);
    wxTEST_DIALOG(
        {
            SendMenuCommand(main, ID_IMPORT_RETURN);
            EXPECT_TRUE(PumpUntil([&] { return main->Core().Returns().size() == 1; }, 20000))
                << "the import opened nothing";
            // The year-end message comes once the return is loaded.
            EXPECT_TRUE(PumpUntil([&] { return read.size() == 2; }, 10000));
        },
        PickLastYear(lastYear), ReadMessage(&read, "**Note:**"), ReadMessage(&read, rolled));
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[1], rolled);
    ASSERT_EQ(main->Core().Returns().size(), 1u);
    auto* doc = dynamic_cast<CVexaDoc*>(main->Core().Returns().front());
    ASSERT_NE(doc, nullptr);
    EXPECT_TRUE(doc->GetPathName().IsEmpty()) << "an import is a new return";
    CDetailsView* details = doc->GetDetailsPane();
    ASSERT_NE(details, nullptr);
    const cells::Address& start = cells::T2TaxYearStartEntry;
    const cells::Address& end = cells::T2TaxYearEndEntry;
    EXPECT_EQ(details->GetFormValue(start.form, start.page, start.a1), DayOf(2025, 1, 1));
    EXPECT_EQ(details->GetFormValue(end.form, end.page, end.a1), DayOf(2025, 12, 31));
    EXPECT_EQ(details->GetFormText(forms::T2, 1, cells::T2CorporationName1.a1), "Maple Ltd.");
    EXPECT_TRUE(PumpUntil(
        [&] { return details->GetFormText(forms::T2, 1, cells::CarryCheckX51.a1) == "X"; }, 5000))
        << "the post-load step ticks the jacket's fixed boxes";
    PumpFor(500);
    Screenshot(main, "carry_forward_import.png");

    doc->SetModifiedFlag(FALSE);
    program.CloseAndExit();
}

} // namespace
