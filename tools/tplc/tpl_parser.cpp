#include "tools/tplc/tpl_parser.h"

#include "tools/tplc/tpl_items.h"
#include "tools/tplc/tpl_lexer.h"
#include "tools/tplc/tpl_refs.h"

#include <algorithm>

namespace tpl {
namespace {

struct Stmt {
    int line = 0;
    std::vector<Token> tokens;
};

using Vars = std::vector<std::pair<std::string, std::string>>;

void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

bool IsName(std::string_view text) {
    if (text.empty() || text.size() > 64)
        return false;
    return std::all_of(text.begin(), text.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '-' || c == '_';
    });
}

bool IsFlagWord(std::string_view word) {
    return word == "bold" || word == "italic" || word == "underline" || word == "wrap" ||
           word == "locked" || word == "hidden";
}

class Parser {
public:
    Parser(const std::string& file, const SourceLoader& load, Template& out, Diagnostics& diag,
           bool included)
        : m_file(file), m_load(load), m_out(out), m_diag(diag), m_included(included) {}

    bool Run(std::string_view utf8) {
        std::vector<SourceLine> lines;
        if (!Tokenize(m_file, utf8, lines, m_diag))
            m_ok = false;
        std::vector<Stmt> statements;
        Vars vars;
        Expand(lines, 0, lines.size(), vars, statements);
        for (const Stmt& s : statements)
            Statement(s);
        if (m_ok && !m_sawVersion)
            Error({m_file, 0, 0}, "the source is empty; it begins with \"tpl 1\"");
        if (m_ok && !m_included && m_out.form.empty())
            Error({m_file, 0, 0}, "the source names no form (\"form CODE\")");
        return m_ok;
    }

private:
    void Error(const SourcePos& pos, std::string message) {
        m_diag.Error(pos, std::move(message));
        m_ok = false;
    }
    SourcePos Pos(const Stmt& s, const Token& t) const { return {m_file, s.line, t.column}; }
    SourcePos Pos(const Stmt& s, std::size_t i) const {
        return i < s.tokens.size() ? Pos(s, s.tokens[i]) : Pos(s, s.tokens.back());
    }

    // Repeated blocks -------------------------------------------------------
    static bool IsRepeatOpen(const SourceLine& l) {
        return l.tokens.front().kind == Token::kWord && l.tokens.front().text == "repeat" &&
               l.tokens.back().kind == Token::kOpen;
    }
    static bool IsClose(const SourceLine& l) {
        return l.tokens.size() == 1 && l.tokens[0].kind == Token::kClose;
    }

    static Stmt Substitute(const SourceLine& line, const Vars& vars) {
        Stmt s{line.number, line.tokens};
        for (Token& t : s.tokens)
            for (const auto& [name, value] : vars) {
                const std::string mark = "{" + name + "}";
                ReplaceAll(t.text, mark, value);
                ReplaceAll(t.key, mark, value);
                ReplaceAll(t.value, mark, value);
            }
        return s;
    }

    void Expand(const std::vector<SourceLine>& lines, std::size_t begin, std::size_t end,
                Vars& vars, std::vector<Stmt>& out) {
        for (std::size_t i = begin; i < end; ++i) {
            if (out.size() > kMaxStatements)
                return;
            if (IsClose(lines[i])) {
                Error({m_file, lines[i].number, lines[i].tokens[0].column},
                      "a } without its repeat");
                continue;
            }
            if (!IsRepeatOpen(lines[i])) {
                out.push_back(Substitute(lines[i], vars));
                continue;
            }
            std::size_t depth = 1;
            std::size_t j = i + 1;
            for (; j < end; ++j) {
                if (IsRepeatOpen(lines[j]))
                    ++depth;
                else if (IsClose(lines[j]) && --depth == 0)
                    break;
            }
            const Stmt head = Substitute(lines[i], vars);
            if (j == end) {
                Error(Pos(head, 0), "the repeat has no closing } on a line of its own");
                return;
            }
            std::string var;
            int first = 0;
            int last = 0;
            if (RepeatHead(head, &var, &first, &last)) {
                for (int v = first; v <= last; ++v) {
                    vars.emplace_back(var, std::to_string(v));
                    Expand(lines, i + 1, j, vars, out);
                    vars.pop_back();
                    if (out.size() > kMaxStatements) {
                        Error(Pos(head, 0), "the repeats make more than " +
                                                std::to_string(kMaxStatements) + " statements");
                        return;
                    }
                }
            }
            i = j;
        }
    }

