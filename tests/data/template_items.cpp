#include "template_items.h"

#include "Ledgerly/forms/items/CellAddress.h"
#include "Ledgerly/forms/items/MappingItems.h"
#include "Ledgerly/forms/items/RowItems.h"

#include <algorithm>

namespace template_items {
namespace {

constexpr std::string_view kDirectiveMarks = "~<?%&^!*/{";
constexpr int kMaxColumns = 256;

bool IsLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
bool IsCodeChar(char c) {
    return IsLetter(c) || IsDigit(c) || c == '_';
}
bool AllDigits(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), IsDigit);
}
bool AllLetters(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), IsLetter);
}
// A form code or a sheet name: letters, digits and "_".
bool IsCode(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), IsCodeChar);
}

std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    for (;;) {
        const std::size_t at = text.find(separator);
        parts.push_back(text.substr(0, at));
        if (at == std::string_view::npos)
            return parts;
        text.remove_prefix(at + 1);
    }
}

// A cell that may carry "Sheet!" in front.
bool ParseSheetCell(std::string_view text, ItemCell* cell) {
    const std::size_t bang = text.find('!');
    std::string sheet;
    if (bang != std::string_view::npos) {
        sheet = std::string(text.substr(0, bang));
        if (!IsCode(sheet))
            return false;
        text.remove_prefix(bang + 1);
    }
    if (!ParseItemCell(text, cell))
        return false;
    cell->sheet = sheet;
    return true;
}

// A decimal number as "%f" reads it whole: digits with at most one ".".
bool IsDecimal(std::string_view text) {
    if (text.empty() || std::count(text.begin(), text.end(), '.') > 1 || text == ".")
        return false;
    return std::all_of(text.begin(), text.end(), [](char c) { return IsDigit(c) || c == '.'; });
}

std::string CheckBoxes(std::string_view body, Directive& d) {
    std::size_t at = 1;
    if (at < body.size() && body[at] == '~')
        ++at;
    if (at < body.size() && body[at] == '*')
        ++at;
    if (at < body.size() && body[at] == '[')
        ++at;
    for (std::string_view part : Split(body.substr(at), ',')) {
        std::string plain;
        for (char c : part)
            if (c != '\\')
                plain += c;
        ItemCell cell;
        if (!ParseSheetCell(plain, &cell))
            return "the check box \"" + std::string(part) + "\" is no cell";
        d.cells.push_back(cell);
    }
    return "";
}

std::string FormatCode(std::string_view body) {
    const std::string_view rest = body.substr(1);
    const int length = FormatCodeLength(rest);
    if (length == 0)
        return "\"%\" is followed by no format code";
    std::string_view restriction = rest.substr(static_cast<std::size_t>(length));
    const char code = rest.front();
    if (code == '?' || code == '%') {
        const std::size_t comma = restriction.find(',');
        if (comma == std::string_view::npos)
            return "a custom list is \"%" + std::string(1, code) +
                   "\", a column, \",\" and its items";
        restriction = restriction.substr(0, comma);
    }
    if (!restriction.empty() &&
        (!AllLetters(restriction) || ColumnOfLetters(restriction) > kMaxColumns))
        return "the column \"" + std::string(restriction) + "\" after the format code is no column";
    return "";
}

std::string AddForms(std::string_view body, Directive& d) {
    for (std::string_view code : Split(body.substr(1), ',')) {
        if (!IsCode(code))
            return "\"" + std::string(code) + "\" is no form code";
        d.forms.emplace_back(code);
    }
    return "";
}

std::string Limit(std::string_view body, Directive& d) {
    const std::size_t comma = body.find(',');
    if (comma == std::string_view::npos)
        return "a limit is \"<\", a column, \",\" and the limit";
    const std::string_view column = body.substr(1, comma - 1);
    if (!column.empty() && !AllLetters(column))
        return "the column \"" + std::string(column) + "\" of the limit is no column";
    const std::string_view limit = body.substr(comma + 1);
    if (!limit.empty() && limit.front() >= '1' && limit.front() <= '9')
        return IsDecimal(limit) ? "" : "the limit \"" + std::string(limit) + "\" is no number";
    ItemCell cell;
    if (!ParseItemCell(limit, &cell))
        return "the limit \"" + std::string(limit) +
               "\" is neither a number from 1 up nor a cell of the page";
    d.cells.push_back(cell);
    return "";
}

std::string OneOf(std::string_view body) {
    const std::size_t comma = body.find(',');
    if (comma == std::string_view::npos || !AllLetters(body.substr(1, comma - 1)) ||
        !AllLetters(body.substr(comma + 1)))
        return "\"^\" takes a column, \",\" and the letters allowed";
    return "";
}

