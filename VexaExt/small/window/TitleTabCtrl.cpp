#include "VexaExt/small/window/TitleTabCtrl.h"

#include "VexaExt/small/TitleTabPainter.h"
#include "platform/gdi.h"

wxIMPLEMENT_DYNAMIC_CLASS(CTitleTabCtrl, CTabCtrl);

CTitleTabCtrl::CTitleTabCtrl() = default;
CTitleTabCtrl::~CTitleTabCtrl() = default;

RECT CTitleTabCtrl::ItemRect(int index) const {
    const wxSize size = GetClientSize();
    if (GetItemCount() == 0)
        return RECT{};
    const int width = size.x / GetItemCount();
    return RECT{index * width, 0, (index + 1) * width, size.y};
}

void CTitleTabCtrl::DrawTabs(HDC dc, const RECT& client) {
    // Between and beside the tabs the parent shows through.
    const wxColour back = GetParent()->GetBackgroundColour();
    HBRUSH brush = CreateSolidBrush(RGB(back.Red(), back.Green(), back.Blue()));
    FillRect(dc, &client, brush);
    DeleteObject(brush);
    for (int index = 0; index < GetItemCount(); ++index)
        vexaext::DrawTitleTab(dc, ItemRect(index), GetItemText(index), index == GetCurSel());
}
