/*
 * Walks a formula's tokens and acts on those that refer to the book's own name table. One walker
 * hands each index, with the address it is stored at, to a callback that compares it, marks the
 * name or overwrites the index in place. Indexes in tokens count from 1 and table positions from
 * 0, so 0 can stand for "no own name".
 */
#include "engine/core/book/name_refs.h"

#include "engine/core/book/book.h"
#include "engine/core/calc/name_eval.h"
#include "engine/core/formula/tokens.h"

namespace {
// The 1-based name index a token refers to in the book's own table, and
// where that index is stored; 0 for any other token.
int OwnNameIndex(CWBBook& book, const CWBTokenCursor& cursor, BYTE** where) {
    BYTE* operand = const_cast<BYTE*>(cursor.Operand());
    if (cursor.Base() == ptgName) {
        *where = operand;
        return ReadWord(operand);
    }
    if (cursor.Base() == ptgNameX) {
        CWBExtSheetRef entry;
        // An entry that does not resolve, belongs to another book or is an add-in's yields 0, so
        // its index is not looked up in this table.
        if (!book.GetExtSheetRef(ReadWord(operand), &entry) || !entry.ownBook || entry.addIn)
            return 0;
        *where = operand + 2;
        return ReadWord(operand + 2);
    }
    return 0;
}

template <class Visit>
void ForEachNameRef(CWBBook& book, const BYTE* tokens, int length, Visit visit) {
    if (tokens == nullptr)
        return;
    for (CWBTokenCursor cursor(tokens, length); !cursor.AtEnd(); cursor.Next()) {
        BYTE* where = nullptr;
        const int index = OwnNameIndex(book, cursor, &where);
        if (index > 0)
            visit(index, where);
    }
}
} // namespace

bool FormulaUsesName(CWBBook& book, const BYTE* tokens, int length, int index) {
    bool used = false;
    ForEachNameRef(book, tokens, length, [&](int found, BYTE*) { used = used || found == index; });
    return used;
}

void MarkNamesInUse(CWBBook& book, const BYTE* tokens, int length) {
    CWBTable& names = book.GetNameTable();
    ForEachNameRef(book, tokens, length, [&](int found, BYTE*) {
        if (found <= names.GetSize())
            names.SetMark(found - 1, CWBTable::kInUseMark);
    });
}

void RenumberNames(CWBBook& book, BYTE* tokens, int length) {
    CWBTable& names = book.GetNameTable();
    ForEachNameRef(book, tokens, length, [&](int found, BYTE* where) {
        if (found > names.GetSize())
            return;
        // The mark holds the new 0-based position: mark 4 rewrites the reference to 5, and a
        // negative mark leaves it alone.
        const int mark = names.GetMark(found - 1);
        if (mark >= 0)
            WriteWord(where, static_cast<WORD>(mark + 1));
    });
}