    bool RepeatHead(const Stmt& s, std::string* var, int* first, int* last) {
        const Token* range = s.tokens.size() == 3 ? &s.tokens[1] : nullptr;
        const std::size_t dots =
            range != nullptr && range->hasValue ? range->value.find("..") : std::string::npos;
        if (range == nullptr || !range->hasValue || range->key.empty() ||
            !std::all_of(range->key.begin(), range->key.end(),
                         [](char c) { return c >= 'a' && c <= 'z'; }) ||
            dots == std::string::npos) {
            Error(Pos(s, 1), "a repeat is written \"repeat r=FIRST..LAST {\"");
            return false;
        }
        if (!ParseInt(range->value.substr(0, dots), 0, kMaxRow, first) ||
            !ParseInt(range->value.substr(dots + 2), 0, kMaxRow, last) || *last < *first) {
            Error(Pos(s, 1),
                  "the repeat's numbers must run upwards from 0 to " + std::to_string(kMaxRow));
            return false;
        }
        *var = range->key;
        return true;
    }

    // Statements ------------------------------------------------------------
    void Statement(const Stmt& s) {
        const Token& head = s.tokens.front();
        if (head.kind != Token::kWord) {
            Error(Pos(s, 0), "a statement begins with a keyword or a cell");
            return;
        }
        const std::string& word = head.text;
        if (!m_sawVersion) {
            if (word != "tpl") {
                Error(Pos(s, 0), "the source begins with \"tpl 1\"");
                m_sawVersion = true;
                return;
            }
            m_sawVersion = true;
            int version = 0;
            if (s.tokens.size() != 2 || !ParseInt(s.tokens[1].text, 1, 1, &version))
                Error(Pos(s, 1), "only version 1 of the source format exists: \"tpl 1\"");
            return;
        }
        if (m_included && word != "style") {
            Error(Pos(s, 0), "an included file holds only style statements");
            return;
        }
        if (word == "form")
            return Form(s);
        if (word == "source")
            return Source(s);
        if (word == "include")
            return Include(s);
        if (word == "style")
            return Style(s);
        if (word == "name")
            return Name(s);
        if (word == "page")
            return NewPage(s);
        if (word == "tpl")
            return Error(Pos(s, 0), "\"tpl\" stands once, on the first line");
        if (m_page == nullptr) {
            Error(Pos(s, 0), "\"" + word + "\" belongs to a page; begin one with \"page 1\"");
            return;
        }
        if (word == "columns" || word == "rows")
            return Axis(s, word == "columns");
        if (word == "freeze")
            return Freeze(s);
        if (word == "gridlines")
            return Gridlines(s);
        if (word == "zoom")
            return Zoom(s);
        if (word == "setup")
            return Setup(s);
        if (word == "linecolumns")
            return LineColumns(s);
        if (word == "endrow")
            return EndRow(s);
        if (word == "row")
            return Row(s);
        if (word == "merge")
            return Merge(s);
        CellRange range;
        if (ParseRange(word, &range))
            return Cell(s, range);
        Error(Pos(s, 0), "unknown statement \"" + word + "\"");
    }

    bool Header(const Stmt& s) {
        if (m_page != nullptr) {
            Error(Pos(s, 0), "\"" + s.tokens[0].text + "\" belongs before the first page");
            return false;
        }
        return true;
    }

    void Form(const Stmt& s) {
        if (!Header(s))
            return;
        if (s.tokens.size() != 2 || s.tokens[1].kind != Token::kWord) {
            Error(Pos(s, 0), "a form is named as \"form CODE\"");
            return;
        }
        if (!m_out.form.empty()) {
            Error(Pos(s, 0), "the form is named twice");
            return;
        }
        m_out.form = s.tokens[1].text;
        m_out.formPos = Pos(s, 1);
    }

    void Source(const Stmt& s) {
        if (!Header(s))
            return;
        if (s.tokens.size() != 2 || s.tokens[1].kind != Token::kString ||
            s.tokens[1].text.empty()) {
            Error(Pos(s, 0), "the public form is named as source \"NAME AND REVISION\"");
            return;
        }
        if (!m_out.source.empty())
            Error(Pos(s, 0), "the source is named twice");
        m_out.source = s.tokens[1].text;
    }

