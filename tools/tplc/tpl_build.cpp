#include "tools/tplc/tpl_build.h"

#include "tools/tplc/tpl_items.h"
#include "tools/tplc/tpl_refs.h"

#include "engine/core/book/book.h"
#include "engine/core/book/ext_book.h"
#include "engine/core/book/name.h"
#include "engine/core/book/sheet.h"
#include "engine/core/formats/cell_format.h"
#include "engine/core/formats/font.h"
#include "engine/core/formats/num_fmt_element.h"
#include "engine/core/model/cell.h"
#include "platform/cp1252.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <sstream>

namespace tpl {
namespace {

// Names nobody defined and add-in functions the engine does not know: a
// formula that brings one in names something that does not exist.
std::set<std::string> UnknownNames(const CWBBook& book) {
    std::set<std::string> names;
    for (int i = 1; i <= book.GetNameCount(); ++i) {
        const CWBName* name = book.GetName(i);
        if (name != nullptr && name->GetFormula() == nullptr)
            names.insert(name->GetNameText());
    }
    const CWBTable& books = book.GetExtBookTable();
    for (int i = 0; i < books.GetSize(); ++i) {
        const auto* ext = static_cast<const CWBExtBook*>(books.Get(i));
        if (ext == nullptr || !ext->IsAddIn())
            continue;
        for (int n = 0; n < ext->GetNameCount(); ++n)
            if (const CWBExtName* name = ext->GetName(n))
                names.insert(cp1252::FromUtf16(name->GetText()));
    }
    return names;
}

std::string NewOnes(const std::set<std::string>& before, const std::set<std::string>& after) {
    std::string list;
    for (const std::string& name : after)
        if (before.count(name) == 0)
            list += (list.empty() ? "" : ", ") + name;
    return list;
}

std::string CheckFactLiterals(const BuildScope& scope, const std::string& formula) {
    return scope.facts != nullptr ? scope.facts->CheckLiterals(formula) : "";
}

std::u16string Utf16(const std::string& text) {
    return cp1252::ToUtf16(text);
}

// Cell formats made from looks, each look once.
class FormatMaker {
public:
    explicit FormatMaker(CWBBook& book) : m_book(book) {}

    // The format of a look over the book's default format; false with the
    // reason when its number format does not compile.
    bool Index(const Look& look, WORD* index, std::string* error) {
        const std::string key = Key(look);
        auto it = m_cache.find(key);
        if (it != m_cache.end()) {
            *index = it->second;
            return true;
        }
        CWBCellFormat format;
        format.Assign(
            *static_cast<const CWBCellFormat*>(m_book.GetCellFormatTable().Get(kDefaultFormat)));
        if (look.font || look.size || look.bold || look.italic || look.underline || look.colour)
            ApplyFont(look, format);
        if (look.format) {
            int numFmt = 0;
            if (!NumberFormat(*look.format, &numFmt, error))
                return false;
            format.SetNumFmt(static_cast<WORD>(numFmt));
            format.AddGroups(CWBCellFormat::kNumberGroup);
        }
        if (look.fill || look.pattern) {
            const int pattern = look.pattern.value_or(format.GetPattern());
            const int fill = look.fill.value_or(-1);
            const WORD foreground = static_cast<WORD>(fill >= 0 ? fill : 8);
            // The pattern's other colour is the window's (palette entry 1).
            format.SetPattern(static_cast<WORD>(pattern), foreground, kWindowEntry);
            format.AddGroups(CWBCellFormat::kPatternGroup);
        }
        bool borders = false;
        for (int side = 0; side < kSideCount; ++side) {
            if (!look.sides[side])
                continue;
            format.Borders().SetSide(
                side, static_cast<BYTE>(look.sides[side]->style),
                static_cast<BYTE>(look.sides[side]->style != 0 ? look.sides[side]->colour : 0));
            borders = true;
        }
        if (borders) {
            format.Borders().RecomputeWide();
            format.AddGroups(CWBCellFormat::kBorderGroup);
        }
        if (look.hAlign || look.vAlign || look.wrap) {
            if (look.hAlign)
                format.SetHAlign(*look.hAlign);
            if (look.vAlign)
                format.SetVAlign(*look.vAlign);
            if (look.wrap)
                format.SetWrap(*look.wrap);
            format.AddGroups(CWBCellFormat::kAlignGroup);
        }
        if (look.locked || look.hidden) {
            if (look.locked)
                format.SetLocked(*look.locked);
            if (look.hidden)
                format.SetHidden(*look.hidden);
            format.AddGroups(CWBCellFormat::kProtectionGroup);
        }
        *index = static_cast<WORD>(m_book.AddCellFormat(format));
        m_cache.emplace(key, *index);
        return true;
    }

