// The books a book's formulas refer to, as table records: CWBExtBook (one
// of them the book itself, one the add-in functions), the sheet names and
// external names each keeps, and CWBExtSheet, the sheet span a 3-D
// reference or an external name goes through. Texts are UTF-16; lookups
// compare them case-insensitively in the engine's code page.
#pragma once

#include "engine/core/book/name.h"
#include "engine/core/model/table.h"
#include "engine/core/model/table_element.h"
#include "platform/types.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

class CWBBook;

// Engine text (Windows-1252) to UTF-16 and back, as name texts convert.
inline std::u16string WidenEngineText(std::string_view text) {
    return NameTextFromEngine(std::string(text).c_str());
}
inline std::string NarrowEngineText(const std::u16string& text) {
    return NameTextToEngine(text);
}

// A sheet of an external book: its name and the index of the open book's
// sheet of that name (-1 when none).
class CWBExtSheetName : public CWBTableElement {
public:
    CWBExtSheetName() = default;
    CWBExtSheetName(std::u16string name, int sheet) : m_name(std::move(name)), m_sheet(sheet) {}

    CWBTableElement* Clone() const override { return new CWBExtSheetName; }
    void Assign(const CWBTableElement& other) override;
    int Compare(const CWBTableElement& other) const override;

    const std::u16string& GetName() const { return m_name; }
    void SetName(std::u16string name) { m_name = std::move(name); }
    int GetSheet() const { return m_sheet; }
    void SetSheet(int sheet) { m_sheet = sheet; }

private:
    std::u16string m_name;
    int m_sheet = -1;
};

// A name defined in an external book (or an add-in function's name).
class CWBExtName : public CWBTableElement {
public:
    CWBExtName() = default;
    explicit CWBExtName(std::u16string text) : m_text(std::move(text)) {}

    CWBTableElement* Clone() const override { return new CWBExtName; }
    void Assign(const CWBTableElement& other) override;
    int Compare(const CWBTableElement& other) const override;

    WORD GetFlags() const { return m_flags; }
    void SetFlags(WORD flags) { m_flags = flags; }
    const std::u16string& GetText() const { return m_text; }
    void SetText(std::u16string text) { m_text = std::move(text); }
    // The 1-based index of the open book's global name it resolves to; 0
    // while unresolved. Checked against the text on use, since names of
    // the other book may come and go between relinks.
    int GetResolved() const { return m_resolved; }
    void SetResolved(int index) { m_resolved = index; }
    // Tokens the file supplied for the name; empty when none.
    const std::vector<BYTE>& GetFormula() const { return m_formula; }
    void SetFormula(std::vector<BYTE> tokens) { m_formula = std::move(tokens); }

private:
    WORD m_flags = 0;
    std::u16string m_text;
    int m_resolved = 0;
    std::vector<BYTE> m_formula;
};

class CWBExtBook : public CWBTableElement {
public:
    enum Flags : WORD {
        kOwnBook = 0x0001, // the entry is the book itself
        kAddIn = 0x0002,   // the entry holds add-in functions
    };
    static constexpr int kMaxIndex = 16'383;

    CWBExtBook() = default;

    CWBTableElement* Clone() const override { return new CWBExtBook; }
    void Assign(const CWBTableElement& other) override;
    // Equal: same flags and the same book name (any case).
    int Compare(const CWBTableElement& other) const override;

    // The entry of `book` itself: resolved to it, flags |= own, its name.
    void SetUpOwn(CWBBook* book, WORD flags);

    WORD GetFlags() const { return m_flags; }
    void SetFlags(WORD flags) { m_flags = flags; }
    bool IsOwnBook() const { return (m_flags & kOwnBook) != 0; }
    bool IsAddIn() const { return (m_flags & kAddIn) != 0; }
    const std::u16string& GetName() const { return m_name; }
    void SetName(std::u16string name) { m_name = std::move(name); }
    // The open book it resolves to; null while that book is not open.
    CWBBook* GetBook() const { return m_book; }
    void SetBook(CWBBook* book) { m_book = book; }

    // Sheet names (0-based entries).
    CWBTable& SheetNames() { return m_sheetNames; }
    const CWBTable& SheetNames() const { return m_sheetNames; }
    int GetSheetNameCount() const { return m_sheetNames.GetSize(); }
    CWBExtSheetName* GetSheetName(int index) const;
    // The entry of a sheet name (engine text); -1 when none.
    int FindSheetName(std::string_view text) const;
    // The same, appending an entry (matching `sheet`) when missing.
    int FindOrAddSheetName(std::string_view text, int sheet);
    // The list's position of the open book's sheet `sheet`; -1 when none.
    int FindSheetIndex(int sheet) const;
    // The open book's sheet at a list position (-1 when the position is
    // not in the list); a negative position (no sheets, gone) stays.
    int OpenSheetAt(int position) const;

    // External names (0-based entries; formulas carry them 1-based).
    CWBTable& Names() { return m_names; }
    const CWBTable& Names() const { return m_names; }
    int GetNameCount() const { return m_names.GetSize(); }
    CWBExtName* GetName(int index) const;
    // The entry of a name text (engine text); -1 when none.
    int FindName(std::string_view text) const;
    // The same, appending the name when missing (throws when full).
    int FindOrAddName(std::string_view text);

    // Points the entry at an open book: an empty sheet list gets the book's
    // sheet names in order; otherwise each entry gets the index of the
    // book's sheet of its name (-1 when none).
    void Relink(CWBBook* book);

private:
    WORD m_flags = 0;
    std::u16string m_name;
    CWBBook* m_book = nullptr;
    CWBTable m_sheetNames{kMaxIndex, CWBTable::kBookScope};
    CWBTable m_names{kMaxIndex, CWBTable::kBookScope};
};

// The sheet span of a 3-D reference: the external book's entry and its
// first and last sheet (positions in the entry's sheet list; for the own
// entry, the book's sheet indexes).
class CWBExtSheet : public CWBTableElement {
public:
    static constexpr int kNewSheet = -2;  // not yet filled
    static constexpr int kLostSheet = -1; // the sheets are gone

    CWBExtSheet() = default;
    CWBExtSheet(int book, int first, int last) : m_book(book), m_first(first), m_last(last) {}

    CWBTableElement* Clone() const override { return new CWBExtSheet; }
    void Assign(const CWBTableElement& other) override;
    int Compare(const CWBTableElement& other) const override;

    int GetBook() const { return m_book; }
    void SetBook(int book) { m_book = book; }
    int GetFirst() const { return m_first; }
    int GetLast() const { return m_last; }
    void SetSheets(int first, int last) {
        m_first = first;
        m_last = last;
    }
    void SetLost() { SetSheets(kLostSheet, kLostSheet); }
    bool IsLost() const { return m_first == kLostSheet || m_last == kLostSheet; }

private:
    int m_book = 0;
    int m_first = kNewSheet;
    int m_last = kNewSheet;
};
