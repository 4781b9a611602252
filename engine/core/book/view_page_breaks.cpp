// The view's manual page breaks: those of the current sheet's page setup.
#include "engine/core/book/print_info.h"
#include "engine/core/book/sheet.h"
#include "engine/core/book/wb_view.h"

bool CWBView::NextRowBreak(LONG n, LONG* found) const {
    *found = -1;
    return m_sheet != nullptr && m_sheet->GetPrintInfo().rowBreaks.NextAtOrAfter(n, found);
}

bool CWBView::NextColumnBreak(LONG n, LONG* found) const {
    *found = -1;
    return m_sheet != nullptr && m_sheet->GetPrintInfo().colBreaks.NextAtOrAfter(n, found);
}
