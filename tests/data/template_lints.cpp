#include "template_lints.h"

#include "pick_list_lints.h"
#include "template_cells.h"
#include "template_items.h"

#include "engine/core/book/book.h"
#include "engine/core/book/sheet.h"
#include "engine/core/model/cell.h"
#include "engine/core/model/row.h"
#include "engine/core/model/value.h"
#include "platform/cp1252.h"

#include <algorithm>
#include <cstdio>

namespace template_check {
namespace {

namespace items = template_items;

constexpr int kMaxRows = 65536;
constexpr int kMaxCols = 256;
constexpr int kLineTableRow = 32;
constexpr std::size_t kMaxFormulaLength = 1024;
constexpr int kMaxSheets = 1024;

std::string Hex(unsigned colour) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%06X", colour);
    return text;
}

// The leading digits of a text ("210 Total" -> "210").
std::string LeadingDigits(const std::string& text) {
    std::size_t n = 0;
    while (n < text.size() && text[n] >= '0' && text[n] <= '9')
        ++n;
    return text.substr(0, n);
}

bool IsZeroCode(const std::string& code) {
    return std::all_of(code.begin(), code.end(), [](char c) { return c == '0'; });
}

// One page of a form template under lint.
class PageLint {
public:
    PageLint(const std::string& file, const tpl::FormEntry& form, CWBBook& book, CWBSheet& sheet,
             const LintContext& context, std::vector<Finding>* findings)
        : m_file(file), m_form(form), m_book(book), m_sheet(sheet), m_context(context),
          m_findings(findings) {}

    void Run() {
        Headers();
        PageEnd();
        LineColumnCells();
        Cells();
    }

private:
    void Add(int row, int col, std::string message) {
        m_findings->push_back(
            {m_file, m_sheet.GetName(), row == 0 ? "" : CellName(row, col), std::move(message)});
    }

    bool InMain(const std::string& sheet) const {
        return m_context.mainSheets.count(UpperCp1252(sheet)) != 0;
    }

    // Row 1: one "R" and one "N" right after it, "R" where both of the
    // program's searches meet it. Column A is the page-end mark's.
    void Headers() {
        std::vector<int> r = HeaderColumns(m_sheet, "R");
        std::vector<int> n = HeaderColumns(m_sheet, "N");
        r.erase(std::remove(r.begin(), r.end(), 1), r.end());
        if (r.empty())
            Add(0, 0, "row 1 has no \"R\" header");
        for (std::size_t i = 1; i < r.size(); ++i)
            Add(1, r[i], "row 1 reads \"R\" a second time (first in " + CellName(1, r[0]) + ")");
        if (n.empty())
            Add(0, 0, "row 1 has no \"N\" header");
        for (std::size_t i = 1; i < n.size(); ++i)
            Add(1, n[i], "row 1 reads \"N\" a second time (first in " + CellName(1, n[0]) + ")");
        if (r.size() != 1 || n.size() != 1)
            return;
        if (r[0] > kLastHeaderColumn)
            Add(1, r[0],
                "\"R\" stands in columns B to CU, where the program's searches from both ends meet "
                "it");
        else if (n[0] != r[0] + 1)
            Add(1, n[0], "\"N\" stands right after \"R\" (" + CellName(1, r[0]) + ")");
        else
            m_rCol = r[0];
    }

    void PageEnd() {
        int first = 0;
        for (int row = 1; row <= LastRow(m_sheet); ++row) {
            if (UpperCp1252(DisplayText(m_sheet, row, 1)) != "R")
                continue;
            if (row == 1)
                Add(1, 1, "A1 reads \"R\": the page would end above its first row");
            else if (first != 0)
                Add(row, 1, "a second page-end mark (the first in " + CellName(first, 1) + ")");
            else
                first = row;
        }
        m_pageEnd = first;
    }

