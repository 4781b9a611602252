// Carrying last year's return into this year's, one stored cell at a time:
// which cells keep their text, which amounts move to the opening-balance
// cells of the new year, which are dropped, how the tax year moves on by a
// year, and how the layouts of older files map to today's. The rules are a
// whitelist: an amount no rule names is left behind. Plain code without a
// window: it reads and writes the new return through CarryForwardSink, so
// that the details view hosts it and tests record what it writes.
#pragma once

#include "Sundry/FormKinds.h"
#include "platform/cstring.h"
#include "platform/types.h"

namespace cells {
struct Address;
}

namespace carry {

// What the rules ask of the return being filled. Sheets are the
// workbook's indexes; -1 is no sheet (reads give 0 and "", writes do
// nothing).
class CarryForwardSink {
public:
    virtual ~CarryForwardSink() = default;
    // The sheet of a form page, or of "Ref"; -1 when the workbook lacks it.
    virtual int SheetOf(sundry::FORM_TYPE form, int page) const = 0;
    virtual int RefSheet() const = 0;
    // A sheet by its name (no case), as the carry table of "Ref" names it.
    virtual int SheetNamed(const CString& name) const = 0;
    virtual double GetValue(int sheet, int row, int col) const = 0;
    virtual CString GetText(int sheet, int row, int col) const = 0;
    virtual bool HasFormula(int sheet, int row, int col) const = 0;
    // Entering as a user would (written, recalculated and recorded): a
    // text as typed, a number as an amount of two decimals.
    virtual void EnterText(int sheet, int row, int col, const CString& text) = 0;
    virtual void EnterAmount(int sheet, int row, int col, double value) = 0;
    virtual bool HasForm(sundry::FORM_TYPE form) const = 0;
    virtual void AddForm(sundry::FORM_TYPE form) = 0;
    // The GIFI code check of a code just entered into the cell.
    virtual void CheckGifiCode(const CString& code, int sheet, int row, int col) = 0;
    // The first carry-forward pair whose source is the cell: true with its
    // target (row or column -1 when it has none).
    virtual bool FindCarryPair(int sheet, int row, int col, int* targetSheet, int* targetRow,
                               int* targetCol) const = 0;
    // The start of the new return's tax year (a date serial).
    virtual double TaxYearStart() const = 0;
    // The message shown once the return is loaded.
    virtual void PostMessageText(const CString& text) = 0;
};

// One stored cell of last year's return, as the loader hands it over.
struct StoredCell {
    CString sheetName; // as the key names it ("S8_2", "Ref")
    int sheet = -1;    // its index in the new workbook
    int row = 0, col = 0;
    CString value;     // the kind, ";" and the text as stored
};

// The treatments of stage 1.
enum class Treatment {
    AsTyped,     // the text into the same cell
    WholeAmount, // the number into the same cell when its whole part is not 0
    Dropped,
    Stage2,
    OnlineMail,  // an "X" moves one box on (into K35); other texts go on down
    TaxYearRoll,
    DateYearOn,  // a date one year later into the same cell
};

// One row of the stage-1 table: the first row whose place holds the cell
// decides.
struct Stage1Row {
    const cells::Address* place;
    Treatment treatment;
};
// The table, in the order its rows are tried.
const Stage1Row* Stage1Table(int* count);

// The stage-1 treatment of a cell of a sheet (form and page from its name).
Treatment Stage1TreatmentOf(const CString& sheetName, int row, int col, const CString& text);

// The whole part of an amount, truncated toward zero without leaving the
// floating-point range (an amount beyond 32 bits is still carried).
double WholePart(double value);

// Applies the rules to one stored cell of a file of the version.
void CarryForward(CarryForwardSink& sink, const StoredCell& cell, int version);

// The tax-year roll of the old year end: the new start and end and the
// message that tells them.
struct TaxYearRoll {
    double newStart = 0;
    double newEnd = 0;
    CString message;
};
TaxYearRoll RollTaxYear(double oldEnd);
// An S501 date one year on; 29 February becomes 28 February.
double DateOneYearOn(double date);

} // namespace carry
