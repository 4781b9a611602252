// The form worksheets' functions for the peer scripts. The installation,
// home and registry come from the environment the script sets.
//
//   forms_probe dates
//     "days\tYYYY-MM-DD\tN" for every start day 2023-01-01 to 2026-05-31,
//     "add\tYYYY-MM-DD\tMONTHS\tYYYY-MM-DD" for every day of 2023 to 2026
//     and 0 to 23 months, "skip\tYYYY-MM-DD\tYYYY-MM-DD" for every day of
//     2023 to 2026.
//   forms_probe titles
//     for every form of the code table: "NUMBER\tCODE\tTITLE\tSUBTITLE\tEFILE"
//     (Windows-1252), then "efile\tCODE\tNUMBER" for the codes read on
//     standard input, one a line.
//   forms_probe history FILE
//     for every key read on standard input: "KEY\tNUMBER".
//   forms_probe sheetmap OUT.xls
//     "main" loaded into a details view (the installation's), saved as
//     Excel 97, then "count\tN" and, for every sheet name read on standard
//     input, "NAME\tINDEX" as the view's sheet map answers it.
//   forms_probe required OUT.xls
//     "main" loaded and recalculated, OnRecalcDone for a return that holds
//     no form: "queued\tCODE" per form queued, in order; the workbook saved.
//   forms_probe lines OUT.xls EFILE_TEXT
//     the lines fixture's "main" with T2 and S100 added: values entered
//     through EnterCellValue and its shortcuts, typed texts, the EFILE block
//     from the "EFile Info" text in the file EFILE_TEXT; recalculated and
//     saved. Then, per line asked, "find\tFORM\tLINE\tANSWER\tPAGE\tROW\tCOL"
//     (the line search), "value\tFORM\tLINE\tROUND\tVALUE\tTEXT"
//     (GetLineValue) and "values\tFORM\tLINE\tROUND\tFILTER\tCOUNT" followed
//     by "\tVALUE\tTEXT" per cell (GetLineValues; TEXT only without
//     rounding); "typed\tSHEET\tA1\tTEXT" per text typed (EnterFormText).
//   forms_probe gifi-note OUT.xls NOTE FORM...
//     the lines fixture's "main" holding the forms named (code names) as the
//     open return of the main frame, the GIFI report note NOTE in the
//     options; OK in the Options sheet applied to it, the workbook saved.
#include "tests/program/forms/quiet_return_host.h"
#include "Ledgerly/forms/DetailsViewCore.h"
#include "Ledgerly/forms/FormCodes.h"
#include "Ledgerly/forms/SmallHelpers.h"
#include "Ledgerly/forms/TextNumberDateHelpers.h"
#include "Ledgerly/shell/AppOptions.h"
#include "Ledgerly/shell/MainFrameCore.h"
#include "Ledgerly/shell/OpenReturn.h"
#include "lines_test_support.h"
#include "platform/responder.h"
#include "platform/window.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

CString DateText(const COleDateTime& date) {
    return date.Format("%Y-%m-%d");
}

int Dates() {
    const COleDateTime first(2023, 1, 1, 0, 0, 0);
    for (COleDateTime day = first; day <= COleDateTime(2026, 5, 31, 0, 0, 0);
         day += COleDateTimeSpan(1.0))
        std::printf("days\t%s\t%d\n", DateText(day).GetString(), GetDaysInTaxYear(day));
    for (COleDateTime day = first; day <= COleDateTime(2026, 12, 31, 0, 0, 0);
         day += COleDateTimeSpan(1.0)) {
        for (int months = 0; months <= 23; ++months)
            std::printf("add\t%s\t%d\t%s\n", DateText(day).GetString(), months,
                        DateText(AddMonths(day, months)).GetString());
        DATE skipped = day;
        SkipLeapDay(&skipped);
        std::printf("skip\t%s\t%s\n", DateText(day).GetString(),
                    DateText(COleDateTime(skipped)).GetString());
    }
    return 0;
}

