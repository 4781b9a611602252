// The text functions. Engine text is single-byte Windows-1252, so the
// byte-counting forms (FINDB, LEFTB, ...) are the character forms under
// their own numbers, and ASC and DBCS give the text unchanged.
#include "engine/core/framework/locale.h"
#include "engine/core/functions/fn_math.h"
#include "engine/core/functions/fn_text_calc.h"
#include "engine/core/functions/func_bodies.h"
#include "engine/core/numfmt/builtin_formats.h"
#include "engine/core/numfmt/fmt_out.h"
#include "engine/core/numfmt/num_fmt.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {
constexpr std::size_t kConcatenateMax = 255;
constexpr LONG kMaxDecimals = 127;
constexpr const char* kUsDollarCode = "_(\"$\"#,##0%s_);\\(\"$\"#,##0%s\\)";

// The value shown under a format code, each blank of a "_" skip written as
// one space; false when the code does not compile, the value cannot be
// shown, or the text would not fit in a value.
bool FormatAsText(const std::string& code, const CWBValue& value, std::string* out) {
    CWBNumFmt format;
    if (!format.Compile(code.c_str(), nullptr, 0) || !format.Format(value))
        return false;
    const FmtOutput& shown = FmtOut();
    out->assign(shown.text, static_cast<std::size_t>(shown.length));
    for (auto it = shown.skips.rbegin(); it != shown.skips.rend(); ++it)
        out->insert(static_cast<std::size_t>(it->pos), 1, ' ');
    return out->size() <= static_cast<std::size_t>(kWBLongTextMax);
}

// "%s" slots of a template filled with one piece.
std::string Fill(const std::string& pattern, const std::string& piece) {
    std::string out;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '%' && i + 1 < pattern.size() && pattern[i + 1] == 's') {
            out += piece;
            ++i;
        } else {
            out += pattern[i];
        }
    }
    return out;
}

std::string DecimalPart(LONG decimals) {
    return decimals > 0 ? "." + std::string(decimals, '0') : "";
}

// DOLLAR, USDOLLAR and FIXED: the number shown under a code built for its
// decimals (at most 127); negative decimals round the number first.
void FormatNumber(const CWBArgs& a, LONG decimals, double number,
                  std::string (*codeFor)(LONG decimals)) {
    if (decimals > kMaxDecimals)
        return a.SetError(WBVAL_VALUE);
    const std::string code = codeFor(decimals);
    if (decimals < 0)
        number = RoundToDigits(number, decimals);
    if (!std::isfinite(number))
        return a.SetError(WBVAL_NUM);
    CWBValue value;
    value.SetNumber(number);
    std::string text;
    if (!FormatAsText(code, value, &text))
        return a.SetError(WBVAL_VALUE);
    a.SetText(text.c_str());
}

std::string DollarCode(LONG decimals) {
    return Fill(DollarTemplate(), DecimalPart(decimals));
}
std::string UsDollarCode(LONG decimals) {
    return Fill(kUsDollarCode, DecimalPart(decimals));
}
std::string FixedCode(LONG decimals) {
    return "#,##0" + DecimalPart(decimals);
}
std::string FixedPlainCode(LONG decimals) {
    return "0" + DecimalPart(decimals);
}

void Dollar(const CWBArgs& a, LONG defaultDecimals, std::string (*codeFor)(LONG decimals)) {
    double number = 0;
    LONG decimals = defaultDecimals;
    if (!a.Number(0, &number) || (a.Given(1) && !a.Int32(1, &decimals)))
        return;
    FormatNumber(a, decimals, number, codeFor);
}

// One text argument in, one text out.
template <std::string (*Transform)(const std::string&)> void TextToText(const CWBArgs& a) {
    std::string text;
    if (a.Text(0, &text))
        a.SetText(Transform(text).c_str());
}

std::string Unchanged(const std::string& text) {
    return text;
}

// FIND and SEARCH: start (default 1) must lie inside the text.
template <int (*Locate)(const std::string&, const std::string&, int)>
void LocateText(const CWBArgs& a) {
    LONG start = 1;
    std::string find, within;
    if ((a.Given(2) && !a.Int32(2, &start)) || !a.Text(0, &find) || !a.Text(1, &within))
        return;
    if (start - 1 < 0 || start - 1 >= static_cast<LONG>(within.size()))
        return a.SetError(WBVAL_VALUE);
    const int at = Locate(find, within, static_cast<int>(start));
    if (at == 0)
        return a.SetError(WBVAL_VALUE);
    a.SetNumber(at);
}

// LEFT and RIGHT: count defaults to 1 and is cut to the text's length.
template <bool kFromLeft> void SideText(const CWBArgs& a) {
    std::string text;
    int count = 1;
    if (!a.Text(0, &text) || (a.Given(1) && !a.NonNegativeShort(1, &count)))
        return;
    const std::size_t n = std::min(static_cast<std::size_t>(count), text.size());
    a.SetText((kFromLeft ? text.substr(0, n) : text.substr(text.size() - n)).c_str());
}
} // namespace

void DollarFn(const CWBArgs& a) {
    Dollar(a, TheLocale().m_currencyDecimals, DollarCode);
}

void UsDollarFn(const CWBArgs& a) {
    Dollar(a, 2, UsDollarCode);
}