    void Include(const Stmt& s) {
        if (!Header(s))
            return;
        if (s.tokens.size() != 2 || !IsName(s.tokens[1].text)) {
            Error(Pos(s, 0), "a file is included as \"include NAME\" (NAME.tpl beside forms/)");
            return;
        }
        const std::string name = s.tokens[1].text;
        for (const auto& [done, where] : m_out.includes)
            if (done == name)
                return Error(Pos(s, 1), "\"" + name + "\" is included already");
        const std::string path = name + ".tpl";
        std::string text;
        if (!m_load || !m_load(path, text))
            return Error(Pos(s, 1), "there is no file " + path);
        m_out.includes.emplace_back(name, Pos(s, 1));
        Template library;
        if (!Parser(path, m_load, library, m_diag, true).Run(text))
            m_ok = false;
        for (StyleDef& style : library.styles)
            m_out.styles.push_back(std::move(style));
    }

    void Style(const Stmt& s) {
        if (!Header(s))
            return;
        if (s.tokens.size() < 2 || !IsName(s.tokens[1].text)) {
            Error(Pos(s, 0), "a style is written \"style NAME [like BASE] key=value ...\"");
            return;
        }
        StyleDef def;
        def.name = s.tokens[1].text;
        def.pos = Pos(s, 1);
        std::size_t i = 2;
        if (i < s.tokens.size() && s.tokens[i].text == "like" && !s.tokens[i].hasValue) {
            if (i + 1 >= s.tokens.size() || !IsName(s.tokens[i + 1].text)) {
                Error(Pos(s, i), "\"like\" is followed by the name of the style it starts from");
                return;
            }
            def.base = s.tokens[i + 1].text;
            def.basePos = Pos(s, i + 1);
            i += 2;
        }
        for (; i < s.tokens.size(); ++i) {
            const Token& t = s.tokens[i];
            if (t.kind == Token::kWord && t.text == "format") {
                if (i + 1 >= s.tokens.size() || s.tokens[i + 1].kind != Token::kString) {
                    Error(Pos(s, i), "\"format\" is followed by the format text in quotes");
                    return;
                }
                def.keys.push_back({"format", s.tokens[i + 1].text, true, Pos(s, i)});
                ++i;
            } else if (t.kind == Token::kWord && t.hasValue) {
                def.keys.push_back({t.key, t.value, t.quoted, Pos(s, i)});
            } else if (t.kind == Token::kWord && IsFlagWord(t.text)) {
                def.keys.push_back({t.text, "yes", false, Pos(s, i)});
            } else {
                Error(Pos(s, i),
                      "a style key is key=value, a flag such as bold, or format \"...\"");
                return;
            }
        }
        m_out.styles.push_back(std::move(def));
    }

    void Name(const Stmt& s) {
        if (s.tokens.size() != 3 || s.tokens[2].kind != Token::kFormula ||
            s.tokens[1].kind != Token::kWord) {
            Error(Pos(s, 0), "a name is defined as \"name NAME =formula\"");
            return;
        }
        NameDef def{s.tokens[1].text, s.tokens[2].text, Pos(s, 1), Pos(s, 2)};
        (m_page != nullptr ? m_page->names : m_out.names).push_back(std::move(def));
    }

    void NewPage(const Stmt& s) {
        int number = 0;
        const bool named = s.tokens.size() == 3 && s.tokens[2].kind == Token::kString;
        if ((s.tokens.size() != 2 && !named) || !ParseInt(s.tokens[1].text, 1, 1024, &number)) {
            Error(Pos(s, 0), "a page begins with \"page N\" (\"page N \\\"NAME\\\"\" for Ref and "
                             "the bar-code pages)");
            return;
        }
        if (number != static_cast<int>(m_out.pages.size()) + 1) {
            Error(Pos(s, 1), "page " + std::to_string(m_out.pages.size() + 1) +
                                 " comes next, not page " + std::to_string(number));
        }
        Page page;
        page.number = number;
        page.pos = Pos(s, 0);
        if (named)
            page.name = s.tokens[2].text;
        m_out.pages.push_back(std::move(page));
        m_page = &m_out.pages.back();
    }