    static constexpr int kDefaultFormat = 15;
    static constexpr WORD kWindowEntry = 1;

private:
    static std::string Key(const Look& l) {
        std::ostringstream k;
        ForEachField(l, l, [&](const auto& field, const auto&) {
            if (field)
                k << Text(*field);
            k << '\x1F';
        });
        return k.str();
    }
    template <class T> static T Text(const T& value) { return value; }
    static std::string Text(const BorderLine& line) {
        return std::to_string(line.style) + ":" + std::to_string(line.colour);
    }

    void ApplyFont(const Look& look, CWBCellFormat& format) {
        CWBTable& fonts = m_book.GetFontTable();
        auto font = std::make_unique<CWBFont>();
        if (const auto* current = static_cast<const CWBFont*>(fonts.Get(format.GetFont())))
            font->Assign(*current);
        if (look.font)
            font->SetName(look.font->c_str());
        if (look.size)
            font->SetHeight(static_cast<WORD>(std::lround(*look.size * 20)));
        if (look.bold)
            font->SetStyleBit(CWBFont::kBold, *look.bold);
        if (look.italic)
            font->SetStyleBit(CWBFont::kItalic, *look.italic);
        if (look.underline)
            font->SetStyleBit(CWBFont::kUnderline, *look.underline);
        if (look.colour)
            font->SetColour(static_cast<WORD>(*look.colour));
        format.SetFont(static_cast<WORD>(fonts.AddUniqueOwned(font.release())));
        format.AddGroups(CWBCellFormat::kFontGroup);
    }

    // Found by its text as written (two texts may compile alike), else added.
    bool NumberFormat(const std::string& text, int* index, std::string* error) {
        CWBTable& table = m_book.GetNumFmtTable();
        for (int i = 0; i < table.GetSize(); ++i) {
            const auto* entry = static_cast<const CWBNumFmtElement*>(table.Get(i));
            if (entry != nullptr && entry->m_entry.builtin == 0 &&
                entry->m_entry.format.CodeText(2).str() == text) {
                *index = i;
                return true;
            }
        }
        auto element = std::make_unique<CWBNumFmtElement>();
        int at = 0;
        if (!element->m_entry.format.Compile(text.c_str(), &at, 2)) {
            *error = "the number format \"" + text + "\" does not compile at character " +
                     std::to_string(at + 1);
            return false;
        }
        if (table.GetSize() < kFirstCustomNumFmt)
            table.SetSize(kFirstCustomNumFmt);
        *index = table.AppendSlot();
        table.Put(*index, element.release());
        return true;
    }

    static constexpr int kFirstCustomNumFmt = 64;
    CWBBook& m_book;
    std::map<std::string, WORD> m_cache;
};

// What one cell of a page receives from the statements that name it.
struct CellPlan {
    const CellStmt* content = nullptr; // the statement that gives its content
    std::vector<const StyleUse*> styles;
    bool input = false;
    SourcePos firstPos;
};

class PageBuilder {
public:
    PageBuilder(const Template& tpl, const Page& page, const StyleTable& styles,
                const BuildScope& scope, CWBBook& book, CWBSheet& sheet, FormatMaker& formats,
                Diagnostics& diag)
        : m_tpl(tpl), m_page(page), m_styles(styles), m_scope(scope), m_book(book), m_sheet(sheet),
          m_formats(formats), m_diag(diag) {}

