// The engine's side of the loading peer check (tests/oracle/load_fixtures_peer.py):
// loads a workbook file and prints, as JSON, what xlrd_dump.py prints for
// it (before recalculation) with the English text of each formula, the file
// type and error, each sheet's window panes, and every cell's value and
// displayed text after the book's own recalculation.
//   usage: engine_load_probe FILE
//          engine_load_probe --each FILE...
// With --each the files are loaded one after another in one process (the
// engine starts once), each document followed by a line "---".
#include "engine/GRX.h"
#include "engine/core/book/book.h"
#include "engine/core/book/book_formula_env.h"
#include "engine/core/book/name.h"
#include "engine/core/book/sheet.h"
#include "engine/core/book/sheet_window.h"
#include "engine/core/formats/cell_format.h"
#include "engine/core/formats/font.h"
#include "engine/core/formats/num_fmt_element.h"
#include "engine/core/formula/formula_text.h"
#include "engine/core/framework/codepage_set.h"
#include "engine/core/framework/conversions.h"
#include "engine/core/model/error_values.h"
#include "engine/core/model/fmla_cell.h"
#include "engine/core/model/row.h"

#include "probe_book.h"

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {
std::string Utf8(const std::u16string& text) {
    std::string out;
    for (char16_t c : text) {
        unsigned u = c;
        if (u < 0x80) {
            out += static_cast<char>(u);
        } else if (u < 0x800) {
            out += static_cast<char>(0xC0 | (u >> 6));
            out += static_cast<char>(0x80 | (u & 0x3F));
        } else {
            out += static_cast<char>(0xE0 | (u >> 12));
            out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (u & 0x3F));
        }
    }
    return out;
}

// Engine text in the code page of a character set, as UTF-8.
std::string FromEngine(const std::string& text, BYTE charset) {
    std::vector<WCHAR> wide(text.size() + 1);
    ToWide(CharsetToCodePage(charset), wide.data(), static_cast<int>(wide.size()), text.c_str());
    return Utf8(std::u16string(wide.data()));
}

