#include "engine/core/calc/ref_walk_sheets.h"

#include "engine/core/book/book.h"
#include "engine/core/calc/ref_walk_ext.h"
#include "engine/core/formula/tokens.h"

#include <algorithm>
#include <vector>

namespace {

// Turns every 3-D reference through a lost entry into its #REF! form.
class CWBLostSheetWalk : public CWBRefWalk {
public:
    CWBLostSheetWalk(CWBBook& book, std::vector<int> lost)
        : CWBRefWalk(book), m_lost(std::move(lost)) {}

protected:
    void WalkTokens() override {
        for (CWBTokenCursor t(m_tokens, m_length); !t.AtEnd(); t.Next()) {
            const BYTE base = t.Base();
            if (base != ptgRef3d && base != ptgArea3d)
                continue;
            if (std::find(m_lost.begin(), m_lost.end(), ReadWord(t.Operand())) == m_lost.end())
                continue;
            BYTE* code = const_cast<BYTE*>(t.pos);
            *code = static_cast<BYTE>(*code + 2);
            m_changed = true;
        }
    }
    void WalkRefList(CWBFmlaCell&) override {}
    int AdjustCell(Ref&) override { return kUnchanged; }
    int AdjustArea(Ref&) override { return kUnchanged; }

private:
    std::vector<int> m_lost;
};

// The entries of `owner` that point into `book`.
void AdjustEntriesOf(CWBBook& owner, CWBBook& book, int first, int change) {
    struct Span {
        int index, first, last;
    };
    // Spans are read before the owner's sheet lists follow the book, and
    // written after.
    std::vector<Span> changed;
    std::vector<int> lost;
    const int count = BookExtSheetCount(&owner);
    for (int index = 0; index < count; ++index) {
        CWBBook* target = nullptr;
        int f = -1, l = -1;
        if (!BookExtSheet(&owner, index, &target, &f, &l) || target != &book || f < 0 || l < 0)
            continue;
        const int oldFirst = f, oldLast = l;
        if (!CWBSheetIndexWalk::AdjustSpan(&f, &l, first, change, book.GetSheetCount()))
            lost.push_back(index);
        if (f != oldFirst || l != oldLast)
            changed.push_back({index, f, l});
    }
    RelinkBookExtSheets(&owner, &book);
    for (const Span& span : changed)
        SetBookExtSheetSpan(&owner, span.index, span.first, span.last);
    if (lost.empty())
        return;
    CWBLostSheetWalk walk(owner, std::move(lost));
    walk.Walk(0, CWBBook::kMaxSheets - 1, {0, 0, kWBMaxRow, kWBMaxCol}, true, false);
}

} // namespace

bool CWBSheetIndexWalk::AdjustSpan(int* firstSheet, int* lastSheet, int first, int change,
                                   int sheetCount) {
    int f = *firstSheet, l = *lastSheet;
    if (l < first)
        return true;
    l = std::max(l + change, first - 1);
    if (f >= first)
        f = std::max(f + change, first);
    l = std::min(l, sheetCount - 1);
    if (l < f)
        f = l = -1;
    *firstSheet = f;
    *lastSheet = l;
    return f >= 0;
}

void CWBSheetIndexWalk::Run(CWBBook& book, int first, int change) {
    if (change == 0)
        return;
    AdjustEntriesOf(book, book, first, change);
    for (CWBBook* other = CWBBook::FirstOpenBook(); other != nullptr; other = other->GetNextBook())
        if (other != &book)
            AdjustEntriesOf(*other, book, first, change);
}
