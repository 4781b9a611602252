#include "VexaExt/window/FlatSplitterWnd.h"

#include "VexaExt/splitter/FlatSplitterLayout.h"
#include "VexaExt/window/SplitterDrawing.h"
#include "VexaExt/window/WxSplitterHost.h"

#include <wx/dc.h>

wxIMPLEMENT_DYNAMIC_CLASS(CFlatSplitterWnd, CExtSplitter);

CFlatSplitterWnd::CFlatSplitterWnd() {
    m_layout = std::make_unique<vexaext::FlatSplitterLayout>(*m_host, *m_paneTable);
}

CFlatSplitterWnd::~CFlatSplitterWnd() {
    DestroyChildren();
}

vexaext::FlatSplitterLayout& CFlatSplitterWnd::Flat() const {
    return static_cast<vexaext::FlatSplitterLayout&>(*m_layout);
}

void CFlatSplitterWnd::SetDrawColor(COLORREF bar, COLORREF border) {
    Flat().SetDrawColor(bar, border);
}

void CFlatSplitterWnd::SetLayOut(int bar, int borderShare, int gap, int border) {
    Flat().SetLayOut(bar, borderShare, gap, border);
}

void CFlatSplitterWnd::SetMoveUint(SIZE unit) {
    Flat().SetMoveUint(unit);
}

void CFlatSplitterWnd::SetMoveUnitCol(int col) {
    Flat().SetMoveUnitCol(col);
}

void CFlatSplitterWnd::SetNeighborJointCol(int col) {
    Flat().SetNeighborJointCol(col);
}

void CFlatSplitterWnd::SetSizeCol(int col) {
    Flat().SetSizeCol(col);
}

void CFlatSplitterWnd::SetSizeRow(int row) {
    Flat().SetSizeRow(row);
}

void CFlatSplitterWnd::SetDraw3DBorder(bool draw) {
    Flat().SetDraw3DBorder(draw);
}

void CFlatSplitterWnd::SetOnlyDrawHorizontalBorder(bool only) {
    Flat().SetOnlyDrawHorizontalBorder(only);
}

void CFlatSplitterWnd::SetGap(int gap, BOOL rows) {
    Flat().SetGap(gap, rows);
}

int CFlatSplitterWnd::GetAdditionalWidth(BOOL rows) const {
    return Flat().GetAdditionalWidth(rows);
}

int CFlatSplitterWnd::GetSize(BOOL columns) const {
    return Flat().GetSize(columns);
}

CWnd* CFlatSplitterWnd::ActiveView() const {
    CActiveViewFrame* frame = GetActiveViewFrame();
    return frame ? frame->GetActiveView() : GetActivePane();
}

BOOL CFlatSplitterWnd::ReplaceView(int row, int col, wxClassInfo* viewClass, SIZE size) {
    CWnd* old = GetPane(row, col);
    if (!old || !viewClass || old->IsKindOf(viewClass))
        return FALSE;
    const CWnd* active = ActiveView();
    const bool activate = !active || active == old;

    // The document must outlive the view that goes before its next one comes.
    const auto* oldView = dynamic_cast<const CPaneView*>(old);
    CPaneDocument* document = oldView ? oldView->GetDocument() : nullptr;
    if (document)
        document->SetAutoDelete(FALSE);
    m_paneGrid.ForgetPane(old);
    old->Destroy();
    if (document)
        document->SetAutoDelete(TRUE);

    CCreateContext context;
    context.m_pNewViewClass = viewClass;
    context.m_pCurrentDoc = document;
    if (!CreateView(row, col, viewClass, size, &context))
        return FALSE;
    CWnd* made = GetPane(row, col);
    if (activate)
        SetActivePane(row, col, made);
    RecalcLayout();
    made->Refresh();
    made->Update();
    return TRUE;
}

void CFlatSplitterWnd::OnDrawSplitter(wxDC* dc, ESplitType type, const wxRect& rect) {
    const vexaext::FlatSplitterLayout& flat = Flat();
    if (dc && type == splitBar && flat.GetBarColor() != vexaext::kNoColour) {
        vexaext::FillSolidRect(*dc, rect, vexaext::ToWxColour(flat.GetBarColor()));
        return;
    }
    if (dc && type == splitBorder && flat.GetBorderColor() != vexaext::kNoColour) {
        DrawBorder(*dc, rect);
        return;
    }
    CExtSplitter::OnDrawSplitter(dc, type, rect);
}

void CFlatSplitterWnd::DrawBorder(wxDC& dc, const wxRect& rect) {
    const vexaext::FlatSplitterLayout& flat = Flat();
    const wxColour border = vexaext::ToWxColour(flat.GetBorderColor());
    if (flat.GetDraw3DBorder()) {
        vexaext::Draw3dRect(dc, rect, border, border);
        return;
    }
    if (!flat.GetOnlyDrawHorizontalBorder()) {
        vexaext::FrameSolidRect(dc, rect, border);
        return;
    }
    // Only the lines between stacked panes: below the top pane, above the
    // bottom one; the sides take the bar's colour.
    if (flat.GetBarColor() != vexaext::kNoColour)
        vexaext::FrameSolidRect(dc, rect, vexaext::ToWxColour(flat.GetBarColor()));
    const wxSize client = GetClientSize();
    const bool atTop = rect.GetTop() <= 0;
    const bool atBottom = rect.GetBottom() + 1 == client.y;
    if (atTop && !atBottom)
        vexaext::FillSolidRect(dc, {rect.x, rect.GetBottom(), rect.width, 1}, border);
    if (atBottom && rect.GetTop() != 0)
        vexaext::FillSolidRect(dc, {rect.x, rect.y, rect.width, 1}, border);
}
