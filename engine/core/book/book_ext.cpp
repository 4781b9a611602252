// The book's external books and sheets: interning entries, linking them to
// open books, and ordering the open books so that each comes after the
// books it refers to.
#include "engine/core/book/book.h"

#include "engine/core/book/ext_book.h"
#include "engine/core/book/name.h"
#include "engine/core/book/sheet.h"
#include "engine/core/calc/name_eval.h"
#include "engine/core/formula/tokens.h"

#include <algorithm>

// Keeps two linked tables: external books, and external sheets that each name a book entry by
// index plus a first and last sheet. Formulas hold indexes into the sheet table, so adding an
// entry returns its index and dropping one means rewriting tokens. Linking points the book entries
// at the open books that match their names, and the open books are then sorted by these links. To
// drop unused entries, the marks are set from all formulas, then the table is renumbered, the
// formulas are rewritten, and only then are the free slots removed.
CWBExtBook* CWBBook::GetExtBook(int index) const {
    if (index < 0 || index >= m_extBooks.GetSize())
        return nullptr;
    return static_cast<CWBExtBook*>(m_extBooks.Get(index));
}

CWBExtSheet* CWBBook::GetExtSheet(int index) const {
    if (index < 0 || index >= m_extSheets.GetSize())
        return nullptr;
    return static_cast<CWBExtSheet*>(m_extSheets.Get(index));
}

// Goes in two steps, from sheet entry to book entry; a bad index at either step gives null.
CWBExtBook* CWBBook::GetExtBookOf(int extSheet) const {
    const CWBExtSheet* entry = GetExtSheet(extSheet);
    return entry != nullptr ? GetExtBook(entry->GetBook()) : nullptr;
}

// Creates the entry for the book itself on first use, so the returned index can be used without a
// check for a miss.
int CWBBook::OwnExtBookIndex() {
    for (int i = 0; i < m_extBooks.GetSize(); ++i)
        if (const CWBExtBook* entry = GetExtBook(i); entry != nullptr && entry->IsOwnBook())
            return i;
    auto* own = new CWBExtBook;
    own->SetUpOwn(this, 0);
    return m_extBooks.AddUniqueOwned(own);
}

int CWBBook::FindOrAddExtBook(const char* name) {
    std::u16string wide = NameTextFromEngine(name != nullptr ? name : "");
    // A probe with only the name set lets Compare decide equality by the same rule the entries
    // use. A null name is looked up as empty text.
    CWBExtBook probe;
    probe.SetName(wide);
    for (int i = 0; i < m_extBooks.GetSize(); ++i)
        if (const CWBExtBook* entry = GetExtBook(i); entry != nullptr && entry->Compare(probe) == 0)
            return i;
    auto* entry = new CWBExtBook;
    entry->SetName(std::move(wide));
    int index = m_extBooks.AddUniqueOwned(entry);
    // The new entry has a name but no book behind it yet; the next link pass resolves it.
    SetRelinkPending();
    return index;
}

namespace {
// The entry of another open book: the one resolved to it, else one whose
// name it matches; -1 when none.
int FindEntryOf(const CWBBook& owner, const CWBBook& book) {
    for (int i = 0; i < owner.GetExtBookTable().GetSize(); ++i) {
        const CWBExtBook* entry = owner.GetExtBook(i);
        if (entry == nullptr || entry->IsOwnBook() || entry->IsAddIn())
            continue;
        // Resolved entries are searched in a full pass before names are compared, so an exact link
        // wins over an earlier entry whose name merely matches.
        if (entry->GetBook() == &book)
            return i;
    }
    for (int i = 0; i < owner.GetExtBookTable().GetSize(); ++i) {
        const CWBExtBook* entry = owner.GetExtBook(i);
        if (entry == nullptr || entry->IsOwnBook() || entry->IsAddIn())
            continue;
        if (book.MatchesName(NameTextToEngine(entry->GetName()).c_str()))
            return i;
    }
    return -1;
}

// The position of an open book's sheet in the entry's list, added when
// missing; negative indexes stay.
int SheetPosition(CWBExtBook& entry, const CWBBook& book, int sheet) {
    // Negative values are markers such as kLostSheet, not positions, and pass through unchanged.
    if (sheet < 0)
        return sheet;
    const CWBSheet* found = book.GetSheet(sheet);
    if (found == nullptr)
        return CWBExtSheet::kLostSheet;
    return entry.FindOrAddSheetName(found->GetName(), sheet);
}
} // namespace

// For this book, or null, first and last are stored as its own sheet indexes. For another book
// they become positions in that entry's list of sheet names, so the same number can mean different
// sheets in the two cases.
int CWBBook::AddExtSheet(CWBBook* book, int first, int last) {
    if (book == nullptr || book == this)
        return m_extSheets.AddUniqueOwned(new CWBExtSheet(OwnExtBookIndex(), first, last));
    int index = FindEntryOf(*this, *book);
    if (index < 0) {
        auto* entry = new CWBExtBook;
        entry->SetName(NameTextFromEngine(book->GetBookName().GetString()));
        // Linked at once, since the book is known to be open; no pending link pass is needed.
        entry->Relink(book);
        index = m_extBooks.AddUniqueOwned(entry);
    }
    CWBExtBook& entry = *GetExtBook(index);
    int firstAt = SheetPosition(entry, *book, first);
    int lastAt = SheetPosition(entry, *book, last);
    return m_extSheets.AddUniqueOwned(new CWBExtSheet(index, firstAt, lastAt));
}

