#include "Ledgerly/forms/items/FormulaReferences.h"

#include "Ledgerly/forms/items/CellAddress.h"
#include "Sundry/FieldValidation.h"

namespace {

bool IsUpperOrDigit(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}
bool IsSheetNameChar(char c) {
    return IsUpperOrDigit(c) || c == '_';
}

// The run of capitals and digits a text starts with: a cell after "!".
CString LeadingCellText(const CString& text) {
    int n = 0;
    while (n < text.GetLength() && IsUpperOrDigit(text[n]))
        ++n;
    return text.Left(n);
}

// The run of capitals, digits and "_" a text ends with: a sheet before "!".
CString TrailingSheetName(const CString& text) {
    int n = text.GetLength();
    while (n > 0 && IsSheetNameChar(text[n - 1]))
        --n;
    return text.Mid(n);
}

// "_" and digits at the end of a sheet name, its "_" not after another
// "_" (that is a copy number): "_1" of "S8__2_1"; "" when none.
CString PagePart(const CString& sheet) {
    const int bar = sheet.ReverseFind('_');
    if (bar < 1 || bar == sheet.GetLength() - 1 || sheet[bar - 1] == '_')
        return CString();
    for (int i = bar + 1; i < sheet.GetLength(); ++i)
        if (sheet[i] < '0' || sheet[i] > '9')
            return CString();
    return sheet.Mid(bar);
}

// One pass of the source search on its text: the sheet part before a "!"
// and the rest after it. False when the pass finds no "!" to take, or
// cannot shorten its text past an "IF(" (then *stuck is set).
bool TakeReference(const CString& text, CString* sheetPart, CString* rest, bool* stuck) {
    const int plusZero = text.Find("+0");
    if (plusZero >= 0) {
        const CString candidate = text.Left(plusZero);
        const int bang = candidate.ReverseFind('!');
        if (bang < 0)
            return false;
        *sheetPart = candidate.Left(bang);
        *rest = candidate.Mid(bang + 1);
        return true;
    }
    CString work = text;
    for (int bang = work.Find('!'); bang >= 0; bang = work.Find('!')) {
        const int condition = work.Find("IF(");
        if (condition < 0 || bang < condition) {
            *sheetPart = work.Left(bang);
            *rest = work.Mid(bang + 1);
            return true;
        }
        // The "!" lies inside an IF: step past its condition.
        const int length = work.GetLength();
        const int closed = work.Find("),");
        if (closed >= 0 && work.Mid(closed + 2).Find('!') >= 0)
            work = work.Mid(closed + 2);
        if (work.Find("IF") >= 0) {
            const int comma = work.Find(',');
            if (comma >= 0)
                work = work.Mid(comma + 1);
        }
        if (work.GetLength() == length) {
            *stuck = true;
            return false;
        }
    }
    return false;
}

} // namespace

namespace form_items {

int FindSourceCellInFormula(const CString& formula,
                            const std::function<bool(const CString& sheet)>& isHeldForm,
                            CString* sheet, CString* cell, bool* hasBracket) {
    CString text = formula;
    text.MakeUpper();
    *hasBracket = text.Find('[') >= 0;
    text.Replace("COUNTIF", "");
    text.Replace("SUMIF", "");
    text.Remove('$');
    bool haveFirst = false;
    CString firstSheet, firstCell;
    for (;;) {
        CString sheetPart, rest;
        bool stuck = false;
        if (!TakeReference(text, &sheetPart, &rest, &stuck)) {
            const int bang = text.Find('!');
            if (stuck || bang < 0)
                return 1;
            sheetPart = text.Left(bang);
            rest = text.Mid(bang + 1);
        }
        const CString found = TrailingSheetName(sheetPart);
        const CString at = LeadingCellText(rest);
        if (!haveFirst) {
            haveFirst = true;
            firstSheet = found;
            firstCell = at;
        }
        if (isHeldForm(found)) {
            *sheet = found;
            *cell = at;
            return 0;
        }
        if (rest.Find('!') < 0) {
            *sheet = firstSheet;
            *cell = firstCell;
            return 0;
        }
        text = rest; // shorter: the pass took at least its "!"
    }
}

void ParseArgumentCell(const CString& formula, int* row, int* col) {
    *row = -1;
    *col = -1;
    CString text = formula;
    text.Remove('$');
    const int closed = text.Find("),");
    if (closed >= 0) {
        text = text.Mid(closed + 2);
    } else if (const int comma = text.Find(','); comma >= 0) {
        text = text.Mid(comma + 1);
    }
    const int comma = text.Find(',');
    CString candidate = comma < 0 ? text : text.Left(comma);
    if (sundry::IsAllNumber(candidate, 0)) {
        const CString after = comma < 0 ? CString() : text.Mid(comma + 1);
        if (const int next = after.Find(','); next >= 0)
            candidate = after.Left(next);
        else if (const int paren = after.Find(')'); paren >= 0)
            candidate = after.Left(paren);
    }
    SplitCellAddress(candidate, row, col);
}

CString AppendCopyReference(const CString& formula, const CString& copySheet, int skip,
                            const CString& oldSheet,
                            const std::function<CString(const CString& part)>& park) {
    const int plusZero = formula.Find("+0");
    if (plusZero < 0) {
        CString term = formula;
        for (int i = 0; i < skip; ++i) {
            const int plus = term.Find('+');
            if (plus < 0)
                return formula;
            term = term.Mid(plus + 1);
        }
        const int bang = term.Find('!');
        if (bang < 0)
            return formula;
        const CString at = LeadingCellText(term.Mid(bang + 1));
        if (at.IsEmpty())
            return formula;
        const CString added = "+" + copySheet + PagePart(term.Left(bang)) + "!" + at;
        return formula.Find(added) >= 0 ? formula : formula + added;
    }
    CString part = formula.Left(plusZero);
    if (!oldSheet.IsEmpty())
        part.Replace(oldSheet, copySheet);
    if (formula.Find("+" + part) >= 0)
        return formula;
    if (formula.GetLength() + 1 + part.GetLength() > kMaxCopyFormulaLength)
        part = park(part);
    return formula + "+" + part;
}

} // namespace form_items