int Titles() {
    for (const forms::FormCode& entry : forms::kFormCodes) {
        const FORM_TYPE form = FORM_TYPE(entry.number);
        CString subtitle;
        const CString title = GetFormTitle(form, &subtitle, -1);
        std::printf("%d\t%s\t%s\t%s\t%s\n", entry.number, entry.code, title.GetString(),
                    subtitle.GetString(), GetFormEfileCode(form).GetString());
    }
    std::string code;
    while (std::getline(std::cin, code))
        std::printf("efile\t%s\t%d\n", code.c_str(),
                    static_cast<int>(GetFormTypeFromEfileCode(code.c_str())));
    return 0;
}

// A return that holds no form, is not opening, and whose tree rests.
using ProbeHost = QuietReturnHost;

// A details view's rules on a headless window, "main" loaded.
struct LoadedView {
    AppOptions options;
    ProbeHost host;
    HWND window = nullptr;
    DetailsViewCore core{&host, options};

    bool Load() {
        WNDCLASS wc{};
        wc.lpfnWndProc = DefWindowProc;
        wc.lpszClassName = "FormsProbeView";
        RegisterClass(&wc);
        window = CreateWindowEx(0, "FormsProbeView", "", WS_OVERLAPPEDWINDOW, 0, 0, 640, 480,
                                nullptr, nullptr, nullptr, nullptr);
        if (!core.CreateWorksheet(window))
            return false;
        MoveWindow(core.GetSheet()->GetSafeHwnd(), 0, 0, 400, 300, TRUE);
        return core.LoadMainWorkbook();
    }
};

int SheetMap(const char* out) {
    LoadedView view;
    if (!view.Load() || view.core.GetSheet()->SaveDataFile(out, 0) != 0) {
        std::puts("failed");
        return 1;
    }
    std::printf("count\t%ld\n", view.core.GetSheet()->GetCount());
    std::fflush(stdout);
    std::string name;
    while (std::getline(std::cin, name))
        std::printf("%s\t%d\n", name.c_str(), view.core.SheetIndexOf(name.c_str()));
    return 0;
}

int Required(const char* out) {
    LoadedView view;
    if (!view.Load()) {
        std::puts("failed");
        return 1;
    }
    view.core.m_bLoadDone = 1;
    view.core.GetSheet()->Recal();
    view.core.OnRecalcDone();
    for (DWORD form : view.core.PendingForms())
        std::printf("queued\t%s\n", GetFormCodeName(FORM_TYPE(form)).GetString());
    return view.core.GetSheet()->SaveDataFile(out, 0) == 0 ? 0 : 1;
}

// The lines fixture's return, never saved, with T2 and S100 held.
struct LinesReturn {
    AppOptions options;
    LinesReturnHost host;
    LineCellLookup lookup;
    HWND window = nullptr;
    DetailsViewCore core{&host, options};

    bool Load() {
        WNDCLASS wc{};
        wc.lpfnWndProc = DefWindowProc;
        wc.lpszClassName = "FormsProbeLines";
        RegisterClass(&wc);
        window = CreateWindowEx(0, "FormsProbeLines", "", WS_OVERLAPPEDWINDOW, 0, 0, 640, 480,
                                nullptr, nullptr, nullptr, nullptr);
        host.view = &core;
        host.lookup = &lookup;
        if (!core.CreateWorksheet(window))
            return false;
        MoveWindow(core.GetSheet()->GetSafeHwnd(), 0, 0, 400, 300, TRUE);
        if (!core.LoadMainWorkbook())
            return false;
        for (FORM_TYPE form : {forms::T2, forms::S100}) {
            if (!AddFormPages(core, form))
                return false;
            host.held.insert(form);
        }
        return true;
    }
};

