// The return window's share of sorting GIFI statement lines: the sort on
// its details view, and the "Sort GIFI Code" dialog over its forms tree and
// document.
#include "Ledgerly/shell/ChildFrame.h"

#include "Ledgerly/forms/DetailsView.h"
#include "Ledgerly/shell/ChildFrameCore.h"
#include "Ledgerly/shell/FormsPane.h"
#include "Ledgerly/shell/SortGIFICodeDlg.h"
#include "Ledgerly/shell/VexaDoc.h"

#include <algorithm>

namespace {

// The dialog's questions answered by the return's window.
class FrameSortHost : public SortGifiCodeHost {
public:
    explicit FrameSortHost(CChildFrame& frame) : m_frame(frame) {}
    std::vector<sundry::FORM_TYPE> GetSortedFormList() const override {
        // The tree's forms in ascending order, as the tree sorts them.
        std::vector<sundry::FORM_TYPE> list;
        if (FormsPane* pane = Pane())
            for (sundry::FORM_TYPE form : pane->GetFormMap())
                if (!sundry::IsFormTitle(form))
                    list.push_back(form);
        std::sort(list.begin(), list.end(), [](sundry::FORM_TYPE a, sundry::FORM_TYPE b) {
            return static_cast<std::uint32_t>(a) < static_cast<std::uint32_t>(b);
        });
        return list;
    }
    CString GetFormDisplayTitle(sundry::FORM_TYPE form) const override {
        CVexaDoc* doc = m_frame.GetDocument();
        return doc ? doc->GetFormDisplayTitle(form) : CString();
    }
    sundry::FORM_TYPE GetSelectedFormId(int* page) const override {
        CVexaDoc* doc = m_frame.GetDocument();
        return doc ? doc->GetSelectedFormId(page) : sundry::FORM_TYPE(-1);
    }
    void GoToForm(sundry::FORM_TYPE form, int page) override {
        if (FormsPane* pane = Pane())
            pane->GoToForm(form, page);
    }
    void SortGifiRows(sundry::FORM_TYPE form, int page) override {
        m_frame.SortGifiRows(form, page);
    }

private:
    FormsPane* Pane() const { return m_frame.Core() ? m_frame.Core()->Forms() : nullptr; }
    CChildFrame& m_frame;
};

} // namespace

void CChildFrame::SortGifiRows(sundry::FORM_TYPE form, int page) {
    if (m_detailsView)
        m_detailsView->SortGifiRows(form, page);
}

void CChildFrame::OnSortGifiCode() {
    FrameSortHost host(*this);
    CSortGIFICodeDlg dialog(this, host);
    dialog.DoModal();
}
