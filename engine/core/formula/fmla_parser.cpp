#include "engine/core/formula/fmla_parser.h"

#include "engine/core/formula/formula_block.h"
#include "engine/core/formula/func_lookup.h"
#include "engine/core/formula/keywords.h"
#include "engine/core/formula/tokens.h"
#include "engine/core/framework/locale.h"
#include "engine/core/framework/str_ops.h"
#include "engine/core/functions/func_catalogue.h"
#include "engine/core/model/error_values.h"
#include "engine/core/model/ref_text.h"
#include "engine/core/model/truth_words.h"
#include "engine/core/numfmt/number_scan.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {
// Room for any text within the formula limit: an empty CHOOSE argument
// (one character) takes at most 7 bytes; calls add their own.
constexpr std::size_t kWorkBufferSize = 4 + 8 * kFmlaMaxText + 64;
constexpr int kMaxIdentifier = 255;
constexpr WORD kCharAlpha = 0x0100;

struct ParseFailure {
    int detail;
};

bool IsSpace(unsigned char c) {
    return c != 0 && StrOps().IsType(c, kCharSpace);
}
bool IsLetter(unsigned char c) {
    return c != 0 && StrOps().IsType(c, kCharAlpha);
}
bool IsDigit(unsigned char c) {
    return c >= '0' && c <= '9';
}
bool StartsIdentifier(unsigned char c) {
    return IsLetter(c) || c == '_';
}
bool ContinuesIdentifier(unsigned char c) {
    return IsLetter(c) || IsDigit(c) || c == '_' || c == '.';
}

const char* SkipSpaces(const char* p) {
    while (IsSpace(static_cast<unsigned char>(*p)))
        ++p;
    return p;
}

// Length of the identifier at p; 0 when none starts there.
int IdentifierLength(const char* p) {
    if (!StartsIdentifier(static_cast<unsigned char>(*p)))
        return 0;
    int n = 1;
    while (ContinuesIdentifier(static_cast<unsigned char>(p[n])))
        ++n;
    return n;
}

// Whole rows ("$1:$2") or whole columns ("$A:$B") at pos: the span's own
// coordinates with their "$" marks, the other axis absolute over the whole
// sheet. Files write print titles this way in names. False, pos unchanged,
// when none stands there.
bool ParseWholeSpan(const char*& pos, BYTE* marks1, CWBCellPos* first, BYTE* marks2,
                    CWBCellPos* second) {
    for (const bool rows : {true, false}) {
        const char* p = pos;
        LONG at[2] = {0, 0};
        BYTE marks[2] = {0, 0};
        bool found = true;
        for (int i = 0; i < 2 && found; ++i) {
            if (i == 1) {
                found = *p == ':';
                ++p;
            }
            if (found && *p == '$') {
                marks[i] = rows ? kRefAbsRow : kRefAbsCol;
                ++p;
            }
            found = found && (rows ? ParseRow(p, &at[i]) : ParseColumn(p, &at[i]));
        }
        if (!found || ContinuesIdentifier(static_cast<unsigned char>(*p)) || *p == '(')
            continue;
        const LONG low = std::min(at[0], at[1]);
        const LONG high = std::max(at[0], at[1]);
        const BYTE lowMarks = at[0] <= at[1] ? marks[0] : marks[1];
        const BYTE highMarks = at[0] <= at[1] ? marks[1] : marks[0];
        if (rows) {
            *first = {low, 0};
            *second = {high, kWBMaxCol};
            *marks1 = static_cast<BYTE>(lowMarks | kRefAbsCol);
            *marks2 = static_cast<BYTE>(highMarks | kRefAbsCol);
        } else {
            *first = {0, low};
            *second = {kWBMaxRow, high};
            *marks1 = static_cast<BYTE>(lowMarks | kRefAbsRow);
            *marks2 = static_cast<BYTE>(highMarks | kRefAbsRow);
        }
        pos = p;
        return true;
    }
    return false;
}

bool MatchesNoCase(const char* text, int len, const char* name) {
    if (name == nullptr || static_cast<int>(std::strlen(name)) != len)
        return false;
    for (int i = 0; i < len; ++i)
        if (StrOps().ToUpper(static_cast<unsigned char>(text[i])) !=
            StrOps().ToUpper(static_cast<unsigned char>(name[i])))
            return false;
    return true;
}

