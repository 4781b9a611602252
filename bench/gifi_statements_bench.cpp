// The GIFI reports and the sort of statement lines, on a workbook built
// here: three S125 copies whose every GIFI row of every block holds an
// amount (codes repeating across copies, so lines add up), S140 full, the
// INCOME report, and S100 page 1. Timed:
// - BuildFinancialStatements for INCOME over the three copies and S140;
// - SortGifiRows of S100 page 1 with its left group full and in reverse
//   code order, every entry written as typed (each one recalculates).
//   usage: gifi_statements_bench [benchmark options]
#include "Ledgerly/forms/DetailsViewCore.h"
#include "Ledgerly/forms/FormCodes.h"
#include "Ledgerly/shell/AppOptions.h"
#include "T2Data/ContractCells.h"
#include "engine/GRX.h"
#include "platform/window.h"
#include "platform/window/headless_backend.h"
#include "tests/program/forms/quiet_return_host.h"

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

constexpr int kCopies = 3;

class BenchReturn : public QuietReturnHost {
public:
    BOOL HasForm(FORM_TYPE form) const override {
        return FormNumberOf(form) == FormNumberOf(forms::S125) || form == forms::S140 ||
               form == forms::INCOME || form == forms::S100;
    }
    int GetMaxCopyNumber() const override { return kCopies - 1; }
};

HWND g_frame = nullptr;
AppOptions g_options;
BenchReturn g_return;
DetailsViewCore* g_view = nullptr;

int AddSheet(const CString& name) {
    HWND book = g_view->GetSheet()->GetSafeHwnd();
    const int index = static_cast<int>(g_view->GetSheet()->GetCount()) + 1;
    InsertWS(book, index, 1);
    SetWSName(book, index, name);
    g_view->MapSheet(name, index);
    return index;
}

// Every row of a block: a description, a code from the row, two amounts.
void FillBlock(int sheet, const cells::Address& block, int codeBase) {
    CSheet_main& s = *g_view->GetSheet();
    for (int row = block.firstRow; row <= block.lastRow; ++row) {
        CString code, description;
        code.Format("%d", codeBase + row);
        description.Format("Line %d", codeBase + row);
        s.SetCellValueText(sheet, row, block.firstCol, description);
        s.SetCellValueText(sheet, row, block.lastCol - 2, code);
        s.SetCellValue(sheet, row, block.lastCol - 1, row * 101.25);
        s.SetCellValue(sheet, row, block.lastCol, row * 3.5);
    }
}

void BuildIncomeSources() {
    for (int copy = 0; copy < kCopies; ++copy) {
        const CString code = GetFormCodeName(MakeFormCopy(forms::S125, copy));
        int pages[4] = {};
        for (int page = 1; page <= 3; ++page) {
            CString name;
            name.Format("%s_%d", code.GetString(), page);
            pages[page] = AddSheet(name);
        }
        FillBlock(pages[1], cells::GifiS125Page1Left, 8000);
        FillBlock(pages[1], cells::GifiS125Page1Right, 8300);
        FillBlock(pages[2], cells::GifiS125Page2Left, 8500);
        FillBlock(pages[2], cells::GifiS125Page2Right, 9300);
        FillBlock(pages[3], cells::GifiS125Page3Left, 9600);
        FillBlock(pages[3], cells::GifiS125Page3Right, 9900);
    }
    FillBlock(AddSheet(GetFormCodeName(forms::S140)), cells::GifiS140Lines, 9000);
    AddSheet(GetFormCodeName(forms::INCOME));
}

int g_sortPage = 0;

// S100 page 1's left group in reverse code order, every line in use.
void ReverseSortPage() {
    CSheet_main& s = *g_view->GetSheet();
    const cells::Address& group = cells::GifiSortS100Page1Left;
    const int inUse = cells::GifiSortS100Page1InUse.firstCol;
    for (int row = group.firstRow; row <= group.lastRow; ++row) {
        CString code, description;
        code.Format("%d", 2000 - row);
        description.Format("Asset %d", 2000 - row);
        s.SetCellValueText(g_sortPage, row, group.firstCol, description);
        s.SetCellValueText(g_sortPage, row, group.lastCol - 2, code);
        s.SetCellValue(g_sortPage, row, group.lastCol - 1, row * 1000.5);
        s.SetCellValue(g_sortPage, row, group.lastCol, row);
        s.SetCellValue(g_sortPage, row, inUse, 1);
    }
}

void BM_BuildIncomeStatement(benchmark::State& state) {
    for (auto _ : state)
        g_view->BuildFinancialStatements(forms::INCOME);
}
BENCHMARK(BM_BuildIncomeStatement)->Unit(benchmark::kMillisecond);

void BM_SortReversedPage(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        ReverseSortPage();
        state.ResumeTiming();
        g_view->SortGifiRows(forms::S100, 1);
    }
}
BENCHMARK(BM_SortReversedPage)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    WNDCLASS wc{};
    wc.lpfnWndProc = DefWindowProc;
    wc.lpszClassName = "GifiStatementsBench";
    RegisterClass(&wc);
    g_frame = CreateWindowEx(0, "GifiStatementsBench", "", WS_OVERLAPPEDWINDOW, 0, 0, 1000, 800,
                             nullptr, nullptr, nullptr, nullptr);
    int code = 0;
    {
        DetailsViewCore view(&g_return, g_options);
        g_view = &view;
        if (!view.CreateWorksheet(g_frame)) {
            std::fprintf(stderr, "the engine makes no worksheet\n");
            return 1;
        }
        BuildIncomeSources();
        for (int page = 1; page <= 3; ++page) {
            CString name;
            name.Format("%s_%d", GetFormCodeName(forms::S100).GetString(), page);
            const int index = AddSheet(name);
            if (page == 1)
                g_sortPage = index;
        }
        view.BuildFinancialStatements(forms::INCOME);
        const int income = view.SheetIndexOf(forms::INCOME, 1);
        if (view.GetSheet()
                ->GetCellText(income, cells::GifiIncomeBand1.firstRow,
                              cells::GifiIncomeBand1.firstCol)
                .IsEmpty()) {
            std::fprintf(stderr, "the bench's INCOME got no lines\n");
            code = 1;
        } else {
            benchmark::RunSpecifiedBenchmarks();
        }
        benchmark::Shutdown();
        view.ReleaseWorksheet();
        DefaultHeadlessBackend().PumpMessages();
    }
    DestroyWindow(g_frame);
    GRXLibraryDetach();
    return code;
}