    // "columns A-C 2.6, D 12 hidden" and "rows 5-7 14, 40 hidden".
    void Axis(const Stmt& s, bool columns) {
        std::vector<AxisSpec>& list = columns ? m_page->columns : m_page->rows;
        const char* shape = columns ? "columns are written \"columns A-C 2.6, D 12 hidden\""
                                    : "rows are written \"rows 5-7 14, 40 hidden\"";
        std::vector<std::pair<std::string, std::size_t>> words;
        for (std::size_t i = 1; i < s.tokens.size(); ++i) {
            std::string text = s.tokens[i].text;
            bool comma = !text.empty() && text.back() == ',';
            if (comma)
                text.pop_back();
            if (!text.empty())
                words.emplace_back(text, i);
            if (comma)
                words.emplace_back(",", i);
        }
        if (words.empty())
            return Error(Pos(s, 0), shape);
        std::size_t w = 0;
        while (w < words.size()) {
            AxisSpec spec;
            spec.pos = Pos(s, words[w].second);
            const std::string& span = words[w].first;
            const std::size_t dash = span.find('-');
            auto one = [&](std::string_view text, int* value) {
                return columns ? (*value = ParseColumn(text)) != 0
                               : ParseInt(text, 1, kMaxRow, value);
            };
            if (!one(span.substr(0, dash), &spec.first) ||
                (dash != std::string::npos ? !one(span.substr(dash + 1), &spec.last)
                                           : (spec.last = spec.first, false)) ||
                spec.last < spec.first) {
                return Error(spec.pos, shape);
            }
            ++w;
            while (w < words.size() && words[w].first != ",") {
                double size = 0;
                if (words[w].first == "hidden") {
                    spec.hidden = true;
                } else if (!spec.size && ParseNumber(words[w].first, &size) && size >= 0 &&
                           size <= (columns ? 255.0 : 409.0)) {
                    spec.size = size;
                } else {
                    return Error(Pos(s, words[w].second),
                                 columns ? "a column width is 0 to 255 characters"
                                         : "a row height is 0 to 409 points");
                }
                ++w;
            }
            if (!spec.size && !spec.hidden)
                return Error(spec.pos, shape);
            list.push_back(spec);
            if (w < words.size())
                ++w; // the comma
        }
    }

    void Freeze(const Stmt& s) {
        int row = 0;
        int col = 0;
        if (s.tokens.size() != 2 || !ParseCell(s.tokens[1].text, &row, &col) ||
            (row == 1 && col == 1)) {
            Error(Pos(s, 0), "\"freeze B5\" freezes the rows above and the columns left of B5");
            return;
        }
        m_page->freeze = std::make_pair(row, col);
        m_page->freezePos = Pos(s, 1);
    }

    void Gridlines(const Stmt& s) {
        if (s.tokens.size() != 2 || (s.tokens[1].text != "on" && s.tokens[1].text != "off")) {
            Error(Pos(s, 0), "gridlines are \"on\" or \"off\"");
            return;
        }
        m_page->gridlines = s.tokens[1].text == "on";
    }

    void Zoom(const Stmt& s) {
        if (s.tokens.size() != 2 || !ParseInt(s.tokens[1].text, 10, 400, &m_page->zoom))
            Error(Pos(s, 0), "the zoom is a percentage from 10 to 400");
    }

    void Setup(const Stmt& s) {
        static const char* kMargins[] = {"left", "right", "top", "bottom", "header", "footer"};
        PageSetup& setup = m_page->setup;
        if (s.tokens.size() < 2)
            Error(Pos(s, 0), "setup takes key=value pairs");
        for (std::size_t i = 1; i < s.tokens.size(); ++i) {
            const Token& t = s.tokens[i];
            const SourcePos pos = Pos(s, i);
            if (!t.hasValue) {
                Error(pos, "setup takes key=value pairs");
                continue;
            }
            const std::string& v = t.value;
            int number = 0;
            double inches = 0;
            const auto margin = std::find(std::begin(kMargins), std::end(kMargins), t.key);
            if (t.key == "orientation") {
                if (v != "portrait" && v != "landscape")
                    Error(pos, "orientation is portrait or landscape");
                setup.landscape = v == "landscape";
            } else if (t.key == "paper") {
                if (v == "letter")
                    setup.paper = 1;
                else if (v == "legal")
                    setup.paper = 5;
                else if (v == "a4")
                    setup.paper = 9;
                else if (ParseInt(v, 1, 255, &number))
                    setup.paper = number;
                else
                    Error(pos, "paper is letter, legal, a4 or a paper number");
            } else if (margin != std::end(kMargins)) {
                if (!ParseNumber(v, &inches) || inches < 0 || inches > 49)
                    Error(pos, "a margin is a number of inches from 0 to 49");
                else
                    setup.margins[margin - std::begin(kMargins)] = inches;
            } else if (t.key == "fit") {
                const std::size_t x = v.find('x');
                int wide = 0;
                int tall = 0;
                if (x == std::string::npos || !ParseInt(v.substr(0, x), 0, 32767, &wide) ||
                    !ParseInt(v.substr(x + 1), 0, 32767, &tall))
                    Error(pos, "fit is pages wide x pages tall, such as fit=1x2");
                setup.fitWide = wide;
                setup.fitTall = tall;
            } else if (t.key == "scale") {
                if (!ParseInt(v, 10, 400, &number))
                    Error(pos, "the scale is a percentage from 10 to 400");
                setup.scale = number;
            } else if (t.key == "print-area") {
                CellRange range;
                if (!ParseRange(v, &range))
                    Error(pos, "the print area is a range such as A1:K60");
                setup.printArea = range;
                setup.printAreaPos = pos;
            } else {
                Error(pos, "unknown setup key \"" + t.key + "\"");
            }
        }
    }

