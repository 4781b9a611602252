#include "engine/core/formula/formula_text.h"

#include "engine/core/formula/func_lookup.h"
#include "engine/core/formula/keywords.h"
#include "engine/core/formula/tokens.h"
#include "engine/core/framework/locale.h"
#include "engine/core/framework/res_string.h"
#include "engine/core/framework/str_ops.h"
#include "engine/core/functions/func_catalogue.h"
#include "engine/core/model/error_values.h"
#include "engine/core/model/ref_text.h"
#include "engine/core/model/truth_words.h"
#include "engine/core/numfmt/general_number.h"

#include <cstdio>
#include <cstring>
#include <vector>

namespace {
constexpr UINT kFuncMessageId = 12016;
constexpr UINT kUnparsedMessageId = 12017;
constexpr WORD kTextCharAlpha = 0x0100;

// A message text from the string table (at most 256 characters), or its
// built-in text when the table lacks it.
std::string LoadMessage(UINT id, const char* fallback) {
    CString text;
    return LoadEngineString(id, text) && !text.IsEmpty() ? std::string(text.str()).substr(0, 256)
                                                         : std::string(fallback);
}

// "!FUNC %x" or "!UNPRS %x" with the code in hexadecimal; the texts are
// loaded once.
std::string Message(UINT id, unsigned code) {
    static const std::string func = LoadMessage(kFuncMessageId, "!FUNC %x");
    static const std::string unparsed = LoadMessage(kUnparsedMessageId, "!UNPRS %x");
    std::string text = id == kFuncMessageId ? func : unparsed;
    char hex[16];
    std::snprintf(hex, sizeof hex, "%x", code);
    std::size_t at = text.find("%x");
    if (at != std::string::npos)
        text.replace(at, 2, hex);
    return text;
}

struct Failure {
    std::string text;
};

class Writer {
public:
    Writer(const CWBFormulaTextContext& context) : m_ctx(context) {}

    std::string Run(const BYTE* tokens, int length) {
        try {
            CWBTokenCursor cursor(tokens, length, m_ctx.baseRow, m_ctx.baseCol);
            while (!cursor.AtEnd()) {
                if (TokenSize(cursor.pos, cursor.end) < 0)
                    throw Failure{Message(kUnparsedMessageId, cursor.Code())};
                Token(cursor);
                cursor.Next();
            }
        } catch (const Failure& failure) {
            return failure.text;
        }
        return m_pieces.empty() ? std::string() : m_pieces.back();
    }

private:
    // bareUnion: the piece is a union without parentheses of its own.
    void Push(std::string piece, BYTE code, bool bareUnion = false) {
        if (static_cast<int>(m_pieces.size()) >= kFormulaTextPieces)
            throw Failure{Message(kUnparsedMessageId, code)};
        m_pieces.push_back(std::move(piece));
        m_bareUnion.push_back(bareUnion);
    }
    // The top n pieces, removed from the stack. As arguments of a call, a
    // bare union gets parentheses: its separator would split the argument.
    std::vector<std::string> Take(std::size_t n, BYTE code, bool asArguments = false) {
        if (m_pieces.size() < n)
            throw Failure{Message(kUnparsedMessageId, code)};
        std::vector<std::string> taken(m_pieces.end() - static_cast<long>(n), m_pieces.end());
        for (std::size_t i = 0; i < n; ++i)
            if (asArguments && m_bareUnion[m_bareUnion.size() - n + i])
                taken[i] = "(" + taken[i] + ")";
        m_pieces.resize(m_pieces.size() - n);
        m_bareUnion.resize(m_pieces.size());
        return taken;
    }

    std::string Separator() const {
        if (m_ctx.english)
            return ",";
        const char* sep = TheLocale().m_listSepText;
        return sep[0] != 0 ? sep : ",";
    }

    std::string Cell(WORD row, WORD colWord, bool relative) const {
        if (relative) {
            row = RelativeRow(row, colWord, m_ctx.baseRow);
            colWord =
                static_cast<WORD>((colWord & ~kRefColMask) | RelativeCol(colWord, m_ctx.baseCol));
        }
        return RefToA1String(CWBRefWords{row, colWord}, true);
    }
    std::string Area(const BYTE* op, bool relative) const {
        return Cell(ReadWord(op), ReadWord(op + 4), relative) + ":" +
               Cell(ReadWord(op + 2), ReadWord(op + 6), relative);
    }

    std::string SheetPart(WORD extSheet) const {
        CWBExtSheetText t;
        if (m_ctx.env == nullptr || !m_ctx.env->ExtSheetText(extSheet, &t) || t.deleted)
            return ErrorValueText(WBVAL_REF);
        std::string sheets = t.first;
        if (t.last != t.first)
            sheets += ":" + t.last;
        bool quote =
            NeedsQuotes(t.first) || NeedsQuotes(t.last) || (t.otherBook && NeedsQuotes(t.book));
        std::string part = t.otherBook ? "[" + t.book + "]" + sheets : sheets;
        return quote ? Quoted(part) : part;
    }

    std::string NameOrError(std::string text) const {
        return text.empty() ? ErrorValueText(WBVAL_NAME) : text;
    }

    void Call(BYTE code, WORD number, int count) {
        const CWBFunc* func = FuncByNumber(number);
        if (func == nullptr || count < func->GetMinArgs() || count > func->GetMaxArgs())
            throw Failure{Message(kFuncMessageId, number)};
        std::vector<std::string> args = Take(static_cast<std::size_t>(count), code, true);
        std::string text;
        std::size_t first = 0;
        if (number == kFuncAddIn) {
            if (args.empty())
                throw Failure{Message(kFuncMessageId, number)};
            text = args[0];
            first = 1;
        } else {
            text = FuncTextName(*func, m_ctx.english);
        }
        text += "(";
        for (std::size_t i = first; i < args.size(); ++i) {
            if (i > first)
                text += Separator();
            text += args[i];
        }
        Push(text + ")", code);
    }

