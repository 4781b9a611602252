// The details view in a wx frame under Xvfb with a faked return: the title
// banner, the page tabs of a form of several pages (and none for a form of
// one), the worksheet below them, a tab clicked with xdotool, a comment
// shown as a tip, also under a resting pointer, values entered through the
// view and read back by a click on their cell, and screenshots for a
// person to look at.
#include "Ledgerly/forms/DetailsView.h"
#include "Ledgerly/shell/AppOptions.h"
#include "platform/process.h"
#include "platform/responder.h"
#include "platform/window.h"
#include "tests/platform_wx/wx_test_app.h"
#include "tests/platform_wx/wx_test_environment.h"
#include "tests/program/forms/quiet_return_host.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/frame.h>
#include <wx/init.h>
#include <wx/sizer.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>

namespace {

std::string Folder() {
    return TestAreaFolder("program_forms_gui");
}

[[maybe_unused]] auto* const g_environment =
    ::testing::AddGlobalTestEnvironment(new WxTestEnvironment("program_forms_gui_tests", Folder));

class FakeReturnHost : public QuietReturnHost {
public:
    FORM_TYPE selected = forms::T2;
    int modified = 0;
    CString commentText = "Check the amounts with the ledger";
    FORM_TYPE GetSelectedFormId(int* page) const override {
        if (page)
            *page = 1;
        return selected;
    }
    void SetModifiedFlag(BOOL) override { ++modified; }
    CString GetFormDisplayTitle(FORM_TYPE, CString* subtitle) const override {
        if (subtitle)
            *subtitle = "Page & tab test";
        return "T2 Corporation Income Tax Return";
    }
    INT_PTR EditComment(CString& text) override {
        text = commentText;
        return IDOK;
    }
};

void RunXdotool(const std::vector<CString>& args) {
    std::vector<CString> argv{"xdotool"};
    argv.insert(argv.end(), args.begin(), args.end());
    Process xdotool;
    ASSERT_TRUE(xdotool.Start(argv));
    ASSERT_TRUE(PumpWxUntil([&] { return xdotool.Wait(5) == ProcessWait::Finished; }, 10000));
    EXPECT_EQ(xdotool.ExitCode(), 0u);
}

CString Number(int value) {
    return CString(std::to_string(value).c_str());
}

class DetailsViewGuiTest : public ::testing::Test {
protected:
    void SetUp() override {
        const std::filesystem::path install = std::filesystem::path(Folder()) / "install";
        std::filesystem::remove_all(install);
        std::filesystem::create_directories(install / "T2Data" / "tpl");
        for (const auto& entry : std::filesystem::directory_iterator(FORMS_FIXTURE_TPL))
            std::filesystem::copy_file(entry.path(),
                                       install / "T2Data" / "tpl" / entry.path().filename());
        std::ofstream(install / "registry-machine.txt")
            << "key \"Software\\\\brimwell\\\\Harbinlow T2 2025.2\"\nvalue \"INSTALLDIR\" sz \""
            << install.string() << "\"\n";
        ::setenv("HARBINLOW_INSTALL_DIR", install.c_str(), 1);
        options.federalFormColor = RGB(210, 225, 250);
        options.provincialFormColor = RGB(225, 250, 210);
        options.worksheetColor = RGB(250, 240, 210);
        frame = new wxFrame(nullptr, wxID_ANY, "Return", wxPoint(40, 40), wxSize(760, 560));
        view = new CDetailsView(&host, options);
        ASSERT_TRUE(view->Create(frame, nullptr));
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(view, 1, wxEXPAND);
        frame->SetSizer(sizer);
        frame->Show();
        view->OnInitialUpdate();
        PumpWxFor(100);
    }
    void TearDown() override {
        frame->Destroy();
        PumpWxFor(100);
    }
    // Shows a page as the return window will: tabs for its pages, the
    // title, the sheet and its set-up, the worksheet shown.
    void ShowPage(FORM_TYPE form, int page, const CString& title) {
        host.selected = form;
        CTabCtrl* tabs = view->GetPageTabs();
        tabs->DeleteAllItems();
        const int pages = view->GetPageCount(form);
        for (int i = 1; i <= pages && pages > 1; ++i)
            tabs->InsertItem(i - 1, "Page " + Number(i));
        tabs->Show(pages > 1);
        view->GetTitleStatic()->SetWindowText(title);
        view->ShowFormPage(form, page);
        view->SetupSheetView(form);
        ShowWindow(Worksheet(), SW_SHOW);
        view->LayOut();
        PumpWxFor(200);
    }
    HWND Worksheet() { return view->GetSheet()->GetSafeHwnd(); }
    // The frame's client area saved as screenshots/NAME.
    void Screenshot(const char* name) {
        const std::filesystem::path shots =
            std::filesystem::path(HARBINLOW_BINARY_DIR) / "screenshots";
        std::filesystem::create_directories(shots);
        const wxPoint origin = frame->ClientToScreen(wxPoint(0, 0));
        const wxSize size = frame->GetClientSize();
        wxBitmap shot(size.x, size.y);
        {
            wxScreenDC screen;
            wxMemoryDC memory(shot);
            memory.Blit(0, 0, size.x, size.y, &screen, origin.x, origin.y);
        }
        EXPECT_TRUE(shot.ConvertToImage().SaveFile((shots / name).string(), wxBITMAP_TYPE_PNG));
    }
    // The worksheet's place in the view's client area.
    wxRect WorksheetRect() {
        RECT r{};
        GetWindowRect(Worksheet(), &r);
        POINT origin{r.left, r.top};
        ScreenToClient(view->GetSafeHwnd(), &origin);
        return wxRect(origin.x, origin.y, r.right - r.left, r.bottom - r.top);
    }