    void LineColumns(const Stmt& s) {
        int r = 0;
        int n = 0;
        if (s.tokens.size() != 3 || (r = ParseColumn(s.tokens[1].text)) == 0 ||
            (n = ParseColumn(s.tokens[2].text)) == 0) {
            Error(Pos(s, 0),
                  "the line columns are written \"linecolumns R N\" with two column letters");
            return;
        }
        if (n != r + 1)
            Error(Pos(s, 2), "the \"N\" column is the one right after the \"R\" column");
        if (m_page->lineColumns)
            Error(Pos(s, 0), "the page has its line columns already");
        m_page->lineColumns = std::make_pair(r, n);
        m_page->lineColumnsPos = Pos(s, 0);
    }

    void EndRow(const Stmt& s) {
        int row = 0;
        if (s.tokens.size() != 2 || !ParseInt(s.tokens[1].text, 2, kMaxRow, &row)) {
            Error(Pos(s, 0), "the page end is written \"endrow N\" (row 2 or below)");
            return;
        }
        if (m_page->endRow)
            Error(Pos(s, 0), "the page has its end row already");
        m_page->endRow = row;
        m_page->endRowPos = Pos(s, 1);
    }

    void Row(const Stmt& s) {
        int row = 0;
        if (s.tokens.size() != 4 || !ParseInt(s.tokens[1].text, 1, kMaxRow, &row) ||
            s.tokens[2].text != "r" || s.tokens[3].kind != Token::kString ||
            s.tokens[3].text.empty()) {
            Error(Pos(s, 0), "a row's directives are written row N r \"TEXT\"");
            return;
        }
        m_page->directives.push_back({row, s.tokens[3].text, Pos(s, 0), Pos(s, 3)});
    }

    void Merge(const Stmt& s) {
        CellRange range;
        if (s.tokens.size() != 2 || !ParseRange(s.tokens[1].text, &range) || range.IsCell()) {
            Error(Pos(s, 0), "a merged area is written \"merge A1:C1\"");
            return;
        }
        m_page->merges.push_back({range, Pos(s, 1)});
    }