    void Operator(BYTE code) {
        const CWBKeyword* k = KeywordForToken(code);
        if (k == nullptr || code >= 0x20)
            throw Failure{Message(kUnparsedMessageId, code)};
        if (k->IsInfix()) {
            std::vector<std::string> two = Take(2, code);
            Push(two[0] + k->text + two[1], code, k->token == ptgUnion);
        } else {
            std::vector<std::string> one = Take(1, code);
            Push(k->IsPrefix() ? k->text + one[0] : one[0] + k->text, code);
        }
    }

    void Token(const CWBTokenCursor& c) {
        BYTE code = c.Code();
        const BYTE* op = c.Operand();
        switch (c.Base()) {
        case ptgInt:
            Push(std::to_string(ReadWord(op)), code);
            break;
        case ptgNum: {
            double value;
            std::memcpy(&value, op, sizeof value);
            char buffer[kGeneralNumberBufferSize];
            int n = FormatGeneralNumber(buffer, value, 15, m_ctx.english ? 1 : 0);
            Push(std::string(buffer, static_cast<std::size_t>(n)), code);
            break;
        }
        case ptgStr: {
            std::string text = "\"";
            for (int i = 0; i < op[0]; ++i) {
                char ch = static_cast<char>(op[1 + i]);
                text += ch;
                if (ch == '"')
                    text += '"';
            }
            Push(text + "\"", code);
            break;
        }
        case ptgBool: {
            Push(TruthWord(op[0] != 0, m_ctx.english), code);
            break;
        }
        case ptgErr:
            Push(ErrorValueText(ErrorValueFromFileCode(op[0])), code);
            break;
        case ptgMissArg:
            Push(std::string(), code);
            break;
        case ptgParen: {
            std::vector<std::string> one = Take(1, code);
            Push("(" + one[0] + ")", code);
            break;
        }
        case ptgAttr:
            if (op[0] & kAttrSum) {
                const CWBFunc* sum = FuncByNumber(kFuncSum);
                if (sum == nullptr)
                    throw Failure{Message(kFuncMessageId, kFuncSum)};
                std::vector<std::string> one = Take(1, code, true);
                Push(std::string(FuncTextName(*sum, m_ctx.english)) + "(" + one[0] + ")", code);
            }
            break;
        case ptgFunc: {
            WORD number = ReadWord(op);
            const CWBFunc* func = FuncByNumber(number);
            if (func == nullptr)
                throw Failure{Message(kFuncMessageId, number)};
            Call(code, number, func->GetMinArgs());
            break;
        }
        case ptgFuncVar:
            Call(code, ReadWord(op + 1), op[0]);
            break;
        case ptgName:
            Push(NameOrError(m_ctx.env ? m_ctx.env->NameText(ReadWord(op)) : std::string()), code);
            break;
        case ptgNameX:
            Push(NameOrError(m_ctx.env ? m_ctx.env->ExtNameText(ReadWord(op), ReadWord(op + 2))
                                       : std::string()),
                 code);
            break;
        case ptgRef:
        case ptgRefN:
            Push(Cell(ReadWord(op), ReadWord(op + 2), c.Base() == ptgRefN), code);
            break;
        case ptgArea:
        case ptgAreaN:
            Push(Area(op, c.Base() == ptgAreaN), code);
            break;
        case ptgRefErr:
        case ptgAreaErr:
        case ptgRefErr3d:
        case ptgAreaErr3d:
            Push(ErrorValueText(WBVAL_REF), code);
            break;
        case ptgRef3d:
            Push(SheetPart(ReadWord(op)) + "!" + Cell(ReadWord(op + 2), ReadWord(op + 4), true),
                 code);
            break;
        case ptgArea3d:
            Push(SheetPart(ReadWord(op)) + "!" + Area(op + 2, true), code);
            break;
        case ptgMemArea:
        case ptgMemErr:
        case ptgMemNoMem:
        case ptgMemFunc:
        case ptgMemAreaN:
        case ptgMemNoMemN:
            break;
        default:
            Operator(code);
            break;
        }
    }

    const CWBFormulaTextContext& m_ctx;
    std::vector<std::string> m_pieces;
    std::vector<bool> m_bareUnion;
};
} // namespace

bool NeedsQuotes(const std::string& text) {
    for (unsigned char c : text) {
        bool plain =
            c == '_' || c == '.' || (c >= '0' && c <= '9') || StrOps().IsType(c, kTextCharAlpha);
        if (!plain)
            return true;
    }
    return false;
}

std::string Quoted(const std::string& text) {
    std::string out = "'";
    for (char c : text) {
        out += c;
        if (c == '\'')
            out += '\'';
    }
    return out + "'";
}

std::string FormulaText(const CWBFormulaTextContext& context, const BYTE* tokens, int length) {
    return Writer(context).Run(tokens, length);
}

int FormulaText(const CWBFormulaTextContext& context, const BYTE* tokens, int length, char* out,
                int size) {
    if (size <= 0)
        return 0;
    std::string text = FormulaText(context, tokens, length);
    int n = static_cast<int>(text.size()) < size - 1 ? static_cast<int>(text.size()) : size - 1;
    std::memcpy(out, text.data(), static_cast<std::size_t>(n));
    out[n] = '\0';
    return n;
}