// The keyword whose whole text stands at p, letters compared in upper case.
bool KeywordAt(const char* p, const CWBKeyword& k) {
    if (k.text.empty())
        return false;
    for (std::size_t i = 0; i < k.text.size(); ++i) {
        if (p[i] == 0)
            return false;
        if (StrOps().ToUpper(static_cast<unsigned char>(p[i])) !=
            StrOps().ToUpper(static_cast<unsigned char>(k.text[i])))
            return false;
    }
    return true;
}

std::vector<BYTE> WordBytes(std::initializer_list<int> words) {
    std::vector<BYTE> out;
    for (int w : words) {
        out.push_back(static_cast<BYTE>(w & 0xFF));
        out.push_back(static_cast<BYTE>((w >> 8) & 0xFF));
    }
    return out;
}

bool IsClassed(BYTE code) {
    return code >= 0x20 && code < 0x80;
}
} // namespace

// The formula's own cell takes no part in compiling: only the base that
// relative references count from does.
CWBFmlaParser::CWBFmlaParser(CWBFormulaEnv* env, LONG /*cellRow*/, LONG /*cellCol*/, LONG baseRow,
                             LONG baseCol, bool createNames, bool english)
    : m_env(env), m_baseRow(baseRow), m_baseCol(baseCol), m_createNames(createNames),
      m_english(english) {}

void CWBFmlaParser::Fail(int detail) {
    throw ParseFailure{detail};
}

WBError CWBFmlaParser::Compile(const char* text, std::vector<BYTE>* tokens, BYTE* flags,
                               bool relative) {
    WBError error = Run(text, relative);
    if (error != WBERR_NONE)
        return error;
    int skip = m_volatile ? 0 : 4;
    tokens->assign(m_work.begin() + skip, m_work.end());
    *flags = m_volatile ? CWBFormula::kVolatileCall : 0;
    return WBERR_NONE;
}

WBError CWBFmlaParser::Compile(const char* text, CWBFormula** formula, bool relative) {
    WBError error = Run(text, relative);
    if (error != WBERR_NONE)
        return error;
    int skip = m_volatile ? 0 : 4;
    int length = Here() - skip;
    CWBFormula* target = *formula;
    if (target == nullptr || target->length != length) {
        target = NewFormulaOrNull(length);
        if (target == nullptr)
            return WBERR_MEMORY;
        FreeFormula(*formula);
        *formula = target;
    }
    if (length > 0)
        std::memcpy(target->Tokens(), m_work.data() + skip, static_cast<std::size_t>(length));
    target->flags = m_volatile ? CWBFormula::kVolatileCall : 0;
    return WBERR_NONE;
}

WBError CWBFmlaParser::Run(const char* text, bool relative) {
    m_pos = text != nullptr ? text : "";
    m_token = Token();
    m_afterOpen = m_afterCallOpen = m_afterSeparator = m_separatorActive = false;
    m_relative = relative;
    m_volatile = false;
    m_lastOperand = -1;
    m_parens = 0;
    m_detail = 0;
    m_calls.clear();
    m_work.clear();
    m_work.reserve(kWorkBufferSize);
    try {
        Put(kVolatileAttrTokens, 4);
        Next(true);
        Level(kLevelExpression);
        if (m_token.kind != Token::kEnd)
            Fail(kFmlaGeneral);
    } catch (const ParseFailure& failure) {
        m_detail = failure.detail;
        return WBERR_FORMULA_SYNTAX;
    }
    return WBERR_NONE;
}

// Work buffer --------------------------------------------------------------

void CWBFmlaParser::Put(const BYTE* bytes, int n) {
    if (m_work.size() + static_cast<std::size_t>(n) > kWorkBufferSize)
        Fail(kFmlaOk); // error 4, no detail
    m_work.insert(m_work.end(), bytes, bytes + n);
}

void CWBFmlaParser::PutWord(WORD w) {
    BYTE b[2] = {static_cast<BYTE>(w & 0xFF), static_cast<BYTE>(w >> 8)};
    Put(b, 2);
}