// All add-in names share one book entry, found by its flag and made on first use. The sheet entry
// carries kNewSheet at both ends because an add-in name belongs to no sheet.
void CWBBook::AddExtName(const char* text, int* extSheet, int* nameIndex) {
    int index = -1;
    for (int i = 0; i < m_extBooks.GetSize() && index < 0; ++i)
        if (const CWBExtBook* entry = GetExtBook(i); entry != nullptr && entry->IsAddIn())
            index = i;
    if (index < 0) {
        auto* entry = new CWBExtBook;
        entry->SetFlags(CWBExtBook::kAddIn);
        index = m_extBooks.AddUniqueOwned(entry);
    }
    int sheetEntry = m_extSheets.AddUniqueOwned(
        new CWBExtSheet(index, CWBExtSheet::kNewSheet, CWBExtSheet::kNewSheet));
    int name = GetExtBook(index)->FindOrAddName(text != nullptr ? text : "");
    if (extSheet != nullptr)
        *extSheet = sheetEntry;
    // Name indexes count from 1 in formulas, so list position 0 is given out as 1.
    if (nameIndex != nullptr)
        *nameIndex = name + 1;
}

void CWBBook::LinkExtBooks() {
    for (int i = 0; i < m_extBooks.GetSize(); ++i) {
        CWBExtBook* entry = GetExtBook(i);
        if (entry == nullptr || entry->IsAddIn())
            continue;
        if (entry->IsOwnBook()) {
            entry->SetBook(this);
            continue;
        }
        CWBBook* open = FindBookByName(NameTextToEngine(entry->GetName()).c_str());
        // A recalculation is needed only when the book behind the entry changes, since its cells
        // may then show other values. An unchanged link costs nothing.
        if (open != entry->GetBook() && open != this)
            m_flags |= kRecalcPending;
        entry->Relink(open);
        // Names are resolved again on each pass, as their indexes belong to the book now linked;
        // with no open book they go back to 0.
        for (int n = 0; n < entry->GetNameCount(); ++n)
            if (CWBExtName* name = entry->GetName(n); name != nullptr)
                name->SetResolved(
                    open != nullptr ? open->FindNameFrom(nullptr, NameTextToEngine(name->GetText()))
                                    : 0);
    }
}

// Goes by resolved links reached through the sheet table, so a book entry that no sheet entry uses
// does not count.
bool CWBBook::RefersToBook(const CWBBook* other) const {
    if (other == nullptr || other == this)
        return false;
    for (int i = 0; i < m_extSheets.GetSize(); ++i)
        if (const CWBExtBook* entry = GetExtBookOf(i);
            entry != nullptr && entry->GetBook() == other)
            return true;
    return false;
}

void CWBBook::PendIfAddIns() {
    if ((m_options & kCounted) == 0)
        return;
    for (int i = 0; i < m_extBooks.GetSize(); ++i)
        if (const CWBExtBook* entry = GetExtBook(i); entry != nullptr && entry->IsAddIn()) {
            m_flags |= kRecalcPending;
            return;
        }
}

void CWBBook::RelinkReferrers() {
    for (CWBBook* book = FirstOpenBook(); book != nullptr; book = book->GetNextBook()) {
        if (book == this)
            continue;
        for (int i = 0; i < book->m_extBooks.GetSize(); ++i) {
            CWBExtBook* entry = book->GetExtBook(i);
            if (entry == nullptr || entry->IsOwnBook() || entry->IsAddIn())
                continue;
            // After a rename, entries already linked here no longer match by name, so the pointer
            // is tested as well. Entries that match the new name without being linked are taken
            // over too.
            if (entry->GetBook() == this ||
                MatchesName(NameTextToEngine(entry->GetName()).c_str())) {
                entry->SetName(NameTextFromEngine(m_name.GetString()));
                entry->Relink(this);
            }
        }
    }
}

// The sheet's index, not its old name, finds the list item to rename in each book linked to this
// one.
void CWBBook::RenameExtSheetName(int sheet, const char* newName) {
    std::u16string wide = NameTextFromEngine(newName != nullptr ? newName : "");
    for (CWBBook* book = FirstOpenBook(); book != nullptr; book = book->GetNextBook())
        for (int i = 0; i < book->m_extBooks.GetSize(); ++i) {
            CWBExtBook* entry = book->GetExtBook(i);
            if (entry == nullptr || entry->GetBook() != this)
                continue;
            if (CWBExtSheetName* name = entry->GetSheetName(entry->FindSheetIndex(sheet));
                name != nullptr)
                name->SetName(wide);
        }
}

