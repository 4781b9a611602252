#include "engine/core/book/sheet_fill.h"

#include "engine/core/book/book.h"
#include "engine/core/book/sheet.h"
#include "engine/core/model/cell.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {
const char* TextAt(const CWBSheet& sheet, LONG row, LONG col) {
    const CWBCell* cell = sheet.GetCell(row, col);
    return cell != nullptr && cell->Value().IsText() ? cell->Value().GetText() : nullptr;
}
} // namespace

bool FindCustomListSeries(CWBSheet& sheet, LONG row, LONG col, LONG byRows, LONG byCols,
                          CWBCustomListMatch* match) {
    const char* text = TextAt(sheet, row, col);
    if (text == nullptr || sheet.GetBook() == nullptr)
        return false;
    const LONG reach = std::max(byRows, byCols);
    std::vector<const char*> before;
    for (LONG step = 1; step <= reach; ++step) {
        const LONG r = byRows != 0 ? row - step : row;
        const LONG c = byRows != 0 ? col : col - step;
        if (r < 0 || c < 0)
            break;
        before.push_back(TextAt(sheet, r, c));
    }
    return FindCustomListSeries(sheet.GetBook()->GetCustomLists(), text, before, match);
}

int FillCustomListSeries(CWBSheet& sheet, LONG row, LONG col, LONG rowCount, LONG colCount,
                         LONG backRows, LONG backCols, int minimum) {
    CWBCustomListMatch match;
    if (!FindCustomListSeries(sheet, row, col, backRows, backCols, &match) || match.count < minimum)
        return 1;
    const LONG count = rowCount != 0 ? rowCount : colCount;
    const int items = match.list->GetCount();
    for (LONG i = 0; i < count; ++i) {
        const LONG r = rowCount != 0 ? row + 1 + i : row;
        const LONG c = rowCount != 0 ? col : col + 1 + i;
        if (r > kWBMaxRow || c > kWBMaxCol)
            break;
        const std::string item =
            match.list->GetEntry(static_cast<int>((match.position + i) % items));
        sheet.SetCellText(r, c, item.c_str());
    }
    return 0;
}