void FixedFn(const CWBArgs& a) {
    double number = 0;
    LONG decimals = 2;
    bool noSeparators = false;
    if (!a.Number(0, &number) || (a.Given(1) && !a.Int32(1, &decimals)) ||
        (a.Given(2) && !a.Bool(2, &noSeparators)))
        return;
    FormatNumber(a, decimals, number, noSeparators ? FixedPlainCode : FixedCode);
}

void TextFn(const CWBArgs& a) {
    std::string code;
    if (!a.Resolve(0) || !a.Text(1, &code))
        return;
    std::string text;
    if (!FormatAsText(code, a[0], &text))
        return a.SetError(WBVAL_VALUE);
    a.SetText(text.c_str());
}

void TextAsIsFn(const CWBArgs& a) {
    TextToText<Unchanged>(a);
}
void CleanFn(const CWBArgs& a) {
    TextToText<TextClean>(a);
}
void LowerFn(const CWBArgs& a) {
    TextToText<TextLower>(a);
}
void ProperFn(const CWBArgs& a) {
    TextToText<TextProper>(a);
}
void TrimFn(const CWBArgs& a) {
    TextToText<TextTrim>(a);
}
void UpperFn(const CWBArgs& a) {
    TextToText<TextUpper>(a);
}

void CharFn(const CWBArgs& a) {
    LONG code;
    if (!a.Int32(0, &code))
        return;
    if (code < 1 || code > 255)
        return a.SetError(WBVAL_VALUE);
    const char text[2] = {static_cast<char>(code), '\0'};
    a.SetText(text);
}

void CodeFn(const CWBArgs& a) {
    std::string text;
    if (!a.Text(0, &text))
        return;
    if (text.empty())
        return a.SetError(WBVAL_VALUE);
    a.SetNumber(static_cast<unsigned char>(text[0]));
}

void ConcatenateFn(const CWBArgs& a) {
    std::string joined;
    for (int i = 0; i < a.count; ++i) {
        std::string piece;
        if (!a.Text(i, &piece))
            return;
        if (joined.size() < kConcatenateMax)
            joined.append(piece, 0, kConcatenateMax - joined.size());
    }
    a.SetText(joined.c_str());
}

void ExactFn(const CWBArgs& a) {
    std::string left, right;
    if (a.Text(0, &left) && a.Text(1, &right))
        a.SetBool(left == right);
}

void FindFn(const CWBArgs& a) {
    LocateText<TextFind>(a);
}
void SearchFn(const CWBArgs& a) {
    LocateText<TextSearch>(a);
}
void LeftFn(const CWBArgs& a) {
    SideText<true>(a);
}
void RightFn(const CWBArgs& a) {
    SideText<false>(a);
}

void LenFn(const CWBArgs& a) {
    std::string text;
    if (a.Text(0, &text))
        a.SetNumber(static_cast<double>(text.size()));
}

void MidFn(const CWBArgs& a) {
    std::string text;
    int start, count;
    if (!a.Text(0, &text) || !a.NonNegativeShort(1, &start) || !a.NonNegativeShort(2, &count))
        return;
    if (start == 0)
        return a.SetError(WBVAL_VALUE);
    const std::size_t from = static_cast<std::size_t>(start - 1);
    a.SetText(from >= text.size() ? ""
                                  : text.substr(from, static_cast<std::size_t>(count)).c_str());
}

void ReplaceFn(const CWBArgs& a) {
    std::string text, replacement;
    int start, count;
    if (!a.Text(0, &text) || !a.NonNegativeShort(1, &start) || !a.NonNegativeShort(2, &count) ||
        !a.Text(3, &replacement))
        return;
    if (start == 0)
        return a.SetError(WBVAL_VALUE);
    const std::size_t head = std::min(static_cast<std::size_t>(start - 1), text.size());
    const std::size_t tail = std::min(
        static_cast<std::size_t>(start - 1) + static_cast<std::size_t>(count), text.size());
    a.SetText((text.substr(0, head) + replacement + text.substr(tail)).c_str());
}

void ReptFn(const CWBArgs& a) {
    std::string text;
    int count;
    if (a.Text(0, &text) && a.NonNegativeShort(1, &count))
        a.SetText(TextRepeat(text, count).c_str());
}

void SubstituteFn(const CWBArgs& a) {
    std::string text, old, replacement;
    int instance = 0;
    if (!a.Text(0, &text) || !a.Text(1, &old) || !a.Text(2, &replacement) ||
        (a.Given(3) && !a.NonNegativeShort(3, &instance)))
        return;
    if (a.count == 4 && a.Given(3) && instance == 0)
        return a.SetError(WBVAL_VALUE);
    std::string result;
    if (!TextSubstitute(text, old, replacement, instance, &result))
        return a.SetError(WBVAL_VALUE);
    a.SetText(result.c_str());
}

void TFn(const CWBArgs& a) {
    if (a[0].IsReference() && !a.Resolve(0))
        return;
    if (a[0].IsText() || a[0].IsError())
        return a.SetValue(a[0]);
    a.SetText("");
}

void ValueFn(const CWBArgs& a) {
    if (!a.Resolve(0))
        return;
    if (a[0].IsBool())
        return a.SetError(WBVAL_VALUE);
    double number = 0;
    if (a.Number(0, &number))
        a.SetNumber(number);
}
