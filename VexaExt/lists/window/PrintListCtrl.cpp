#include "VexaExt/lists/window/PrintListCtrl.h"

#include "VexaExt/lists/ListTablePrinter.h"
#include "platform/wx/controls/wx_text.h"

namespace {

// A report list as the printer reads it.
class WxListPrintSource : public vexaext::ListPrintSource {
public:
    explicit WxListPrintSource(wxListCtrl& list) : m_list(list) {}
    int ColumnCount() const override { return m_list.GetColumnCount(); }
    CString HeaderText(int column) const override {
        wxListItem item;
        item.SetMask(wxLIST_MASK_TEXT);
        return m_list.GetColumn(column, item) ? CStringFromWx(item.GetText()) : CString();
    }
    int RowCount() const override { return m_list.GetItemCount(); }
    CString CellText(int row, int column) const override {
        return CStringFromWx(m_list.GetItemText(row, column));
    }

private:
    wxListCtrl& m_list;
};

} // namespace

CPrintListCtrl::CPrintListCtrl() = default;
CPrintListCtrl::~CPrintListCtrl() = default;

bool CPrintListCtrl::PrintData(CListCtrl* list, CString title) {
    if (!list)
        return false;
    WxListPrintSource source(*list);
    return vexaext::PrintListTable(source, title);
}
