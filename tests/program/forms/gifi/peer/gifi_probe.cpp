// The GIFI reports and the sort of statement lines for the peer scripts.
// The installation, home and registry come from the environment the script
// sets; the templates are those of gifi_src/.
//
//   gifi_probe statements OUT.xls
//     a return holding S100 (repeated codes, cents, a formula total, the net
//     income), two S125 copies, S140 (with a 9999 line), BALANCE and INCOME;
//     both reports rebuilt, the workbook recalculated and saved.
//   gifi_probe sort BEFORE.xls AFTER.xls
//     S100 page 1 with unsorted lines in both groups (a row without a
//     description, equal codes, amounts of thousands), saved; sorted, saved
//     again.
#include "lines_test_support.h"

#include "Ledgerly/forms/DetailsViewCore.h"
#include "Ledgerly/forms/FormCodes.h"
#include "Ledgerly/shell/AppOptions.h"
#include "platform/window.h"

#include <cstdio>
#include <string>

namespace {

constexpr int B = 2, C = 3, D = 4, E = 5, H = 8, J = 10, K = 11, L = 12, M = 13;

struct GifiReturn {
    AppOptions options;
    LinesReturnHost host;
    HWND window = nullptr;
    DetailsViewCore core{&host, options};

    bool Load(std::initializer_list<FORM_TYPE> held) {
        WNDCLASS wc{};
        wc.lpfnWndProc = DefWindowProc;
        wc.lpszClassName = "GifiProbe";
        RegisterClass(&wc);
        window = CreateWindowEx(0, "GifiProbe", "", WS_OVERLAPPEDWINDOW, 0, 0, 640, 480, nullptr,
                                nullptr, nullptr, nullptr);
        host.view = &core;
        if (!core.CreateWorksheet(window))
            return false;
        MoveWindow(core.GetSheet()->GetSafeHwnd(), 0, 0, 400, 300, TRUE);
        if (!core.LoadMainWorkbook())
            return false;
        for (FORM_TYPE form : held) {
            if (!AddFormPages(core, form))
                return false;
            host.held.insert(form);
            host.maxCopy = std::max(host.maxCopy, CopyNumberOf(form));
        }
        ShowWindow(core.GetSheet()->GetSafeHwnd(), SW_SHOW);
        return true;
    }
    void Row(FORM_TYPE form, int page, int row, int descCol, const char* desc, const char* code,
             double current, double prior) {
        CSheet_main& sheet = *core.GetSheet();
        const int index = core.SheetIndexOf(form, page);
        const int codeCol = descCol == B ? C : K;
        sheet.SetCellValueText(index, row, descCol, desc);
        sheet.SetCellValueText(index, row, codeCol, code);
        sheet.SetCellValue(index, row, codeCol + 1, current);
        sheet.SetCellValue(index, row, codeCol + 2, prior);
    }
    bool Save(const char* path) { return core.GetSheet()->SaveDataFile(path, 0) == 0; }
};

int Statements(const char* out) {
    const FORM_TYPE second = MakeFormCopy(forms::S125, 1);
    GifiReturn r;
    if (!r.Load({forms::S100, forms::S125, second, forms::S140, forms::BALANCE, forms::INCOME}))
        return 1;
    r.Row(forms::S100, 1, 15, B, "Cash", "1001", 100.60, 10.99);
    r.Row(forms::S100, 1, 16, B, "Deposits", "1002", 5, 0);
    r.Row(forms::S100, 1, 17, B, "Cash again", "1001", 200.70, -3.5);
    r.Row(forms::S100, 1, 18, B, "Subtotal", "1599", 0, 44);
    r.core.GetSheet()->SetCellFormula(r.core.SheetIndexOf(forms::S100, 1), 18, D, "=D15+D17");
    r.Row(forms::S100, 1, 20, B, "Zero", "1003", 0.4, -0.6);
    r.Row(forms::S100, 3, 14, B, "Land", "1600", 1234567.89, 1000);
    r.Row(forms::S100, 3, 15, B, "cash lower", "1001", 1, 1);
    r.Row(forms::S100, 1, 14, J, "Payables", "2620", 70, 80);
    r.Row(forms::S100, 3, 30, J, "Loans", "2700", 9, 0);
    r.Row(forms::S100, 2, 20, B, "Common shares", "3500", 100, 100);
    r.Row(forms::S100, 2, 20, J, "Dividends", "3700", -5, 0);
    r.Row(forms::S100, 2, 21, B, "Preferred", "3520", 3, 0);
    r.core.GetSheet()->SetCellValue(r.core.SheetIndexOf(forms::S100, 2), 15, L, 250.75);
    r.core.GetSheet()->SetCellValue(r.core.SheetIndexOf(forms::S100, 2), 15, M, 125);
    for (FORM_TYPE copy : {forms::S125, second}) {
        r.Row(copy, 1, 24, B, "Sales", "8000", 1000.99, 900);
        r.Row(copy, 1, 24, H, "Purchases", "8320", 400, 300);
        r.Row(copy, 2, 24, B, "Advertising", "8520", 50.5, 40);
        r.Row(copy, 2, 24, H, "Farm revenue", "9370", 20, 0);
        r.Row(copy, 3, 24, B, "Farm expense", "9661", 7, 0);
    }
    r.Row(second, 1, 25, B, "Other revenue", "8230", 3, 0);
    r.Row(second, 2, 25, B, "Meals", "8523", 12.75, 0);
    r.Row(forms::S125, 3, 24, J, "Taxes", "9990", 12, 0);
    r.Row(forms::S140, 1, 18, J, "Summary extra", "9975", 4, 0);
    r.Row(forms::S140, 1, 19, J, "Net income", "9999*", 1234, 567);
    r.core.BuildFinancialStatements(forms::BALANCE);
    r.core.BuildFinancialStatements(forms::INCOME);
    r.core.GetSheet()->Recal();
    return r.Save(out) ? 0 : 1;
}

int Sort(const char* before, const char* after) {
    GifiReturn r;
    if (!r.Load({forms::S100}))
        return 1;
    r.Row(forms::S100, 1, 15, B, "Inventory", "1120", 1234567, 5);
    r.Row(forms::S100, 1, 16, B, "", "1000", 77, 0);
    r.Row(forms::S100, 1, 17, B, "Cash", "1060", 2500.5, 6);
    r.Row(forms::S100, 1, 18, B, "Land", "1180", 3, 7);
    r.Row(forms::S100, 1, 19, B, "Cash second", "1060", 4000, 0);
    r.Row(forms::S100, 1, 20, B, "No code", "", 9, 0);
    r.Row(forms::S100, 1, 15, J, "Loans", "2700", 10, 0);
    r.Row(forms::S100, 1, 16, J, "Payables", "2620", 20000, 1);
    if (!r.Save(before))
        return 1;
    r.core.SortGifiRows(forms::S100, 1);
    return r.Save(after) ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    const std::string command = argc > 1 ? argv[1] : "";
    if (command == "statements" && argc > 2)
        return Statements(argv[2]);
    if (command == "sort" && argc > 3)
        return Sort(argv[2], argv[3]);
    std::fputs("usage: gifi_probe statements OUT | sort BEFORE AFTER\n", stderr);
    return 2;
}
