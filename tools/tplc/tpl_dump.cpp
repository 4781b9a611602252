#include "tools/tplc/tpl_dump.h"

#include "tools/tplc/template_compiler.h"
#include "tools/tplc/tpl_items.h"
#include "tools/tplc/tpl_lexer.h"
#include "tools/tplc/tpl_manifest.h"
#include "tools/tplc/tpl_refs.h"

#include "engine/core/book/book.h"
#include "engine/core/book/name.h"
#include "engine/core/book/sheet.h"
#include "engine/core/formats/cell_format.h"
#include "engine/core/formats/font.h"
#include "engine/core/formats/num_fmt_element.h"
#include "engine/core/formats/palette.h"
#include "engine/core/model/cell.h"
#include "platform/cp1252.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>
#include <set>

namespace tpl {
namespace {

constexpr int kDefaultFormat = 15;

std::string Utf8(const std::string& cp1252) {
    return cp1252::ToUtf8(cp1252);
}

std::string Number(double value) {
    char text[64];
    const auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}

// The shortest decimal that comes back as the stored size.
std::string Scaled(long stored, int scale) {
    for (int decimals = 0; decimals <= 6; ++decimals) {
        const double factor = std::pow(10.0, decimals);
        const double value = std::round(static_cast<double>(stored) / scale * factor) / factor;
        if (std::lround(value * scale) == stored)
            return Number(value);
    }
    return Number(static_cast<double>(stored) / scale);
}

class Dumper {
public:
    Dumper(CWBBook& book, const DumpOptions& options, std::vector<std::string>* warnings)
        : m_book(book), m_options(options), m_warnings(warnings) {}

    std::string Run() {
        // What a cell shows without a style is the compiler's new book's
        // default, whatever the read book (an import) took as its own.
        BookRef fresh = BookRef::New();
        m_default = Extract(*fresh, *static_cast<const CWBCellFormat*>(
                                        fresh->GetCellFormatTable().Get(kDefaultFormat)));
        std::string pages;
        for (int s = 0; s < m_book.GetSheetCount(); ++s)
            pages += Page(*m_book.GetSheet(s), s);
        std::string out = "tpl 1\nform " + Utf8(m_options.form) + "\n";
        if (const std::string source = SourceLine(); !source.empty())
            out += "source " + source + "\n";
        for (const std::string& include : m_options.includes)
            out += "include " + include + "\n";
        for (const auto& [name, look] : m_generated)
            out += "style " + name + Keys(look) + "\n";
        out += BookNames();
        return out + pages;
    }

private:
    void Warn(std::string text) {
        if (m_warnings != nullptr)
            m_warnings->push_back(std::move(text));
    }

    const CWBCellFormat* Format(int index) const {
        const auto* format =
            static_cast<const CWBCellFormat*>(m_book.GetCellFormatTable().Get(index));
        return format != nullptr ? format
                                 : static_cast<const CWBCellFormat*>(
                                       m_book.GetCellFormatTable().Get(kDefaultFormat));
    }

    // A palette entry of the book as an entry of the engine's own palette,
    // which is all the source can name.
    int Entry(CWBBook& book, int index) {
        const unsigned colour = book.GetPalette().GetColor(index) & 0xFFFFFF;
        const auto& builtin = CWSPalette::BuiltinColours();
        int nearest = CWSPalette::kFirstUserEntry;
        long best = -1;
        for (int e = CWSPalette::kFirstUserEntry; e < CWSPalette::kEntries; ++e) {
            const unsigned c = builtin[static_cast<std::size_t>(e)] & 0xFFFFFF;
            if (c == colour)
                return e;
            const long dr = long(c & 0xFF) - long(colour & 0xFF);
            const long dg = long((c >> 8) & 0xFF) - long((colour >> 8) & 0xFF);
            const long db = long((c >> 16) & 0xFF) - long((colour >> 16) & 0xFF);
            const long d = dr * dr + dg * dg + db * db;
            if (best < 0 || d < best) {
                best = d;
                nearest = e;
            }
        }
        char text[96];
        std::snprintf(text, sizeof text, "the colour bgr:0x%06X is no palette entry; written as %s",
                      colour, ColourText(nearest).c_str());
        Warn(text);
        return nearest;
    }