std::string Quote(const std::string& utf8) {
    std::string out = "\"";
    for (unsigned char c : utf8) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20) {
            char buffer[8];
            std::snprintf(buffer, sizeof buffer, "\\u%04x", c);
            out += buffer;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

std::string Number(double d) {
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%.17g", d);
    return buffer;
}

const char* ErrorName(int code) {
    switch (ErrorValueToFileCode(code)) {
    case 0x00:
        return "#NULL!";
    case 0x07:
        return "#DIV/0!";
    case 0x0F:
        return "#VALUE!";
    case 0x17:
        return "#REF!";
    case 0x1D:
        return "#NAME?";
    case 0x24:
        return "#NUM!";
    default:
        return "#N/A";
    }
}

// "kind": value of a cell.
std::string ValueJson(CWBBook& book, const CWBCell& cell) {
    const CWBValue& v = cell.Value();
    const CWBFont* font = book.GetFont(
        book.GetCellFormat(&cell)->GetFont() == 4 ? 0 : book.GetCellFormat(&cell)->GetFont());
    BYTE charset = font != nullptr ? font->GetCharset() : 0;
    if (v.IsNumber())
        return "\"kind\": \"number\", \"value\": " + Number(v.GetNumber());
    if (v.IsText()) {
        CWSString text;
        cell.ValueText(text);
        return "\"kind\": \"text\", \"value\": " + Quote(FromEngine(text.GetText(), charset));
    }
    if (v.IsBool())
        return std::string("\"kind\": \"bool\", \"value\": ") + (v.GetBool() ? "true" : "false");
    if (v.IsError())
        return std::string("\"kind\": \"error\", \"value\": \"") + ErrorName(v.GetError()) + "\"";
    return "\"kind\": \"empty\", \"value\": \"\"";
}

// The English text of a formula cell, as the formula corpus compares it.
std::string FormulaTextOf(CWBSheet& sheet, const CWBCell& cell) {
    CWBBookFormulaEnv env(*sheet.GetBook(), &sheet);
    CWBFormulaTextContext context{&env, 0, 0, true};
    const CWBFormula& formula = static_cast<const CWBFmlaCell&>(cell).Formula();
    return FormulaText(context, formula.Tokens(), formula.length);
}

std::string CellsJson(CWBBook& book, CWBSheet& sheet, bool withFormats) {
    std::ostringstream out;
    bool first = true;
    for (LONG row = 0; row <= sheet.GetLastRow(); ++row) {
        const CWBRow* r = sheet.GetRow(row);
        if (r == nullptr)
            continue;
        for (int col = 0; col < r->GetSize(); ++col) {
            const CWBCell* cell = r->GetCell(col);
            if (cell == nullptr)
                continue;
            out << (first ? "" : ",\n") << "{\"row\": " << row << ", \"col\": " << col << ", "
                << ValueJson(book, *cell);
            if (!withFormats)
                out << ", \"shown\": " << Quote(FromEngine(sheet.GetCellDisplayText(row, col), 0));
            first = false;
            if (withFormats) {
                const CWBCellFormat* format = book.GetCellFormat(cell);
                const auto* numFmt = static_cast<const CWBNumFmtElement*>(
                    book.GetNumFmtTable().Get(format->GetNumFmt()));
                std::string code =
                    numFmt != nullptr ? numFmt->m_entry.format.ToText(2).GetString() : "";
                const CWBFont* font = book.GetFont(format->GetFont() == 4 ? 0 : format->GetFont());
                out << ", \"format\": " << Quote(FromEngine(code, 0)) << ", \"font\": ["
                    << Quote(font->GetName()) << ", " << font->GetHeight() << ", "
                    << ((font->GetStyle() & CWBFont::kBold) ? "true" : "false") << ", "
                    << ((font->GetStyle() & CWBFont::kItalic) ? "true" : "false") << "]";
                out << ", \"formula\": " << (cell->IsFormula() ? "true" : "false");
                if (cell->IsFormula())
                    out << ", \"text\": " << Quote(FromEngine(FormulaTextOf(sheet, *cell), 0));
            }
            out << "}";
        }
    }
    return out.str();
}

std::string SheetJson(CWBBook& book, CWBSheet& sheet) {
    std::ostringstream out;
    out << "{\"name\": " << Quote(FromEngine(sheet.GetName(), 0)) << ",\n\"cells\": [\n"
        << CellsJson(book, sheet, true) << "],\n\"merged\": [";
    for (int i = 0; i < sheet.GetMergedAreaCount(); ++i) {
        CWBRange area = sheet.GetMergedArea(i);
        out << (i ? ", " : "") << "[" << area.row1 << ", " << area.row2 << ", " << area.col1 << ", "
            << area.col2 << "]";
    }
    out << "],\n\"colwidths\": {";
    for (LONG col = 0; col <= kWBMaxCol; ++col)
        out << (col ? ", " : "") << "\"" << col << "\": " << sheet.GetColInfo().GetSize(col);
    out << "},\n\"hiddencols\": [";
    bool first = true;
    for (LONG col = 0; col <= kWBMaxCol; ++col)
        if (sheet.GetColInfo().IsHidden(col)) {
            out << (first ? "" : ", ") << col;
            first = false;
        }
    out << "],\n\"rowheights\": {";
    for (LONG row = 0; row < 256; ++row)
        out << (row ? ", " : "") << "\"" << row << "\": " << sheet.GetRowInfo().GetSize(row);
    out << "},\n\"hiddenrows\": [";
    first = true;
    for (LONG row = 0; row < 256; ++row)
        if (sheet.GetRowInfo().IsHidden(row)) {
            out << (first ? "" : ", ") << row;
            first = false;
        }
    const CWBSheetWindow& window = sheet.GetSheetWindow();
    out << "],\n\"window\": {\"frozen\": " << ((window.optionsA & 0x0010) ? "true" : "false")
        << ", \"frozenRows\": " << window.frozenRows << ", \"frozenCols\": " << window.frozenCols
        << ", \"topRow\": " << window.topRow << ", \"leftCol\": " << window.leftCol << "}}";
    return out.str();
}
} // namespace

namespace {
void PrintLoaded(const char* path) {
    ProbeBookRef book(false);
    int type = -1;
    WBError error = book->ReadFile(path, &type);
    std::cout << "{\"error\": " << error << ", \"type\": " << type << ",\n\"sheets\": [\n";
    for (int s = 0; s < book->GetSheetCount(); ++s)
        std::cout << (s ? ",\n" : "") << SheetJson(*book, *book->GetSheet(s));
    std::vector<std::string> names;
    for (int i = 1; i <= book->GetNameCount(); ++i)
        if (const CWBName* name = book->GetName(i))
            names.push_back(Quote(Utf8(name->GetNameW())));
    std::sort(names.begin(), names.end());
    std::cout << "],\n\"names\": [";
    for (size_t i = 0; i < names.size(); ++i)
        std::cout << (i ? ", " : "") << names[i];
    std::cout << "],\n\"recalc\": [\n";
    book->Recalc(-1);
    for (int s = 0; s < book->GetSheetCount(); ++s)
        std::cout << (s ? ",\n" : "") << "[" << CellsJson(*book, *book->GetSheet(s), false)
                  << "]";
    std::cout << "]}\n";
}
} // namespace

int main(int argc, char** argv) {
    const bool each = argc >= 2 && std::string(argv[1]) == "--each";
    if (argc != 2 && !each)
        return 2;
    // The engine starts as the library starts it.
    if (!GRXLibraryAttach())
        return 3;
    if (each) {
        for (int i = 2; i < argc; ++i) {
            PrintLoaded(argv[i]);
            std::cout << "---" << std::endl;
        }
    } else {
        PrintLoaded(argv[1]);
    }
    GRXLibraryDetach();
    return 0;
}