// Lexer ----------------------------------------------------------------------

bool CWBFmlaParser::WantReference() const {
    if (m_relative)
        return true;
    if (m_calls.empty())
        return false;
    const Call& call = m_calls.back();
    return call.func != nullptr && call.func->IsRefArg(call.count);
}

bool CWBFmlaParser::StartsSeparator() const {
    if (!m_separatorActive)
        return false;
    if (m_english)
        return *m_pos == ',';
    const char* sep = TheLocale().m_listSepText;
    if (sep[0] == 0)
        return *m_pos == ',';
    return std::strncmp(m_pos, sep, std::strlen(sep)) == 0;
}

void CWBFmlaParser::SetOperand(BYTE valueCode, std::vector<BYTE> bytes) {
    m_token.kind = Token::kOperand;
    m_token.code =
        (IsClassed(valueCode) && WantReference()) ? static_cast<BYTE>(valueCode - 0x20) : valueCode;
    m_token.bytes = std::move(bytes);
}

void CWBFmlaParser::Next(bool operandExpected) {
    bool afterOpen = m_afterOpen;
    bool afterCallOpen = m_afterCallOpen;
    bool afterSeparator = m_afterSeparator;
    m_afterOpen = m_afterCallOpen = m_afterSeparator = false;
    m_token = Token();
    m_pos = SkipSpaces(m_pos);

    if (*m_pos == 0) {
        if (afterOpen)
            Fail(kFmlaMissingClose);
        m_token.kind = Token::kEnd;
        return;
    }
    // Whole rows ("1:2") in a name's definition, before the number they
    // start with.
    if (operandExpected && m_relative && IsDigit(static_cast<unsigned char>(*m_pos)) &&
        LexReference(0, false))
        return;
    if (operandExpected && (IsDigit(static_cast<unsigned char>(*m_pos)) || *m_pos == '.') &&
        LexNumber())
        return;
    if (StartsSeparator()) {
        m_pos += m_english ? 1 : std::max<std::size_t>(1, std::strlen(TheLocale().m_listSepText));
        m_token.kind = Token::kSeparator;
        m_afterSeparator = true;
        return;
    }
    if (*m_pos == '(') {
        ++m_pos;
        m_token.kind = Token::kOpen;
        m_afterOpen = true;
        return;
    }
    if (*m_pos == ')') {
        if (operandExpected && !afterCallOpen && !afterSeparator)
            Fail(kFmlaGeneral);
        ++m_pos;
        m_token.kind = Token::kClose;
        return;
    }
    for (const CWBKeyword& k : FormulaKeywords()) {
        if (k.IsPrefix() != operandExpected || !KeywordAt(m_pos, k))
            continue;
        if (k.token == ptgIsect)
            continue; // blanks are skipped, never an operator
        m_pos += k.text.size();
        m_token.kind = Token::kOperator;
        m_token.keyword = &k;
        return;
    }
    if (!operandExpected)
        Fail(kFmlaGeneral);
    if (*m_pos == '"') {
        LexString();
        return;
    }
    if (*m_pos == '\'') {
        if (!LexSheetPrefix())
            Fail(kFmlaGeneral);
        return;
    }
    if (LexIdentifier())
        return;
    const char* behind = nullptr;
    int error = RecognizeErrorText(m_pos, &behind);
    if (error != 0) {
        m_pos = behind;
        SetOperand(ptgErr, {ErrorValueToFileCode(error)});
        return;
    }
    Fail(kFmlaGeneral);
}

bool CWBFmlaParser::LexNumber() {
    const char* p = m_pos;
    double value = 0;
    if (!ScanNumber(&p, &value, m_english ? 1 : 0, false)) {
        // The number reader refuses a number that a ":" follows; in a
        // formula that ":" is the range operator, as the writer puts it.
        const char* end = m_pos;
        while (IsDigit(static_cast<unsigned char>(*end)) || *end == '.' || *end == 'E' ||
               *end == 'e' ||
               ((*end == '+' || *end == '-') && end > m_pos && (end[-1] == 'E' || end[-1] == 'e')))
            ++end;
        if (*end != ':')
            return false;
        std::string number(m_pos, end);
        const char* q = number.c_str();
        if (!ScanNumber(&q, &value, m_english ? 1 : 0, false) || *q != 0)
            return false;
        p = end;
    }
    m_pos = p;
    if (value >= 0 && value <= 65535 && value == std::trunc(value)) {
        SetOperand(ptgInt, WordBytes({static_cast<int>(value)}));
    } else {
        std::vector<BYTE> bytes(8);
        std::memcpy(bytes.data(), &value, 8);
        SetOperand(ptgNum, std::move(bytes));
    }
    return true;
}

