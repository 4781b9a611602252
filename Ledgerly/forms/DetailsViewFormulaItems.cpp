// The formula items a form's sheets bring: once a page joins the return, the
// items of its "R" column set their formulas, over the other open return
// for "[" items, and record the carry-forward links.
#include "Ledgerly/forms/DetailsViewCore.h"

#include "Ledgerly/forms/TextNumberDateHelpers.h"
#include "Ledgerly/forms/items/RowItems.h"
#include "Sundry/NumberHelpers.h"
#include "platform/responder.h"

namespace {

// The fill of a cell that takes typing, and the font colour of a value
// that comes from another return.
constexpr DWORD kInputFill = 0xFFFFFF;
constexpr DWORD kOtherReturnFont = 0x008000;

// Puts the displayed sheet back however the items end.
class DisplayedSheetKeeper {
public:
    explicit DisplayedSheetKeeper(CSheet_main& sheet) : m_sheet(sheet), m_index(sheet.GetIndex()) {}
    ~DisplayedSheetKeeper() { m_sheet.SetIndex(m_index); }
    DisplayedSheetKeeper(const DisplayedSheetKeeper&) = delete;
    DisplayedSheetKeeper& operator=(const DisplayedSheetKeeper&) = delete;

private:
    CSheet_main& m_sheet;
    long m_index;
};

} // namespace

BOOL DetailsViewCore::ApplyFormulaItems(int sheet) {
    if (!IsSheetInWorkbook(sheet))
        return TRUE;
    DisplayedSheetKeeper keeper(m_sheet);
    m_sheet.SetIndex(sheet);
    const int lineCol = FindHeaderColumn(sheet, "R");
    if (lineCol == -1)
        return TRUE;
    const CString name = m_sheet.GetWSName(sheet);
    const FORM_TYPE form = GetFormTypeFromName(name);
    const CString codeName = GetFormCodeName(form);
    const CString templateName = GetFormTemplateName(form);
    const bool isCopy = form != FORM_TYPE(-1) && CopyNumberOf(form) > 0;
    const long lastRow = m_sheet.GetEndRow();
    for (long row = 1; row <= lastRow; ++row) {
        const CString text = m_sheet.GetCellText(sheet, row, lineCol);
        for (const form_items::RowItem& item : form_items::ReadRowItems(text)) {
            switch (item.kind) {
            case form_items::RowItemKind::kNeverApplied:
            case form_items::RowItemKind::kGoTo:
            case form_items::RowItemKind::kPicture:
                continue;
            case form_items::RowItemKind::kCarry: {
                if (!item.carryComplete)
                    continue;
                const int target =
                    item.targetSheet.IsEmpty() ? sheet : SheetIndexOf(item.targetSheet);
                m_arrCarrySources.push_back(
                    {sheet, item.source.row != 0 ? item.source.row : static_cast<int>(row),
                     item.source.col});
                m_arrCarryTargets.push_back(
                    {target, item.target.row != 0 ? item.target.row : static_cast<int>(row),
                     item.target.col});
                continue;
            }
            case form_items::RowItemKind::kOtherReturn:
            case form_items::RowItemKind::kFormula:
                break;
            }
            CString formula = item.formula;
            if (item.kind == form_items::RowItemKind::kOtherReturn) {
                const CSheet_main* other = m_host && m_host->GetOpenReturnCount() >= 2
                                               ? m_host->GetOtherReturnWorksheet()
                                               : nullptr;
                if (!other)
                    continue;
                formula.Replace("]", "[" + other->GetTName() + "]");
                m_sheet.SetSel(row, item.col, row, item.col);
                int pattern = 0;
                DWORD fg = 0, bg = 0;
                m_sheet.GetPatStyle(&pattern, &fg, &bg);
                if (fg == kInputFill)
                    m_sheet.SetFtColor(kOtherReturnFont);
            }
            if (isCopy && !templateName.IsEmpty())
                formula.Replace(templateName, codeName);
            m_sheet.SetCellFormula(sheet, row, item.col, formula);
            // The engine drops its error: a cell left without a formula is
            // one it refused.
            if (formula.IsEmpty() || m_sheet.GetCellFormula(sheet, row, item.col).IsEmpty()) {
                CString message;
                message.Format("Failed to set formula %s, r=%ld, c=%s, f=%s", name.GetString(), row,
                               sundry::ColumnLetter(item.col).GetString(), formula.GetString());
                AfxMessageBox(message, MB_OK);
                return FALSE;
            }
        }
    }
    return TRUE;
}