// The entries of the lines return: amounts on every mapped page of T2 (a
// line read from a cell, a line mapped twice, the filtered occurrences, the
// last mapped row of the last page), halves for the rounding, and S100's
// codes; each way of entering a value is used.
bool EnterLineValues(DetailsViewCore& view) {
    const int page1 = view.SheetIndexOf("T2_1");
    const int page2 = view.SheetIndexOf("T2_2");
    const int page3 = view.SheetIndexOf("T2_3");
    const int s100 = view.SheetIndexOf("S100_1");
    const int results[] = {
        view.EnterFormAmount(forms::T2, 1, "Y39", 1234.5, TRUE),
        view.EnterCellValue(page1, 41, 25, "2.5", DetailsViewCore::kEntryNumber),
        view.EnterCellInt(page1, 40, 4, 77, TRUE),
        view.EnterFormValue(forms::T2, 1, "B45", "-2.5", DetailsViewCore::kEntryNumber, TRUE),
        view.EnterFormAmount(forms::T2, 2, "B10", 10.25, TRUE),
        view.EnterCellAmount(page2, 10, 3, 20.75, TRUE, FALSE),
        view.EnterFormInt(forms::T2, 2, "D12", 5, TRUE),
        view.EnterCellValue(page2, 12, 5, "6.5", DetailsViewCore::kEntryNumber),
        view.EnterCellValue(page2, 14, 6, "3.14159", DetailsViewCore::kEntryNumber),
        view.EnterFormValue(forms::T2, 3, "B4", "12.5", DetailsViewCore::kEntryNumber, TRUE),
        view.EnterFormValue(forms::T2, 9, "B259", "-12.5", DetailsViewCore::kEntryNumber, TRUE),
        view.EnterCellAmount(s100, 14, 3, 100.4, TRUE, FALSE),
        view.EnterFormText(forms::S100, 1, "C15", "200.6", TRUE),
    };
    for (int result : results)
        if (result != 0)
            return false;
    return page3 > 0;
}

// Texts typed into the lines return, as a user types them: a formula over a
// calculated cell, a date in the engine's order, a percentage and a code in
// a cell with the text format.
struct Typed {
    int page; // of T2
    const char* a1;
    const char* text;
};
constexpr Typed kTyped[] = {
    {3, "C6", "=B5*2"},
    {3, "C8", "2024/3/15"},
    {3, "C7", "15%"},
    {3, "C10", "0001"},
};

void PrintLine(DetailsViewCore& view, LinesReturnHost& host, FORM_TYPE form, int line) {
    const int number = static_cast<int>(form);
    if (form != FORM_TYPE(-1)) {
        int page = -1, row = -1, col = -1;
        const CString answer = host.FindLineCell(line, form, &page, &row, &col, nullptr, nullptr);
        std::printf("find\t%d\t%d\t%s\t%d\t%d\t%d\n", number, line, answer.GetString(), page, row,
                    col);
    }
    for (bool round : {false, true}) {
        CString text;
        const double value = view.GetLineValue(line, form, round, &text);
        std::printf("value\t%d\t%d\t%d\t%.17g\t%s\n", number, line, round ? 1 : 0, value,
                    text.GetString());
    }
    if (form == FORM_TYPE(-1))
        return;
    for (int filter : {-1, 1, 2}) {
        for (BOOL round : {FALSE, TRUE}) {
            CStringArray texts;
            CArray<double, double> values;
            const int count =
                view.GetLineValues(line, form, round, round ? nullptr : &texts, &values, filter);
            std::printf("values\t%d\t%d\t%d\t%d\t%d", number, line, round ? 1 : 0, filter, count);
            for (INT_PTR i = 0; i < values.GetSize(); ++i)
                std::printf("\t%.17g\t%s", values[i], round ? "" : texts[i].GetString());
            std::printf("\n");
        }
    }
}