void CWBFmlaParser::LexString() {
    std::vector<BYTE> bytes(1, 0);
    const char* p = m_pos + 1;
    for (;;) {
        if (*p == 0)
            Fail(kFmlaMissingQuote);
        if (*p == '"') {
            if (p[1] != '"')
                break;
            ++p;
        }
        if (bytes.size() > 255)
            Fail(kFmlaLongString);
        bytes.push_back(static_cast<BYTE>(*p++));
    }
    if (bytes.size() > 256)
        Fail(kFmlaLongString);
    bytes[0] = static_cast<BYTE>(bytes.size() - 1);
    m_pos = p + 1;
    SetOperand(ptgStr, std::move(bytes));
}

bool CWBFmlaParser::LexReference(int extSheet, bool threeD) {
    const char* p = m_pos;
    bool isRange = false;
    BYTE marks1 = 0, marks2 = 0;
    CWBCellPos first, second;
    if (!ParseRangeRef(p, &isRange, &marks1, &first, &marks2, &second)) {
        // A name's definition may hold whole rows or columns.
        if (!m_relative || !ParseWholeSpan(p, &marks1, &first, &marks2, &second))
            return false;
        isRange = true;
    }
    auto part = [this](BYTE marks, const CWBCellPos& cell, WORD* row, WORD* colWord) {
        bool relRow = !(marks & kRefAbsRow), relCol = !(marks & kRefAbsCol);
        LONG r = cell.row, c = cell.col;
        if (m_relative && relRow)
            r = (r - m_baseRow) & 0xFFFF;
        if (m_relative && relCol)
            c = (c - m_baseCol) & 0xFF;
        *row = static_cast<WORD>(r);
        *colWord =
            static_cast<WORD>(c | (relCol ? kRefRelColBit : 0) | (relRow ? kRefRelRowBit : 0));
    };
    WORD r1, c1, r2, c2;
    part(marks1, first, &r1, &c1);
    part(marks2, second, &r2, &c2);
    m_pos = p;
    BYTE code;
    std::vector<BYTE> bytes;
    if (threeD) {
        code = isRange ? ptgArea3d : ptgRef3d;
        bytes = isRange ? WordBytes({extSheet, r1, r2, c1, c2}) : WordBytes({extSheet, r1, c1});
    } else if (isRange) {
        code = m_relative ? ptgAreaN : ptgArea;
        bytes = WordBytes({r1, r2, c1, c2});
    } else {
        code = m_relative ? ptgRefN : ptgRef;
        bytes = WordBytes({r1, c1});
    }
    SetOperand(static_cast<BYTE>(code + 0x20), std::move(bytes));
    return true;
}

// A sheet prefix, quoted or not, up to "!", and what follows it. False
// (position unchanged) when there is none or it names nothing.
bool CWBFmlaParser::LexSheetPrefix() {
    const char* p = m_pos;
    std::string prefix;
    if (*p == '\'') {
        ++p;
        for (;;) {
            if (*p == 0)
                return false;
            if (*p == '\'') {
                if (p[1] != '\'')
                    break;
                ++p;
            }
            prefix += *p++;
            if (prefix.size() > kMaxIdentifier)
                return false;
        }
        ++p;
        if (*p != '!')
            return false;
    } else {
        bool inBook = false;
        while (*p != 0 && *p != '!') {
            unsigned char c = static_cast<unsigned char>(*p);
            if (c == '[')
                inBook = true;
            else if (c == ']')
                inBook = false;
            else if (!inBook && !ContinuesIdentifier(c) && c != ':')
                return false;
            prefix += *p++;
            if (prefix.size() > kMaxIdentifier)
                return false;
        }
        if (*p != '!' || prefix.empty())
            return false;
    }
    if (m_env == nullptr)
        return false;
    int extSheet = m_env->ExtSheetForPrefix(prefix);
    if (extSheet < 0)
        return false;
    const char* saved = m_pos;
    m_pos = p + 1;
    if (LexReference(extSheet, true))
        return true;
    int len = IdentifierLength(m_pos);
    if (len > 0 && len <= kMaxIdentifier) {
        int index = m_env->FindExtName(extSheet, std::string(m_pos, static_cast<std::size_t>(len)));
        if (index > 0) {
            m_pos += len;
            SetOperand(ptgNameX + 0x20, WordBytes({extSheet, index, 0}));
            return true;
        }
    }
    m_pos = saved;
    Fail(kFmlaGeneral);
}

