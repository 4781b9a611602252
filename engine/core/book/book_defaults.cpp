// A book's shared default tables: the 21 cell formats, 6 fonts, the 64
// built-in number formats, the empty rule and rule text.
#include "engine/core/book/book.h"

#include "engine/core/book/sheet.h"
#include "engine/core/formats/cell_format.h"
#include "engine/core/formats/default_formats.h"
#include "engine/core/formats/num_fmt_element.h"
#include "engine/core/numfmt/builtin_formats.h"

#include <array>

namespace {
bool NumFmtInUse(CWBTable& formats, int index) {
    for (int i = 0; i < formats.GetSize(); ++i) {
        auto* format = static_cast<CWBCellFormat*>(formats.Get(i));
        if (format != nullptr && format->GetNumFmt() == index)
            return true;
    }
    return false;
}

void RedirectNumFmt(CWBTable& formats, int from, int to) {
    for (int i = 0; i < formats.GetSize(); ++i) {
        auto* format = static_cast<CWBCellFormat*>(formats.Get(i));
        if (format != nullptr && format->GetNumFmt() == from)
            format->SetNumFmt(static_cast<WORD>(to));
    }
}
} // namespace

// Entries 0..63 become the built-in formats. An existing entry that
// differs and that a cell format uses moves to the end of the table, and
// the cell formats follow it, so what cells show stays as it was.
void CWBBook::InitNumberFormats() {
    static const std::array<CWBNumFmtEntry, kBuiltinFormatCount> builtins = [] {
        std::array<CWBNumFmtEntry, kBuiltinFormatCount> entries;
        MakeBuiltinEntries(entries);
        return entries;
    }();
    if (m_numFmts.GetSize() < kBuiltinFormatCount)
        m_numFmts.SetSize(kBuiltinFormatCount);
    for (int i = 0; i < kBuiltinFormatCount; ++i) {
        auto* existing = static_cast<CWBNumFmtElement*>(m_numFmts.Get(i));
        if (existing != nullptr && existing->m_entry == builtins[static_cast<size_t>(i)])
            continue;
        if (existing != nullptr && NumFmtInUse(m_cellFormats, i)) {
            int moved = m_numFmts.AppendSlot();
            m_numFmts.SetAt(moved, existing);
            m_numFmts.SetAt(i, nullptr);
            RedirectNumFmt(m_cellFormats, i, moved);
        }
        m_numFmts.Put(i, new CWBNumFmtElement(builtins[static_cast<size_t>(i)]));
    }
}

void CWBBook::InitDefaults() {
    ClearFlags(kSetUp);
    EnsureDefaultFormatTables(*this);
    InitNumberFormats();
    if (GetSheetCount() == 0)
        AddSheet(0);
    for (int i = 0; i < GetSheetCount(); ++i)
        GetSheet(i)->EnsureDefaultFormat();
    SetFlags(kSetUp);
}
