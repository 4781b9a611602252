// The formula service: the one way the engine turns formula text into
// tokens, tokens back into text, and evaluates tokens. Cells, defined
// names, cell rules and INDIRECT all go through it. A site is where a
// formula stands; names, 3-D references and add-in calls resolve through
// the site's book (CWBBookFormulaEnv).
#pragma once

#include "engine/core/framework/errors.h"
#include "platform/types.h"

#include <memory>
#include <string>
#include <vector>

class CWBBook;
class CWBSheet;
class CWBFmlaCell;
class CWBFormulaEnv;
class CWBValue;
class CWBReadOnlyFormulaEnv;

struct CWBFormulaSite {
    CWBBook* book = nullptr;
    // The home sheet; null for a name of the whole book.
    CWBSheet* sheet = nullptr;
    // Where relative parts count from: the base of a name or a rule. A
    // cell's tokens hold places, and a cell counts from 0, 0.
    LONG baseRow = 0;
    LONG baseCol = 0;
    // The formula cell being evaluated, if any: its place is where an area
    // meets the formula (implicit intersection).
    CWBFmlaCell* cell = nullptr;
};

class CWBFormulaService {
public:
    // How compiled text holds its references.
    enum Form {
        kPlaces,  // cells, INDIRECT
        kOffsets, // names and rules: relative parts as offsets from the base
    };

    explicit CWBFormulaService(const CWBFormulaSite& site);
    // The service INDIRECT uses: names are looked up, never added; external
    // names and add-in calls are refused; sheet prefixes get entries of
    // this service's own table, which its evaluations read. The book stays
    // as it was.
    static CWBFormulaService LeavingTheBookAlone(const CWBFormulaSite& site);
    ~CWBFormulaService();
    CWBFormulaService(CWBFormulaService&&) noexcept;
    CWBFormulaService& operator=(CWBFormulaService&&) = delete;
    CWBFormulaService(const CWBFormulaService&) = delete;
    CWBFormulaService& operator=(const CWBFormulaService&) = delete;

    // 0 or the parser's error. english: English function names and ",".
    // flags, when given, gets the formula's flag byte.
    WBError Compile(const char* text, Form form, bool english, std::vector<BYTE>& tokens,
                    BYTE* flags = nullptr);
    // The text a user edits behind "=".
    std::string Text(const BYTE* tokens, int length, bool english);
    // Evaluates in a frame of the site. The result is what a cell keeps (a
    // reference dereferenced at the site, an empty result left empty) or,
    // with keepReference, the result as it comes. A result the stack had no
    // room for is the formula error. Engine exceptions pass to the caller;
    // the value stack is back at its base either way.
    void Evaluate(const BYTE* tokens, int length, CWBValue& result, bool keepReference = false);

private:
    CWBFormulaService(const CWBFormulaSite& site, bool leaveBookAlone);
    CWBFormulaEnv* Env();

    CWBFormulaSite m_site;
    std::unique_ptr<CWBFormulaEnv> m_env;        // made on first need
    CWBReadOnlyFormulaEnv* m_readOnly = nullptr; // m_env, when the book is left alone
};

// A formula cell, as the recalculation and a one-cell evaluation run it:
// at base 0, 0 in a frame of its own, giving the value to store (callers
// make an empty result 0).
void EvaluateFormulaCell(CWBFmlaCell& cell, CWBValue& result);

// INDIRECT's step: text compiled and evaluated where the innermost
// evaluation stands (its book, current sheet, cell and base), the book
// left alone. False outside an evaluation or when the text does not
// compile.
bool EvaluateTextWhereEvaluating(const char* text, CWBValue& out);