bool CWBFmlaParser::LexIdentifier() {
    int len = IdentifierLength(m_pos);
    if (len > 0 && len <= kMaxIdentifier) {
        const char* after = SkipSpaces(m_pos + len);
        if (*after == '(') {
            const CWBFunc* func = FuncByName(m_pos, len, m_english);
            if (func == nullptr && m_english)
                func = FuncByName(m_pos, len, false);
            if (func != nullptr) {
                m_pos += len;
                m_token.kind = Token::kFunction;
                m_token.func = func;
                BYTE code = func->IsVarArgs() ? ptgFuncVar + 0x20 : ptgFunc + 0x20;
                if (func->ReturnsRef() && WantReference())
                    code = static_cast<BYTE>(code - 0x20);
                m_token.code = code;
                return true;
            }
            // An unknown name called as a function: an add-in function.
            const CWBFunc* addIn = FuncByNumber(kFuncAddIn);
            int extSheet = 0, index = 0;
            if (addIn == nullptr || m_env == nullptr ||
                !m_env->AddInName(std::string(m_pos, static_cast<std::size_t>(len)), &extSheet,
                                  &index))
                Fail(kFmlaGeneral);
            m_pos += len;
            m_token.kind = Token::kFunction;
            m_token.func = addIn;
            m_token.code = ptgFuncVar + 0x20;
            m_token.extSheet = extSheet;
            m_token.extName = index;
            return true;
        }
        if (!IsLetter(static_cast<unsigned char>(*after)) &&
            !IsDigit(static_cast<unsigned char>(*after))) {
            for (bool truth : {true, false}) {
                if (MatchesNoCase(m_pos, len, TruthWord(truth, false)) ||
                    (m_english && MatchesNoCase(m_pos, len, TruthWord(truth, true)))) {
                    m_pos += len;
                    SetOperand(ptgBool, {static_cast<BYTE>(truth ? 1 : 0)});
                    return true;
                }
            }
        }
    }
    if (LexSheetPrefix())
        return true;
    if (LexReference(0, false))
        return true;
    if (len > 0 && len <= kMaxIdentifier && m_env != nullptr) {
        int index =
            m_env->FindName(std::string(m_pos, static_cast<std::size_t>(len)), m_createNames);
        if (index > 0) {
            m_pos += len;
            SetOperand(ptgName + 0x20, WordBytes({index, 0}));
            return true;
        }
    }
    return false;
}

// Parser -----------------------------------------------------------------------

void CWBFmlaParser::ConvertLastOperand(const CWBKeyword& op) {
    if (m_lastOperand < 0)
        return;
    BYTE& code = m_work[static_cast<std::size_t>(m_lastOperand)];
    if (op.kind & CWBKeyword::kReference) {
        if (code >= 0x40 && code < 0x60)
            code = static_cast<BYTE>(code - 0x20);
    } else if (code >= 0x20 && code < 0x40) {
        code = static_cast<BYTE>(code + 0x20);
    }
}

