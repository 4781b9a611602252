#include "engine/core/book/ext_copy.h"

#include "engine/core/book/book.h"
#include "engine/core/book/ext_book.h"
#include "engine/core/book/name.h"
#include "engine/core/book/sheet.h"
#include "engine/core/formula/formula_block.h"
#include "engine/core/formula/tokens.h"
#include "engine/core/model/copy_context.h"

namespace {
// The target's entry for the same external book; -1 for the source's own
// entry, which becomes an entry for the source book itself.
int TargetExtBook(CWBBook& target, const CWBExtBook& entry) {
    if (entry.IsAddIn()) {
        for (int i = 0; i < target.GetExtBookTable().GetSize(); ++i)
            if (const CWBExtBook* own = target.GetExtBook(i); own != nullptr && own->IsAddIn())
                return i;
        auto* addIn = new CWBExtBook;
        addIn->SetFlags(CWBExtBook::kAddIn);
        return target.GetExtBookTable().AddUniqueOwned(addIn);
    }
    if (entry.IsOwnBook())
        return -1;
    int index = target.FindOrAddExtBook(NameTextToEngine(entry.GetName()).c_str());
    if (CWBExtBook* added = target.GetExtBook(index);
        added->GetBook() == nullptr && entry.GetBook() != nullptr)
        added->Relink(entry.GetBook());
    return index;
}

// A position of the source entry's sheet list in the target entry's list.
int TargetSheetPosition(const CWBExtBook& from, CWBExtBook& to, int position) {
    const CWBExtSheetName* name = position >= 0 ? from.GetSheetName(position) : nullptr;
    if (name == nullptr)
        return position;
    return to.FindOrAddSheetName(NameTextToEngine(name->GetName()), name->GetSheet());
}

int MapExtSheet(CWBBook& source, CWBBook& target, int index) {
    CWBCopyContext& context = CopyContext();
    int mapped = context.FindMapped(&source.GetExtSheetTable(), &target.GetExtSheetTable(), index);
    if (mapped >= 0)
        return mapped;
    const CWBExtSheet* sheet = source.GetExtSheet(index);
    const CWBExtBook* entry = sheet != nullptr ? source.GetExtBook(sheet->GetBook()) : nullptr;
    if (entry == nullptr)
        return index;
    int book = TargetExtBook(target, *entry);
    if (book < 0) {
        // A reference to the source's own sheets keeps reading them: in the
        // target it names the source book (its sheets may stand at other
        // places there, or not at all). A book without a name shows as
        // "[]Sheet!A1", which a caller may re-target to its own sheets.
        mapped = target.AddExtSheet(&source, sheet->GetFirst(), sheet->GetLast());
    } else {
        CWBExtBook& to = *target.GetExtBook(book);
        int first = TargetSheetPosition(*entry, to, sheet->GetFirst());
        int last = TargetSheetPosition(*entry, to, sheet->GetLast());
        mapped = target.GetExtSheetTable().AddUniqueOwned(new CWBExtSheet(book, first, last));
    }
    context.RememberMapped(&source.GetExtSheetTable(), &target.GetExtSheetTable(), index, mapped);
    return mapped;
}

// The target's sheet of the same name as the source's scope sheet, as a
// scope; 0 (the book) when none.
WORD TargetScope(const CWBBook& source, const CWBBook& target, WORD scope) {
    const CWBSheet* sheet = scope > 0 ? source.GetSheet(scope - 1) : nullptr;
    const CWBSheet* same =
        sheet != nullptr ? target.FindSheetByName(sheet->GetName().c_str()) : nullptr;
    return same != nullptr ? static_cast<WORD>(target.IndexOfSheet(same) + 1) : 0;
}

// The target's index of source name `index` (1-based): the name of that
// text the target sees from the same scope, else a copy of the name with
// its formula translated in turn.
int MapName(CWBBook& source, CWBBook& target, int index) {
    CWBCopyContext& context = CopyContext();
    const CWBTable& from = source.GetNameTable();
    CWBTable& to = target.GetNameTable();
    int mapped = context.FindMapped(&from, &to, index - 1);
    if (mapped >= 0)
        return mapped + 1;
    const CWBName* name = source.GetName(index);
    if (name == nullptr)
        return index;
    int found = 0;
    if (target.FindName(name->GetNameW(), TargetScope(source, target, name->GetScope()), &found) ==
        nullptr) {
        auto* copy = new CWBName;
        found = to.AppendSlot() + 1;
        to.Put(found - 1, copy);
        copy->AssignFromBook(*name, source, target);
        // Remembered first: a formula that uses its own name maps to the copy.
        context.RememberMapped(&from, &to, index - 1, found - 1);
        if (const CWBFormula* formula = name->GetFormula()) {
            CWBFormula* translated = CloneFormula(*formula);
            copy->SetFormulaBlock(translated);
            TranslateCopiedFormula(translated->Tokens(), translated->length);
        }
        return found;
    }
    context.RememberMapped(&from, &to, index - 1, found - 1);
    return found;
}

// An external name of the source's entry behind sourceSheet, as the
// target's entry behind targetSheet holds it (1-based).
int MapExtName(CWBBook& source, CWBBook& target, int sourceSheet, int targetSheet, int index) {
    const CWBExtBook* from = source.GetExtBookOf(sourceSheet);
    CWBExtBook* to = target.GetExtBookOf(targetSheet);
    if (from == nullptr || to == nullptr)
        return index;
    if (from->IsOwnBook())
        return MapName(source, target, index);
    const CWBExtName* name = from->GetName(index - 1);
    if (name == nullptr)
        return index;
    return to->FindOrAddName(NameTextToEngine(name->GetText())) + 1;
}
} // namespace

void TranslateCopiedFormula(BYTE* tokens, int length) {
    CWBCopyContext& context = CopyContext();
    CWBBook* source = context.SourceBook();
    CWBBook* target = context.TargetBook();
    if (context.IsSameBook() || source == nullptr || target == nullptr || source == target)
        return;
    for (CWBTokenCursor at(tokens, length); !at.AtEnd(); at.Next()) {
        BYTE* operand = tokens + (at.Operand() - tokens);
        switch (at.Base()) {
        case ptgName:
            WriteWord(operand, static_cast<WORD>(MapName(*source, *target, ReadWord(operand))));
            break;
        case ptgNameX: {
            int from = ReadWord(operand);
            int to = MapExtSheet(*source, *target, from);
            WriteWord(operand, static_cast<WORD>(to));
            WriteWord(operand + 2, static_cast<WORD>(MapExtName(*source, *target, from, to,
                                                                ReadWord(operand + 2))));
            break;
        }
        case ptgRef3d:
        case ptgArea3d:
        case ptgRefErr3d:
        case ptgAreaErr3d:
            WriteWord(operand, static_cast<WORD>(MapExtSheet(*source, *target, ReadWord(operand))));
            break;
        default:
            break;
        }
    }
}