    bool Run() {
        Plan();
        if (!m_ok)
            return false;
        Names();
        Cells();
        LineColumns();
        Axes();
        Window();
        Setup();
        Merges();
        return m_ok;
    }

private:
    void Error(const SourcePos& pos, std::string message) {
        m_diag.Error(pos, std::move(message));
        m_ok = false;
    }

    static constexpr long kMaxCellsPerStatement = 65'536;
    static constexpr long kMaxCellsPerPage = 1'000'000;

    // Gathers what each cell receives, checking the statements against
    // each other and against the page's line columns.
    void Plan() {
        long total = 0;
        for (const CellStmt& stmt : m_page.cells) {
            const CellRange& r = stmt.range;
            const long count = static_cast<long>(r.row2 - r.row1 + 1) * (r.col2 - r.col1 + 1);
            total += count;
            if (count > kMaxCellsPerStatement || total > kMaxCellsPerPage) {
                Error(stmt.pos, "a statement may name at most " +
                                    std::to_string(kMaxCellsPerStatement) + " cells, a page " +
                                    std::to_string(kMaxCellsPerPage));
                return;
            }
            for (const StyleUse& use : stmt.styles)
                if (m_styles.Find(use.name) == nullptr)
                    Error(use.pos, "unknown style \"" + use.name + "\"");
            if (stmt.content == Content::kInput && m_styles.Find("input") == nullptr)
                Error(stmt.contentPos,
                      "\"input\" takes the style input; include the styles that define it");
            const bool inLineColumns = m_page.lineColumns && r.col1 <= m_page.lineColumns->second &&
                                       r.col2 >= m_page.lineColumns->first;
            if (inLineColumns || (m_page.endRow && r.Contains(*m_page.endRow, 1))) {
                Error(stmt.pos, RangeName(r) +
                                    " meets the line columns or the page-end mark, which the "
                                    "compiler writes itself");
                continue;
            }
            const bool hasContent = stmt.content != Content::kFormatOnly;
            for (int row = r.row1; row <= r.row2; ++row)
                for (int col = r.col1; col <= r.col2; ++col) {
                    CellPlan& plan = m_cells[{row, col}];
                    if (plan.firstPos.line == 0)
                        plan.firstPos = stmt.pos;
                    if (hasContent) {
                        if (plan.content != nullptr) {
                            Error(stmt.pos, CellName(row, col) + " has its content from line " +
                                                std::to_string(plan.content->pos.line) +
                                                " already");
                            continue;
                        }
                        plan.content = &stmt;
                    }
                    if (stmt.content == Content::kInput) {
                        plan.input = true;
                        plan.styles.push_back(&kInputUse);
                    }
                    for (const StyleUse& use : stmt.styles)
                        plan.styles.push_back(&use);
                }
            CheckItems(stmt);
        }
        CheckDirectives();
        CheckFlag();
        CheckOverlaps(m_page.columns, "column");
        CheckOverlaps(m_page.rows, "row");
        for (std::size_t i = 0; i < m_page.merges.size(); ++i)
            for (std::size_t j = 0; j < i; ++j)
                if (m_page.merges[i].range.Meets(m_page.merges[j].range))
                    Error(m_page.merges[i].pos, "the merged area meets the one of line " +
                                                    std::to_string(m_page.merges[j].pos.line));
    }

    void CheckOverlaps(const std::vector<AxisSpec>& specs, const char* what) {
        for (std::size_t i = 0; i < specs.size(); ++i)
            for (std::size_t j = 0; j < i; ++j)
                if (specs[i].first <= specs[j].last && specs[j].first <= specs[i].last)
                    Error(specs[i].pos, std::string("a ") + what + " is sized on line " +
                                            std::to_string(specs[j].pos.line) + " already");
    }

    bool NeedLineColumns(const SourcePos& pos, const char* what) {
        if (m_page.lineColumns)
            return true;
        Error(pos, std::string(what) + " needs the page's line columns (\"linecolumns R N\")");
        return false;
    }

