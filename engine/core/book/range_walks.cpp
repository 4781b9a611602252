// Until the reference walks are installed the range operations move cells
// only.
#include "engine/core/book/range_walks.h"

void AdjustForShift(CWBSheetIter&, const CWBRange&, LONG, LONG, bool, int) {}
void AdjustForMove(CWBSheet&, const CWBRange&, const CWBRange&) {}
void AdjustForCopy(CWBSheet&, const CWBRange&, LONG, LONG, const CWBRange&) {}
