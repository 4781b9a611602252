// CWBKeyword: the operators of formula text. Their texts come from the
// engine's string table at start-up; the union operator is the list
// separator. The list order is the order in which the lexer tries them.
#pragma once

#include "platform/types.h"

#include <span>
#include <string>

// Precedence levels of formula text, tightest first: the operands of a
// level's operators are expressions of the level below it, and those of
// the range operator are primaries (constants, references, names, calls
// and parenthesised expressions).
enum FmlaLevel : int {
    kLevelRange = 0,     // ":"
    kLevelIntersect = 1, // " "
    kLevelUnion = 2,     // the list separator
    kLevelSign = 3,      // prefix "+" and "-"
    kLevelPercent = 4,   // postfix "%"
    kLevelPower = 5,     // "^"
    kLevelProduct = 6,   // "*" and "/"
    kLevelSum = 7,       // "+" and "-"
    kLevelConcat = 8,    // "&"
    kLevelCompare = 9,   // "=", "<>", "<", ">", "<=" and ">="
    // A whole expression: a formula, an argument, a parenthesised text.
    kLevelExpression = kLevelCompare,
};

struct CWBKeyword {
    enum Kind : BYTE {
        kPrefix = 0x01,
        kPostfix = 0x02,
        kReference = 0x04, // its operands stay references
    };
    UINT id;          // string-table id; 0 for the list separator
    std::string text; // the text in force
    BYTE token;       // base code of the operator token
    FmlaLevel level;
    BYTE kind;

    bool IsPrefix() const { return (kind & kPrefix) != 0; }
    bool IsPostfix() const { return (kind & kPostfix) != 0; }
    bool IsInfix() const { return !(kind & (kPrefix | kPostfix)); }
};

// Every keyword, in match order.
std::span<const CWBKeyword> FormulaKeywords();
// The keyword that writes a token code (any class); null when none.
const CWBKeyword* KeywordForToken(BYTE code);
// Start-up: loads each keyword's text (at most 256 characters); one the
// table lacks keeps its built-in text.
bool InitFormulaKeywords();