    FakeReturnHost host;
    AppOptions options;
    wxFrame* frame = nullptr;
    CDetailsView* view = nullptr;
};

TEST_F(DetailsViewGuiTest, AFormOfSeveralPagesShowsItsTabsAboveTheWorksheet) {
    ShowPage(forms::T2, 1, "T2 Corporation Income Tax Return");
    const int titleHeight = view->GetTitleStatic()->GetSize().y;
    const int tabsHeight = view->GetPageTabs()->GetSize().y;
    EXPECT_EQ(view->GetTitleStatic()->GetPosition(), wxPoint(0, 0));
    EXPECT_EQ(view->GetTitleStatic()->GetSize().x, view->GetClientSize().x);
    EXPECT_EQ(view->GetPageTabs()->GetPosition(), wxPoint(0, titleHeight + 2));
    EXPECT_EQ(WorksheetRect(), wxRect(0, titleHeight + 2 + tabsHeight, view->GetClientSize().x,
                                      view->GetClientSize().y - titleHeight - 2 - tabsHeight));
    // A user picks the third page's tab.
    RECT third{};
    ASSERT_TRUE(view->GetPageTabs()->GetItemRect(2, &third));
    const wxPoint at =
        view->GetPageTabs()->ClientToScreen(wxPoint((third.left + third.right) / 2, 8));
    RunXdotool({"mousemove", Number(at.x), Number(at.y), "click", "1"});
    EXPECT_TRUE(PumpWxUntil([&] { return view->GetPageTabs()->GetCurSel() == 2; }));
    // A comment on B10:D12 shows as a tip beside its range.
    // (The post-load step has entered the days of the tax year already.)
    const int modifiedBefore = host.modified;
    view->GetSheet()->SetSel(10, 2, 12, 4);
    view->OnComments();
    EXPECT_EQ(host.modified, modifiedBefore + 1);
    EXPECT_TRUE(view->ShowCellComment(11, 3));
    EXPECT_TRUE(PumpWxUntil([&] {
        return view->CommentTip().TipWindow() && view->CommentTip().TipWindow()->IsShown();
    }));
    PumpWxFor(300);
    Screenshot("details_view.png");
    view->HideCellComment();
    EXPECT_FALSE(view->CommentTip().TipWindow()->IsShown());
}

TEST_F(DetailsViewGuiTest, ValuesEnteredThroughTheViewShowWhereAUserClicks) {
    ShowPage(forms::T2, 1, "T2 Corporation Income Tax Return");
    const int sheet = view->SheetIndexOf("T2_1");
    // An amount, a formula typed over it and a code kept as typed.
    ASSERT_EQ(view->EnterCellAmount(sheet, 3, 2, 1234.5, TRUE, FALSE), 0);
    ASSERT_EQ(view->EnterCellText(sheet, 3, 3, "=B3*2", TRUE), 0);
    ASSERT_EQ(view->EnterFormText(forms::T2, 1, "D3", "15%", TRUE), 0);
    PumpWxFor(200);
    // A user clicks the formula's cell: it becomes the active cell, which
    // holds the formula typed.
    const RECT cell = view->GetSheet()->CellsToRct(3, 3, 3, 3);
    const wxRect worksheet = WorksheetRect();
    const wxPoint at = view->ClientToScreen(wxPoint(worksheet.x + (cell.left + cell.right) / 2,
                                                    worksheet.y + (cell.top + cell.bottom) / 2));
    RunXdotool({"mousemove", Number(at.x), Number(at.y), "click", "1"});
    EXPECT_TRUE(PumpWxUntil([&] {
        long row1 = 0, col1 = 0, row2 = 0, col2 = 0;
        view->GetSheet()->GetSel(0, &row1, &col1, &row2, &col2);
        return row1 == 3 && col1 == 3 && row2 == 3 && col2 == 3;
    }));
    EXPECT_EQ(view->GetSheet()->GetCellFormula(0, 3, 3), "B3*2");
    EXPECT_EQ(view->GetCellValue(sheet, 3, 3), 2469.0);
    EXPECT_EQ(view->GetCellValue(sheet, 3, 4), 0.15);
    int kind = -1;
    EXPECT_EQ(view->GetCellEntry(sheet, 3, 3, &kind), "=B3*2");
    EXPECT_EQ(kind, DetailsViewCore::kEntryText);
    PumpWxFor(300);
    Screenshot("details_view_entry.png");
}

TEST_F(DetailsViewGuiTest, ShownFormsGetTitleAndTabsAndATabClickedOrRestedOnShowsItsPage) {
    FORM_TYPE form = forms::T2;
    view->ShowForm(&form);
    view->ActivateFormPage(&form, 1);
    ShowWindow(Worksheet(), SW_SHOW);
    PumpWxFor(200);
    CTabCtrl* tabs = view->GetPageTabs();
    EXPECT_TRUE(tabs->IsShown());
    ASSERT_EQ(tabs->GetItemCount(), 9);
    EXPECT_EQ(tabs->GetItemText(1), "Page 2");
    EXPECT_EQ(view->GetSheet()->GetIndex(), view->SheetIndexOf("T2_1"));
    const auto tabPoint = [&](int index) {
        RECT r{};
        EXPECT_TRUE(tabs->GetItemRect(index, &r));
        return tabs->ClientToScreen(wxPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2));
    };
    // A click on the third tab shows page 3.
    const wxPoint third = tabPoint(2);
    RunXdotool({"mousemove", Number(third.x), Number(third.y), "click", "1"});
    EXPECT_TRUE(
        PumpWxUntil([&] { return view->GetSheet()->GetIndex() == view->SheetIndexOf("T2_3"); }));
    // The pointer resting on the fifth tab shows page 5 without a click.
    const wxPoint fifth = tabPoint(4);
    RunXdotool({"mousemove", Number(fifth.x - 2), Number(fifth.y)});
    RunXdotool({"mousemove", Number(fifth.x), Number(fifth.y)});
    EXPECT_TRUE(
        PumpWxUntil([&] { return view->GetSheet()->GetIndex() == view->SheetIndexOf("T2_5"); }));
    EXPECT_EQ(tabs->GetCurSel(), 4);
    PumpWxFor(200);
    Screenshot("details_view_tabs.png");
}