    // The "R" and "N" columns hold text: the program reads them as text.
    void LineColumnCells() {
        if (m_rCol == 0)
            return;
        for (int row = 1; row <= LastRow(m_sheet); ++row) {
            for (int col : {m_rCol, m_rCol + 1}) {
                const CWBCell* cell = m_sheet.GetCell(row - 1, col - 1);
                if (cell == nullptr || (cell->Value().IsEmpty() && !cell->IsFormula()))
                    continue;
                if (cell->IsFormula() || !cell->Value().IsText()) {
                    Add(row, col,
                        std::string("the ") + (col == m_rCol ? "R" : "N") +
                            " column holds text; this cell holds " +
                            (cell->IsFormula() ? "a formula" : "a value that is no text"));
                    continue;
                }
                if (row == 1)
                    continue;
                if (col == m_rCol)
                    RowText(row, DisplayText(m_sheet, row, col));
                else
                    MappingCell(row, DisplayText(m_sheet, row, col));
            }
        }
    }

    void MappingCell(int row, const std::string& text) {
        if (row < kFirstMappedRow || row > kLastMappedRow) {
            Add(row, m_rCol + 1, "the program reads N items on rows 2 to 259 only");
            return;
        }
        for (const items::MapEntry& entry : items::ParseMappingCell(text)) {
            const std::string what = "the item \"" + entry.text + "\" ";
            if (!entry.error.empty()) {
                Add(row, m_rCol + 1, what + "does not parse: " + entry.error);
                continue;
            }
            const items::MapItem& item = entry.item;
            if (!item.cell.sheet.empty() && !InMain(item.cell.sheet))
                Add(row, m_rCol + 1,
                    what + "names the sheet " + item.cell.sheet + ", which main does not hold");
            if (item.cell.col > kMaxCols || item.cell.row > kMaxRows)
                Add(row, m_rCol + 1, what + "names a cell outside the sheet");
            if (!item.lineIsCell) {
                CheckCode(row, what + "has the line code " + item.code, item.code);
                continue;
            }
            if (!item.lineCell.sheet.empty() && !InMain(item.lineCell.sheet)) {
                Add(row, m_rCol + 1,
                    what + "reads its code on the sheet " + item.lineCell.sheet +
                        ", which main does not hold");
                continue;
            }
            CWBSheet* on = item.lineCell.sheet.empty()
                               ? &m_sheet
                               : m_book.FindSheetByName(item.lineCell.sheet.c_str());
            if (on == nullptr)
                continue; // another form's page: read in the return
            const int codeRow = item.lineCell.row != 0 ? item.lineCell.row : row;
            const std::string shown = DisplayText(*on, codeRow, item.lineCell.col);
            CheckCode(row,
                      what + "reads its line code from " + CellName(codeRow, item.lineCell.col) +
                          ", which shows \"" + shown + "\"",
                      LeadingDigits(shown));
        }
    }

    void CheckCode(int row, const std::string& what, const std::string& code) {
        const int digits = m_form.digits;
        if (code.empty())
            Add(row, m_rCol + 1, what + ": no code");
        else if (static_cast<int>(code.size()) != digits)
            Add(row, m_rCol + 1,
                what + ": " + m_form.code + "'s codes have " + std::to_string(digits) + " digits");
        else if (IsZeroCode(code))
            Add(row, m_rCol + 1, what + ": a code of 0 is never filed");
    }

    bool Ships(const std::string& code) const { return m_context.shipped.count(code) != 0; }

