// The details view hosts the carry-forward rules: they read and write this
// year's workbook through the view's entry shortcuts, so every carried
// value is recorded for the return file as a typed one would be.
#include "Ledgerly/forms/CarryForwardRules.h"
#include "Ledgerly/forms/DetailsBlock.h"
#include "Ledgerly/forms/DetailsViewCore.h"

#include "T2Data/ContractCells.h"
#include "platform/window/message_queue.h"

#include <iterator>
#include <memory>

namespace {

// Adapter between the carry-forward rules and the view. CarryForward builds one on the stack for
// each entry, and it keeps no state of its own beyond the view and the host. A sheet lookup that
// finds nothing gives -1, and the cell methods accept that: reads answer 0, empty text or false,
// and writes are dropped, so a rule may pass a lookup's result straight on.
class ViewCarrySink : public carry::CarryForwardSink {
public:
    ViewCarrySink(DetailsViewCore& view, DetailsViewHost* host) : m_view(view), m_host(host) {}

    int SheetOf(FORM_TYPE form, int page) const override { return m_view.SheetIndexOf(form, page); }
    int RefSheet() const override { return m_view.SheetIndexOf(cells::RefCarryTable.sheet); }
    int SheetNamed(const CString& name) const override { return m_view.SheetIndexOf(name); }
    // A 0 can mean a missing sheet as well as a cell worth 0; a rule that must tell them apart has
    // to test the sheet for -1.
    double GetValue(int sheet, int row, int col) const override {
        return sheet == -1 ? 0 : m_view.GetCellValue(sheet, row, col);
    }
    CString GetText(int sheet, int row, int col) const override {
        return sheet == -1 ? CString() : m_view.GetCellText(sheet, row, col);
    }
    bool HasFormula(int sheet, int row, int col) const override {
        return sheet != -1 && !m_view.GetSheet()->GetCellFormula(sheet, row, col).IsEmpty();
    }
    void EnterText(int sheet, int row, int col, const CString& text) override {
        if (sheet != -1)
            m_view.EnterCellText(sheet, row, col, text, TRUE);
    }
    void EnterAmount(int sheet, int row, int col, double value) override {
        if (sheet != -1)
            m_view.EnterCellAmount(sheet, row, col, value, TRUE, FALSE);
    }
    // Without a host no form counts as held, and since AddForm then does nothing, the answer stays
    // false after it.
    bool HasForm(FORM_TYPE form) const override { return m_host && m_host->HasForm(form); }
    void AddForm(FORM_TYPE form) override {
        if (m_host)
            m_host->AddForm(form);
    }
    void CheckGifiCode(const CString& code, int sheet, int row, int col) override {
        if (sheet == -1)
            return;
        // The sheet's own form, not the tree's: the check runs unasked.
        const FORM_TYPE form = GetFormTypeFromName(m_view.GetSheet()->GetWSName(sheet));
        m_view.CheckGifiCode(code, sheet, row, col, form, 0);
    }
    // The link lists are parallel: the source at index 3 has its target at index 3, which is why
    // ClearFormEntries compacts both together. The first matching source wins, and on false the
    // three outputs are left untouched.
    bool FindCarryPair(int sheet, int row, int col, int* targetSheet, int* targetRow,
                       int* targetCol) const override {
        const auto& sources = m_view.CarrySources();
        const auto& targets = m_view.CarryTargets();
        for (size_t i = 0; i < sources.size() && i < targets.size(); ++i) {
            if (sources[i].sheet != sheet || sources[i].row != row || sources[i].col != col)
                continue;
            *targetSheet = targets[i].sheet;
            *targetRow = targets[i].row;
            *targetCol = targets[i].col;
            return true;
        }
        return false;
    }
    // Read from the workbook on each call, so it is right only once the T2 page 1 entries are in;
    // SerializeData sorts those first for this.
    double TaxYearStart() const override {
        constexpr const cells::Address& start = cells::T2TaxYearStart;
        return m_view.GetFormValue(start.form, start.page, start.a1);
    }
    void PostMessageText(const CString& text) override {
        // The queue owns the text until the view shows it (or frees it
        // when the view is gone first).
        PostOwnedMessage(m_view.GetViewWindow(), DetailsViewCore::kPostLoadMessage,
                         DetailsViewCore::kMessageCode, std::make_unique<CString>(text));
    }

private:
    DetailsViewCore& m_view;
    DetailsViewHost* m_host;
};

// The answer boxes of T2 page 1 an imported or old return has ticked.
constexpr const cells::Address* kCarryForwardChecks[] = {
    &cells::CarryCheckJ26, &cells::CarryCheckJ37, &cells::CarryCheckJ51, &cells::CarryCheckX26,
    &cells::CarryCheckX32, &cells::CarryCheckX36, &cells::CarryCheckX39, &cells::CarryCheckX40,
    &cells::CarryCheckX45, &cells::CarryCheckX48, &cells::CarryCheckX51,
};

} // namespace

// Reached from ApplyCellEntry while m_bCarryingEntries is set. That method returns before
// recording the entry under its own key, so what the return keeps is what the rules enter through
// the sink.
void DetailsViewCore::CarryForward(const CString& sheetName, int row, int col,
                                   const CString& value) {
    ViewCarrySink sink(*this, m_host);
    carry::StoredCell cell;
    cell.sheetName = sheetName;
    cell.sheet = SheetIndexOf(sheetName);
    cell.row = row;
    cell.col = col;
    // Still the stored form, with any kind number and semicolon in front of the text; nothing has
    // split it yet.
    cell.value = value;
    carry::CarryForward(sink, cell, m_host ? m_host->GetFileVersion() : kReturnFileVersion);
}

// Writes "X" without looking at what each box holds, so an earlier answer there is replaced.
void DetailsViewCore::SetCarryForwardChecks() {
    if (!m_host || !m_host->IsImportedOrOld())
        return;
    for (const cells::Address* box : kCarryForwardChecks)
        EnterFormText(box->form, box->page, box->a1, "X", TRUE);
}
