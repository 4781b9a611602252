// CToolTipTreeCtrl: a tree whose items show tips. An item whose data is a
// CTreeItemKeyData found in the owner's map of item texts shows that text;
// any other shows its entry in the tip file (TreeTips.h), read once per
// process. Tips show once the owner switches them on with EnableToolTips.
// The tree asks for an item's tip when the pointer comes onto it; the
// mouse moving within an item updates it, since only the label shows one.
#pragma once

#include "VexaExt/VexaExtExport.h"
#include "platform/cstring.h"
#include "platform/types.h"

#include <wx/treectrl.h>

#include <map>

using CTreeCtrl = wxTreeCtrl;

// The owner's data of a tree item: its first field is the item's key in
// the owner's map of item texts.
class VEXAEXT_API CTreeItemKeyData : public wxTreeItemData {
public:
    explicit CTreeItemKeyData(DWORD key) : m_key(key) {}
    DWORD m_key;
};

class VEXAEXT_API CToolTipTreeCtrl : public CTreeCtrl {
public:
    using ItemTextMap = std::map<DWORD, CString>;

    CToolTipTreeCtrl();
    ~CToolTipTreeCtrl() override;

    bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxTR_DEFAULT_STYLE);

    // Remembered only: the process reads the first tree's file once.
    void SetToolTipFile(CString path);
    // The owner's map, kept alive by the owner; null: tips from the file.
    void SetItemTextMap(const ItemTextMap* map) { m_pItemTextMap = map; }

    // The item whose label lies under the point (client coordinates), or
    // an invalid item.
    virtual wxTreeItemId OnToolHitTest(POINT point);
    // The item's tip, cut to 79 characters.
    virtual CString OnToolTipText(const wxTreeItemId& item);
    void EnableToolTips(BOOL enable = TRUE);

protected:
    // The tip for a point of the tree; "" while the tips are off.
    CString TipAt(const wxPoint& point);
    void OnMotion(wxMouseEvent& event);
    void OnGetToolTip(wxTreeEvent& event);
    void OnLeave(wxMouseEvent& event);
    void ShowTip(const CString& tip);

    const ItemTextMap* m_pItemTextMap = nullptr;
    CString m_toolTipFile;
    bool m_tipsEnabled = false;

    wxDECLARE_DYNAMIC_CLASS(CToolTipTreeCtrl);
};