    // Every field of a cell format.
    Look Extract(const CWBCellFormat& format) { return Extract(m_book, format); }
    Look Extract(CWBBook& book, const CWBCellFormat& format) {
        Look l;
        if (const CWBFont* font = book.GetFont(format.GetFont())) {
            l.font = std::string(font->GetName());
            l.size = font->GetHeight() / 20.0;
            l.bold = font->IsBold();
            l.italic = (font->GetStyle() & CWBFont::kItalic) != 0;
            l.underline = (font->GetStyle() & CWBFont::kUnderline) != 0;
            const WORD colour = font->GetColour();
            if (colour >= CWSPalette::kFirstUserEntry && colour < CWBFont::kNoColour)
                l.colour = Entry(book, colour);
        }
        l.pattern = format.GetPattern();
        l.fill = format.GetPattern() != 0 ? Entry(book, format.GetForeground()) : -1;
        for (int s = 0; s < kSideCount; ++s) {
            const CWBBorders::Line& line = format.Borders().GetSide(s);
            l.sides[s] =
                line.style != 0 ? BorderLine{line.style, Entry(book, line.colour)} : BorderLine{};
        }
        l.hAlign = format.GetHAlign();
        l.vAlign = format.GetVAlign();
        l.wrap = format.IsWrap();
        l.locked = format.IsLocked();
        l.hidden = format.IsHidden();
        const auto* code =
            static_cast<const CWBNumFmtElement*>(book.GetNumFmtTable().Get(format.GetNumFmt()));
        l.format =
            code != nullptr ? std::string(code->m_entry.format.CodeText(2).str()) : "General";
        return l;
    }

    // The fields that differ from the book's default format.
    Look Normalize(const Look& full) const {
        Look l = full;
        ForEachField(l, m_default, [](auto& mine, const auto& base) {
            if (mine == base)
                mine.reset();
        });
        // The fill is the pattern and its colour together: without a
        // pattern the colour says nothing.
        const bool samePattern = full.pattern == m_default.pattern;
        const bool sameFill =
            samePattern && (full.pattern.value_or(0) == 0 || full.fill == m_default.fill);
        l.pattern = sameFill ? std::nullopt : full.pattern;
        l.fill = sameFill ? std::nullopt : full.fill;
        return l;
    }

    // A style as it lands on a cell: over the default, then normalised.
    Look Landed(std::initializer_list<const Look*> styles) const {
        Look l = m_default;
        for (const Look* style : styles)
            l.Apply(*style);
        for (auto& side : l.sides)
            if (side && side->style == 0)
                side = BorderLine{};
        return Normalize(l);
    }

    // How a cell's look is written: "input", "input @S", "@S" or a style of
    // its own; blank tells whether the cell is empty.
    std::string StylesOf(const Look& look, bool blank, bool* isInput) {
        *isInput = false;
        if (look == Look{})
            return "";
        const StyleTable* table = m_options.styles;
        const Look* input = table != nullptr ? table->Find("input") : nullptr;
        if (blank && input != nullptr) {
            if (Landed({input}) == look) {
                *isInput = true;
                return "";
            }
            for (const std::string& name : table->Names())
                if (name != "input" && Landed({input, table->Find(name)}) == look) {
                    *isInput = true;
                    return " @" + name;
                }
        }
        if (table != nullptr)
            for (const std::string& name : table->Names())
                if (Landed({table->Find(name)}) == look)
                    return " @" + name;
        for (const auto& [name, generated] : m_generated)
            if (generated == look)
                return " @" + name;
        std::string name;
        for (int n = static_cast<int>(m_generated.size()) + 1;; ++n) {
            name = "f" + std::to_string(n);
            if ((table == nullptr || table->Find(name) == nullptr) && m_generated.count(name) == 0)
                break;
        }
        m_generated.emplace(name, look);
        return " @" + name;
    }