int Lines(const char* out, const char* efileText) {
    std::ifstream efile(efileText, std::ios::binary);
    std::stringstream text;
    text << efile.rdbuf();
    LinesReturn lines;
    lines.options.efileInfo.FromText(text.str().c_str());
    if (!lines.Load() || !EnterLineValues(lines.core)) {
        std::puts("failed");
        return 1;
    }
    DetailsViewCore& view = lines.core;
    for (const Typed& typed : kTyped) {
        if (view.EnterFormText(forms::T2, typed.page, typed.a1, typed.text, TRUE) != 0) {
            std::puts("failed");
            return 1;
        }
        std::printf("typed\t%s\t%s\t%s\n", view.SheetNameOf(forms::T2, typed.page).GetString(),
                    typed.a1, typed.text);
    }
    view.WriteEfileInfoToRefSheet();
    view.GetSheet()->Recal();
    const std::pair<FORM_TYPE, std::vector<int>> asked[] = {
        {forms::T2, {300, 310, 100, 150, 400, 410, 420, 500, 999}},
        {forms::S100, {1001, 1002, 1599}},
        {FORM_TYPE(-1), {100, 200, 250, 260, 300, 400, 500, 600, 700}},
    };
    for (const auto& [form, numbers] : asked)
        for (int line : numbers)
            PrintLine(view, lines.host, form, line);
    return view.GetSheet()->SaveDataFile(out, 0) == 0 ? 0 : 1;
}

// The frame and its open return, as far as OK in the Options sheet asks.
class NoteFrameHost : public FrameHost {
public:
    bool IsFrameVisible() const override { return false; }
    HWND CreateStartScreen() override { return nullptr; }
    void StatusPanesChanged() override {}
    void AddWindowMenuItem(UINT, const CString&) override {}
    void RemoveWindowMenuItem(UINT) override {}
    void CloseFrame() override {}
    int ShowOptions(int) override { return IDCANCEL; }
    bool RunFormColorsDialog() override { return false; }
    void ShowHiddenWizard() override {}
};

class NoteReturn : public OpenReturn {
public:
    explicit NoteReturn(DetailsViewCore& view) : m_view(view) {}
    CString GetBusinessName() const override { return "Maple Ltd"; }
    bool HasDetailsView() const override { return true; }
    DetailsViewCore* GetDetailsView() const override { return &m_view; }
    CString GetRefCellText(long, long) const override { return CString(); }
    double GetRefCellValue(long, long) const override { return 0; }
    bool IsChanged() const override { return false; }
    BOOL SaveModifiedPrompt() override { return TRUE; }
    void SetClosing() override {}
    void Activate() override {}
    void HideArrow() override {}
    void PlaceArrowAgain() override {}
    int GetWindowNumber() const override { return -1; }
    void SetWindowNumber(int) override {}

private:
    DetailsViewCore& m_view;
};

int GifiNote(const char* out, const char* note, const std::vector<std::string>& held) {
    LinesReturn lines;
    if (!lines.Load()) {
        std::puts("failed");
        return 1;
    }
    // The statements' sheets come with "main"; the return holds those named.
    for (const std::string& code : held)
        lines.host.held.insert(GetFormTypeFromName(code.c_str()));
    // In the program the view and the frame read the one options record.
    AppState app;
    lines.options.gifiReportNote = note;
    app.options = lines.options;
    NoteFrameHost host;
    MainFrameCore frame(host, app, [](bool, bool*) { return false; });
    NoteReturn open(lines.core);
    frame.AddReturn(&open);
    frame.ApplyOptionsToActiveReturn();
    frame.RemoveReturn(&open);
    return lines.core.GetSheet()->SaveDataFile(out, 0) == 0 ? 0 : 1;
}

int History(const char* file) {
    std::string key;
    while (std::getline(std::cin, key))
        std::printf("%s\t%s\n", key.c_str(),
                    GetHistoryConfirmationNumber(key.c_str(), file).GetString());
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const std::string command = argc > 1 ? argv[1] : "";
    if (command == "dates")
        return Dates();
    if (command == "titles")
        return Titles();
    if (command == "history" && argc > 2)
        return History(argv[2]);
    if (command == "sheetmap" && argc > 2)
        return SheetMap(argv[2]);
    if (command == "required" && argc > 2)
        return Required(argv[2]);
    if (command == "lines" && argc > 3)
        return Lines(argv[2], argv[3]);
    if (command == "gifi-note" && argc > 3)
        return GifiNote(argv[2], argv[3], std::vector<std::string>(argv + 4, argv + argc));
    std::fputs("usage: forms_probe dates | titles | history FILE | sheetmap OUT | required OUT | "
               "lines OUT EFILE_TEXT | gifi-note OUT NOTE FORM...\n",
               stderr);
    return 2;
}
