#include "VexaExt/lists/window/ToolTipTreeCtrl.h"

#include "VexaExt/lists/TipText.h"
#include "VexaExt/lists/TreeTips.h"
#include "VexaExt/lists/window/WindowTip.h"
#include "platform/wx/controls/wx_text.h"

using namespace vexaext;

wxIMPLEMENT_DYNAMIC_CLASS(CToolTipTreeCtrl, wxTreeCtrl);

CToolTipTreeCtrl::CToolTipTreeCtrl() = default;
CToolTipTreeCtrl::~CToolTipTreeCtrl() = default;

bool CToolTipTreeCtrl::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                              const wxSize& size, long style) {
    if (!wxTreeCtrl::Create(parent, id, pos, size, style))
        return false;
    Bind(wxEVT_MOTION, &CToolTipTreeCtrl::OnMotion, this);
    Bind(wxEVT_TREE_ITEM_GETTOOLTIP, &CToolTipTreeCtrl::OnGetToolTip, this);
    Bind(wxEVT_LEAVE_WINDOW, &CToolTipTreeCtrl::OnLeave, this);
    return true;
}

void CToolTipTreeCtrl::SetToolTipFile(CString path) {
    m_toolTipFile = path;
}

wxTreeItemId CToolTipTreeCtrl::OnToolHitTest(POINT point) {
    int flags = 0;
    const wxTreeItemId item = HitTest(wxPoint(point.x, point.y), flags);
    return (flags & wxTREE_HITTEST_ONITEMLABEL) ? item : wxTreeItemId();
}

CString CToolTipTreeCtrl::OnToolTipText(const wxTreeItemId& item) {
    if (!item.IsOk())
        return CString();
    if (m_pItemTextMap) {
        if (const auto* data = dynamic_cast<const CTreeItemKeyData*>(GetItemData(item))) {
            const auto found = m_pItemTextMap->find(data->m_key);
            if (found != m_pItemTextMap->end())
                return AnsiTipText(MapTipText(found->second));
        }
    }
    TreeTipFile& file = ProcessTreeTipFile();
    file.ReadOnce(m_toolTipFile);
    return AnsiTipText(file.Find(TreeTipKey(CStringFromWx(GetItemText(item)))));
}

void CToolTipTreeCtrl::EnableToolTips(BOOL enable) {
    m_tipsEnabled = enable != FALSE;
    if (!m_tipsEnabled)
        ShowTip(CString());
}

CString CToolTipTreeCtrl::TipAt(const wxPoint& point) {
    return m_tipsEnabled ? OnToolTipText(OnToolHitTest({point.x, point.y})) : CString();
}

void CToolTipTreeCtrl::OnMotion(wxMouseEvent& event) {
    event.Skip();
    // The tree sets its own tip after this (see OnGetToolTip); this one
    // follows the pointer from an item's button or image onto its label.
    const CString tip = TipAt(event.GetPosition());
    CallAfter([this, tip] { ShowTip(tip); });
}

void CToolTipTreeCtrl::OnGetToolTip(wxTreeEvent& event) {
    // The tree asks when the pointer comes onto an item, and takes an
    // unanswered question for "no tip".
    event.SetToolTip(WxFromCString(TipAt(ScreenToClient(wxGetMousePosition()))));
}

void CToolTipTreeCtrl::OnLeave(wxMouseEvent& event) {
    event.Skip();
    ShowTip(CString());
}

void CToolTipTreeCtrl::ShowTip(const CString& tip) {
    SetWindowTip(*this, tip);
}