    static std::string Keys(const Look& l) {
        std::string k;
        auto flag = [&](const char* key, const std::optional<bool>& value) {
            if (value)
                k += std::string(" ") + key + (*value ? "=yes" : "=no");
        };
        if (l.font)
            k += " font=" + QuoteText(*l.font);
        if (l.size)
            k += " size=" + Number(*l.size);
        flag("bold", l.bold);
        flag("italic", l.italic);
        flag("underline", l.underline);
        if (l.colour)
            k += " color=" + ColourText(*l.colour);
        if (l.pattern) {
            if (*l.pattern == 0)
                k += " fill=none";
            else
                k += " fill=" + ColourText(l.fill.value_or(8)) +
                     (*l.pattern != 1 ? " pattern=" + Number(*l.pattern) : "");
        }
        static const char* kSides[] = {"top", "left", "bottom", "right"};
        std::vector<bool> done(kSideCount, false);
        for (int s = 0; s < kSideCount; ++s) {
            if (!l.sides[s] || done[static_cast<std::size_t>(s)])
                continue;
            std::string sides;
            int count = 0;
            for (int t = s; t < kSideCount; ++t)
                if (l.sides[t] && *l.sides[t] == *l.sides[s]) {
                    sides += (sides.empty() ? "" : "+") + std::string(kSides[t]);
                    done[static_cast<std::size_t>(t)] = true;
                    ++count;
                }
            if (count == kSideCount)
                sides = "all";
            k += " borders=" + sides + ":" + BorderStyleName(l.sides[s]->style);
            if (l.sides[s]->style != 0 && l.sides[s]->colour != 8)
                k += ":" + ColourText(l.sides[s]->colour);
        }
        if (l.hAlign)
            k += " align=" + HAlignName(*l.hAlign);
        if (l.vAlign)
            k += " valign=" + VAlignName(*l.vAlign);
        flag("wrap", l.wrap);
        flag("locked", l.locked);
        flag("hidden", l.hidden);
        if (l.format)
            k += " format " + QuoteText(*l.format);
        return k;
    }

    std::string SourceLine() {
        int index = 0;
        CWBName* name = m_book.FindName(kSourceName, 0, &index);
        if (name == nullptr || name->GetScope() != 0)
            return "";
        std::string text = name->GetFormulaText(m_book, m_book.GetSheet(0), 0, 0, true);
        if (text.size() < 2 || text.front() != '"' || text.back() != '"')
            return "";
        std::string plain;
        for (std::size_t i = 1; i + 1 < text.size(); ++i) {
            plain += text[i];
            if (text[i] == '"')
                ++i;
        }
        return QuoteText(plain);
    }

    std::string NameLines(WORD scope) {
        std::string out;
        for (int i = 1; i <= m_book.GetNameCount(); ++i) {
            CWBName* name = m_book.GetName(i);
            if (name == nullptr || name->GetScope() != scope || name->IsBuiltin() ||
                name->GetFormula() == nullptr)
                continue;
            // The compiler's own names: the source line and the tax facts,
            // which the facts tables give again.
            if ((scope == 0 && name->GetNameW() == kSourceName) ||
                (name->GetFlags() & kHiddenNameFlag) != 0)
                continue;
            CWBSheet* base = m_book.GetSheet(scope == 0 ? 0 : scope - 1);
            out += "name " + Utf8(name->GetNameText()) + " =" +
                   Utf8(name->GetFormulaText(m_book, base, 0, 0, true)) + "\n";
        }
        return out;
    }

    std::string BookNames() { return NameLines(0); }

    std::string PrintArea(int sheetIndex) {
        for (int i = 1; i <= m_book.GetNameCount(); ++i) {
            CWBName* name = m_book.GetName(i);
            if (name == nullptr || !name->IsBuiltin() ||
                name->GetBuiltinCode() != CWBName::kPrintArea || name->GetScope() != sheetIndex + 1)
                continue;
            std::string text =
                name->GetFormulaText(m_book, m_book.GetSheet(sheetIndex), 0, 0, true);
            text = text.substr(text.rfind('!') == std::string::npos ? 0 : text.rfind('!') + 1);
            std::string plain;
            for (char c : text)
                if (c != '$')
                    plain += c;
            CellRange range;
            if (ParseRange(plain, &range))
                return " print-area=" + RangeName(range);
            Warn("a print area that is no single range is left out: " + text);
        }
        return "";
    }

    static std::string AxisText(std::vector<std::string>& parts) {
        std::string text;
        for (const std::string& part : parts)
            text += (text.empty() ? "" : ", ") + part;
        return text;
    }