// One precedence level: a prefix operator of the level applies to the
// level itself; otherwise operands of the level below joined by the
// level's infix operators (left to right) and followed by its postfix ones.
void CWBFmlaParser::Level(FmlaLevel level) {
    if (m_token.kind == Token::kOperator && m_token.keyword->IsPrefix() &&
        m_token.keyword->level == level) {
        const CWBKeyword& op = *m_token.keyword;
        BYTE code = op.token;
        Next(true);
        Level(level);
        ConvertLastOperand(op);
        m_lastOperand = -1;
        PutByte(code);
        return;
    }
    OperandOf(level);
    while (m_token.kind == Token::kOperator && m_token.keyword->level == level &&
           !m_token.keyword->IsPrefix()) {
        const CWBKeyword& op = *m_token.keyword;
        ConvertLastOperand(op);
        if (op.IsPostfix()) {
            m_lastOperand = -1;
            PutByte(op.token);
            Next(false);
            continue;
        }
        Next(true);
        OperandOf(level);
        ConvertLastOperand(op);
        m_lastOperand = -1;
        PutByte(op.token);
    }
}

// An operand of a level's operators: an expression of the level below, a
// primary below the range operator.
void CWBFmlaParser::OperandOf(FmlaLevel level) {
    if (level == kLevelRange)
        Primary();
    else
        Level(static_cast<FmlaLevel>(level - 1));
}

void CWBFmlaParser::Primary() {
    switch (m_token.kind) {
    case Token::kOperand: {
        m_lastOperand = Here();
        PutByte(m_token.code);
        Put(m_token.bytes.data(), static_cast<int>(m_token.bytes.size()));
        Next(false);
        return;
    }
    case Token::kOpen: {
        if (++m_parens > kFmlaMaxParens)
            Fail(kFmlaGeneral);
        bool savedSeparator = m_separatorActive;
        m_separatorActive = false;
        Next(true);
        Level(kLevelExpression);
        if (m_token.kind != Token::kClose)
            Fail(kFmlaMissingClose);
        PutByte(ptgParen);
        m_separatorActive = savedSeparator;
        --m_parens;
        Next(false);
        return;
    }
    case Token::kFunction:
        FunctionCall();
        return;
    default:
        Fail(kFmlaGeneral);
    }
}

// A function call: its arguments, then the function token (a
// one-argument SUM writes the sum attribute instead), then the jumps of
// IF and CHOOSE.
void CWBFmlaParser::FunctionCall() {
    if (static_cast<int>(m_calls.size()) >= kFmlaMaxCalls)
        Fail(kFmlaDeepCalls);
    const CWBFunc* func = m_token.func;
    if (func->IsVolatile())
        m_volatile = true;
    m_calls.push_back(Call{func, m_token, 0, {}});
    bool savedSeparator = m_separatorActive;

    // The "(" behind the name.
    if (*SkipSpaces(m_pos) != '(')
        Fail(kFmlaMissingOpen);
    m_pos = SkipSpaces(m_pos) + 1;
    m_separatorActive = true;
    CallArguments();
    Call call = std::move(m_calls.back());
    m_calls.pop_back();
    m_separatorActive = savedSeparator;

    const WORD number = func->GetNumber();
    const bool sumAttribute = number == kFuncSum && call.count == 1;
    if (sumAttribute) {
        BYTE sum[4] = {ptgAttr, kAttrSum, 0, 0};
        Put(sum, 4);
    } else {
        PutByte(call.token.code);
        if (func->IsVarArgs())
            PutByte(static_cast<BYTE>(call.count));
        PutWord(number);
    }
    int end = Here();
    if (!call.attrs.empty())
        end = PatchJumps(call, end);
    m_lastOperand = sumAttribute ? -1 : end - (func->IsVarArgs() ? 4 : 3);
    Next(false);
}