    void CheckItems(const CellStmt& stmt) {
        const int row = stmt.range.row1;
        const int col = stmt.range.col1;
        if (!stmt.lines.empty() || !stmt.maps.empty()) {
            if (!NeedLineColumns(stmt.pos, "a line item"))
                return;
            if (row < kFirstMappedRow || row > kLastMappedRow)
                Error(stmt.pos, "line items are read on rows " + std::to_string(kFirstMappedRow) +
                                    " to " + std::to_string(kLastMappedRow) + " only");
        }
        ItemRules rules{m_scope.digits, m_scope.itemSheets};
        for (const LineAttr& line : stmt.lines) {
            std::string error = CheckLineCode(line.code, m_scope.digits);
            if (error.empty() && !line.occurrence.empty())
                error = CheckMapItem("A,A+" + line.occurrence, rules);
            if (!error.empty())
                Error(line.pos, error);
            else
                m_nItems[row].push_back(LineItem(col, line));
        }
        for (const MapAttr& map : stmt.maps) {
            const std::string error = CheckMapItem(map.item, rules);
            if (!error.empty())
                Error(map.pos, error);
            else
                m_nItems[row].push_back(map.item);
        }
        if (stmt.content == Content::kApplied) {
            if (!m_scope.appliedAllowed) {
                Error(stmt.contentPos, "only pages of a form take formulas from the program");
            } else if (NeedLineColumns(stmt.contentPos, "an applied formula")) {
                if (row < 2)
                    Error(stmt.pos, "row 1 holds the line columns' headers");
                else if (col >= m_page.lineColumns->first)
                    Error(stmt.pos, "an applied cell lies left of the R column");
                else if (stmt.formula.find('|') != std::string::npos)
                    Error(stmt.contentPos,
                          "an applied formula holds no \"|\" (it separates the R column's items)");
                else
                    m_rItems[row].push_back(ColumnName(col) + "," + stmt.formula);
            }
        }
        if (stmt.fileAsDate) {
            std::string lower = stmt.formula;
            for (char& c : lower)
                c = static_cast<char>(cp1252::ToLower(static_cast<unsigned char>(c)));
            const bool formula =
                stmt.content == Content::kFormula || stmt.content == Content::kApplied;
            if (!formula || lower.find("\"yyyymmdd\"") == std::string::npos)
                Error(stmt.fileAsDatePos,
                      "a cell filed as a date has a formula holding \"yyyymmdd\"");
        }
    }

    void CheckDirectives() {
        std::map<int, const RowDirective*> seen;
        for (const RowDirective& d : m_page.directives) {
            if (!NeedLineColumns(d.pos, "a row's directives"))
                return;
            if (d.row < 2)
                Error(d.pos, "row 1 holds the line columns' headers");
            if (!seen.emplace(d.row, &d).second)
                Error(d.pos, "row " + std::to_string(d.row) + " has its directives from line " +
                                 std::to_string(seen[d.row]->pos.line) + " already");
            const std::string error = CheckRowText(d.text, m_scope.digits);
            if (!error.empty())
                Error(d.textPos, error);
            else if (BeginsWithLineNumber(d.text) && m_rItems.count(d.row) != 0)
                Error(d.textPos, "the R text of row " + std::to_string(d.row) +
                                     " begins with a line number, which the program would take for "
                                     "a formula; this row cannot hold an applied formula");
        }
    }

    void CheckFlag() {
        if (!m_scope.flagged || m_page.number != 1)
            return;
        auto it = m_cells.find({1, 1});
        const CellStmt* a1 = it != m_cells.end() ? it->second.content : nullptr;
        if (a1 == nullptr || a1->content != Content::kNumber || a1->number != 0)
            Error(a1 != nullptr ? a1->pos : m_page.pos,
                  "A1 of page 1 of " + m_tpl.form +
                      " holds the number 0: the form's presence flag");
    }