    std::string Axis(CWBSheet& sheet, bool columns) {
        CWBRowColInfo& axis = columns ? sheet.GetColInfo() : sheet.GetRowInfo();
        std::vector<std::string> parts;
        const LONG last = columns ? kMaxColumn - 1 : kMaxRow - 1;
        for (LONG i = 0; i <= last;) {
            const CWBRowColRun* run = axis.FindRun(i);
            if (run == nullptr)
                break;
            const LONG end = std::min<LONG>(run->last, last);
            const bool sized = (run->flags & CWBRowColRun::kDefaultSize) == 0 &&
                               (columns || (run->flags & CWBRowColRun::kAuto) == 0);
            const bool hidden = (run->flags & CWBRowColRun::kHidden) != 0;
            if (sized || hidden) {
                std::string part = columns ? ColumnName(i + 1) : std::to_string(i + 1);
                if (end > i)
                    part += "-" + (columns ? ColumnName(end + 1) : std::to_string(end + 1));
                if (sized)
                    part += " " + Scaled(run->size, columns ? 256 : 20);
                if (hidden)
                    part += " hidden";
                parts.push_back(part);
            }
            i = end + 1;
        }
        if (parts.empty())
            return "";
        return std::string(columns ? "columns " : "rows ") + AxisText(parts) + "\n";
    }

    std::string Setup(CWBSheet& sheet, int index) {
        const PrintInfo& p = sheet.GetPrintInfo();
        PrintInfo fresh;
        fresh.SetDefaults();
        std::string s;
        if ((p.flags & PrintInfo::kLandscape) != 0)
            s += " orientation=landscape";
        if (p.paperSize != fresh.paperSize)
            s += " paper=" + (p.paperSize == 5   ? std::string("legal")
                              : p.paperSize == 9 ? "a4"
                                                 : Number(p.paperSize));
        static const char* kMargins[] = {"left", "right", "top", "bottom", "header", "footer"};
        for (int m = 0; m < PrintInfo::kMarginCount; ++m)
            if (p.margins[m] != fresh.margins[m])
                s += std::string(" ") + kMargins[m] + "=" + Number(p.margins[m]);
        if ((p.flags & PrintInfo::kFitToPages) != 0)
            s += " fit=" + Number(p.pagesWide) + "x" + Number(p.pagesTall);
        if (p.scale != fresh.scale)
            s += " scale=" + Number(p.scale);
        s += PrintArea(index);
        return s.empty() ? "" : "setup" + s + "\n";
    }

    std::string Window(CWBSheet& sheet) {
        const CWBSheetWindow& w = sheet.GetSheetWindow();
        std::string s;
        if ((w.optionsA & kFrozenWindow) != 0 && (w.frozenRows != 0 || w.frozenCols != 0))
            s += "freeze " + CellName(w.frozenRows + 1, w.frozenCols + 1) + "\n";
        if ((w.optionsA & CWBSheetWindow::kShowGridLines) == 0)
            s += "gridlines off\n";
        if (w.zoom != 100)
            s += "zoom " + Number(w.zoom) + "\n";
        return s;
    }

    std::string Text(CWBSheet& sheet, int row, int col) {
        const CWBCell* cell = sheet.GetCell(row - 1, col - 1);
        if (cell == nullptr || cell->IsFormula() || !cell->Value().IsText())
            return "";
        return cell->Value().GetText();
    }

    struct CellOut {
        std::string content; // "" for a blank cell
        std::string styles;
        bool input = false;
        std::string attributes;
        bool blank = true;
    };

