// The walk every operation over selected sheets shares: the sheet
// operation on each selected sheet in index order, stopping at the first
// error.
#pragma once

#include "engine/core/book/book.h"
#include "engine/core/book/iterators.h"

template <class Op> WBError CWBBook::ForEachSelected(CWBSheetIter& iter, Op op) {
    iter.Reset();
    while (iter.Next()) {
        WBError error = op(*iter.GetSheet());
        if (error != WBERR_NONE)
            return error;
    }
    return WBERR_NONE;
}