    // Contents and formats.
    void Cells() {
        for (const auto& [at, plan] : m_cells) {
            const LONG row = at.first - 1;
            const LONG col = at.second - 1;
            Look look;
            for (const StyleUse* use : plan.styles)
                if (const Look* style = m_styles.Find(use->name))
                    look.Apply(*style);
            WORD index = 0;
            std::string error;
            if (!m_formats.Index(look, &index, &error)) {
                Error(plan.styles.empty() ? plan.firstPos : plan.styles.back()->pos, error);
                continue;
            }
            const CellStmt* content = plan.content;
            WBError result = WBERR_NONE;
            if (content != nullptr && content->content == Content::kText) {
                result = m_sheet.SetCellTextChecked(row, col, content->text.c_str());
            } else if (content != nullptr && content->content == Content::kNumber) {
                result = m_sheet.SetCellNumber(row, col, content->number);
            } else if (content != nullptr && content->content == Content::kFormula) {
                error = CheckFormulaSheets(content->formula, m_scope.formulaSheets,
                                           m_scope.foreignSheet);
                if (error.empty())
                    error = CheckFactLiterals(m_scope, content->formula);
                if (error.empty())
                    error = CompileFormula(m_sheet, at.first, at.second, content->formula);
                if (!error.empty())
                    Error(content->contentPos, error);
            } else {
                m_sheet.FillCells(row, col, row, col, index);
            }
            if (result == WBERR_LONG_STRING)
                Error(content->contentPos, "a cell holds at most 16,383 characters");
            if (CWBCell* cell = m_sheet.GetCell(row, col))
                cell->SetFormat(index);
            if (content != nullptr && content->content == Content::kApplied) {
                error = CheckFactLiterals(m_scope, content->formula);
                if (!error.empty())
                    Error(content->contentPos, error);
            }
            if (content != nullptr && content->content == Content::kApplied &&
                m_scope.checkApplied && error.empty()) {
                error = m_scope.checkApplied(
                    m_scope.sheets[static_cast<std::size_t>(m_page.number - 1)], at.first,
                    at.second, content->formula);
                if (!error.empty())
                    Error(content->contentPos, error);
            }
        }
    }

    void PutText(int row, int col, const std::string& text, const SourcePos& pos) {
        if (m_sheet.SetCellTextChecked(row - 1, col - 1, text.c_str()) != WBERR_NONE)
            Error(pos, "the line column's text of row " + std::to_string(row) + " is too long");
    }

    // "R" and "n" in row 1, the directives and items of each row, and the
    // page-end mark.
    void LineColumns() {
        if (m_page.endRow)
            PutText(*m_page.endRow, 1, "R", m_page.endRowPos);
        if (!m_page.lineColumns)
            return;
        const auto [r, n] = *m_page.lineColumns;
        PutText(1, r, "R", m_page.lineColumnsPos);
        PutText(1, n, "n", m_page.lineColumnsPos);
        std::map<int, std::string> rTexts;
        for (const RowDirective& d : m_page.directives)
            rTexts[d.row] = d.text;
        for (const auto& [row, items] : m_rItems)
            for (const std::string& item : items)
                rTexts[row] += (rTexts[row].empty() ? "" : "|") + item;
        for (const auto& [row, text] : rTexts)
            PutText(row, r, text, m_page.lineColumnsPos);
        for (const auto& [row, items] : m_nItems) {
            std::string text;
            for (const std::string& item : items)
                text += (text.empty() ? "" : "|") + item;
            PutText(row, n, text, m_page.lineColumnsPos);
        }
    }

    void Axes() {
        for (const AxisSpec& c : m_page.columns) {
            if (c.size)
                m_sheet.SetColWidth(c.first - 1, c.last - 1,
                                    static_cast<WORD>(std::lround(*c.size * 256)), false);
            if (c.hidden)
                m_sheet.SetColHidden(c.first - 1, c.last - 1, true);
        }
        for (const AxisSpec& r : m_page.rows) {
            if (r.size)
                m_sheet.SetRowHeight(r.first - 1, r.last - 1,
                                     static_cast<WORD>(std::lround(*r.size * 20)), false, false);
            if (r.hidden)
                m_sheet.SetRowHidden(r.first - 1, r.last - 1, true);
        }
    }

