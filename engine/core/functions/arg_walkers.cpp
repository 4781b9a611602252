#include "engine/core/functions/arg_walkers.h"

namespace {
// The first slot keeps the first error; the others are released.
bool KeepFirstError(CWBValue* first, int count) {
    CWBValue::PropagateErrors(first, count);
    ReleaseArgs(first, count);
    return false;
}

// Ends a failed walk: the error goes into the result slot (an error read
// from a cell) or the argument's slot, then the first error is kept.
bool Fail(CWBValue* first, int count, CWBValue& at, int code) {
    at.SetError(code);
    return KeepFirstError(first, count);
}

// Walks the stored cells of a reference argument. A code from a cell
// (cellCode) lands in the result slot, one for the argument in its slot.
template <class Visit> bool WalkCells(CWBValue* first, int count, CWBValue& arg, Visit&& visit) {
    bool fromCell = false;
    int code = ForEachRefCell(arg, [&](LONG, LONG, const CWBValue& value) {
        int cellCode = visit(value, &fromCell);
        return cellCode;
    });
    if (code == 0)
        return true;
    return Fail(first, count, fromCell ? first[0] : arg, code);
}
} // namespace

void ReleaseArgs(CWBValue* first, int count) {
    for (int i = 1; i < count; ++i)
        first[i].SetType(WBV_EMPTY);
}

bool WalkNumbers(CWBValue* first, int count, CWBNumSink& sink) {
    for (int i = 0; i < count; ++i) {
        CWBValue& arg = first[i];
        int code = 0;
        switch (arg.GetType()) {
        case WBV_NUMBER:
            code = sink.AddNumber(arg.GetNumber());
            break;
        case WBV_BOOL:
            code = sink.AddNumber(arg.GetBool() ? 1.0 : 0.0);
            break;
        case WBV_ERROR:
            return KeepFirstError(first, count);
        case WBV_CELL_REF:
        case WBV_AREA_REF:
        case WBV_MULTI_AREA:
        case WBV_AREA_3D: {
            bool ok = WalkCells(first, count, arg, [&sink](const CWBValue& cell, bool* fromCell) {
                if (cell.IsNumber())
                    return sink.AddNumber(cell.GetNumber());
                if (cell.IsError()) {
                    *fromCell = true;
                    return cell.GetError();
                }
                return 0;
            });
            if (!ok)
                return false;
            break;
        }
        default: // texts and empty arguments
            code = WBVAL_VALUE;
            break;
        }
        if (code != 0)
            return Fail(first, count, arg, code);
    }
    return true;
}

bool WalkValues(CWBValue* first, int count, int options, CWBValueSink& sink) {
    const bool errorsPass = (options & kWalkErrorsPass) != 0;
    const bool textPasses = (options & kWalkTextPasses) != 0;
    for (int i = 0; i < count; ++i) {
        CWBValue& arg = first[i];
        int code = 0;
        switch (arg.GetType()) {
        case WBV_ERROR:
            if (!errorsPass) {
                return KeepFirstError(first, count);
            }
            code = sink.AddValue(arg);
            break;
        case WBV_SHORT_TEXT:
        case WBV_LONG_TEXT:
            code = textPasses ? sink.AddValue(arg) : WBVAL_VALUE;
            break;
        case WBV_CELL_REF:
        case WBV_AREA_REF:
        case WBV_MULTI_AREA:
        case WBV_AREA_3D: {
            bool ok = WalkCells(first, count, arg, [&](const CWBValue& cell, bool* fromCell) {
                if (cell.IsError() && !errorsPass) {
                    *fromCell = true;
                    return cell.GetError();
                }
                return sink.AddCell(cell);
            });
            if (!ok)
                return false;
            if (arg.GetType() == WBV_MULTI_AREA || arg.GetType() == WBV_AREA_3D)
                arg.SetType(WBV_EMPTY);
            break;
        }
        default: // numbers, truth values, empty arguments
            code = sink.AddValue(arg);
            break;
        }
        if (code != 0)
            return Fail(first, count, arg, code);
    }
    return true;
}
