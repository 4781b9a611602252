// CTitleTabCtrl: a strip of title tabs drawn by the control itself
// (TitleTabPainter.h), tabs of equal width side by side; a click selects a
// tab and tells the parent as the platform's tab control does.
#pragma once

#include "VexaExt/VexaExtExport.h"
#include "platform/cstring.h"
#include "platform/wx/controls/tab_ctrl.h"

class VEXAEXT_API CTitleTabCtrl : public CTabCtrl {
public:
    CTitleTabCtrl();
    ~CTitleTabCtrl() override;

protected:
    RECT ItemRect(int index) const override;
    void DrawTabs(HDC dc, const RECT& client) override;

private:
    wxDECLARE_DYNAMIC_CLASS(CTitleTabCtrl);
};
