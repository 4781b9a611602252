// CWBFmlaParser: formula text (what follows "=") to compiled tokens, by
// recursive descent over the ten precedence levels of keywords.h, writing
// tokens as it goes. All state belongs to the instance, so a compile started from a
// callback of another compile leaves that one alone.
#pragma once

#include "engine/core/formula/formula_env.h"
#include "engine/core/formula/keywords.h"
#include "engine/core/framework/errors.h"
#include "engine/core/model/fmla_cell.h"
#include "platform/types.h"

#include <string>
#include <vector>

struct CWBFunc;

// Detail codes of a failed compile (texts 12001-12007; 8 has none).
enum FmlaDetail : int {
    kFmlaOk = 0,
    kFmlaGeneral = 1,
    kFmlaMissingClose = 2,
    kFmlaMissingOpen = 3,
    kFmlaMissingComma = 4,
    kFmlaMissingQuote = 5,
    kFmlaLongString = 6,
    kFmlaFewArguments = 7,
    kFmlaDeepCalls = 8,
};

// Open function calls and parentheses a formula may nest.
constexpr int kFmlaMaxCalls = 30;
constexpr int kFmlaMaxParens = 64;
// The longest formula text the cell interfaces accept.
constexpr int kFmlaMaxText = 1024;

class CWBFmlaParser {
public:
    CWBFmlaParser(CWBFormulaEnv* env, LONG cellRow, LONG cellCol, LONG baseRow, LONG baseCol,
                  bool createNames, bool english);

    // 0, or engine error 4 (syntax, or tokens that do not fit the work
    // buffer) or 3 (no memory for the block). On success *formula is
    // replaced by a block of the new length when its length differs.
    WBError Compile(const char* text, CWBFormula** formula, bool relative);
    // The same into a byte vector: the tokens and the flag byte.
    WBError Compile(const char* text, std::vector<BYTE>* tokens, BYTE* flags, bool relative);

    int GetDetailCode() const { return m_detail; }

private:
    struct Token {
        enum Kind { kOperand, kFunction, kOperator, kOpen, kClose, kSeparator, kEnd } kind = kEnd;
        BYTE code = 0;           // operand and function token code, class included
        std::vector<BYTE> bytes; // operand bytes of an operand token
        const CWBFunc* func = nullptr;
        const struct CWBKeyword* keyword = nullptr;
        int extSheet = 0; // add-in call: its external name
        int extName = 0;
    };
    struct Call {
        const CWBFunc* func = nullptr;
        Token token;
        int count = 0;
        std::vector<int> attrs; // IF and CHOOSE: positions of their attributes
    };

    WBError Run(const char* text, bool relative);
    [[noreturn]] void Fail(int detail);

    // Lexer.
    void Next(bool operandExpected);
    bool LexNumber();
    void LexString();
    bool LexIdentifier();
    bool LexSheetPrefix();
    bool LexReference(int extSheet, bool threeD);
    void SetOperand(BYTE valueCode, std::vector<BYTE> bytes);
    bool WantReference() const;
    bool StartsSeparator() const;

    // Parser.
    void Level(FmlaLevel level);
    void OperandOf(FmlaLevel level);
    void Primary();
    void FunctionCall();
    void CallArguments();
    void JumpAttribute();
    int PatchJumps(Call& call, int end);
    void ConvertLastOperand(const CWBKeyword& op);

    // Work buffer.
    void Put(const BYTE* bytes, int n);
    void PutByte(BYTE b) { Put(&b, 1); }
    void PutWord(WORD w);
    int Here() const { return static_cast<int>(m_work.size()); }

    CWBFormulaEnv* m_env;
    LONG m_baseRow, m_baseCol;
    bool m_createNames, m_english;

    // State of one compile.
    const char* m_pos = nullptr;
    Token m_token;
    bool m_afterOpen = false;     // the last token read was "("
    bool m_afterCallOpen = false; // ... the "(" of a function call
    bool m_afterSeparator = false;
    bool m_separatorActive = false;
    bool m_relative = false;
    bool m_volatile = false;
    int m_lastOperand = -1;
    int m_parens = 0;
    int m_detail = 0;
    std::vector<Call> m_calls;
    std::vector<BYTE> m_work;
};
