// The book's external sheets, external names and add-ins for the parser
// and the writer.
#include "engine/core/book/book_formula_env.h"

#include "engine/core/book/book.h"
#include "engine/core/book/book_prefix.h"
#include "engine/core/book/ext_book.h"
#include "engine/core/book/name.h"
#include "engine/core/book/sheet.h"
#include "engine/core/formula/formula_text.h"

// Translates between the text of a formula and the indexes its tokens hold, for external sheets,
// external names and add-ins. When parsing, a prefix becomes a sheet entry and a name is then
// looked up in the book behind that entry, with missing entries added on the way. When writing,
// the same indexes are followed back to names. Name indexes count from 1 and 0 means no name,
// while sheet entries count from 0 and use -1 for failure.
int CWBBookFormulaEnv::ExtSheetForPrefix(const std::string& prefix) {
    bool explicitBook = false;
    int first = -1;
    int last = -1;
    CWBBook* book = ParseBookSheetPrefix(&m_book, prefix, &explicitBook, &first, &last);
    if (book == nullptr)
        return -1;
    return m_book.AddExtSheet(book, first, last);
}

int CWBBookFormulaEnv::FindExtName(int extSheet, const std::string& text) {
    CWBExtBook* entry = m_book.GetExtBookOf(extSheet);
    if (entry == nullptr || entry->IsAddIn())
        return 0;
    // A name of this book itself is one of its defined names.
    if (entry->IsOwnBook())
        return FindName(text, true);
    return entry->FindOrAddName(text) + 1;
}

bool CWBBookFormulaEnv::AddInName(const std::string& text, int* extSheet, int* nameIndex) {
    m_book.AddExtName(text.c_str(), extSheet, nameIndex);
    return true;
}

namespace {
// A sheet of the entry's list (the book's own sheets for the own entry).
std::string SheetNameAt(const CWBBook& book, const CWBExtBook& entry, int position) {
    // The own entry's positions are live sheet indexes, so a renamed sheet shows its current name.
    // Another book's names come from the entry's stored list, which needs no open book.
    if (entry.IsOwnBook()) {
        const CWBSheet* sheet = book.GetSheet(position);
        return sheet != nullptr ? sheet->GetName() : std::string();
    }
    const CWBExtSheetName* name = entry.GetSheetName(position);
    return name != nullptr ? NameTextToEngine(name->GetName()) : std::string();
}
} // namespace

bool CWBBookFormulaEnv::ExtSheetText(int extSheet, CWBExtSheetText* text) {
    const CWBExtSheet* sheet = m_book.GetExtSheet(extSheet);
    const CWBExtBook* entry = sheet != nullptr ? m_book.GetExtBook(sheet->GetBook()) : nullptr;
    if (entry == nullptr || entry->IsAddIn())
        return false;
    CWBExtSheetText out;
    out.otherBook = !entry->IsOwnBook();
    out.book = NameTextToEngine(entry->GetName());
    // A negative end marks a sheet that cannot be named, so the reference is reported as deleted
    // and the names stay empty.
    if (sheet->GetFirst() < 0 || sheet->GetLast() < 0) {
        out.deleted = true;
    } else {
        out.first = SheetNameAt(m_book, *entry, sheet->GetFirst());
        out.last = SheetNameAt(m_book, *entry, sheet->GetLast());
        // A position that no longer yields a name counts as deleted too, even if only one end of
        // the range is affected.
        out.deleted = out.first.empty() || out.last.empty();
    }
    *text = out;
    return true;
}

std::string CWBBookFormulaEnv::ExtNameText(int extSheet, int nameIndex) {
    const CWBExtBook* entry = m_book.GetExtBookOf(extSheet);
    if (entry == nullptr)
        return {};
    if (entry->IsOwnBook())
        return NameText(nameIndex);
    // Undoes the + 1 of FindExtName and AddExtName, so index 1 reads list position 0.
    const CWBExtName* name = entry->GetName(nameIndex - 1);
    if (name == nullptr)
        return {};
    std::string text = NameTextToEngine(name->GetText());
    // Add-in names are written bare, since their shared entry stands for no book that could go
    // before the "!".
    if (entry->IsAddIn())
        return text;
    std::string book = NameTextToEngine(entry->GetName());
    return (NeedsQuotes(book) ? Quoted(book) : book) + "!" + text;
}
