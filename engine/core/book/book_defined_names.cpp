// The book's defined names: finding, defining and deleting them, and the
// formula over the selected sheets.
#include "engine/core/book/book.h"
#include "engine/core/book/book_formulas.h"
#include "engine/core/book/draw_objects.h"
#include "engine/core/book/iterators.h"
#include "engine/core/book/name.h"
#include "engine/core/book/name_refs.h"
#include "engine/core/book/sheet.h"
#include "engine/core/formats/cell_rule.h"
#include "engine/core/framework/errors.h"

#include <new>
#include <vector>

// Looks up, defines and deletes names in a table whose callers count from 1 while its slots count
// from 0, so index 3 is slot 2. Definition and deletion both start from the text and scope lookup
// or its index, and both are refused while the book calculates. On success they mark the book
// modified and leave the formula chain and a recalculation pending. Deletion scans the formulas
// for a use first, and renumbers the indexes held in formulas before the slot goes. The last
// method enters one formula on each sheet an iterator yields.
CWBName* CWBBook::GetName(int index) const {
    if (index < 1 || index > m_names.GetSize())
        return nullptr;
    return static_cast<CWBName*>(m_names.Get(index - 1));
}

// With scope 3 the first pass takes only names of scope 3 and the second only those of scope 0, so
// a sheet's name hides a book-wide one of the same text. A miss sets the index to 0, which is no
// valid name index.
CWBName* CWBBook::FindName(const std::u16string& text, WORD scope, int* index) const {
    for (WORD pass : {scope, WORD(0)}) {
        for (int i = 1; i <= m_names.GetSize(); ++i) {
            CWBName* name = GetName(i);
            if (name != nullptr && name->GetScope() == pass && name->EqualsText(text)) {
                if (index != nullptr)
                    *index = i;
                return name;
            }
        }
        if (scope == 0)
            break;
    }
    if (index != nullptr)
        *index = 0;
    return nullptr;
}

CWBName* CWBBook::FindName(const char* text, WORD scope, int* index) const {
    return FindName(NameTextFromEngine(text), scope, index);
}

WBError CWBBook::DefineName(const CWBNameContext& context, WORD flags, const std::u16string& text,
                            const char* formula, WORD scope, bool english) {
    if (IsCalculating())
        return WBERR_WRONG_REQUEST;
    int index = 0;
    CWBName* name = FindName(text, scope, &index);
    // The lookup falls back to scope 0. A book-wide match must not be redefined when a sheet's
    // name is asked for, so it counts as not found.
    if (name != nullptr && name->GetScope() != scope)
        name = nullptr;
    const bool existed = name != nullptr;
    try {
        if (!existed) {
            if (!CWBName::IsValidName(text))
                return WBERR_WRONG_NAME;
            index = m_names.AppendSlot() + 1;
            name = new CWBName;
            m_names.Put(index - 1, name);
            name->SetFlags(flags);
            name->SetText(text);
            name->SetScope(scope);
        }
        // A null formula adds a new name without one, and leaves an existing name's formula alone.
        if (formula != nullptr) {
            const WBError error =
                name->SetFormula(*this, context.sheet, context.row, context.col, formula, english);
            if (error != WBERR_NONE) {
                // A name added by this call goes again when its formula fails; one that existed
                // before keeps its slot.
                if (!existed)
                    m_names.DeleteAt(index - 1, 1);
                return error;
            }
        }
    } catch (const CWSException&) {
        if (!existed && index > 0 && index <= m_names.GetSize())
            m_names.DeleteAt(index - 1, 1);
        return WBERR_MEMORY;
    } catch (const std::bad_alloc&) {
        if (!existed && index > 0 && index <= m_names.GetSize())
            m_names.DeleteAt(index - 1, 1);
        return WBERR_MEMORY;
    }
    if (existed)
        name->SetFlags(CWBName::kRedefined);
    SetModified();
    SetFlags(kChainChanged | kRecalcPending);
    return WBERR_NONE;
}

bool CWBBook::IsNameUsed(int index) {
    bool used = false;
    auto uses = [&](const BYTE* tokens, int length) {
        used = used || FormulaUsesName(*this, tokens, length, index);
    };
    ForEachCellFormula(*this, uses);
    // The name's own formula is passed over, so a name that refers only to itself can still be
    // deleted.
    ForEachTableFormula(*this, uses, index);
    ForEachObjectFormula(*this, uses);
    return used;
}

void CWBBook::RenumberNameRefs() {
    auto renumber = [&](BYTE* tokens, int length) { RenumberNames(*this, tokens, length); };
    ForEachCellFormula(*this, renumber);
    ForEachTableFormula(*this, renumber);
}

WBError CWBBook::DeleteName(int index) {
    if (IsCalculating())
        return WBERR_WRONG_REQUEST;
    if (GetName(index) == nullptr)
        return WBERR_NAME_NOT_FOUND;
    if (IsNameUsed(index))
        return WBERR_NAME_IN_USE;
    // Every slot but the deleted one is marked in use, and Renumber turns the marks into new
    // positions. Deleting name 2 of 4 makes name 3 the new 2 and name 4 the new 3. Formulas are
    // rewritten from these marks, so the slot is removed only afterwards.
    m_names.MarkFree(0);
    for (int i = 0; i < m_names.GetSize(); ++i)
        if (i != index - 1)
            m_names.SetMark(i, CWBTable::kInUseMark);
    m_names.Renumber(0);
    RenumberNameRefs();
    m_names.RemoveFree();
    SetModified();
    SetFlags(kChainChanged | kRecalcPending);
    return WBERR_NONE;
}

WBError CWBBook::DeleteNameByText(const std::u16string& text, WORD scope) {
    int index = 0;
    CWBName* name = FindName(text, scope, &index);
    // A book-wide name found by the fallback is not deleted in place of a sheet's.
    if (name == nullptr || name->GetScope() != scope)
        return WBERR_NAME_NOT_FOUND;
    return DeleteName(index);
}

WBError CWBBook::SetCellFormula(CWBSheetIter& iter, LONG row, LONG col, const char* text,
                                int flags) {
    // The walk restarts even if the iterator was used before. Sheets done before a failing one
    // keep the new formula.
    iter.Reset();
    while (iter.Next() != 0) {
        const WBError error = iter.GetSheet()->SetCellFormula(row, col, text, flags);
        if (error != WBERR_NONE)
            return error;
    }
    return WBERR_NONE;
}