    void Cell(const Stmt& s, const CellRange& range) {
        CellStmt cell;
        cell.pos = Pos(s, 0);
        cell.range = range;
        if (s.tokens.size() < 2) {
            Error(Pos(s, 0), "a cell is followed by its content: \"text\", a number, =formula, "
                             "input, - or applied");
            return;
        }
        std::size_t i = 1;
        const Token& c = s.tokens[1];
        cell.contentPos = Pos(s, 1);
        double number = 0;
        if (c.kind == Token::kString) {
            cell.content = Content::kText;
            cell.text = c.text;
        } else if (c.kind == Token::kFormula) {
            cell.content = Content::kFormula;
            cell.formula = c.text;
        } else if (c.text == "input") {
            cell.content = Content::kInput;
        } else if (c.text == "-") {
            cell.content = Content::kFormatOnly;
        } else if (c.text == "applied") {
            if (s.tokens.size() < 3 || s.tokens[2].kind != Token::kFormula) {
                Error(Pos(s, 1), "\"applied\" is followed by its =formula");
                return;
            }
            cell.content = Content::kApplied;
            cell.formula = s.tokens[2].text;
            cell.contentPos = Pos(s, 2);
            i = 2;
        } else if (c.kind == Token::kWord && !c.hasValue && ParseNumber(c.text, &number)) {
            cell.content = Content::kNumber;
            cell.number = number;
        } else {
            Error(Pos(s, 1),
                  "a cell's content is \"text\", a number, =formula, input, - or applied =formula");
            return;
        }
        if (!range.IsCell() && cell.content != Content::kFormatOnly &&
            cell.content != Content::kInput) {
            Error(Pos(s, 1),
                  "only - and input stand for a whole range; give other content cell by cell");
            return;
        }
        for (++i; i < s.tokens.size(); ++i) {
            const Token& t = s.tokens[i];
            const SourcePos pos = Pos(s, i);
            if (t.kind == Token::kWord && t.text.size() > 1 && t.text[0] == '@' && !t.hasValue) {
                cell.styles.push_back({t.text.substr(1), pos});
            } else if (t.kind == Token::kWord && t.text == "line") {
                if (i + 1 >= s.tokens.size() || s.tokens[i + 1].kind != Token::kWord) {
                    Error(pos, "\"line\" is followed by the line code");
                    return;
                }
                LineAttr line;
                line.code = s.tokens[i + 1].text;
                line.pos = Pos(s, i + 1);
                cell.lines.push_back(line);
                ++i;
            } else if (t.kind == Token::kWord && (FindLineModifier(t.text) != nullptr ||
                                                  t.text == "decimals" || t.text == "occurrence")) {
                if (cell.lines.empty()) {
                    Error(pos, "\"" + t.text +
                                   "\" qualifies the line before it; write \"line CODE " + t.text +
                                   "\"");
                    return;
                }
                LineAttr& line = cell.lines.back();
                if (const LineModifier* modifier = FindLineModifier(t.text))
                    line.*modifier->flag = true;
                else if (t.text == "decimals") {
                    if (i + 1 >= s.tokens.size() ||
                        !ParseInt(s.tokens[i + 1].text, 1, 9, &line.decimals)) {
                        Error(pos, "\"decimals\" is followed by a count from 1 to 9");
                        return;
                    }
                    ++i;
                } else {
                    if (i + 1 >= s.tokens.size() || s.tokens[i + 1].kind != Token::kWord) {
                        Error(pos,
                              "\"occurrence\" is followed by the cell that holds the occurrence");
                        return;
                    }
                    line.occurrence = s.tokens[i + 1].text;
                    ++i;
                }
            } else if (t.kind == Token::kWord && t.text == "map") {
                if (i + 1 >= s.tokens.size() || s.tokens[i + 1].kind != Token::kString) {
                    Error(pos, "\"map\" is followed by the item in quotes");
                    return;
                }
                cell.maps.push_back({s.tokens[i + 1].text, Pos(s, i + 1)});
                ++i;
            } else if (t.kind == Token::kWord && t.text == "file-as-date") {
                cell.fileAsDate = true;
                cell.fileAsDatePos = pos;
            } else {
                Error(pos, "unknown cell attribute \"" + t.text + "\"");
                return;
            }
        }
        if (!range.IsCell() && (!cell.lines.empty() || !cell.maps.empty() || cell.fileAsDate)) {
            Error(Pos(s, 0), "line, map and file-as-date belong to a single cell");
            return;
        }
        m_page->cells.push_back(std::move(cell));
    }

    const std::string& m_file;
    const SourceLoader& m_load;
    Template& m_out;
    Diagnostics& m_diag;
    bool m_included;
    bool m_ok = true;
    bool m_sawVersion = false;
    Page* m_page = nullptr;
};

} // namespace

bool ParseTemplate(const std::string& file, std::string_view utf8, const SourceLoader& load,
                   Template& out, Diagnostics& diag) {
    out = Template{};
    out.file = file;
    return Parser(file, load, out, diag, false).Run(utf8);
}

bool ParseStyleFile(const std::string& file, std::string_view utf8, std::vector<StyleDef>& styles,
                    Diagnostics& diag) {
    Template library;
    library.file = file;
    const SourceLoader none;
    const bool ok = Parser(file, none, library, diag, true).Run(utf8);
    styles = std::move(library.styles);
    return ok;
}

} // namespace tpl