    void Window() {
        CWBSheetWindow& window = m_sheet.GetSheetWindow();
        if (m_page.freeze) {
            window.optionsA |= kFrozenWindow;
            window.frozenRows = static_cast<WORD>(m_page.freeze->first - 1);
            window.frozenCols = static_cast<WORD>(m_page.freeze->second - 1);
            window.frozenFirstRow = 0;
            window.frozenFirstCol = 0;
            window.topRow = window.frozenRows;
            window.leftCol = window.frozenCols;
        }
        if (!m_page.gridlines)
            window.optionsA &= static_cast<WORD>(~CWBSheetWindow::kShowGridLines);
        window.zoom = static_cast<WORD>(m_page.zoom);
    }

    void Setup() {
        const PageSetup& s = m_page.setup;
        PrintInfo& print = m_sheet.GetPrintInfo();
        if (s.landscape)
            m_sheet.SetLandscape(*s.landscape);
        if (s.paper)
            print.paperSize = static_cast<WORD>(*s.paper);
        for (int m = 0; m < PrintInfo::kMarginCount; ++m)
            if (s.margins[m])
                print.margins[m] = *s.margins[m];
        if (s.fitWide) {
            print.flags |= PrintInfo::kFitToPages;
            print.pagesWide = static_cast<WORD>(*s.fitWide);
            print.pagesTall = static_cast<WORD>(*s.fitTall);
        }
        if (s.scale)
            print.scale = static_cast<WORD>(*s.scale);
        if (s.printArea) {
            const CellRange& a = *s.printArea;
            const std::string area = "'" + m_sheet.GetName() + "'!$" + ColumnName(a.col1) + "$" +
                                     std::to_string(a.row1) + ":$" + ColumnName(a.col2) + "$" +
                                     std::to_string(a.row2);
            CWBNameContext context{&m_sheet, 0, 0};
            const WBError error =
                m_book.DefineName(context, CWBName::kBuiltin, u"Print_Area", area.c_str(),
                                  static_cast<WORD>(m_sheet.GetIndex() + 1), true);
            if (error != WBERR_NONE)
                Error(s.printAreaPos, "the print area could not be set");
        }
    }

    void Names() {
        for (const NameDef& def : m_page.names)
            DefineName(m_book, m_sheet, def, static_cast<WORD>(m_sheet.GetIndex() + 1), m_scope,
                       m_diag, m_ok);
    }

    // As the engine's reader keeps them: the area in the sheet's list, the
    // cells inside carrying its index and a merged format.
    void Merges() {
        CWBTable& areas = m_sheet.MergedAreas();
        CWBTable& formats = m_book.GetCellFormatTable();
        for (const MergeDef& merge : m_page.merges) {
            const CellRange& r = merge.range;
            const CWBRange area{r.row1 - 1, r.col1 - 1, r.row2 - 1, r.col2 - 1};
            const int index = areas.AppendSlot();
            areas.Put(index, new CWBMergedArea(area));
            for (LONG row = area.row1; row <= area.row2; ++row)
                for (LONG col = area.col1; col <= area.col2; ++col) {
                    CWBCell* cell = m_sheet.GetCell(row, col);
                    if (cell == nullptr)
                        continue;
                    cell->SetMergeIndex(static_cast<WORD>(index));
                    CWBCellFormat format;
                    format.Assign(
                        *static_cast<const CWBCellFormat*>(formats.Get(cell->GetFormat())));
                    format.SetMerged(true);
                    cell->SetFormat(static_cast<WORD>(m_book.AddCellFormat(format)));
                }
        }
    }

public:
    static void DefineName(CWBBook& book, CWBSheet& sheet, const NameDef& def, WORD scope,
                           const BuildScope& build, Diagnostics& diag, bool& ok) {
        const std::u16string text = Utf16(def.name);
        if (!CWBName::IsValidName(text) || CWBName::BuiltinCodeOf(text) >= 0) {
            diag.Error(def.pos,
                       "\"" + def.name +
                           "\" cannot name a name (letters, digits, \"_\" and \".\"; no cell "
                           "reference, no built-in name)");
            ok = false;
            return;
        }
        if (build.facts != nullptr && build.facts->Find(def.name) != nullptr) {
            diag.Error(def.pos, "\"" + def.name +
                                    "\" is the name of a tax fact, which the facts tables define");
            ok = false;
            return;
        }
        std::string error =
            CheckFormulaSheets(def.formula, build.formulaSheets, build.foreignSheet);
        if (error.empty())
            error = CheckFactLiterals(build, def.formula);
        const std::set<std::string> before = UnknownNames(book);
        CWBNameContext context{&sheet, 0, 0};
        if (error.empty() &&
            book.DefineName(context, 0, text, def.formula.c_str(), scope, true) != WBERR_NONE)
            error = "the name's formula does not parse";
        if (error.empty()) {
            std::set<std::string> after = UnknownNames(book);
            after.erase(def.name);
            const std::string unknown = NewOnes(before, after);
            if (!unknown.empty())
                error = "the formula names what nobody defined: " + unknown;
        }
        if (!error.empty()) {
            diag.Error(def.formulaPos, error);
            ok = false;
        }
    }

private:
    static constexpr WORD kFrozenWindow = 0x0010;
    static inline const StyleUse kInputUse{"input", {}};

