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
#include "Ledgerly/forms/DetailsViewCore.h"
#include "Ledgerly/forms/FormCodes.h"
#include "Ledgerly/forms/SmallHelpers.h"
#include "Ledgerly/forms/TextNumberDateHelpers.h"
#include "Ledgerly/shell/AppOptions.h"
#include "platform/responder.h"
#include "platform/window.h"

#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>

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
class ProbeHost : public DetailsViewHost {
public:
    bool IsOpening() const override { return false; }
    BOOL IsBusy() const override { return FALSE; }
    bool IsTreeUpdating() const override { return false; }
    FORM_TYPE GetSelectedFormId(int*) const override { return FORM_TYPE(2); }
    BOOL HasForm(FORM_TYPE) const override { return FALSE; }
    void SetModifiedFlag(BOOL) override {}
    void CloseReturnWindow() override {}
    int GetMaxCopyNumber() const override { return 0; }
    CString GetPathName() const override { return CString(); }
    int GetOpenReturnCount() const override { return 1; }
    const CSheet_main* GetOtherReturnWorksheet() const override { return nullptr; }
    CString FindLineCell(int, FORM_TYPE, int*, int*, int*, int*, int*) override {
        return CString();
    }
    void UpdateResults() override {}
    INT_PTR EditComment(CString&) override { return IDCANCEL; }
};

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
    std::fputs("usage: forms_probe dates | titles | history FILE | sheetmap OUT | required OUT\n",
               stderr);
    return 2;
}
