// A template source as read: its header, its styles and its pages with the
// statements of each, every one with the place it was written. Rows and
// columns are 1-based here, as the author writes them.
#pragma once

#include "tools/tplc/tpl_diag.h"

#include <optional>
#include <string>
#include <vector>

namespace tpl {

// The two templates that are no form of the forms list.
inline constexpr const char* kRefForm = "Ref";
inline constexpr const char* kBarcodeForm = "barcode";

struct CellRange {
    int row1 = 0, col1 = 0, row2 = 0, col2 = 0;
    bool IsCell() const { return row1 == row2 && col1 == col2; }
    bool Contains(int row, int col) const {
        return row >= row1 && row <= row2 && col >= col1 && col <= col2;
    }
    bool Meets(const CellRange& o) const {
        return row1 <= o.row2 && o.row1 <= row2 && col1 <= o.col2 && o.col1 <= col2;
    }
};

struct StyleKey {
    std::string key;
    std::string value;
    bool quoted = false;
    SourcePos pos;
};

struct StyleDef {
    std::string name;
    std::string base; // "like" style, or empty
    SourcePos pos;
    SourcePos basePos;
    std::vector<StyleKey> keys;
};

struct StyleUse {
    std::string name;
    SourcePos pos;
};

// The attributes that add an item to the row's "N" cell.
struct LineAttr {
    std::string code;
    SourcePos pos;
    bool zero = false;
    bool text = false;
    bool asis = false;
    bool multiline = false;
    int decimals = 0;
    std::string occurrence; // A1 or column letters, empty when none
};

struct MapAttr {
    std::string item;
    SourcePos pos;
};

enum class Content {
    kFormatOnly, // "-"
    kText,
    kNumber,
    kFormula,
    kInput,   // empty, formatted for entry
    kApplied, // empty here; the formula goes to the row's "R" cell
};

struct CellStmt {
    SourcePos pos;
    CellRange range;
    Content content = Content::kFormatOnly;
    SourcePos contentPos;
    std::string text;    // kText
    double number = 0;   // kNumber
    std::string formula; // kFormula, kApplied: without the "="
    std::vector<StyleUse> styles;
    std::vector<LineAttr> lines;
    std::vector<MapAttr> maps;
    bool fileAsDate = false;
    SourcePos fileAsDatePos;
};

struct AxisSpec {
    int first = 0, last = 0;
    std::optional<double> size; // characters for columns, points for rows
    bool hidden = false;
    SourcePos pos;
};

struct RowDirective {
    int row = 0;
    std::string text;
    SourcePos pos;
    SourcePos textPos;
};

struct NameDef {
    std::string name;
    std::string formula;
    SourcePos pos;
    SourcePos formulaPos;
};

struct MergeDef {
    CellRange range;
    SourcePos pos;
};

struct PageSetup {
    std::optional<bool> landscape;
    std::optional<int> paper;
    std::optional<double> margins[6]; // left, right, top, bottom, header, footer (inches)
    std::optional<int> fitWide, fitTall;
    std::optional<int> scale;
    std::optional<CellRange> printArea;
    SourcePos printAreaPos;
};

struct Page {
    int number = 0;
    std::string name; // "Ref" and the bar-code pages: as written; forms: by the forms list
    SourcePos pos;
    std::vector<AxisSpec> columns;
    std::vector<AxisSpec> rows;
    std::optional<std::pair<int, int>> freeze; // first unfrozen row and column
    SourcePos freezePos;
    bool gridlines = true;
    int zoom = 100;
    PageSetup setup;
    std::optional<std::pair<int, int>> lineColumns; // the "R" and "N" columns
    SourcePos lineColumnsPos;
    std::optional<int> endRow;
    SourcePos endRowPos;
    std::vector<CellStmt> cells;
    std::vector<RowDirective> directives;
    std::vector<MergeDef> merges;
    std::vector<NameDef> names;
};

struct Template {
    std::string file; // relative to the source folder
    std::string form;
    SourcePos formPos;
    std::string source;
    std::vector<std::pair<std::string, SourcePos>> includes;
    std::vector<StyleDef> styles; // those of the included files first
    std::vector<NameDef> names;   // the book's
    std::vector<Page> pages;
};

} // namespace tpl