// The arguments of the innermost open call, up to its ")". Each is an
// expression, or ptgMissArg where it is left empty; the row's bounds are
// checked as they come. An add-in call's first argument is its name.
void CWBFmlaParser::CallArguments() {
    const CWBFunc* func = m_calls.back().func;
    const int min = func->GetMinArgs(), max = func->GetMaxArgs();
    if (func->GetNumber() == kFuncAddIn) {
        const Token& t = m_calls.back().token;
        BYTE code = WantReference() ? ptgNameX : ptgNameX + 0x20;
        PutByte(code);
        PutWord(static_cast<WORD>(t.extSheet));
        PutWord(static_cast<WORD>(t.extName));
        PutWord(0);
        m_calls.back().count = 1;
    }

    m_afterCallOpen = true;
    m_afterOpen = true;
    bool afterSeparator = false;
    for (;;) {
        Next(true);
        Call& call = m_calls.back();
        if (m_token.kind == Token::kClose) {
            if (call.count < min)
                Fail(kFmlaFewArguments);
            if (afterSeparator) {
                if (call.count >= max)
                    Fail(kFmlaMissingClose);
                PutByte(ptgMissArg);
                JumpAttribute();
                ++m_calls.back().count;
            }
            return;
        }
        if (call.count >= max)
            Fail(kFmlaMissingClose);
        if (m_token.kind == Token::kSeparator && call.count + 1 < max) {
            PutByte(ptgMissArg);
            m_lastOperand = -1;
        } else {
            Level(kLevelExpression);
        }
        JumpAttribute();
        int count = ++m_calls.back().count;
        if (m_token.kind != Token::kSeparator) {
            if (count < min)
                Fail(kFmlaMissingComma);
            if (m_token.kind == Token::kClose)
                return;
            Fail(kFmlaMissingClose);
        }
        afterSeparator = true;
        if (count >= max)
            Fail(kFmlaMissingClose);
        // The separator is the current token: the next argument starts behind it.
        m_afterSeparator = true;
    }
}

// IF and CHOOSE: the jump attribute behind an argument of the innermost
// call, its value left for PatchJumps: "if" or "choose" behind the first
// argument, "skip" behind each later one.
void CWBFmlaParser::JumpAttribute() {
    Call& call = m_calls.back();
    const WORD number = call.func->GetNumber();
    if (number != kFuncIf && number != kFuncChoose)
        return;
    call.attrs.push_back(Here());
    BYTE bits = call.count == 0 ? (number == kFuncIf ? kAttrIf : kAttrChoose) : kAttrSkip;
    BYTE attr[4] = {ptgAttr, bits, 0, 0};
    Put(attr, 4);
    m_lastOperand = -1;
}

// The values of a finished IF's or CHOOSE's attributes, its function token
// ending at `end`. IF's attribute reaches the end of its first skip; each
// skip reaches the end of the function token, less one. CHOOSE's
// attribute counts its cases and is followed by a table of the cases'
// offsets (the last one the function token's), which moves what comes
// behind it. Answers where the call's tokens now end.
int CWBFmlaParser::PatchJumps(Call& call, int end) {
    const int count = call.count;
    if (call.func->GetNumber() == kFuncChoose) {
        // The table goes behind the choose attribute; what follows moves up.
        int tableAt = call.attrs[0] + 4;
        int tableSize = 2 * count;
        if (m_work.size() + static_cast<std::size_t>(tableSize) > kWorkBufferSize)
            Fail(kFmlaOk);
        m_work.insert(m_work.begin() + tableAt, static_cast<std::size_t>(tableSize), 0);
        end += tableSize;
        for (std::size_t i = 1; i < call.attrs.size(); ++i)
            call.attrs[i] += tableSize;
        WriteWord(&m_work[static_cast<std::size_t>(call.attrs[0]) + 2],
                  static_cast<WORD>(count - 1));
        int functionAt = end - (call.func->IsVarArgs() ? 4 : 3);
        for (int i = 0; i < count; ++i) {
            // Case 1 starts behind the table, case i + 1 behind skip i;
            // the last entry is the function token.
            int target = i == 0 ? tableAt + tableSize : call.attrs[static_cast<std::size_t>(i)] + 4;
            if (i == count - 1)
                target = functionAt;
            WriteWord(&m_work[static_cast<std::size_t>(tableAt + 2 * i)],
                      static_cast<WORD>(target - tableAt));
        }
    } else if (call.attrs.size() > 1) {
        WriteWord(&m_work[static_cast<std::size_t>(call.attrs[0]) + 2],
                  static_cast<WORD>(call.attrs[1] + 4 - (call.attrs[0] + 4)));
    }
    for (std::size_t i = 1; i < call.attrs.size(); ++i)
        WriteWord(&m_work[static_cast<std::size_t>(call.attrs[i]) + 2],
                  static_cast<WORD>(end - (call.attrs[i] + 4) - 1));
    return end;
}