    void RowText(int row, const std::string& text) {
        const items::RowText parsed = items::ParseRowText(text);
        const std::string where = "the R text \"" + text + "\" ";
        for (const std::string& error : parsed.errors)
            Add(row, m_rCol, where + "does not parse: " + error);
        for (const items::Directive& d : parsed.directives) {
            const std::string what = "the directive \"" + d.text + "\" ";
            if (!d.error.empty()) {
                Add(row, m_rCol, what + "does not parse: " + d.error);
                continue;
            }
            if (d.kind == items::DirectiveKind::kCheckBoxes)
                for (const items::ItemCell& box : d.cells)
                    if (!box.sheet.empty() && !InMain(box.sheet))
                        Add(row, m_rCol,
                            what + "names the sheet " + box.sheet + ", which main does not hold");
            if (d.kind == items::DirectiveKind::kAddForms || d.kind == items::DirectiveKind::kGoTo)
                for (const std::string& named : d.forms) {
                    const std::string form =
                        d.kind == items::DirectiveKind::kGoTo
                            ? FormOfSheet(*m_context.manifest, named)
                            : (m_context.manifest->Find(named) != nullptr ? named : "");
                    if (UpperCp1252(named) == "REF")
                        continue;
                    if (form.empty())
                        Add(row, m_rCol, what + "names " + named + ", which is no form");
                    else if (!Ships(form))
                        Add(row, m_rCol,
                            what + "names " + form +
                                ", whose template does not ship; adding it would give empty "
                                "sheets");
                }
        }
        const bool onlyPictures =
            !parsed.items.empty() && parsed.directives.empty() && parsed.lineNumber.empty() &&
            std::all_of(parsed.items.begin(), parsed.items.end(), [](const items::RowItem& i) {
                return i.kind == items::RowItemKind::kPicture;
            });
        for (const items::RowItem& item : parsed.items) {
            const std::string what = "the item \"" + item.text + "\" ";
            if (!item.error.empty()) {
                Add(row, m_rCol, what + "does not parse: " + item.error);
                continue;
            }
            switch (item.kind) {
            case items::RowItemKind::kPicture:
                if (row > 4 || !onlyPictures)
                    Add(row, m_rCol,
                        what + "is a picture, which stands alone in an R cell of rows 2 to 4");
                else if (UpperCp1252(item.picture) != "CAFLAG" &&
                         UpperCp1252(item.picture) != "CAN")
                    Add(row, m_rCol, what + "is a picture of neither CAFLAG nor CAN");
                else if (UpperCp1252(item.picture) == "CAN")
                    // The wordmark is a federal identity symbol we do not
                    // reproduce: no can.emf is generated to place.
                    Add(row, m_rCol, what + "places can.emf, which the build does not generate");
                break;
            case items::RowItemKind::kCarry:
                if (!item.target.sheet.empty() && !InMain(item.target.sheet))
                    Add(row, m_rCol,
                        what + "carries to the sheet " + item.target.sheet +
                            ", which main does not hold");
                break;
            case items::RowItemKind::kFormula:
            case items::RowItemKind::kOtherReturn:
                if (item.col >= m_rCol)
                    Add(row, m_rCol, what + "sets a formula at or right of the R column");
                break;
            }
        }
    }

    // A format text holding "~" is the cell's own directive text: the
    // editing code reads it instead of the row's R text, so a box can carry
    // its group while the R cell keeps the printed line number alone. Its
    // segments are directives only, and a group lists the cell itself, or a
    // click on it toggles nothing.
    void CheckBoxFormat(int row, int col) {
        const std::string text = NumberFormatText(m_book, m_sheet, row, col);
        if (text.find('~') == std::string::npos)
            return;
        const std::string what = "the format text \"" + text + "\" ";
        const items::RowText parsed = items::ParseRowText(text);
        for (const std::string& error : parsed.errors)
            Add(row, col, what + "does not parse: " + error);
        if (!parsed.lineNumber.empty() || !parsed.items.empty()) {
            Add(row, col, what + "holds more than directives; the editing code reads it as "
                                 "the cell's directives");
            return;
        }
        bool listed = false;
        for (const items::Directive& d : parsed.directives) {
            if (!d.error.empty()) {
                Add(row, col, what + "does not parse: " + d.error);
                return;
            }
            if (d.kind != items::DirectiveKind::kCheckBoxes)
                continue;
            for (const items::ItemCell& box : d.cells) {
                if (!box.sheet.empty() && !InMain(box.sheet))
                    Add(row, col, what + "names the sheet " + box.sheet + ", which main does not hold");
                const bool here = box.sheet.empty() ||
                                  UpperCp1252(box.sheet) == UpperCp1252(m_sheet.GetName());
                listed = listed || (here && box.col == col && (box.row == 0 || box.row == row));
            }
        }
        if (!listed)
            Add(row, col, what + "holds no check-box group that lists the cell: a click on it "
                                 "toggles nothing");
    }

