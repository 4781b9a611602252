// The tables a book shares between its sheets that cell formats point
// into: fonts, cell formats, number formats, cell rules and rule texts,
// and the book's palette. The book implements this; records reach a book's
// tables through it.
#pragma once

class CWBBook;
class CWBTable;
class CWSPalette;

// Largest index of each table (a table of maximum index N holds N + 1).
inline constexpr int kWBMaxFontIndex = 255;
inline constexpr int kWBMaxCellFormatIndex = 8'190;
inline constexpr int kWBMaxNumFmtIndex = 512;
inline constexpr int kWBMaxRuleIndex = 4'094;
inline constexpr int kWBMaxRuleTextIndex = 4'094;

class CWBFormatTables {
public:
    virtual ~CWBFormatTables() = default;

    virtual CWBTable& GetFontTable() = 0;
    virtual CWBTable& GetCellFormatTable() = 0;
    // Entries are CWBNumFmtElement.
    virtual CWBTable& GetNumFmtTable() = 0;
    virtual CWBTable& GetCellRuleTable() = 0;
    virtual CWBTable& GetRuleTextTable() = 0;
    // Made with its defaults on first need.
    virtual CWSPalette& GetPalette() = 0;
};

// The tables of the source and target book while a copy between two books
// runs (the copy context holds them); both null otherwise.
struct CWBCopyTables {
    CWBFormatTables* source = nullptr;
    CWBFormatTables* target = nullptr;
    bool Active() const { return source != nullptr && target != nullptr; }
};
CWBCopyTables CopyTablesBetweenBooks();
