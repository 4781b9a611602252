// CResultView: the Quick View of a return (form 213), the lower row of the
// folder pane frame under the forms tree: a shaded caption with the tax
// year end, the list of key amounts and a chart of the balance or refund
// beside the total tax. Its rules are ResultViewCore's; a left click
// anywhere in it sends the focus back to the worksheet (the child frame's
// WM_USER+1 code 4).
#pragma once

#include "Ledgerly/shell/ResultViewCore.h"
#include "platform/wx/controls/doc_view.h"

#include <memory>

#include <wx/font.h>

class CNSChartCtrl;
class CStaticST;
class wxListCtrl;
class wxMouseEvent;
class wxSizeEvent;

class CResultView : public CFormView {
public:
    static constexpr int kTemplateId = 213;
    static constexpr int kCaptionId = 1001;
    static constexpr int kChartId = 1077;
    static constexpr int kListId = 1140;

    CResultView();
    ~CResultView() override;

    BOOL Create(wxWindow* parent, CDocument* document) override;
    // Builds the rows and the bars (after a return was loaded).
    void InitResultList();
    // Refreshes the figures it shows.
    void UpdateResults();

    const ResultViewCore* Core() const { return m_core.get(); }
    CStaticST* Caption() const { return m_caption; }
    wxListCtrl* List() const { return m_list; }
    CNSChartCtrl* Chart() const { return m_chart; }

private:
    void LayOut();
    void ShowValues();
    void OnSizeEvent(wxSizeEvent& event);
    void OnLeftDown(wxMouseEvent& event);

    std::unique_ptr<ResultViewCore> m_core;
    CStaticST* m_caption = nullptr;
    wxListCtrl* m_list = nullptr;
    CNSChartCtrl* m_chart = nullptr;
    wxFont m_captionFont;
    wxFont m_listFont;
};