std::string Address(std::string_view body, Directive& d) {
    const std::size_t comma = body.find(',');
    if (comma == std::string_view::npos)
        return "an address directive is \"?&\", a column or two, \",\" and the target column";
    const std::string_view range = body.substr(2, comma - 2);
    const std::size_t dash = range.find('-');
    const std::string_view first = range.substr(0, dash);
    const std::string_view last = dash == std::string_view::npos ? first : range.substr(dash + 1);
    const std::string_view target = body.substr(comma + 1);
    if (!AllLetters(first) || !AllLetters(last) || !AllLetters(target))
        return "an address directive is \"?&\", a column or two, \",\" and the target column";
    for (std::string_view column : {first, last, target})
        d.cells.push_back({"", ColumnOfLetters(column), 0});
    return "";
}

std::string KeyPick(std::string_view body) {
    const std::size_t semicolon = body.find(';');
    if (semicolon == std::string_view::npos || !AllLetters(body.substr(2, semicolon - 2)))
        return "\"??\" takes a column, \";\" and the items";
    for (std::string_view item : Split(body.substr(semicolon + 1), ','))
        if (item.empty())
            return "\"??\" has an empty item";
    return "";
}

// A form, or a form and a cell, as a "{" target names them.
std::string GoToTarget(std::string_view target, Directive& d) {
    const std::size_t bang = target.find('!');
    const std::string_view sheet = target.substr(0, bang);
    ItemCell cell;
    if (!IsCode(sheet) ||
        (bang != std::string_view::npos && !ParseItemCell(target.substr(bang + 1), &cell)))
        return "the target \"" + std::string(target) + "\" is no form or form!cell";
    d.forms.emplace_back(sheet);
    return "";
}

std::string GoTo(std::string_view body, Directive& d) {
    const std::size_t comma = body.find(',');
    if (comma == std::string_view::npos)
        return "\"{\" takes a column, \",\" and the target";
    const std::string_view column = body.substr(1, comma - 1);
    if (!column.empty() && !AllLetters(column))
        return "the column \"" + std::string(column) + "\" of \"{\" is no column";
    const std::string_view target = body.substr(comma + 1);
    if (target.find(';') == std::string_view::npos)
        return GoToTarget(target, d);
    for (std::string_view choice : Split(target, ';')) {
        if (choice.find('!') == std::string_view::npos)
            return "a choice of \"{\" is sheet!cell, not \"" + std::string(choice) + "\"";
        const std::string error = GoToTarget(choice, d);
        if (!error.empty())
            return error;
    }
    return "";
}

Directive ParseDirective(std::string_view segment) {
    Directive d;
    d.text = std::string(segment);
    switch (segment.front()) {
    case '~':
        d.kind = DirectiveKind::kCheckBoxes;
        d.error = CheckBoxes(segment, d);
        break;
    case '%':
        d.kind = DirectiveKind::kFormatCode;
        d.error = FormatCode(segment);
        break;
    case '!':
        d.kind = DirectiveKind::kAddForms;
        d.error = AddForms(segment, d);
        break;
    case '*':
        d.kind = DirectiveKind::kStar;
        if (segment != "*")
            d.error = "\"*\" stands alone";
        break;
    case '/':
        d.kind = DirectiveKind::kHideRow;
        if (segment.size() > 1 && !AllLetters(segment.substr(1)))
            d.error = "\"/\" takes column letters or nothing";
        break;
    case '<':
        d.kind = DirectiveKind::kLimit;
        d.error = Limit(segment, d);
        break;
    case '^':
        d.kind = DirectiveKind::kOneOf;
        d.error = OneOf(segment);
        break;
    case '{':
        d.kind = DirectiveKind::kGoTo;
        d.error = GoTo(segment, d);
        break;
    case '?':
        if (segment.substr(0, 2) == "?&") {
            d.kind = DirectiveKind::kAddress;
            d.error = Address(segment, d);
        } else if (segment.substr(0, 2) == "??") {
            d.kind = DirectiveKind::kKeyPick;
            d.error = KeyPick(segment);
        } else {
            d.error = "\"" + std::string(segment) + "\" is no directive the program reads";
        }
        break;
    default:
        d.error = "\"" + std::string(segment) + "\" is no directive the program reads";
        break;
    }
    return d;
}

// "$NAME,x1-y1-x2-y2"
std::string Picture(std::string_view text, RowItem& item) {
    const std::size_t comma = text.find(',');
    item.picture = std::string(text.substr(1, comma - 1));
    const std::vector<std::string_view> numbers = Split(text.substr(comma + 1), '-');
    if (numbers.size() != 4 || !std::all_of(numbers.begin(), numbers.end(), IsDecimal))
        return "a picture's area is four numbers x1-y1-x2-y2";
    return "";
}

