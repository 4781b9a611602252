// CWBFmlaCell: a cell holding a formula. Its tokens follow its fields in
// the same block of the formula-cell heap, which is the offset of the
// tokens plus the token length long.
#pragma once

#include "engine/core/model/cell.h"
#include "engine/core/model/ranges.h"

// A compiled formula's header: the token length and the flag byte. The
// token bytes follow it directly.
struct CWBFormula {
    enum Flags : BYTE {
        kCalcOption = 0x01,        // carried for the file formats only
        kVolatileCall = 0x02,      // the tokens start with the volatile attribute
        kResultChanged = 0x04,     // while a refresh was pending
        kResultTypeChanged = 0x08, // likewise
        kNameAbsoluteOnly = 0x10,  // a name's formula: classified by the chain reset
        kNameRelative = 0x20,
        kNameUsesNames = 0x40,
        kNameToFollow = 0x80,
    };
    WORD length = 0;
    BYTE flags = 0;

    BYTE* Tokens() { return reinterpret_cast<BYTE*>(this + 1); }
    const BYTE* Tokens() const { return reinterpret_cast<const BYTE*>(this + 1); }
};

class CWBFmlaCell : public CWBCell {
public:
    enum CalcFlags : WORD {
        kVolatile = 0x01,
        kDirty = 0x02,
        kAnalyse = 0x04,
        kFirstSpanValid = 0x08,
        kSecondSpanValid = 0x10,
        kHas3D = 0x20,
        kUsesNames = 0x40,
    };

    // Both throw CWSMemoryException. The cell is born dirty, to be analysed.
    static CWBFmlaCell* New(int tokenLength, WORD format = kWBDefaultCellFormat);
    static CWBFmlaCell* New(const BYTE* tokens, int length, CWBSheet* sheet, LONG row, LONG col,
                            WORD format = kWBDefaultCellFormat);

    // The cell's value and format, then the formula (of the same token
    // length); the calculation flags become dirty and analyse. Formulas
    // copied from another book have their table indexes mapped.
    void Assign(const CWBFmlaCell& other);
    using CWBCell::Assign; // from a cell known to be a formula cell

    // Writes a recalculated result; the result is left empty (or holding
    // the number when a number replaced a number).
    void StoreResult(CWBValue& result, const CWBBook* book);

    CWBFormula& Formula() { return m_formula; }
    const CWBFormula& Formula() const { return m_formula; }
    WORD GetCalcFlags() const { return m_calcFlags; }
    void SetCalcFlags(WORD flags) { m_calcFlags = flags; }
    CWBSheet* GetSheet() const { return m_sheet; }
    CWBCellPos GetPos() const { return m_pos; }
    void SetPlace(CWBSheet* sheet, LONG row, LONG col) {
        m_sheet = sheet;
        m_pos = {row, col};
    }

    // Chain fields, owned by the recalculation chain.
    CWBFmlaCell* m_nextInChain = nullptr;
    void* m_refListPage = nullptr;
    WORD m_refListOffset = 0;
    LONG m_firstSpan[2] = {0, 0};
    LONG m_secondSpan[2] = {0, 0};

    static void* operator new(std::size_t size, int tokenLength);
    static void operator delete(void* block);
    static void operator delete(void* block, int tokenLength);
    // The block size of a formula cell with tokenLength token bytes.
    static std::size_t BlockSizeFor(int tokenLength);

private:
    explicit CWBFmlaCell(int tokenLength, WORD format);

    WORD m_calcFlags = kDirty | kAnalyse;
    CWBSheet* m_sheet = nullptr;
    CWBCellPos m_pos;
    CWBFormula m_formula; // last: the tokens follow it
};