    // Formula cells that take typing, input cells out of reach, and the
    // program's marks.
    void Cells() {
        for (LONG r = 0; r <= m_sheet.GetLastRow(); ++r) {
            const CWBRow* cells = m_sheet.GetRow(r);
            if (cells == nullptr)
                continue;
            for (int c = 0; c < cells->GetSize(); ++c) {
                const CWBCell* cell = cells->GetCell(c);
                if (cell == nullptr)
                    continue;
                const int row = static_cast<int>(r) + 1;
                const int col = c + 1;
                CheckBoxFormat(row, col);
                const CellLook look = LookOf(m_sheet, row, col);
                if (look.fill == kCommentFill || look.fill == kOverrideFill)
                    Add(row, col,
                        "the cell is filled " + Hex(look.fill) + ", the program's mark of " +
                            (look.fill == kCommentFill ? "a comment" : "an override"));
                if (cell->IsFormula()) {
                    if (TakesTyping(m_sheet, row, col, *m_context.free) &&
                        std::find(std::begin(kRefusingColours), std::end(kRefusingColours),
                                  look.fontColour) == std::end(kRefusingColours))
                        Add(row, col,
                            "the formula cell takes typing, and its font colour " +
                                Hex(look.fontColour) +
                                " does not refuse it: the setters keep the formula and drop the "
                                "typing");
                    continue;
                }
                const bool lineColumns = m_rCol != 0 && (col == m_rCol || col == m_rCol + 1);
                if (lineColumns || (col == 1 && row == m_pageEnd) ||
                    !LooksLikeInput(m_sheet, row, col, *m_context.free))
                    continue;
                if (m_rCol != 0 && col > m_rCol + 1)
                    Add(row, col, "an input cell right of the R column, where nobody can reach it");
                else if (m_pageEnd != 0 && row >= m_pageEnd)
                    Add(row, col,
                        "an input cell below the page end (" + CellName(m_pageEnd, 1) +
                            "), where nobody can reach it");
            }
        }
    }

    const std::string& m_file;
    const tpl::FormEntry& m_form;
    CWBBook& m_book;
    CWBSheet& m_sheet;
    const LintContext& m_context;
    std::vector<Finding>* m_findings;
    int m_rCol = 0;
    int m_pageEnd = 0;
};

} // namespace

std::string Finding::Text() const {
    std::string text = file + ": ";
    if (!sheet.empty())
        text += sheet + (cell.empty() ? "" : "!" + cell) + ": ";
    return text + message;
}

std::string FormOfSheet(const tpl::Manifest& manifest, const std::string& sheet) {
    std::string name = sheet;
    const std::size_t last = name.rfind('_');
    if (last != std::string::npos && last > 0 && name[last - 1] != '_' &&
        std::all_of(name.begin() + static_cast<long>(last) + 1, name.end(),
                    [](char c) { return c >= '0' && c <= '9'; }))
        name.resize(last);
    if (const std::size_t copy = name.find("__"); copy != std::string::npos)
        name.resize(copy);
    for (const tpl::FormEntry& form : manifest.Forms())
        if (UpperCp1252(form.code) == UpperCp1252(name))
            return form.code;
    return "";
}

