// CPrintListCtrl: a tooltip list that prints any report list (its own or
// another) as a bordered table through the print dialog
// (ListTablePrinter.h).
#pragma once

#include "VexaExt/lists/window/ToolTipListCtrl.h"

class VEXAEXT_API CPrintListCtrl : public CToolTipListCtrl {
public:
    CPrintListCtrl();
    ~CPrintListCtrl() override;

    // False for a list without items (no dialog is shown) or when the
    // print dialog is cancelled.
    bool PrintData(CListCtrl* list, CString title);
};
