#include "engine/core/book/ext_copy.h"

#include "engine/core/book/book.h"
#include "engine/core/book/ext_book.h"
#include "engine/core/formula/tokens.h"
#include "engine/core/model/copy_context.h"

namespace {
// The target's entry for the same external book; -1 for the source's own
// entry, whose sheets become the target's own.
int TargetExtBook(CWBBook& target, const CWBExtBook& entry) {
    if (entry.IsAddIn()) {
        for (int i = 0; i < target.GetExtBookTable().GetSize(); ++i)
            if (const CWBExtBook* own = target.GetExtBook(i); own != nullptr && own->IsAddIn()) return i;
        auto* addIn = new CWBExtBook;
        addIn->SetFlags(CWBExtBook::kAddIn);
        return target.GetExtBookTable().AddUniqueOwned(addIn);
    }
    if (entry.IsOwnBook()) return -1;
    int index = target.FindOrAddExtBook(NarrowEngineText(entry.GetName()).c_str());
    if (CWBExtBook* added = target.GetExtBook(index); added->GetBook() == nullptr && entry.GetBook() != nullptr)
        added->Relink(entry.GetBook());
    return index;
}

// A position of the source entry's sheet list in the target entry's list.
int TargetSheetPosition(const CWBExtBook& from, CWBExtBook& to, int position) {
    const CWBExtSheetName* name = position >= 0 ? from.GetSheetName(position) : nullptr;
    if (name == nullptr) return position;
    return to.FindOrAddSheetName(NarrowEngineText(name->GetName()), name->GetSheet());
}

int MapExtSheet(CWBBook& source, CWBBook& target, int index) {
    CWBCopyContext& context = CopyContext();
    int mapped = context.FindMapped(&source.GetExtSheetTable(), &target.GetExtSheetTable(), index);
    if (mapped >= 0) return mapped;
    const CWBExtSheet* sheet = source.GetExtSheet(index);
    const CWBExtBook* entry = sheet != nullptr ? source.GetExtBook(sheet->GetBook()) : nullptr;
    if (entry == nullptr) return index;
    int book = TargetExtBook(target, *entry);
    if (book < 0) {
        // The source's own sheets stay the same span of the target's own:
        // a template's sheets are copied in order.
        mapped = target.AddExtSheet(&target, sheet->GetFirst(), sheet->GetLast());
    } else {
        CWBExtBook& to = *target.GetExtBook(book);
        int first = TargetSheetPosition(*entry, to, sheet->GetFirst());
        int last = TargetSheetPosition(*entry, to, sheet->GetLast());
        mapped = target.GetExtSheetTable().AddUniqueOwned(new CWBExtSheet(book, first, last));
    }
    context.RememberMapped(&source.GetExtSheetTable(), &target.GetExtSheetTable(), index, mapped);
    return mapped;
}

// The target's index of source name `index` (1-based).
int MapName(CWBBook& source, CWBBook& target, int index) {
    (void)source;
    (void)target;
    return index;
}

// An external name of the source's entry behind sourceSheet, as the
// target's entry behind targetSheet holds it (1-based).
int MapExtName(CWBBook& source, CWBBook& target, int sourceSheet, int targetSheet, int index) {
    const CWBExtBook* from = source.GetExtBookOf(sourceSheet);
    CWBExtBook* to = target.GetExtBookOf(targetSheet);
    if (from == nullptr || to == nullptr) return index;
    if (from->IsOwnBook()) return MapName(source, target, index);
    const CWBExtName* name = from->GetName(index - 1);
    if (name == nullptr) return index;
    return to->FindOrAddName(NarrowEngineText(name->GetText())) + 1;
}
} // namespace

void TranslateCopiedFormula(BYTE* tokens, int length) {
    CWBCopyContext& context = CopyContext();
    CWBBook* source = context.SourceBook();
    CWBBook* target = context.TargetBook();
    if (context.IsSameBook() || source == nullptr || target == nullptr || source == target) return;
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
            WriteWord(operand + 2, static_cast<WORD>(MapExtName(*source, *target, from, to, ReadWord(operand + 2))));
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