void LintFormTemplate(const std::string& file, const tpl::FormEntry& form, CWBBook& book,
                      int mainPages, const LintContext& context, std::vector<Finding>* findings) {
    const int sheets = book.GetSheetCount();
    if (sheets != form.pages)
        findings->push_back({file, "", "",
                             "the template holds " + std::to_string(sheets) +
                                 (sheets == 1 ? " sheet" : " sheets") + "; the forms list gives " +
                                 form.code + " " + std::to_string(form.pages)});
    if (mainPages != form.pages)
        findings->push_back({file, "", "",
                             "main holds " + std::to_string(mainPages) + " pages of " + form.code +
                                 "; the forms list gives " + std::to_string(form.pages)});
    for (int i = 0; i < sheets; ++i) {
        CWBSheet& sheet = *book.GetSheet(i);
        const std::string expected = tpl::Manifest::SheetName(form, i + 1);
        if (sheet.GetName() != expected)
            findings->push_back({file, sheet.GetName(), "",
                                 "sheet " + std::to_string(i + 1) + " is named " + expected +
                                     " by the forms list"});
        PageLint(file, form, book, sheet, context, findings).Run();
    }
}

void LintMain(const std::string& file, CWBBook& main, const LintContext& context,
              std::vector<Finding>* findings, MainFacts* facts) {
    const std::vector<std::string> names = context.manifest->MainSheetNames();
    const int sheets = main.GetSheetCount();
    facts->sheets = sheets;
    facts->room = kMaxSheets - sheets;
    if (sheets != static_cast<int>(names.size()))
        findings->push_back({file, "", "",
                             "main holds " + std::to_string(sheets) +
                                 " sheets; \"Ref\" and the forms list's pages are " +
                                 std::to_string(names.size())});
    for (int i = 0; i < sheets && i < static_cast<int>(names.size()); ++i)
        if (main.GetSheet(i)->GetName() != names[static_cast<std::size_t>(i)]) {
            findings->push_back({file, main.GetSheet(i)->GetName(), "",
                                 "sheet " + std::to_string(i + 1) + " is " +
                                     names[static_cast<std::size_t>(i)] +
                                     " by \"Ref\" and the forms list's order"});
            break; // every later sheet would be out of place too
        }
    for (const tpl::FormEntry& form : context.manifest->Forms()) {
        if (!tpl::IsFlaggedForm(form.code))
            continue;
        const std::string name = tpl::Manifest::SheetName(form, 1);
        CWBSheet* sheet = main.FindSheetByName(name.c_str());
        if (sheet == nullptr)
            continue;
        const CWBCell* a1 = sheet->GetCell(0, 0);
        if (a1 != nullptr && a1->IsFormula())
            findings->push_back({file, name, "A1", "the presence flag holds a formula"});
        else if (a1 == nullptr || !a1->Value().IsNumber() || a1->Value().GetNumber() != 0)
            findings->push_back({file, name, "A1",
                                 "the presence flag reads \"" + DisplayText(*sheet, 1, 1) +
                                     "\"; a new return holds 0"});
    }
    CWBSheet* ref = main.FindSheetByName("Ref");
    if (ref == nullptr)
        return;
    // The line table: numbers from A32 down to the first 0; nothing below.
    const int lastA = [&] {
        for (int row = LastRow(*ref); row >= kLineTableRow; --row)
            if (const CWBCell* cell = ref->GetCell(row - 1, 0);
                cell != nullptr && (!cell->Value().IsEmpty() || cell->IsFormula()))
                return row;
        return 0;
    }();
    int end = 0;
    for (int row = kLineTableRow; row <= lastA; ++row) {
        const CWBCell* cell = ref->GetCell(row - 1, 0);
        const bool empty = cell == nullptr || (cell->Value().IsEmpty() && !cell->IsFormula());
        if (end != 0) {
            if (!empty)
                findings->push_back({file, "Ref", CellName(row, 1),
                                     "the cell lies below the line table's end (" +
                                         CellName(end, 1) + "); the program never reads it"});
            continue;
        }
        if (empty ||
            (cell->Value().IsNumber() && cell->Value().GetNumber() == 0 && !cell->IsFormula()))
            end = row;
        else if (cell->IsFormula() || !cell->Value().IsNumber())
            findings->push_back({file, "Ref", CellName(row, 1),
                                 "the line table holds line numbers; this cell holds \"" +
                                     DisplayText(*ref, row, 1) + "\""});
    }
    // The lists of forms that values require.
    for (int row = kLineTableRow;; ++row) {
        const std::string list = DisplayText(*ref, row, 8);
        if (list.empty())
            break;
        std::size_t at = 0;
        while (at <= list.size()) {
            const std::size_t comma = list.find(',', at);
            const std::string item =
                list.substr(at, comma == std::string::npos ? std::string::npos : comma - at);
            at = comma == std::string::npos ? list.size() + 1 : comma + 1;
            if (item.empty() || item.front() == ']')
                continue;
            const std::string form = FormOfSheet(*context.manifest, item);
            if (form.empty())
                findings->push_back({file, "Ref", CellName(row, 8),
                                     "the list names " + item + ", which is no form"});
            else if (context.shipped.count(form) == 0)
                findings->push_back({file, "Ref", CellName(row, 8),
                                     "the list names " + form + ", whose template does not ship"});
        }
    }
}

