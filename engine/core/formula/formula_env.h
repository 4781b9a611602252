// What the parser and the text writer need of the book a formula belongs
// to: its names, its external sheets and external names. The book answers
// for itself and the formula's sheet; tests use stand-ins.
#pragma once

#include <string>

// The sheet part of a 3-D reference, as the external-sheet entry gives it.
struct CWBExtSheetText {
    bool deleted = false;   // the first or the last sheet is gone
    bool otherBook = false; // sheets of another book
    std::string book;       // that book's name
    std::string first;
    std::string last; // equal to first for one sheet
};

class CWBFormulaEnv {
public:
    virtual ~CWBFormulaEnv() = default;

    // Parser. Texts are engine text.
    // The external-sheet index for the text before "!" (quotes removed),
    // found or added; -1 when it names no open book or sheet.
    virtual int ExtSheetForPrefix(const std::string& prefix) = 0;
    // The 1-based index of the name seen from the formula's sheet (its own
    // names first, then the book's); with create an undefined name is added.
    // 0 when there is none.
    virtual int FindName(const std::string& text, bool create) = 0;
    // The 1-based index of an external name of the book behind an
    // external-sheet entry, added when missing; 0 when it cannot be.
    virtual int FindExtName(int extSheet, const std::string& text) = 0;
    // The add-in entry (made when missing) and the index of text among its
    // names (added when missing); false when it cannot be made.
    virtual bool AddInName(const std::string& text, int* extSheet, int* nameIndex) = 0;

    // Writer.
    // The name with that 1-based index; empty when there is none.
    virtual std::string NameText(int index) = 0;
    virtual bool ExtSheetText(int extSheet, CWBExtSheetText* text) = 0;
    // An external name as formula text ("Book!Name", or the add-in
    // function's name alone); empty when there is none.
    virtual std::string ExtNameText(int extSheet, int nameIndex) = 0;
};
