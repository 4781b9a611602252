#include "Ledgerly/shell/ResultView.h"

#include "Ledgerly/shell/ChildFrame.h"
#include "Ledgerly/shell/ChildFrameCore.h"
#include "Ledgerly/shell/VexaDoc.h"
#include "VexaExt/chart/window/NSChartCtrl.h"
#include "VexaExt/small/window/StaticST.h"
#include "platform/window/message_queue.h"
#include "platform/wx/controls/wx_text.h"

#include <wx/listctrl.h>

#include <algorithm>

namespace {

constexpr int kChartGap = 8;
constexpr int kLabelColumnPadding = 10;
constexpr int kListFontWeight = 500;
constexpr DWORD kChartStyle = 1;
// "Tahoma" of the original screens; the pinned fonts hold Liberation Sans.
constexpr const char* kQuickViewFace = "Liberation Sans";

wxColour Colour(COLORREF colour) {
    return wxColour(GetRValue(colour), GetGValue(colour), GetBValue(colour));
}

} // namespace

CResultView::CResultView() : CFormView(kTemplateId) {}

CResultView::~CResultView() = default;

BOOL CResultView::Create(wxWindow* parent, CDocument* document) {
    if (!CFormView::Create(parent, document))
        return FALSE;
    SetBackgroundColour(*wxWHITE);
    m_caption = new CStaticST;
    m_caption->Create(this, kCaptionId, CString(), wxDefaultPosition, wxSize(-1, 20));
    m_captionFont = GetFont().Bold();
    m_caption->SetFont(&m_captionFont);
    m_caption->SetGradientColor(RGB(195, 219, 249), RGB(156, 189, 235), RGB(128, 167, 255));
    m_caption->SetShade(2, 8, 20, 5, RGB(55, 55, 255));
    m_list = new wxListCtrl(this, kListId, wxDefaultPosition, wxDefaultSize,
                            wxLC_REPORT | wxLC_NO_HEADER | wxLC_HRULES | wxLC_VRULES |
                                wxLC_SINGLE_SEL);
    m_chart = new CNSChartCtrl;
    m_chart->Create(this, kChartId);
    m_chart->SetChartStyle(kChartStyle);
    Bind(wxEVT_SIZE, &CResultView::OnSizeEvent, this);
    for (wxWindow* window : std::initializer_list<wxWindow*>{this, m_caption, m_list, m_chart})
        window->Bind(wxEVT_LEFT_DOWN, &CResultView::OnLeftDown, this);
    return TRUE;
}

void CResultView::InitResultList() {
    auto* doc = dynamic_cast<CVexaDoc*>(GetDocument());
    if (!doc)
        return;
    m_core = std::make_unique<ResultViewCore>(*doc);
    m_core->InitResultList();
    m_chart->ResetChart();
    m_chart->ResetColors();
    m_chart->AddSolidBrush(ResultViewCore::kRefundColour);
    m_chart->AddSolidBrush(ResultViewCore::kTaxColour);
    m_chart->AddValue(0, "", 0);
    m_chart->AddValue(0, "", 1);

    m_listFont = wxFont(wxFontInfo(wxSize(0, m_core->ListFontHeight()))
                            .FaceName(kQuickViewFace)
                            .Weight(kListFontWeight));
    m_list->SetFont(m_listFont);
    m_list->SetTextColour(Colour(ResultViewCore::kListTextColour));
    m_list->ClearAll();
    m_list->AppendColumn(wxString(), wxLIST_FORMAT_LEFT);
    m_list->AppendColumn(wxString(), wxLIST_FORMAT_RIGHT);
    int labelWidth = 0;
    for (const QuickViewRow& row : m_core->Rows()) {
        const long item = m_list->InsertItem(m_list->GetItemCount(), WxFromCString(row.label));
        m_list->SetItem(item, 1, WxFromCString(row.amount));
        labelWidth = std::max(labelWidth, m_list->GetTextExtent(WxFromCString(row.label)).x);
    }
    m_list->SetColumnWidth(0, labelWidth + kLabelColumnPadding);
    LayOut();
}

void CResultView::UpdateResults() {
    if (!m_core)
        return;
    m_core->UpdateResults();
    ShowValues();
}

void CResultView::ShowValues() {
    const auto& rows = m_core->Rows();
    for (size_t i = 0; i < rows.size() && static_cast<int>(i) < m_list->GetItemCount(); ++i) {
        m_list->SetItem(static_cast<long>(i), 0, WxFromCString(rows[i].label));
        m_list->SetItem(static_cast<long>(i), 1, WxFromCString(rows[i].amount));
    }
    const auto& bars = m_core->Bars();
    m_chart->ResetColors();
    for (const QuickViewBar& bar : bars)
        m_chart->AddSolidBrush(bar.colour);
    for (size_t i = 0; i < bars.size(); ++i)
        m_chart->ModifyItem(static_cast<int>(i), bars[i].value, bars[i].label, true);
    LayOut();
    m_chart->Refresh();
}

void CResultView::LayOut() {
    const wxSize client(std::max(GetClientSize().x, 0), std::max(GetClientSize().y, 0));
    const int captionHeight = m_caption->GetSize().y;
    m_caption->SetSize(0, 0, client.x, captionHeight);
    if (m_core)
        m_caption->SetWindowText(m_core->Caption());
    int listHeight = 0;
    if (m_core && m_list->GetItemCount() > 0) {
        // The list ends at the bottom of its last shown row.
        const int shown = std::min(m_core->ShownRows(), m_list->GetItemCount());
        wxRect last;
        if (m_list->GetItemRect(shown - 1, last))
            listHeight = last.GetBottom() + 2;
    }
    m_list->SetSize(0, captionHeight, client.x, listHeight);
    if (m_list->GetColumnCount() == 2)
        m_list->SetColumnWidth(
            1, std::max(0, m_list->GetClientSize().x - m_list->GetColumnWidth(0)));
    const int chartTop = captionHeight + listHeight + kChartGap;
    m_chart->SetSize(0, chartTop, client.x, std::max(0, client.y - chartTop));
    m_chart->ResetResize();
    m_chart->Refresh();
    m_caption->SetShade(2, 8, 20, 5, RGB(55, 55, 255));
}

void CResultView::OnSizeEvent(wxSizeEvent& event) {
    event.Skip();
    if (m_list && m_chart)
        LayOut();
}

void CResultView::OnLeftDown(wxMouseEvent& event) {
    event.Skip();
    auto* doc = dynamic_cast<CVexaDoc*>(GetDocument());
    auto* frame = doc ? dynamic_cast<CChildFrame*>(doc->GetChildFrameWindow()) : nullptr;
    if (frame)
        PostMessage(frame->GetSafeHwnd(), ChildFrameCore::kFrameMessage,
                    ChildFrameCore::kCommitEditor, 0);
}
