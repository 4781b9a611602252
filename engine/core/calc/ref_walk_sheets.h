// Sheets inserted or deleted: the external-sheet entries of this book and
// of every open book that refers to it follow the sheets, an entry whose
// sheets are all gone is lost (-1, -1), and 3-D references through a lost
// entry become their #REF! forms.
#pragma once

#include "engine/core/calc/ref_walk.h"

class CWBSheetIndexWalk {
public:
    // `change` sheets were inserted at `first` (positive), or -`change`
    // sheets deleted from `first` (negative). The book's sheets are already
    // renumbered.
    static void Run(CWBBook& book, int first, int change);

    // One entry's span for that edit, `sheetCount` the sheets now; false
    // when it is lost (then both are -1).
    static bool AdjustSpan(int* firstSheet, int* lastSheet, int first, int change, int sheetCount);
};
