/*
 * Turns the outside arguments of a view operation into something the engine can use. The view
 * functions make sure there is a book, a layout or an emptied book, and the object lookups run one
 * of them first, then search the current sheet. The index checks share two helpers that test a
 * 1-based value against the last 0-based index and rewrite the caller's variable, so an argument
 * must pass through its check exactly once. The buffer functions write results back as
 * zero-terminated text.
 */
#include "engine/view/iface_entry.h"

#include "engine/core/book/book.h"
#include "engine/core/book/draw_objects.h"
#include "engine/core/book/obj_list.h"
#include "engine/core/book/sheet.h"
#include "engine/core/framework/trace_log.h"
#include "engine/core/model/ranges.h"
#include "engine/view/window_view.h"

#include <cstring>

namespace {
constexpr LONG kWholeAxis = -1;

// One-based value to 0-based within 0..last.
WBError CheckIndex(LONG& value, LONG last, WBError error) {
    // The lower bound is tested first, so the subtraction cannot underflow. With last = 255, 256
    // passes and becomes 255, while 257 is refused and left unchanged.
    if (value < 1 || value - 1 > last)
        return error;
    --value;
    return WBERR_NONE;
}

// A span of 1-based indexes (first = -1: all of them) to 0-based.
WBError CheckSpan(LONG& first, LONG& last, LONG lastIndex) {
    // The whole-axis mark is tested before the bounds, which would refuse -1; whatever last held
    // is overwritten.
    if (first == kWholeAxis) {
        first = 0;
        last = lastIndex;
        return WBERR_NONE;
    }
    // Both ends are tested before either changes, so a refused span keeps its values. An accepted
    // 3 to 5 becomes 2 to 4.
    if (first < 1 || last < first || last - 1 > lastIndex)
        return WBERR_CELL_REFERENCE;
    --first;
    --last;
    return WBERR_NONE;
}
} // namespace

WBError ToView(CWBWindowView* view) {
    if (view->GetBook() != nullptr)
        return WBERR_NONE;
    TraceLog("ToView", "Init ctrl");
    WBError result = view->InitB(true);
    TraceLogInt("ToView", "Done", result);
    return result;
}

WBError ToLaidOutView(CWBWindowView* view) {
    if (view->GetBook() == nullptr)
        return WBERR_NO_TABLE;
    return view->EnsureLayout() ? WBERR_NONE : WBERR_NO_WINDOW;
}

WBError ToEmptiedView(CWBWindowView* view) {
    return view->InitB(false);
}

namespace {
WBError FindObject(CWBWindowView* view, LONG id, CWBDrawObj** object) {
    *object = nullptr;
    CWBSheet* sheet = view->GetSheet();
    // The id is bounded before the cast to WORD, which would otherwise wrap 65537 to 1 and find
    // another object.
    if (sheet == nullptr || id < 0 || id > 0xFFFF)
        return WBERR_OBJECT_NOT_EXIST;
    *object = sheet->GetObjList().FindById(static_cast<WORD>(id));
    return *object != nullptr ? WBERR_NONE : WBERR_OBJECT_NOT_EXIST;
}
} // namespace

WBError ToViewObject(CWBWindowView* view, LONG id, CWBDrawObj** object) {
    *object = nullptr;
    WBError error = ToView(view);
    return error != WBERR_NONE ? error : FindObject(view, id, object);
}

WBError ToLaidOutViewObject(CWBWindowView* view, LONG id, CWBDrawObj** object) {
    *object = nullptr;
    WBError error = ToLaidOutView(view);
    return error != WBERR_NONE ? error : FindObject(view, id, object);
}

WBError CheckSheet(CWBWindowView* view, LONG& sheet) {
    const CWBBook* book = view->GetBook();
    // Without a book the count is 0 and the last index -1, so every sheet number is refused.
    LONG count = book != nullptr ? book->GetSheetCount() : 0;
    return CheckIndex(sheet, count - 1, WBERR_INVALID_PARAMETER);
}

WBError CheckRow(LONG& row) {
    return CheckIndex(row, kWBMaxRow, WBERR_CELL_REFERENCE);
}

WBError CheckColumn(LONG& col) {
    return CheckIndex(col, kWBMaxCol, WBERR_CELL_REFERENCE);
}

WBError CheckCell(LONG& row, LONG& col) {
    // The column is already 0-based when the row is tested, so the pair is usable only when the
    // answer is 0.
    if (CheckColumn(col) != WBERR_NONE)
        return WBERR_CELL_REFERENCE;
    return CheckRow(row);
}

WBError CheckRange(LONG& row1, LONG& col1, LONG& row2, LONG& col2) {
    // Wide, so that no corner overflows on its way to 0-based.
    long long r1 = row1 - 1LL, c1 = col1 - 1LL, r2 = row2 - 1LL, c2 = col2 - 1LL;
    // Either axis can be whole, or both for the entire sheet: -1, 2, any, 3 gives rows 0 to
    // kWBMaxRow and columns 1 to 2.
    if (row1 == kWholeAxis) {
        r1 = 0;
        r2 = kWBMaxRow;
    }
    if (col1 == kWholeAxis) {
        c1 = 0;
        c2 = kWBMaxCol;
    }
    if (!(0 <= c1 && c1 <= c2 && c2 <= kWBMaxCol && 0 <= r1 && r1 <= r2 && r2 <= kWBMaxRow))
        return WBERR_CELL_REFERENCE;
    // Written back only after all four corners have passed, so a refused range leaves the
    // arguments as they came.
    row1 = static_cast<LONG>(r1);
    col1 = static_cast<LONG>(c1);
    row2 = static_cast<LONG>(r2);
    col2 = static_cast<LONG>(c2);
    return WBERR_NONE;
}

WBError CheckRowSpan(LONG& first, LONG& last) {
    return CheckSpan(first, last, kWBMaxRow);
}

WBError CheckColSpan(LONG& first, LONG& last) {
    return CheckSpan(first, last, kWBMaxCol);
}

WBError ClearBuffer(char* buffer, int size) {
    if (buffer == nullptr || size < 1)
        return WBERR_INVALID_PARAMETER;
    buffer[0] = '\0';
    return WBERR_NONE;
}

WBError CopyToBuffer(const char* text, char* buffer, int size) {
    if (WBError error = ClearBuffer(buffer, size); error != WBERR_NONE)
        return error;
    if (text == nullptr)
        return WBERR_NONE;
    std::size_t length = std::strlen(text);
    // The terminating zero needs a byte too: "abc" fits a size of 4 but not 3. A text that does
    // not fit is not cut short.
    if (length + 1 > static_cast<std::size_t>(size))
        return WBERR_BUFFER_TOO_SMALL;
    std::memcpy(buffer, text, length + 1);
    return WBERR_NONE;
}

WBError CopyToBuffer(const std::string& text, char* buffer, int size) {
    return CopyToBuffer(text.c_str(), buffer, size);
}