// "}source,target": the source a column of the row or any text, "-" and a
// cell; the target a cell, perhaps on another sheet.
std::string Carry(std::string_view text, RowItem& item) {
    const std::size_t comma = text.find(',');
    const std::string_view source = text.substr(1, comma - 1);
    const std::size_t dash = source.find('-');
    ItemCell cell;
    const bool sourceOk = dash == std::string_view::npos
                              ? AllLetters(source)
                              : ParseItemCell(source.substr(dash + 1), &cell);
    if (!sourceOk)
        return "the source of a carry-forward link is a column or text, \"-\" and a cell";
    if (!ParseSheetCell(text.substr(comma + 1), &item.target))
        return "the target of a carry-forward link is a cell, perhaps Sheet!cell";
    return "";
}

std::string Formula(std::string_view text, RowItem& item) {
    const std::size_t comma = text.find(',');
    const std::string_view column = text.substr(0, comma);
    item.col = AllLetters(column) ? ColumnOfLetters(column) : 0;
    item.formula = std::string(text.substr(comma + 1));
    if (item.col == 0 || item.col > kMaxColumns)
        return "\"" + std::string(column) + "\" before the formula is no column";
    if (item.formula.empty())
        return "the formula is empty";
    return "";
}

// One item after the directives: the program's reader says what it is and
// what it sets; whether it is well made is checked here.
RowItem ParseRowItem(std::string_view segment) {
    RowItem item;
    item.text = std::string(segment);
    if (segment.find(',') == std::string_view::npos) {
        item.error = "an item after the directives holds \",\"";
        return item;
    }
    const form_items::RowItem read = form_items::ReadRowItem(CString(segment));
    switch (read.kind) {
    case form_items::RowItemKind::kPicture:
        item.kind = RowItemKind::kPicture;
        item.error = Picture(segment, item);
        return item;
    case form_items::RowItemKind::kCarry:
        item.kind = RowItemKind::kCarry;
        item.error = Carry(segment, item);
        if (item.error.empty()) {
            item.target.col = read.target.col;
            item.target.row = read.target.row;
        }
        return item;
    case form_items::RowItemKind::kOtherReturn:
    case form_items::RowItemKind::kNeverApplied: {
        item.kind = RowItemKind::kOtherReturn;
        std::string_view rest = segment.substr(1);
        if (!rest.empty() && rest.front() == '[') // never applied
            rest.remove_prefix(1);
        item.error = Formula(rest, item);
        break;
    }
    case form_items::RowItemKind::kFormula:
    case form_items::RowItemKind::kGoTo:
        item.error = Formula(segment, item);
        break;
    }
    if (item.error.empty() && read.kind != form_items::RowItemKind::kNeverApplied) {
        item.col = read.col;
        item.formula = read.formula.str();
    }
    return item;
}

} // namespace

int ColumnOfLetters(std::string_view letters) {
    if (letters.empty() || letters.size() > 3)
        return 0;
    int col = 0;
    for (char c : letters) {
        if (!IsLetter(c))
            return 0;
        col = col * 26 + (c >= 'a' ? c - 'a' : c - 'A') + 1;
    }
    return col;
}

bool ParseItemCell(std::string_view text, ItemCell* cell) {
    std::size_t letters = 0;
    while (letters < text.size() && IsLetter(text[letters]))
        ++letters;
    const std::string_view digits = text.substr(letters);
    if (letters == 0 || (!digits.empty() && (digits.front() == '0' || !AllDigits(digits))))
        return false;
    cell->sheet.clear();
    cell->col = ColumnOfLetters(text.substr(0, letters));
    cell->row = 0;
    if (cell->col == 0)
        return false;
    if (!digits.empty()) {
        if (digits.size() > 6)
            return false;
        cell->row = std::stoi(std::string(digits));
    }
    return true;
}

