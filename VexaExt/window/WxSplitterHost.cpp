#include "VexaExt/window/WxSplitterHost.h"

#include "VexaExt/window/BaseSplitterWnd.h"
#include "VexaExt/window/SplitterDrawing.h"

#include <wx/settings.h>

namespace vexaext {

RECT WxSplitterHost::GetClientArea() const {
    const wxSize size = m_window.GetClientSize();
    return {0, 0, size.x, size.y};
}

bool WxSplitterHost::HasPane(int row, int col) const {
    return m_window.GetPane(row, col) != nullptr;
}

RECT WxSplitterHost::GetPaneRect(int row, int col) const {
    return ToRect(m_window.GetPane(row, col)->GetRect());
}

bool WxSplitterHost::IsPaneEdged(int row, int col) const {
    const wxWindow* pane = m_window.GetPane(row, col);
    const wxBorder border = pane->GetBorder();
    return border == wxBORDER_SUNKEN || border == wxBORDER_THEME ||
           dynamic_cast<const CBaseSplitterWnd*>(pane);
}

void WxSplitterHost::MovePanes(const std::vector<PanePlacement>& placements) {
    m_window.Freeze();
    for (const PanePlacement& placement : placements) {
        if (wxWindow* pane = m_window.GetPane(placement.row, placement.col))
            pane->SetSize(ToWxRect(placement.rect));
    }
    m_window.Thaw();
}

void WxSplitterHost::RedrawSplitBars() {
    m_window.Refresh(false);
}

bool WxSplitterHost::FindActivePane(int& row, int& col) const {
    return m_window.GetActivePane(&row, &col) != nullptr;
}

void WxSplitterHost::ActivatePane(int row, int col) {
    m_window.SetActivePane(row, col);
}

void WxSplitterHost::StartCapture() {
    m_window.CaptureMouse();
}

void WxSplitterHost::EndCapture() {
    if (m_window.HasCapture())
        m_window.ReleaseMouse();
}

bool WxSplitterHost::HasMouseCapture() const {
    return m_window.HasCapture();
}

void WxSplitterHost::ShowTracker(const std::vector<RECT>& rects) {
    for (size_t i = 0; i < m_trackers.size(); ++i) {
        if (i >= rects.size()) {
            if (m_trackers[i])
                m_trackers[i]->Hide();
            continue;
        }
        if (!m_trackers[i]) {
            m_trackers[i] =
                new wxWindow(&m_window, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE);
            m_trackers[i]->SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW));
        }
        m_trackers[i]->SetSize(ToWxRect(rects[i]));
        m_trackers[i]->Show();
        m_trackers[i]->Raise();
    }
}

void WxPaneTable::RenumberPane(int row, int col, int id, bool show) {
    if (CWnd* pane = m_grid.GetPane(row, col)) {
        pane->SetId(id);
        pane->Show(show);
    }
}

} // namespace vexaext