// The pointer moved by xdotool onto a commented cell and left there: the
// comment shows beside its range after half a second and goes after ten.
TEST_F(DetailsViewGuiTest, ACommentShowsWhileThePointerRestsOnItsCell) {
    ShowPage(forms::T2, 1, "T2 Corporation Income Tax Return");
    view->GetSheet()->SetSel(10, 2, 12, 4);
    view->OnComments();
    view->GetSheet()->SetSel(1, 1, 1, 1);
    PumpWxFor(200);
    const auto tipShown = [&] {
        return view->CommentTip().TipWindow() && view->CommentTip().TipWindow()->IsShown();
    };
    ASSERT_FALSE(tipShown());
    const RECT cell = view->GetSheet()->CellsToRct(11, 3, 11, 3);
    const wxRect worksheet = WorksheetRect();
    const wxPoint at = view->ClientToScreen(wxPoint(worksheet.x + (cell.left + cell.right) / 2,
                                                    worksheet.y + (cell.top + cell.bottom) / 2));
    RunXdotool({"mousemove", Number(at.x - 3), Number(at.y)});
    RunXdotool({"mousemove", Number(at.x), Number(at.y)});
    EXPECT_TRUE(PumpWxUntil(tipShown, 3000));
    EXPECT_EQ(view->LastTip(), host.commentText);
    PumpWxFor(200);
    Screenshot("details_view_hover_comment.png");
    EXPECT_TRUE(PumpWxUntil([&] { return !tipShown(); }, 13000));
}

TEST_F(DetailsViewGuiTest, AOnePageFormHasNoTabRowAndTheLayoutFollowsTheFrame) {
    ShowPage(forms::S50, 1, "Shareholder information");
    const int titleHeight = view->GetTitleStatic()->GetSize().y;
    EXPECT_FALSE(view->GetPageTabs()->IsShown());
    EXPECT_EQ(WorksheetRect().y, titleHeight + 2);
    frame->SetSize(wxSize(600, 420));
    EXPECT_TRUE(PumpWxUntil([&] { return WorksheetRect().width == view->GetClientSize().x; }));
    EXPECT_EQ(WorksheetRect().GetBottom() + 1, view->GetClientSize().y);
    EXPECT_EQ(view->GetTitleStatic()->GetSize().x, view->GetClientSize().x);
}

} // namespace