    std::string Page(CWBSheet& sheet, int index) {
        std::string head = "\npage " + Number(index + 1);
        if (m_options.namedPages)
            head += " " + QuoteText(sheet.GetName());
        head += "\n" + Axis(sheet, true) + Axis(sheet, false) + Window(sheet) + Setup(sheet, index);
        head += NameLines(static_cast<WORD>(index + 1));

        // The line columns and the page-end mark.
        int rCol = 0;
        for (int col = 1; col < kMaxColumn && rCol == 0; ++col)
            if (Text(sheet, 1, col) == "R" &&
                (Text(sheet, 1, col + 1) == "n" || Text(sheet, 1, col + 1) == "N"))
                rCol = col;
        const CWBRange used = sheet.GetUsedRange();
        const int lastRow = used.row2 + 1;
        int endRow = 0;
        for (int row = lastRow; row >= 2 && endRow == 0; --row)
            if (Text(sheet, row, 1) == "R")
                endRow = row;
        if (rCol != 0)
            head += "linecolumns " + ColumnName(rCol) + " " + ColumnName(rCol + 1) + "\n";
        if (endRow != 0)
            head += "endrow " + Number(endRow) + "\n";

        std::map<std::pair<int, int>, CellOut> cells;
        std::map<int, std::string> directives;
        // Cells as they are.
        for (int row = 1; row <= lastRow; ++row) {
            const CWBRow* r = sheet.GetRow(row - 1);
            if (r == nullptr)
                continue;
            for (int col = 1; col <= kMaxColumn; ++col) {
                const CWBCell* cell = sheet.GetCell(row - 1, col - 1);
                if (cell == nullptr)
                    continue;
                if (rCol != 0 && (col == rCol || col == rCol + 1))
                    continue;
                if (endRow != 0 && row == endRow && col == 1)
                    continue;
                CellOut out;
                const CWBValue& v = cell->Value();
                if (cell->IsFormula()) {
                    out.content = "=" + Utf8(sheet.GetCellFormulaText(row - 1, col - 1, false));
                } else if (v.IsText()) {
                    out.content = QuoteText(v.GetText());
                } else if (v.IsNumber()) {
                    out.content = Number(v.GetNumber());
                } else if (v.IsBool()) {
                    out.content = v.GetBool() ? "=TRUE()" : "=FALSE()";
                    Warn(CellName(row, col) + ": a truth value is written as a formula");
                } else if (!v.IsEmpty()) {
                    out.content = "=NA()";
                    Warn(CellName(row, col) + ": an error value is written as =NA()");
                }
                out.blank = out.content.empty();
                out.styles =
                    StylesOf(Normalize(Extract(*Format(cell->GetFormat()))), out.blank, &out.input);
                if (out.blank && !out.input && out.styles.empty())
                    continue; // a bare cell says nothing
                cells[{row, col}] = out;
            }
        }
        if (rCol != 0)
            LineItems(sheet, rCol, lastRow, cells, directives);

        std::string body;
        int row = 0;
        auto flushDirectives = [&](int upTo) {
            while (!directives.empty() && directives.begin()->first <= upTo) {
                body += "row " + Number(directives.begin()->first) + " r " +
                        QuoteText(directives.begin()->second) + "\n";
                directives.erase(directives.begin());
            }
        };
        for (auto it = cells.begin(); it != cells.end();) {
            row = it->first.first;
            flushDirectives(row);
            // Blank cells side by side with the same look and nothing else
            // become one range.
            auto next = std::next(it);
            int lastCol = it->first.second;
            const CellOut& out = it->second;
            if (out.blank && out.attributes.empty()) {
                while (next != cells.end() && next->first.first == row &&
                       next->first.second == lastCol + 1 && next->second.blank &&
                       next->second.attributes.empty() && next->second.input == out.input &&
                       next->second.styles == out.styles) {
                    ++lastCol;
                    ++next;
                }
            }
            std::string where = CellName(row, it->first.second);
            if (lastCol != it->first.second)
                where += ":" + CellName(row, lastCol);
            const std::string content = !out.content.empty() ? out.content
                                        : out.input          ? "input"
                                                             : "-";
            body += where + " " + content + out.styles + out.attributes + "\n";
            it = next;
        }
        flushDirectives(kMaxRow);
        std::string merges;
        for (int i = 0; i < sheet.GetMergedAreaCount(); ++i) {
            if (sheet.MergedAreas().Get(i) == nullptr)
                continue;
            const CWBRange a = sheet.GetMergedArea(i);
            merges += "merge " + RangeName({a.row1 + 1, a.col1 + 1, a.row2 + 1, a.col2 + 1}) + "\n";
        }
        return head + body + merges;
    }