void LintBarcode(const std::string& file, CWBBook& book, std::vector<Finding>* findings,
                 int* capacity) {
    const int sheets = book.GetSheetCount();
    *capacity = sheets >= 2 ? 5 + 8 * (sheets - 2) : 0;
    if (sheets < 2) {
        findings->push_back({file, "", "",
                             "the bar-code template holds " + std::to_string(sheets) +
                                 " sheet; it needs a picture page and the summary page"});
        return;
    }
    auto written = [&](int index, std::vector<std::string> cells) {
        CWBSheet& sheet = *book.GetSheet(index);
        for (const std::string& name : cells) {
            items::ItemCell cell;
            items::ParseItemCell(name, &cell);
            if (HasFormula(sheet, cell.row, cell.col))
                findings->push_back(
                    {file, sheet.GetName(), name,
                     "the bar-coded print writes this cell; its formula would be lost"});
        }
    };
    written(0, {"D3", "D4", "D6", "E7", "E8", "A22", "F22", "J13"});
    for (int i = 0; i < sheets - 1; ++i)
        written(i, {"K22"});
    std::vector<std::string> summary{"L49", "D14", "I40", "L40", "C43", "I43", "L43"};
    for (int row = 23; row <= 35; ++row)
        summary.push_back("L" + std::to_string(row));
    written(sheets - 1, summary);
}

void LintAssembled(CWBBook& book, const std::map<std::string, std::string>& fileOfSheet,
                   std::vector<Finding>* findings) {
    for (int s = 0; s < book.GetSheetCount(); ++s) {
        CWBSheet& sheet = *book.GetSheet(s);
        auto file = fileOfSheet.find(sheet.GetName());
        const std::string from = file != fileOfSheet.end() ? file->second : "main.t";
        for (LONG r = 0; r <= sheet.GetLastRow(); ++r) {
            const CWBRow* cells = sheet.GetRow(r);
            if (cells == nullptr)
                continue;
            for (int c = 0; c < cells->GetSize(); ++c) {
                const CWBCell* cell = cells->GetCell(c);
                if (cell == nullptr || !cell->IsFormula())
                    continue;
                const std::string formula = sheet.GetCellFormulaText(r, c, false);
                const std::string at = CellName(static_cast<int>(r) + 1, c + 1);
                const CWBValue& value = cell->Value();
                if (value.IsError() &&
                    (value.GetError() == WBVAL_REF || value.GetError() == WBVAL_NAME))
                    findings->push_back({from, sheet.GetName(), at,
                                         "=" + formula + " reads " +
                                             (value.GetError() == WBVAL_REF ? "#REF!" : "#NAME?") +
                                             " once the forms are added"});
                if (formula.size() > kMaxFormulaLength)
                    findings->push_back({from, sheet.GetName(), at,
                                         "the formula is " + std::to_string(formula.size()) +
                                             " characters long; the engine takes 1,024"});
            }
        }
    }
}

} // namespace template_check
