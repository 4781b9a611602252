#include "tools/tplc/tpl_items.h"

#include "tools/tplc/tpl_refs.h"

#include <algorithm>

namespace tpl {
namespace {

bool IsUpper(char c) {
    return c >= 'A' && c <= 'Z';
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
bool IsNameChar(char c) {
    return IsUpper(c) || (c >= 'a' && c <= 'z') || IsDigit(c) || c == '_' || c == '.';
}

std::string Upper(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return out;
}

// Column letters, then row digits from the first of "123456789" (none: the
// item's own row). "" when it is such a reference.
std::string CheckCellPart(std::string_view text, const char* what) {
    std::size_t letters = 0;
    while (letters < text.size() && IsUpper(text[letters]))
        ++letters;
    if (letters == 0 || ParseColumn(text.substr(0, letters)) == 0)
        return std::string(what) + " must begin with column letters A to IV";
    const std::string_view digits = text.substr(letters);
    int row = 0;
    if (!digits.empty() && (digits.front() == '0' || !ParseInt(digits, 1, kMaxRow, &row)))
        return std::string(what) + " has a bad row after its column";
    return "";
}

// Takes an optional "Sheet!" off the front; "" or the reason it is bad.
std::string TakeSheet(std::string_view& text, const ItemRules& rules) {
    const std::size_t bang = text.find('!');
    if (bang == std::string_view::npos)
        return "";
    const std::string sheet(text.substr(0, bang));
    text.remove_prefix(bang + 1);
    if (rules.sheets.count(sheet) == 0)
        return "the sheet " + sheet + " is no page of this form";
    return "";
}

// "#REF!", "#DIV/0!" and the other error values end in "!" and name no sheet.
bool IsErrorValueEnd(std::string_view f, std::size_t bang) {
    for (std::string_view value : {"#NULL!", "#DIV/0!", "#VALUE!", "#REF!", "#NUM!"})
        if (bang + 1 >= value.size() && f.substr(bang + 1 - value.size(), value.size()) == value)
            return true;
    return false;
}

} // namespace

std::string CheckLineCode(std::string_view code, int digits) {
    if (code.empty() || !std::all_of(code.begin(), code.end(), IsDigit))
        return "a line code is digits alone";
    if (static_cast<int>(code.size()) != digits)
        return "the line code " + std::string(code) + " has " + std::to_string(code.size()) +
               " digits; this form's codes have " + std::to_string(digits);
    return "";
}

const LineModifier* FindLineModifier(std::string_view word) {
    for (const LineModifier& modifier : kLineModifiers)
        if (word == modifier.word)
            return &modifier;
    return nullptr;
}

std::string LineItem(int col, const LineAttr& line) {
    std::string item = ColumnName(col) + "," + line.code;
    for (const LineModifier& modifier : kLineModifiers)
        if (line.*modifier.flag)
            item += modifier.mark;
    item.append(static_cast<std::size_t>(line.decimals), '*');
    if (!line.occurrence.empty())
        item += "+" + line.occurrence;
    return item;
}

std::string CheckMapItem(std::string_view item, const ItemRules& rules) {
    if (item.find('|') != std::string_view::npos)
        return "an item holds no \"|\" (it separates items)";
    const std::size_t comma = item.find(',');
    if (comma == std::string_view::npos)
        return "an item is a cell, \",\" and a line";
    std::string_view cell = item.substr(0, comma);
    std::string_view line = item.substr(comma + 1);
    std::string error = TakeSheet(cell, rules);
    if (error.empty())
        error = CheckCellPart(cell, "the item's cell");
    if (!error.empty())
        return error;
    error = TakeSheet(line, rules);
    if (!error.empty())
        return error;
    std::string rest;
    for (char c : line)
        if (c != '^' && c != '*' && c != '#' && c != '@' && c != '~')
            rest += c;
    const std::size_t plus = rest.find('+');
    if (plus != std::string::npos) {
        error = CheckCellPart(rest.substr(plus + 1), "the occurrence after \"+\"");
        if (!error.empty())
            return error;
        rest.resize(plus);
    }
    rest = Upper(rest);
    if (rest.empty())
        return "the item names no line";
    if (IsUpper(rest.front()))
        return CheckCellPart(rest, "the line's cell");
    return CheckLineCode(rest, rules.digits);
}

std::string CheckRowText(std::string_view text, int digits) {
    bool itemsBegun = false;
    std::size_t at = 0;
    for (;;) {
        const std::size_t bar = text.find('|', at);
        const std::string_view segment =
            text.substr(at, bar == std::string_view::npos ? std::string_view::npos : bar - at);
        if (segment.empty())
            return "an empty item between \"|\"";
        const char mark = segment.front();
        if (at == 0 && mark >= '0' && mark <= '9') {
            const std::string error = CheckLineCode(segment, digits);
            if (!error.empty())
                return error;
        } else if (kDirectiveMarks.find(mark) != std::string_view::npos) {
            if (itemsBegun)
                return "a directive (" + std::string(segment) +
                       ") after an item; directives come first";
        } else if (kRawItemMarks.find(mark) != std::string_view::npos) {
            itemsBegun = true;
        } else {
            return "\"" + std::string(segment) +
                   "\" is no directive; formulas the program sets are written as \"CELL applied "
                   "=formula\"";
        }
        if (bar == std::string_view::npos)
            return "";
        at = bar + 1;
    }
}

bool BeginsWithLineNumber(std::string_view text) {
    return !text.empty() && text.front() >= '0' && text.front() <= '9';
}

std::vector<std::string> FormulaSheets(std::string_view f, bool* otherBook) {
    std::vector<std::string> sheets;
    *otherBook = false;
    auto add = [&](std::string_view prefix) {
        std::size_t at = 0;
        for (;;) {
            const std::size_t colon = prefix.find(':', at);
            const std::string name(prefix.substr(
                at, colon == std::string_view::npos ? std::string_view::npos : colon - at));
            if (!name.empty())
                sheets.push_back(name);
            if (colon == std::string_view::npos)
                return;
            at = colon + 1;
        }
    };
    for (std::size_t i = 0; i < f.size(); ++i) {
        const char c = f[i];
        if (c == '"') {
            for (++i; i < f.size() && f[i] != '"'; ++i) {
            }
        } else if (c == '\'') {
            std::string name;
            for (++i; i < f.size(); ++i) {
                if (f[i] == '\'') {
                    if (i + 1 < f.size() && f[i + 1] == '\'') {
                        name += '\'';
                        ++i;
                        continue;
                    }
                    break;
                }
                name += f[i];
            }
            if (i + 1 < f.size() && f[i + 1] == '!')
                add(name);
        } else if (c == '[') {
            *otherBook = true;
        } else if (c == '!') {
            if (IsErrorValueEnd(f, i))
                continue;
            std::size_t start = i;
            while (start > 0 && (IsNameChar(f[start - 1]) || f[start - 1] == ':'))
                --start;
            if (start < i)
                add(f.substr(start, i - start));
        }
    }
    return sheets;
}

} // namespace tpl