// Clears the pointers other open books hold to this one, which would dangle once it is deleted.
// The entries and their names stay, so a later link pass can resolve them again.
void CWBBook::ForgetReferrers() {
    for (CWBBook* book = FirstOpenBook(); book != nullptr; book = book->GetNextBook())
        for (int i = 0; i < book->m_extBooks.GetSize(); ++i) {
            CWBExtBook* entry = book->GetExtBook(i);
            if (entry == nullptr || entry->GetBook() != this || book == this)
                continue;
            entry->SetBook(nullptr);
            for (int n = 0; n < entry->GetNameCount(); ++n)
                if (CWBExtName* name = entry->GetName(n); name != nullptr)
                    name->SetResolved(0);
        }
}

void CWBBook::SetOpenBookOrder(const std::vector<CWBBook*>& order) {
    // All books leave the list before the first goes back in, so no link of the old order
    // survives.
    for (CWBBook* book : order)
        book->Unlink();
    for (auto it = order.rbegin(); it != order.rend(); ++it)
        (*it)->Link();
}

namespace {
void VisitBook(CWBBook* book, std::vector<CWBBook*>& order) {
    if (book->HasFlags(CWBBook::kVisited))
        return;
    // The flag is set before the recursion, so books that refer to each other in a ring do not
    // recurse for ever.
    book->SetFlags(CWBBook::kVisited);
    for (int i = 0; i < book->GetExtBookTable().GetSize(); ++i) {
        const CWBExtBook* entry = book->GetExtBook(i);
        if (entry == nullptr || entry->GetBook() == nullptr || entry->GetBook() == book)
            continue;
        if (CWBBook::IsOpen(entry->GetBook()))
            VisitBook(entry->GetBook(), order);
    }
    // A book is added after those it refers to: if A refers to B and B to C, a visit to A gives C,
    // B, A. In a ring, the book visited first comes last.
    order.push_back(book);
}
} // namespace

void ResolveBookLinks() {
    // Works on a copy of the list, because the books are unlinked and linked again further down.
    std::vector<CWBBook*> books;
    for (CWBBook* book = CWBBook::FirstOpenBook(); book != nullptr; book = book->GetNextBook())
        books.push_back(book);
    // All links are set before the first visit, since the visits follow the resolved book
    // pointers. The visited flags are cleared here because the last run left them set.
    for (CWBBook* book : books) {
        book->ClearFlags(CWBBook::kVisited);
        book->LinkExtBooks();
    }
    std::vector<CWBBook*> order;
    for (CWBBook* book : books)
        VisitBook(book, order);
    CWBBook::SetOpenBookOrder(order);
    ClearRelinkPending();
}

// Marking, dropping and rewriting the external-sheet indexes formulas hold.
namespace {
bool CarriesExtSheet(BYTE base) {
    return base == ptgNameX || base == ptgRef3d || base == ptgArea3d || base == ptgRefErr3d ||
           base == ptgAreaErr3d;
}
} // namespace

void CWBBook::MarkExtSheetsIn(const BYTE* tokens, int length) {
    for (CWBTokenCursor at(tokens, length); !at.AtEnd(); at.Next())
        if (CarriesExtSheet(at.Base()))
            m_extSheets.SetMark(ReadWord(at.Operand()), CWBTable::kInUseMark);
}

// After this the marks hold new indexes: with entry 1 of 0, 1 and 2 unmarked, entry 2 gets mark 1.
// The slots themselves stay until FinishExtSheetDrop, so old indexes can still be looked up.
bool CWBBook::DropUnmarkedExtSheets() {
    return m_extSheets.Renumber(0);
}

void CWBBook::RewriteExtSheetIndexes(BYTE* tokens, int length) const {
    for (CWBTokenCursor at(tokens, length); !at.AtEnd(); at.Next()) {
        if (!CarriesExtSheet(at.Base()))
            continue;
        // The cursor gives read-only access, so the operand's offset is applied to the writable
        // buffer. Only the word at its start changes and the token length stays the same.
        BYTE* operand = tokens + (at.Operand() - tokens);
        int mark = m_extSheets.GetMark(ReadWord(operand));
        // A negative mark is no new index, so such an operand keeps its old value.
        if (mark >= 0)
            WriteWord(operand, static_cast<WORD>(mark));
    }
}

// Must come after all formulas are rewritten, as it removes the slots whose marks the rewrite
// reads.
void CWBBook::FinishExtSheetDrop() {
    m_extSheets.RemoveFree();
    // External books that no entry goes through.
    m_extBooks.MarkFree(0);
    for (int i = 0; i < m_extSheets.GetSize(); ++i)
        if (const CWBExtSheet* entry = GetExtSheet(i))
            m_extBooks.SetMark(entry->GetBook(), CWBTable::kInUseMark);
    // The surviving sheet entries take the new book indexes from the marks, so this must happen
    // before the free book slots are removed.
    if (m_extBooks.Renumber(0))
        for (int i = 0; i < m_extSheets.GetSize(); ++i)
            if (CWBExtSheet* entry = GetExtSheet(i))
                entry->SetBook(m_extBooks.GetMark(entry->GetBook()));
    m_extBooks.RemoveFree();
}
