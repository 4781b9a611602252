// The copy context: the source and target book and sheet of a copy under
// way with the tables their cells and formats point into, the marks that
// treat it as local, and the indexes that tables have mapped from the
// source into the target for this copy. CWBBook::BeginBookCopy fills it;
// EndBookCopy empties it.
#pragma once

#include <map>
#include <tuple>

class CWBBook;
class CWBFormatTables;
class CWBSheet;
class CWBTable;

// One side of a copy.
struct CWBCopySide {
    CWBBook* book = nullptr;
    CWBSheet* sheet = nullptr;
    // The book's shared tables, and its cell-format table among them;
    // null for a side without a book.
    CWBFormatTables* tables = nullptr;
    CWBTable* cellFormats = nullptr;
};

class CWBCopyContext {
public:
    // Starts a copy: the marks follow from the books and sheets, and the
    // mapped indexes of any earlier copy are forgotten.
    void Begin(const CWBCopySide& source, const CWBCopySide& target);
    void End();

    CWBBook* SourceBook() const { return m_source.book; }
    CWBSheet* SourceSheet() const { return m_source.sheet; }
    CWBBook* TargetBook() const { return m_target.book; }
    CWBSheet* TargetSheet() const { return m_target.sheet; }
    const CWBCopySide& Source() const { return m_source; }
    const CWBCopySide& Target() const { return m_target; }

    bool IsSameBook() const { return m_sameBook > 0; }
    bool IsSameSheet() const { return m_sameSheet > 0; }
    // Raising a mark treats the copy as local until it is lowered again.
    void RaiseSameBook() { ++m_sameBook; }
    void LowerSameBook() { --m_sameBook; }
    void RaiseSameSheet() { ++m_sameSheet; }
    void LowerSameSheet() { --m_sameSheet; }

    // The target index that `target` gave source's entry `index` in this
    // copy; -1 when it has none yet.
    int FindMapped(const CWBTable* source, const CWBTable* target, int index) const;
    void RememberMapped(const CWBTable* source, const CWBTable* target, int index, int mapped);

private:
    CWBCopySide m_source;
    CWBCopySide m_target;
    int m_sameBook = 1;
    int m_sameSheet = 1;
    std::map<std::tuple<const CWBTable*, const CWBTable*, int>, int> m_mapped;
};

// The process-wide context (the engine runs on one thread).
CWBCopyContext& CopyContext();