    const Template& m_tpl;
    const Page& m_page;
    const StyleTable& m_styles;
    const BuildScope& m_scope;
    CWBBook& m_book;
    CWBSheet& m_sheet;
    FormatMaker& m_formats;
    Diagnostics& m_diag;
    bool m_ok = true;
    std::map<std::pair<int, int>, CellPlan> m_cells;
    std::map<int, std::vector<std::string>> m_rItems;
    std::map<int, std::vector<std::string>> m_nItems;
};

} // namespace

std::string CheckFormulaSheets(const std::string& formula, const std::set<std::string>& allowed,
                               const char* allowedWhat) {
    bool otherBook = false;
    for (const std::string& sheet : FormulaSheets(formula, &otherBook))
        if (allowed.count(sheet) == 0)
            return "the formula names " + sheet + ", " + allowedWhat;
    if (otherBook)
        return "the formula names another workbook";
    return "";
}

std::string CompileFormula(CWBSheet& sheet, int row, int col, const std::string& formula) {
    CWBBook& book = *sheet.GetBook();
    const std::set<std::string> before = UnknownNames(book);
    const WBError error = sheet.SetCellFormula(row - 1, col - 1, formula.c_str(), 0);
    if (error == WBERR_LONG_FORMULA)
        return "the formula is longer than 1,024 characters";
    if (error != WBERR_NONE)
        return "the formula does not parse";
    const std::string unknown = NewOnes(before, UnknownNames(book));
    if (!unknown.empty())
        return "the formula names a function or name nobody defined: " + unknown;
    return "";
}

bool BuildPages(const Template& tpl, const StyleTable& styles, const BuildScope& scope,
                CWBBook& book, Diagnostics& diag) {
    bool ok = true;
    std::vector<CWBSheet*> sheets;
    for (const std::string& name : scope.sheets)
        sheets.push_back(book.FindSheetByName(name.c_str()));
    if (sheets.empty() || std::find(sheets.begin(), sheets.end(), nullptr) != sheets.end()) {
        diag.Error({tpl.file, 0, 0}, "the book lacks the template's sheets");
        return false;
    }
    // Names first: cell formulas may use them.
    for (const NameDef& def : tpl.names)
        PageBuilder::DefineName(book, *sheets.front(), def, 0, scope, diag, ok);
    FormatMaker formats(book);
    for (const Page& page : tpl.pages) {
        if (page.number < 1 || page.number > static_cast<int>(sheets.size()))
            return false;
        CWBSheet& sheet = *sheets[static_cast<std::size_t>(page.number - 1)];
        if (!PageBuilder(tpl, page, styles, scope, book, sheet, formats, diag).Run())
            ok = false;
    }
    return ok;
}

} // namespace tpl
