#include "engine/core/biff/skipped_content.h"

#include "engine/core/book/book.h"
#include "engine/core/book/obj_list.h"
#include "engine/core/book/sheet.h"
#include "engine/core/book/text_table.h"
#include "engine/core/formats/cell_rule.h"
#include "engine/core/model/rowcol_runs.h"

namespace {
bool HasRowTallerThanFilesHold(CWBSheet& sheet) {
    for (const CWBRowColRun* run = sheet.GetRowInfo().FindRun(0); run != nullptr; run = run->next)
        if (run->size > kMaxFileRowHeight)
            return true;
    return false;
}

bool HasHeadings(CWBTextTable& headings) {
    for (int i = 0; i < headings.GetSize(); ++i)
        if (headings.GetEntry(i) != nullptr)
            return true;
    return false;
}

// A rule or rule text other than the empty one every book starts with.
bool HasCellRules(CWBBook& book) {
    CWBTable& rules = book.GetCellRuleTable();
    for (int i = 0; i < rules.GetSize(); ++i) {
        const auto* rule = static_cast<const CWBCellRule*>(rules.Get(i));
        if (rule != nullptr && (rule->HasFormula() || *rule->GetText() != '\0'))
            return true;
    }
    CWBTable& texts = book.GetRuleTextTable();
    for (int i = 0; i < texts.GetSize(); ++i) {
        const auto* text = static_cast<const CWBRuleText*>(texts.Get(i));
        if (text != nullptr && *text->GetText() != '\0')
            return true;
    }
    return false;
}
} // namespace

bool SaveSkipsContent(CWBBook& book, int fileType) {
    if (book.DroppedOnLoad() != 0)
        return true;
    const bool excel = fileType == CWBBook::kFileTypeExcel97;
    if (excel && HasCellRules(book))
        return true;
    for (int i = 0; i < book.GetSheetCount(); ++i) {
        CWBSheet* sheet = book.GetSheet(i);
        if (sheet == nullptr)
            continue;
        if (sheet->GetObjList().GetCount() > 0 || HasRowTallerThanFilesHold(*sheet))
            return true;
        if (excel && (!sheet->GetSheetText().empty() || HasHeadings(sheet->RowHeadings()) ||
                      HasHeadings(sheet->ColHeadings())))
            return true;
    }
    return false;
}
