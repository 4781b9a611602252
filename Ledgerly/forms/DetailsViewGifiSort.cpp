// The lines of a GIFI statement page sorted by code, written back as the
// user would type them so that the entries and formulas follow.
#include "Ledgerly/forms/DetailsViewCore.h"

#include "Ledgerly/forms/FormCodes.h"
#include "Ledgerly/forms/GifiSortOrder.h"
#include "T2Data/ContractCells.h"

#include <vector>

namespace {

// A column group of a page: its rows (first to last) and columns
// (description, code, amount, next), and the line-in-use column.
struct SortGroup {
    const cells::Address* rows;
    const cells::Address* inUse;
};

// The groups of a form page, left first; none for a page not sorted.
std::vector<SortGroup> SortGroupsOf(FORM_TYPE form, int page) {
    using namespace cells;
    const int number = FormNumberOf(form);
    if (number == FormNumberOf(forms::S100) && CopyNumberOf(form) == 0) {
        switch (page) {
        case 1:
            return {{&GifiSortS100Page1Left, &GifiSortS100Page1InUse},
                    {&GifiSortS100Page1Right, &GifiSortS100Page1InUse}};
        case 2:
            return {{&GifiSortS100Page2Left, &GifiSortS100Page2InUse},
                    {&GifiSortS100Page2Right, &GifiSortS100Page2InUse}};
        case 3:
            return {{&GifiS100Page3Left, &GifiSortS100Page3InUse},
                    {&GifiS100Page3Right, &GifiSortS100Page3InUse}};
        }
    } else if (number == FormNumberOf(forms::S101) && CopyNumberOf(form) == 0) {
        switch (page) {
        case 1:
            return {{&GifiSortS101Page1Left, &GifiSortS101Page1InUse},
                    {&GifiSortS101Page1Right, &GifiSortS101Page1InUse}};
        case 2:
            return {{&GifiSortS101Page2Left, &GifiSortS101Page2InUse},
                    {&GifiSortS101Page2Right, &GifiSortS101Page2InUse}};
        case 3:
            return {{&GifiSortS101Page3Left, &GifiSortS101Page3InUse},
                    {&GifiSortS101Page3Right, &GifiSortS101Page3InUse}};
        }
    } else if (number == FormNumberOf(forms::S125)) {
        // Every copy has the layout of the first.
        switch (page) {
        case 1:
            return {{&GifiSortS125Page1Left, &GifiSortS125Page1InUse},
                    {&GifiSortS125Page1Right, &GifiSortS125Page1InUse}};
        case 2:
            return {{&GifiSortS125Page2Left, &GifiSortS125Page2InUse},
                    {&GifiSortS125Page2Right, &GifiSortS125Page2InUse}};
        case 3:
            return {{&GifiSortS125Page3Left, &GifiSortS125Page3InUse}};
        }
    }
    return {};
}

} // namespace

void DetailsViewCore::SortGifiRows(FORM_TYPE form, int page) {
    const int index = SheetIndexOf(form, page);
    if (index < 1)
        return;
    // The writes reach the sheet by its index, which the engine does not
    // repaint on its own: repainting is off while they run on the page in
    // view and switched on again after, which redraws the whole window.
    const bool shown = index == m_sheet.GetIndex();
    if (shown)
        m_sheet.SetRept(0);
    for (const SortGroup& group : SortGroupsOf(form, page)) {
        const int description = group.rows->firstCol;
        const int code = group.rows->lastCol - 2;
        const int amount = group.rows->lastCol - 1;
        const int next = group.rows->lastCol;
        const int inUse = group.inUse->firstCol;
        // An empty cell moves as empty, a filled one as its number.
        const auto numberAt = [&](int row, int col) {
            return GetCellText(index, row, col).IsEmpty()
                       ? CString()
                       : gifi::NumberText(GetCellValue(index, row, col));
        };
        std::vector<gifi::GifiSortRow> lines;
        std::vector<int> rows;
        for (int row = group.rows->firstRow; row <= group.rows->lastRow; ++row) {
            if (GetCellValue(index, row, inUse) == 0)
                break;
            const CString text = GetCellText(index, row, description);
            if (text.IsEmpty())
                continue;
            lines.push_back(
                {text, GetCellText(index, row, code), numberAt(row, amount), numberAt(row, next)});
            rows.push_back(row);
        }
        if (!gifi::SortByCode(&lines))
            continue;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const int row = rows[i];
            EnterCellValue(index, row, description, lines[i].description, kEntryText, TRUE, TRUE);
            EnterCellValue(index, row, code, lines[i].code, kEntryText, TRUE, TRUE);
            EnterCellValue(index, row, amount, lines[i].amount, kEntryNumber, TRUE, TRUE, TRUE);
            EnterCellValue(index, row, next, lines[i].next, kEntryNumber, TRUE, TRUE);
        }
    }
    if (shown)
        m_sheet.SetRept(1);
}
