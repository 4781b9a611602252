// A book stand-in for the formula tests and fuzz targets: sheets, an
// external-sheet table, names and external names.
#pragma once

#include "engine/core/formula/formula_env.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <string>
#include <vector>

// The sizes are compared first because this form of std::equal reads as many characters from b as
// a has. The casts keep characters above 127 from reaching toupper as negative values, which is
// undefined.
inline bool SameNoCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::toupper(static_cast<unsigned char>(x)) ==
                      std::toupper(static_cast<unsigned char>(y));
           });
}

// Sheets "Sheet1", "Sheet 2", "Sheet3" of this book, and "Data" of an open
// book "Other.xls".
class StandInFormulaEnv : public CWBFormulaEnv {
public:
    // A reference to another sheet holds an index into extSheets, not a sheet number. A negative
    // first or last marks a deleted sheet, except for the add-in entry, which uses -2 for both.
    struct ExtSheet {
        int book; // 0 this book, 1 the other book, 2 add-ins
        int first, last;
    };
    std::vector<std::string> sheets = {"Sheet1", "Sheet 2", "Sheet3"};
    std::vector<std::string> otherSheets = {"Data"};
    std::vector<ExtSheet> extSheets;
    std::vector<std::string> names;                                // 1-based in formulas
    // Indexed by ExtSheet::book, so it needs one list for each of the three book values.
    std::vector<std::vector<std::string>> extNames = {{}, {}, {}}; // per book
    // Runs inside FindName, like a host answering the book's change event.
    std::function<void()> onFindName;

    // Gives a zero-based position, unlike the name lookups below, whose results start at 1; -1
    // means not found.
    int Sheet(const std::vector<std::string>& list, const std::string& text) {
        for (std::size_t i = 0; i < list.size(); ++i)
            if (SameNoCase(list[i], text))
                return static_cast<int>(i);
        return -1;
    }
    // Reuses an equal entry, so compiling the same text twice yields the same index and therefore
    // the same token bytes.
    int AddExt(int book, int first, int last) {
        for (std::size_t i = 0; i < extSheets.size(); ++i) {
            const ExtSheet& e = extSheets[i];
            if (e.book == book && e.first == first && e.last == last)
                return static_cast<int>(i);
        }
        extSheets.push_back({book, first, last});
        return static_cast<int>(extSheets.size()) - 1;
    }

    // Turns the text before the exclamation mark into an extSheets index, or -1 if a book or sheet
    // is unknown. For "[Other.xls]Data" the bracket closes at 10, the nine characters between are
    // the book, and "Data" is looked up in otherSheets.
    int ExtSheetForPrefix(const std::string& prefix) override {
        int book = 0;
        std::string rest = prefix;
        const std::vector<std::string>* list = &sheets;
        if (!rest.empty() && rest[0] == '[') {
            std::size_t close = rest.find(']');
            if (close == std::string::npos || !SameNoCase(rest.substr(1, close - 1), "Other.xls"))
                return -1;
            book = 1;
            list = &otherSheets;
            rest = rest.substr(close + 1);
        }
        // An open book's name alone stands for its first sheet.
        if (book == 0 && SameNoCase(rest, "Other.xls"))
            return AddExt(1, 0, 0);
        // Without a colon, substr takes the whole rest and last equals first. "Sheet3:Sheet1"
        // gives 2 and 0, which are stored in order as 0 and 2.
        std::size_t colon = rest.find(':');
        int first = Sheet(*list, rest.substr(0, colon));
        int last = colon == std::string::npos ? first : Sheet(*list, rest.substr(colon + 1));
        if (first < 0 || last < 0)
            return -1;
        return AddExt(book, std::min(first, last), std::max(first, last));
    }
    // Returns a position starting at 1, leaving 0 free for "not found" when create is false. The
    // callback runs before the search, so changes it makes to names are seen by this lookup.
    int FindName(const std::string& text, bool create) override {
        if (onFindName)
            onFindName();
        for (std::size_t i = 0; i < names.size(); ++i)
            if (SameNoCase(names[i], text))
                return static_cast<int>(i) + 1;
        if (!create)
            return 0;
        names.push_back(text);
        return static_cast<int>(names.size());
    }
    // The index must be a valid extSheets entry, as it is not checked here. A missing name is
    // added without asking, and entries of the same book share one list.
    int FindExtName(int extSheet, const std::string& text) override {
        auto& list =
            extNames[static_cast<std::size_t>(extSheets[static_cast<std::size_t>(extSheet)].book)];
        for (std::size_t i = 0; i < list.size(); ++i)
            if (SameNoCase(list[i], text))
                return static_cast<int>(i) + 1;
        list.push_back(text);
        return static_cast<int>(list.size());
    }
    // All add-in names hang on a single shared entry of book 2, told apart by their name index.
    bool AddInName(const std::string& text, int* extSheet, int* nameIndex) override {
        *extSheet = AddExt(2, -2, -2);
        *nameIndex = FindExtName(*extSheet, text);
        return true;
    }
    std::string NameText(int index) override {
        return index >= 1 && index <= static_cast<int>(names.size())
                   ? names[static_cast<std::size_t>(index) - 1]
                   : "";
    }
    bool ExtSheetText(int extSheet, CWBExtSheetText* text) override {
        if (extSheet < 0 || extSheet >= static_cast<int>(extSheets.size()))
            return false;
        const ExtSheet& e = extSheets[static_cast<std::size_t>(extSheet)];
        // The add-in entry has no sheets to show, and its -2 must not reach the list lookup below.
        if (e.book == 2)
            return false;
        const auto& list = e.book == 0 ? sheets : otherSheets;
        text->deleted = e.first < 0 || e.last < 0;
        text->otherBook = e.book == 1;
        text->book = "Other.xls";
        // A deleted entry keeps first and last unset, because its negative numbers would index
        // outside the list. Other entries must fit the current sheets, which matters when a test
        // replaces that list.
        if (!text->deleted) {
            text->first = list[static_cast<std::size_t>(e.first)];
            text->last = list[static_cast<std::size_t>(e.last)];
        }
        return true;
    }
    std::string ExtNameText(int extSheet, int nameIndex) override {
        if (extSheet < 0 || extSheet >= static_cast<int>(extSheets.size()))
            return "";
        const ExtSheet& e = extSheets[static_cast<std::size_t>(extSheet)];
        const auto& list = extNames[static_cast<std::size_t>(e.book)];
        if (nameIndex < 1 || nameIndex > static_cast<int>(list.size()))
            return "";
        std::string name = list[static_cast<std::size_t>(nameIndex) - 1];
        // Add-in names are shown bare, while the names of the other two books get a book prefix,
        // as in "Other.xls!Total".
        if (e.book == 2)
            return name;
        return (e.book == 0 ? std::string("Book1") : std::string("Other.xls")) + "!" + name;
    }
};
