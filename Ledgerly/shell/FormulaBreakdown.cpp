#include "Ledgerly/shell/FormulaBreakdown.h"

#include <cctype>
#include <string>

namespace {

// The position of the ")" that closes the "(" at open; -1 when none does.
int MatchingParen(const std::string& e, size_t open) {
    int depth = 0;
    for (size_t i = open; i < e.size(); ++i) {
        if (e[i] == '(')
            ++depth;
        else if (e[i] == ')' && --depth == 0)
            return static_cast<int>(i);
    }
    return -1;
}

std::string Trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return std::string();
    const size_t last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

std::string Upper(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// The pieces between the separators that stand outside parentheses.
std::vector<std::string> SplitOutside(const std::string& e, const char* separators) {
    std::vector<std::string> pieces(1);
    int depth = 0;
    for (char c : e) {
        if (c == '(')
            ++depth;
        else if (c == ')')
            --depth;
        if (depth == 0 && std::string(separators).find(c) != std::string::npos)
            pieces.emplace_back();
        else
            pieces.back() += c;
    }
    return pieces;
}

// Every character a digit or ".", or "-" first (the utility library's test).
bool IsNumberText(const std::string& text) {
    for (size_t i = 0; i < text.size(); ++i)
        if (!std::isdigit(static_cast<unsigned char>(text[i])) && text[i] != '.' &&
            !(text[i] == '-' && i == 0))
            return false;
    return true;
}

bool IsConstant(const std::string& text) {
    if (text.empty())
        return true;
    if (text.size() >= 2 && (text.front() == '"' || text.front() == '\'') &&
        text.back() == text.front())
        return true;
    std::string number = text;
    if (number.back() == '%')
        number.pop_back();
    if (number.empty())
        return false;
    int points = 0;
    for (char c : number) {
        if (c == '.')
            ++points;
        else if (!std::isdigit(static_cast<unsigned char>(c)))
            return false;
    }
    return points <= 1;
}

bool HoldsComparison(const std::string& text) {
    return text.find_first_of("<>=") != std::string::npos;
}

void Add(std::vector<CString>& parts, const std::string& text) {
    parts.emplace_back(text.c_str());
}

void Step(std::string e, std::vector<CString>& parts, bool top);

void Call(const std::string& name, const std::string& args, std::vector<CString>& parts,
          bool top) {
    std::vector<std::string> arguments;
    for (const std::string& piece : SplitOutside(args, ","))
        if (const std::string a = Trimmed(piece); !a.empty())
            arguments.push_back(a);
    if (top) {
        for (const std::string& a : arguments)
            if (!IsConstant(a))
                Step(a, parts, false);
        return;
    }
    const std::string upper = Upper(name);
    if (upper == "IF") {
        Add(parts, "IF(" + args + ")");
        for (size_t i = 0; i < arguments.size() && i < 3; ++i) {
            const std::string& a = arguments[i];
            if (IsConstant(a))
                continue;
            if (i == 0 || HoldsComparison(a) || Upper(a).find("IF(") != std::string::npos)
                Step(a, parts, false);
            else
                Add(parts, a);
        }
    } else if (upper == "SUM" || upper == "MAX" || upper == "MIN") {
        Add(parts, name + "(" + args + ")");
        if (Upper(args).find("IF(") != std::string::npos)
            for (const std::string& a : arguments)
                if (!IsConstant(a))
                    Step(a, parts, false);
    } else {
        Add(parts, name + "(" + args + ")");
    }
}

void Step(std::string e, std::vector<CString>& parts, bool top) {
    e = Trimmed(e);
    if (e.empty())
        return;
    if (e.front() == '(' && MatchingParen(e, 0) == static_cast<int>(e.size()) - 1) {
        e = Trimmed(e.substr(1, e.size() - 2));
        if (e.empty())
            return;
    }
    const size_t stop = e.find_first_of("*+,-/<=>(");
    if (stop != std::string::npos && stop > 0 && e[stop] == '(' &&
        MatchingParen(e, stop) == static_cast<int>(e.size()) - 1) {
        const std::string name = Trimmed(e.substr(0, stop));
        const std::string args = Trimmed(e.substr(stop + 1, e.size() - stop - 2));
        static const char* const kCalls[] = {"IF",     "AND",     "OR",     "SUM",     "SUMIF",
                                             "COUNTIF", "LOOKUP", "VLOOKUP", "MAX",    "MIN"};
        for (const char* known : kCalls)
            if (Upper(name) == known) {
                Call(name, args, parts, top);
                return;
            }
        if (!IsNumberText(e))
            Add(parts, e);
        return;
    }
    const std::vector<std::string> operands = SplitOutside(e, "&*+-/");
    for (size_t i = 0; i + 1 < operands.size(); ++i)
        if (const std::string operand = Trimmed(operands[i]); !operand.empty())
            Step(operand, parts, false);
    const std::string last = Trimmed(operands.back());
    if (last.empty() || IsConstant(last))
        return;
    if (last.find('(') == std::string::npos)
        Add(parts, last);
    else if (last != e)
        Step(last, parts, false);
    else
        Add(parts, last);
}

} // namespace

void BreakDownFormula(const CString& formula, std::vector<CString>& parts) {
    Step(formula.GetString(), parts, true);
}

bool IsFormulaConstant(const CString& text) {
    return IsConstant(text.GetString());
}