std::vector<MapEntry> ParseMappingCell(std::string_view text) {
    std::vector<MapEntry> entries;
    // The program's reader splits the cell; the e-file's marks and sheet
    // prefixes, which its lookups do not read, are checked here.
    for (const form_items::MappingItem& read : form_items::ReadMappingItems(CString(text))) {
        MapEntry entry;
        entry.text = read.text.str();
        auto fail = [&](std::string why) {
            entry.error = std::move(why);
            entries.push_back(entry);
        };
        if (!read.mapped) {
            fail(entry.text.empty()
                     ? "an empty item between \"|\""
                     : "an item is a cell, \",\" and a line; the program passes over it");
            continue;
        }
        MapItem& item = entry.item;
        if (!ParseSheetCell(read.cellPart.str(), &item.cell)) {
            fail("the item's cell is no Sheet!cell or cell");
            continue;
        }
        if (item.cell.sheet.empty()) {
            // The cell the program's lookups read.
            item.cell.col = read.cell.col;
            item.cell.row = read.cell.row;
        }
        std::string_view line = read.linePart.str();
        std::string lineSheet;
        if (const std::size_t bang = line.find('!'); bang != std::string_view::npos) {
            lineSheet = std::string(line.substr(0, bang));
            line.remove_prefix(bang + 1);
            if (!IsCode(lineSheet)) {
                fail("the line's sheet \"" + lineSheet + "\" is no sheet name");
                continue;
            }
        }
        std::string rest;
        for (char c : line) {
            switch (c) {
            case '^':
                item.asis = true;
                break;
            case '*':
                ++item.decimals;
                break;
            case '#':
                item.zero = true;
                break;
            case '@':
                item.text = true;
                break;
            case '~':
                item.multiline = true;
                break;
            default:
                rest += c;
                break;
            }
        }
        if (const std::size_t plus = rest.find('+'); plus != std::string::npos) {
            item.occurrence = rest.substr(plus + 1);
            rest.resize(plus);
            ItemCell occurrence;
            if (!ParseItemCell(item.occurrence, &occurrence)) {
                fail("the occurrence after \"+\" is no cell");
                continue;
            }
        }
        for (char& c : rest)
            if (c >= 'a' && c <= 'z')
                c = static_cast<char>(c - 'a' + 'A');
        if (!rest.empty() && IsLetter(rest.front())) {
            item.lineIsCell = true;
            if (!ParseItemCell(rest, &item.lineCell)) {
                fail("the line's cell \"" + rest + "\" is no cell");
                continue;
            }
            item.lineCell.sheet = lineSheet;
            if (lineSheet.empty() && read.lineIsCell) {
                item.lineCell.col = read.lineCell.col;
                item.lineCell.row = read.lineCell.row;
            }
        } else if (!lineSheet.empty()) {
            fail("a line code takes no sheet; a sheet names the cell that reads the code");
            continue;
        } else if (!AllDigits(rest)) {
            fail("the line \"" + rest + "\" is neither a code of digits nor a cell");
            continue;
        } else {
            item.code = rest;
        }
        // The line the program's lookups compare must be the one the e-file
        // files.
        if (lineSheet.empty() &&
            (read.lineIsCell != item.lineIsCell ||
             (!item.lineIsCell &&
              read.lineNumber != form_items::LeadingInteger(item.code.c_str())))) {
            fail("the program's line lookups read the line as \"" + read.line.str() + "\"");
            continue;
        }
        entries.push_back(entry);
    }
    return entries;
}

int FormatCodeLength(std::string_view s) {
    if (s.empty())
        return 0;
    const char d = s.size() > 1 ? s[1] : '\0';
    auto second = [&](char low, char high, int otherwise) {
        return d >= low && d <= high ? 2 : otherwise;
    };
    switch (s.front()) {
    case '1':
        return second('0', '8', 1); // 10 to 18: the GIFI lists
    case '2':
        return second('0', '3', 1);
    case '3':
        return second('0', '9', 1);
    case '4':
        return second('0', '1', 1);
    case '5':
        return second('0', '3', 1);
    case '6':
        return second('0', '8', 1);
    case '7':
        return second('1', '1', 1);
    case '8':
        return second('0', '2', 0);
    case '?':
    case '%':
        return 1;
    default:
        return 0;
    }
}

RowText ParseRowText(std::string_view text) {
    RowText row;
    if (text.empty())
        return row;
    const std::vector<std::string_view> segments = Split(text, '|');
    std::size_t i = 0;
    const std::string_view first = segments.front();
    if (!first.empty() && IsDigit(first.front()) && first.find(',') == std::string_view::npos) {
        row.lineNumber = std::string(first);
        if (!AllDigits(first))
            row.errors.push_back("the line number \"" + row.lineNumber + "\" is not digits");
        i = 1;
    }
    for (; i < segments.size(); ++i) {
        const std::string_view segment = segments[i];
        if (segment.empty()) {
            row.errors.push_back("an empty item between \"|\"");
            continue;
        }
        if (kDirectiveMarks.find(segment.front()) == std::string_view::npos)
            break;
        row.directives.push_back(ParseDirective(segment));
    }
    if (!row.lineNumber.empty() && !form_items::ReadRowItems(CString(text)).empty())
        row.errors.push_back("a line number stands alone or before directives; the program "
                             "would take it for a formula item");
    for (; i < segments.size(); ++i) {
        const std::string_view segment = segments[i];
        if (segment.empty()) {
            row.errors.push_back("an empty item between \"|\"");
            continue;
        }
        if (kDirectiveMarks.find(segment.front()) != std::string_view::npos) {
            row.errors.push_back("the directive \"" + std::string(segment) +
                                 "\" follows an item; the program reads directives first");
            continue;
        }
        row.items.push_back(ParseRowItem(segment));
    }
    return row;
}

} // namespace template_items