    // The "R" and "N" cells back into directives, applied formulas and line
    // attributes.
    void LineItems(CWBSheet& sheet, int rCol, int lastRow,
                   std::map<std::pair<int, int>, CellOut>& cells,
                   std::map<int, std::string>& directives) {
        for (int row = 2; row <= lastRow; ++row) {
            const std::string r = Text(sheet, row, rCol);
            std::string marks;
            std::size_t at = 0;
            bool first = true;
            while (at < r.size()) {
                const std::size_t bar = r.find('|', at);
                const std::string item =
                    r.substr(at, bar == std::string::npos ? std::string::npos : bar - at);
                at = bar == std::string::npos ? r.size() : bar + 1;
                const std::size_t comma = item.find(',');
                const int col = comma == std::string::npos ? 0 : ParseColumn(item.substr(0, comma));
                const bool lineNumber = first && BeginsWithLineNumber(item);
                first = false;
                if (lineNumber ||
                    (!item.empty() && (kDirectiveMarks.find(item[0]) != std::string::npos ||
                                       kRawItemMarks.find(item[0]) != std::string::npos))) {
                    marks += (marks.empty() ? "" : "|") + item;
                } else if (col != 0 && col < rCol) {
                    CellOut& out = cells[{row, col}];
                    if (!out.content.empty()) {
                        Warn(CellName(row, col) +
                             " has content and an applied formula; the formula is left out");
                        continue;
                    }
                    const CWBCell* cell = sheet.GetCell(row - 1, col - 1);
                    const int format = cell != nullptr
                                           ? cell->GetFormat()
                                           : sheet.GetEmptyCellFormatIndex(row - 1, col - 1);
                    bool input = false;
                    out.styles = StylesOf(Normalize(Extract(*Format(format))), false, &input);
                    out.input = false;
                    out.content = "applied =" + Utf8(item.substr(comma + 1));
                    out.blank = false;
                } else {
                    Warn("row " + std::to_string(row) + ": the R item \"" + Utf8(item) +
                         "\" is left out");
                }
            }
            if (!marks.empty()) {
                if (CheckRowText(marks, m_options.digits).empty())
                    directives[row] = marks;
                else
                    Warn("row " + std::to_string(row) + ": the directives \"" + Utf8(marks) +
                         "\" are left out");
            }
            const std::string n = Text(sheet, row, rCol + 1);
            at = 0;
            while (at < n.size()) {
                const std::size_t bar = n.find('|', at);
                const std::string item =
                    n.substr(at, bar == std::string::npos ? std::string::npos : bar - at);
                at = bar == std::string::npos ? n.size() : bar + 1;
                const auto [col, attribute] = LineAttribute(item);
                const int target = col != 0 ? col : FirstCellOfRow(cells, row, rCol);
                CellOut& out = cells[{row, target}];
                out.attributes += attribute;
            }
        }
    }

    static int FirstCellOfRow(const std::map<std::pair<int, int>, CellOut>& cells, int row,
                              int rCol) {
        auto it = cells.lower_bound({row, 1});
        return it != cells.end() && it->first.first == row && it->first.second < rCol
                   ? it->first.second
                   : 1;
    }

    // An "N" item as the `line` attribute that writes it again, else as a
    // raw `map`; the column it belongs to (0: any cell of the row).
    std::pair<int, std::string> LineAttribute(const std::string& item) {
        const std::size_t comma = item.find(',');
        const int col = comma == std::string::npos ? 0 : ParseColumn(item.substr(0, comma));
        if (col != 0) {
            LineAttr line;
            std::size_t i = comma + 1;
            while (i < item.size() && item[i] >= '0' && item[i] <= '9')
                line.code += item[i++];
            for (; i < item.size() && item[i] != '+'; ++i) {
                if (item[i] == '*')
                    ++line.decimals;
                for (const LineModifier& modifier : kLineModifiers)
                    if (item[i] == modifier.mark)
                        line.*modifier.flag = true;
            }
            if (i < item.size())
                line.occurrence = item.substr(i + 1);
            // Only an item the attribute writes back the same is one.
            if (!line.code.empty() && LineItem(col, line) == item) {
                std::string a = " line " + line.code;
                for (const LineModifier& modifier : kLineModifiers)
                    if (line.*modifier.flag)
                        a += std::string(" ") + modifier.word;
                if (line.decimals > 0)
                    a += " decimals " + Number(line.decimals);
                if (!line.occurrence.empty())
                    a += " occurrence " + Utf8(line.occurrence);
                return {col, a};
            }
        }
        return {0, " map " + QuoteText(item)};
    }

    static constexpr WORD kFrozenWindow = 0x0010;

    CWBBook& m_book;
    const DumpOptions& m_options;
    std::vector<std::string>* m_warnings;
    Look m_default;
    std::map<std::string, Look> m_generated;
};

} // namespace

std::string DumpSource(CWBBook& book, const DumpOptions& options,
                       std::vector<std::string>* warnings) {
    return Dumper(book, options, warnings).Run();
}

} // namespace tpl
