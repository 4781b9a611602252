// Every formula a book keeps, for the walks that read or renumber the
// indexes inside them. The visitor gets (tokens, length) and may rewrite
// the tokens in place; a rule takes its tokens back when they changed.
#pragma once

#include "engine/core/book/book.h"
#include "engine/core/book/draw_objects.h"
#include "engine/core/book/iterators.h"
#include "engine/core/book/name.h"
#include "engine/core/book/sheet.h"
#include "engine/core/formats/cell_rule.h"
#include "engine/core/model/fmla_cell.h"

#include <vector>

template <class Visit> void ForEachCellFormula(CWBBook& book, Visit visit) {
    CWBFmlaIter cells;
    for (CWBFmlaCell* cell = cells.First(&book); cell != nullptr; cell = cells.Next())
        visit(cell->Formula().Tokens(), static_cast<int>(cell->Formula().length));
}

// Objects keep no rewritable formula: their tokens are only read.
template <class Visit> void ForEachObjectFormula(CWBBook& book, Visit visit) {
    for (int i = 0; i < book.GetSheetCount(); ++i)
        for (CWBDrawObj* object = book.GetSheet(i)->GetObjList().GetHead(); object != nullptr;
             object = object->GetNext())
            if (const CWBFormula* formula = object->GetFormula())
                visit(formula->Tokens(), formula->length);
}

// The cell rules' and the names' formulas; skipName (1-based) is passed over.
template <class Visit> void ForEachTableFormula(CWBBook& book, Visit visit, int skipName = 0) {
    CWBTable& rules = book.GetCellRuleTable();
    for (int i = 0; i < rules.GetSize(); ++i) {
        auto* rule = static_cast<CWBCellRule*>(rules.Get(i));
        if (rule == nullptr || !rule->HasFormula())
            continue;
        std::vector<BYTE> tokens = rule->GetFormulaTokens();
        visit(tokens.data(), static_cast<int>(tokens.size()));
        if (tokens != rule->GetFormulaTokens())
            rule->SetFormula(tokens.data(), static_cast<int>(tokens.size()));
    }
    for (int i = 1; i <= book.GetNameCount(); ++i) {
        CWBName* name = book.GetName(i);
        if (i == skipName || name == nullptr || name->GetFormula() == nullptr)
            continue;
        visit(name->GetFormula()->Tokens(), static_cast<int>(name->GetFormula()->length));
    }
}
