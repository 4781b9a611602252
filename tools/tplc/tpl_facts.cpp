#include "tools/tplc/tpl_facts.h"

#include "tools/tplc/tpl_refs.h"

#include "engine/core/book/book.h"
#include "engine/core/book/name.h"
#include "engine/core/book/sheet.h"
#include "platform/cp1252.h"
#include "platform/oledatetime.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

namespace tpl {
namespace {

// The last day the engine's dates reach (9999-12-31): an open period's end.
constexpr int kLastDay = 2958465;

bool SameNumber(double a, double b) {
    return a == b || std::fabs(a - b) <= 1e-12 * std::max(std::fabs(a), std::fabs(b));
}

bool HasFraction(double v) {
    return v != std::floor(v);
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(a[i])) !=
            std::toupper(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// A value as a formula term: N/D in parentheses, a decimal as written.
std::string Term(const FactPeriod& p) {
    return p.valueText.find('/') != std::string::npos ? "(" + p.valueText + ")" : p.valueText;
}

bool IsNameOrReferenceChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.' || c == '$' ||
           c == '\\' || c == '?';
}

} // namespace

void FactTable::Add(const std::string& name, const FactPeriod& period) {
    for (Fact& fact : m_facts)
        if (fact.name == name) {
            fact.periods.push_back(period);
            return;
        }
    m_facts.push_back({name, {period}});
}

void FactTable::SortPeriods() {
    for (Fact& fact : m_facts)
        std::stable_sort(fact.periods.begin(), fact.periods.end(),
                         [](const FactPeriod& a, const FactPeriod& b) { return a.from < b.from; });
}

const Fact* FactTable::Find(std::string_view name) const {
    for (const Fact& fact : m_facts)
        if (SameIgnoringCase(fact.name, name))
            return &fact;
    return nullptr;
}

std::string FactTable::CellOf(std::size_t index) {
    return "Ref!$" + ColumnName(kValueColumn) + "$" +
           std::to_string(kFirstRow + static_cast<int>(index));
}

std::string FactTable::EndValueText(const Fact& fact) {
    for (const FactPeriod& p : fact.periods)
        if (p.from <= kLastSupportedDay && (p.to == 0 || p.to >= kLastSupportedDay))
            return p.valueText;
    return fact.periods.empty() ? "0" : fact.periods.back().valueText;
}

std::string FactTable::ValueFormula(const Fact& fact) {
    if (fact.periods.size() == 1)
        return fact.periods.front().valueText;
    // The year, Ref B5 to B6 (day numbers), against each period [f, t].
    const std::string start = "$B$5", end = "$B$6";
    std::string inside, weighed;
    for (const FactPeriod& p : fact.periods) {
        const std::string f = std::to_string(p.from != 0 ? p.from : 1);
        const std::string t = std::to_string(p.to != 0 ? p.to : kLastDay);
        inside += "IF(AND(" + start + ">=" + f + "," + end + "<=" + t + ")," + Term(p) + ",";
        weighed += (weighed.empty() ? "" : "+") + Term(p) + "*MAX(0,MIN(" + end + "," + t +
                   ")-MAX(" + start + "," + f + ")+1)";
    }
    std::string formula = "IF(OR(" + start + "<=0," + end + "<" + start + ")," +
                          EndValueText(fact) + "," + inside + "(" + weighed + ")/(" + end + "-" +
                          start + "+1)";
    formula.append(fact.periods.size() + 1, ')');
    return formula;
}

std::string FactTable::CheckLiterals(std::string_view formula) const {
    for (const FormulaNumber& number : FormulaNumbers(formula)) {
        const bool rate = HasFraction(number.value);
        if (!rate && number.value < 1000)
            continue;
        std::vector<std::string> names;
        for (const Fact& fact : m_facts)
            for (const FactPeriod& p : fact.periods)
                if (HasFraction(p.value) == rate && SameNumber(p.value, number.value)) {
                    names.push_back(fact.name);
                    break;
                }
        if (names.empty())
            continue;
        std::string list;
        for (const std::string& name : names)
            list += (list.empty() ? "" : " or ") + name;
        return "the formula types " + number.text + ", the value of " +
               (names.size() == 1 ? "the fact " + list + ": write the name " + list
                                  : "the facts " + list + ": write the fact's name") +
               " instead";
    }
    return "";
}

bool FactTable::DefineOverRef(CWBBook& book, std::string* error) const {
    CWBSheet* ref = book.FindSheetByName("Ref");
    if (ref == nullptr) {
        *error = "the book has no sheet Ref for the facts";
        return false;
    }
    CWBNameContext context{ref, 0, 0};
    for (std::size_t i = 0; i < m_facts.size(); ++i)
        if (book.DefineName(context, 0, cp1252::ToUtf16(m_facts[i].name), CellOf(i).c_str(), 0,
                            true) != WBERR_NONE) {
            *error = "the engine refused the fact name " + m_facts[i].name;
            return false;
        }
    return true;
}

bool FactTable::DefineInTemplate(CWBBook& book, std::string* error) const {
    CWBNameContext context{book.GetSheet(0), 0, 0};
    for (const Fact& fact : m_facts)
        if (book.DefineName(context, kHiddenNameFlag, cp1252::ToUtf16(fact.name),
                            EndValueText(fact).c_str(), 0, true) != WBERR_NONE) {
            *error = "the engine refused the fact name " + fact.name;
            return false;
        }
    return true;
}

bool FactTable::WriteBlock(CWBSheet& ref, std::string* error) const {
    const LONG header = kHeaderRow - 1;
    const char* titles[] = {"Fact", "Value", "Periods", "Status", "Source"};
    for (int i = 0; i < 5; ++i)
        ref.SetCellTextChecked(header, kNameColumn - 1 + i, titles[i]);
    for (std::size_t i = 0; i < m_facts.size(); ++i) {
        const Fact& fact = m_facts[i];
        const LONG row = kFirstRow - 1 + static_cast<LONG>(i);
        std::string periods, statuses, sources;
        for (const FactPeriod& p : fact.periods) {
            std::string text = p.valueText;
            if (!p.fromText.empty())
                text += " from " + p.fromText;
            if (!p.toText.empty())
                text += " to " + p.toText;
            periods += (periods.empty() ? "" : "; ") + text;
            if (statuses.find(p.status) == std::string::npos)
                statuses += (statuses.empty() ? "" : ", ") + p.status;
            if (sources.find(p.src) == std::string::npos)
                sources += (sources.empty() ? "" : ", ") + p.src;
        }
        ref.SetCellTextChecked(row, kNameColumn - 1, fact.name.c_str());
        ref.SetCellTextChecked(row, kPeriodsColumn - 1, periods.c_str());
        ref.SetCellTextChecked(row, kStatusColumn - 1, statuses.c_str());
        ref.SetCellTextChecked(row, kSourceColumn - 1, sources.c_str());
        const std::string formula = ValueFormula(fact);
        double number = 0;
        const WBError result = ParseNumber(formula, &number)
                                   ? ref.SetCellNumber(row, kValueColumn - 1, number)
                                   : ref.SetCellFormula(row, kValueColumn - 1, formula.c_str(), 0);
        if (result != WBERR_NONE) {
            *error = "the engine refused the value of the fact " + fact.name;
            return false;
        }
    }
    return true;
}

std::vector<FormulaNumber> FormulaNumbers(std::string_view f) {
    std::vector<FormulaNumber> numbers;
    std::size_t i = 0;
    while (i < f.size()) {
        const char c = f[i];
        if (c == '"' || c == '\'') {
            // A text, or a quoted sheet name; a doubled quote stays inside.
            for (++i; i < f.size(); ++i)
                if (f[i] == c) {
                    if (i + 1 < f.size() && f[i + 1] == c)
                        ++i;
                    else
                        break;
                }
            ++i;
            continue;
        }
        const bool digit = std::isdigit(static_cast<unsigned char>(c)) != 0;
        const bool point =
            c == '.' && i + 1 < f.size() && std::isdigit(static_cast<unsigned char>(f[i + 1])) != 0;
        if (!digit && !point) {
            ++i;
            continue;
        }
        const std::size_t begin = i;
        // Part of a reference or a name (B19, S8_2, $B$5), or a row of a
        // sheet or row range (Ref!1:1): not a number.
        const char before = begin > 0 ? f[begin - 1] : '\0';
        while (i < f.size() && (std::isdigit(static_cast<unsigned char>(f[i])) || f[i] == '.'))
            ++i;
        if (i < f.size() && (f[i] == 'E' || f[i] == 'e')) {
            std::size_t j = i + 1;
            if (j < f.size() && (f[j] == '+' || f[j] == '-'))
                ++j;
            if (j < f.size() && std::isdigit(static_cast<unsigned char>(f[j]))) {
                i = j;
                while (i < f.size() && std::isdigit(static_cast<unsigned char>(f[i])))
                    ++i;
            }
        }
        const char after = i < f.size() ? f[i] : '\0';
        if (IsNameOrReferenceChar(before) || before == '!' || before == ':' ||
            IsNameOrReferenceChar(after) || after == ':' || after == '(')
            continue;
        const std::string text(f.substr(begin, i - begin));
        double value = 0;
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (ec != std::errc() || end != text.data() + text.size())
            continue;
        if (after == '%') {
            value /= 100;
            ++i;
            numbers.push_back({value, text + "%", begin});
        } else {
            numbers.push_back({value, text, begin});
        }
    }
    return numbers;
}

int DayNumber(std::string_view date) {
    int parts[3] = {};
    const std::size_t sizes[3] = {4, 2, 2};
    std::size_t at = 0;
    for (int k = 0; k < 3; ++k) {
        if (k > 0) {
            if (at >= date.size() || date[at] != '-')
                return 0;
            ++at;
        }
        const std::string_view field = date.substr(at, sizes[k]);
        if (field.size() != sizes[k] || !std::all_of(field.begin(), field.end(), [](char c) {
                return std::isdigit(static_cast<unsigned char>(c));
            }))
            return 0;
        std::from_chars(field.data(), field.data() + field.size(), parts[k]);
        at += sizes[k];
    }
    if (at != date.size() || parts[0] < 1900)
        return 0;
    const COleDateTime day(parts[0], parts[1], parts[2], 0, 0, 0);
    if (day.GetStatus() != COleDateTime::valid)
        return 0;
    // A day that does not exist (2025-02-30) does not come back as itself.
    if (day.GetYear() != parts[0] || day.GetMonth() != parts[1] || day.GetDay() != parts[2])
        return 0;
    return static_cast<int>(static_cast<DATE>(day));
}

} // namespace tpl
