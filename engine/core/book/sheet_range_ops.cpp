// Range copy and shift.
#include "engine/core/book/sheet.h"

// Takes no action on either sheet and tells the caller that copying is not supported.
WBError CWBSheet::CopyRange(const CWBRange&, CWBSheet*, const CWBRange&, bool, int) { return WBERR_NOT_SUPPORTED; }
WBError CWBSheet::ShiftCells(const CWBRange&, LONG, LONG, bool, bool) { return WBERR_NOT_SUPPORTED; }
void CWBSheet::Assign(const CWBTableElement&) {}
