// The carry-forward rules: the stage-1 table by sheet, the stage-2 steps for
// what the table hands on, and the tax-year roll.
#include "Ledgerly/forms/CarryForwardRules.h"

#include "Ledgerly/Product.h"
#include "Ledgerly/forms/FormCodes.h"
#include "Ledgerly/forms/SmallHelpers.h"
#include "Ledgerly/forms/TextNumberDateHelpers.h"
#include "Ledgerly/forms/items/CellAddress.h"
#include "T2Data/ContractCells.h"
#include "platform/oledatetime.h"

#include <cmath>
#include <iterator>

namespace carry {
namespace {

using T = Treatment;

// Stage 1: the first row whose place holds the cell decides. A place of a
// whole page holds every cell of it; a place of any page every page of the
// form itself (its numbered copies are other forms).
constexpr Stage1Row kStage1[] = {
    {&cells::CarryInfoDroppedRow53, T::Dropped},
    {&cells::CarryInfoDroppedRow55, T::Dropped},
    {&cells::CarryInfoDroppedRow60, T::Dropped},
    {&cells::InfoAmendedBox, T::Dropped},
    {&cells::CarryInfoDroppedC20, T::Dropped},
    {&cells::CarryInfoEmail, T::Dropped},
    {&cells::CarryInfoDroppedJ49, T::Dropped},
    {&cells::InfoOnlineMailBox, T::OnlineMail},
    {&cells::CarryInfoWholeRow8, T::WholeAmount},
    {&cells::CarryInfoWholeRow10, T::WholeAmount},
    {&cells::CarryInfoWholeRow26, T::WholeAmount},
    {&cells::CarryInfoWholeRow31, T::WholeAmount},
    {&cells::CarryInfoPage, T::AsTyped},
    {&cells::CarryAssociatedWholeColumns, T::WholeAmount},
    {&cells::CarryAssociatedPage, T::AsTyped},
    {&cells::T2BusinessNumber, T::AsTyped},
    {&cells::T2AccountNumber, T::AsTyped},
    {&cells::T2CorporationName1, T::AsTyped},
    {&cells::T2CorporationName2, T::AsTyped},
    {&cells::CarryT2Line080Yes, T::AsTyped},
    {&cells::CarryT2Line080No, T::AsTyped},
    {&cells::CarryT2Line040Box1, T::AsTyped},
    {&cells::CarryT2Line040Box1F, T::AsTyped},
    {&cells::CarryT2Line082Yes, T::AsTyped},
    {&cells::CarryT2Line082No, T::AsTyped},
    {&cells::CarryT2Line040Box2, T::AsTyped},
    {&cells::CarryT2Line040Box2F, T::AsTyped},
    {&cells::CarryT2Line040Box3, T::AsTyped},
    {&cells::CarryT2Line085F67, T::AsTyped},
    {&cells::CarryT2Line085Box1, T::AsTyped},
    {&cells::CarryT2Line085Box2, T::AsTyped},
    {&cells::CarryT2Line085Box4, T::AsTyped},
    {&cells::T2TaxYearEndEntry, T::TaxYearRoll},
    {&cells::CarryT2Page1, T::Stage2},
    {&cells::CarryT2Page3R44, T::WholeAmount},
    {&cells::CarryT2Page3R45, T::WholeAmount},
    {&cells::CarryT2Page3R46, T::WholeAmount},
    {&cells::CarryT2Page3P54, T::WholeAmount},
    {&cells::CarryT2Page3Rows, T::AsTyped},
    {&cells::CarryT2Page3, T::Stage2},
    {&cells::T2AlbertaJurisdiction, T::AsTyped},
    {&cells::CarryT2Page9P68, T::AsTyped},
    {&cells::CarryT2Page9R68, T::AsTyped},
    {&cells::T2SignerLastName, T::AsTyped},
    {&cells::T2SignerFirstName, T::AsTyped},
    {&cells::T2SignerPosition, T::AsTyped},
    {&cells::SigningOfficerTelephone, T::AsTyped},
    {&cells::T2ContactName, T::AsTyped},
    {&cells::T2ContactTelephone, T::AsTyped},
    {&cells::CarryT2Page9P92, T::AsTyped},
    {&cells::CarryT2Page9, T::Stage2},
    {&cells::CarryAt1Y65, T::WholeAmount},
    {&cells::CarryAt1Y75, T::WholeAmount},
    {&cells::CarryAt1Page1, T::AsTyped},
    {&cells::CarryAt1Row8, T::AsTyped},
    {&cells::CarryAt1Row10, T::AsTyped},
    {&cells::CarryAt1Rows78, T::AsTyped},
    {&cells::CarryAt1Page2, T::Stage2},
    {&cells::CarryS14ColumnC, T::AsTyped},
    {&cells::CarryS14ColumnY, T::AsTyped},
    {&cells::CarryS14Page, T::Dropped},
    {&cells::CarryS50ColumnB, T::AsTyped},
    {&cells::CarryS50ColumnF, T::AsTyped},
    {&cells::CarryS50ColumnI, T::AsTyped},
    {&cells::CarryS50ColumnL, T::AsTyped},
    {&cells::CarryS50ColumnO, T::WholeAmount},
    {&cells::CarryS50ColumnR, T::WholeAmount},
    {&cells::CarryS50Page, T::Stage2},
    {&cells::CarryS546L31, T::WholeAmount},
    {&cells::CarryS546Page1, T::AsTyped},
    {&cells::CarryS546Page2, T::AsTyped},
    {&cells::CarryS547M27, T::WholeAmount},
    {&cells::CarryS547R27, T::WholeAmount},
    {&cells::CarryS547Rows30, T::WholeAmount},
    {&cells::CarryS547Pages, T::AsTyped},
    {&cells::CarryS9ColumnC, T::AsTyped},
    {&cells::CarryS9ColumnF, T::AsTyped},
    {&cells::CarryS9ColumnI, T::AsTyped},
    {&cells::CarryS9ColumnL, T::AsTyped},
    {&cells::CarryS9ColumnO, T::WholeAmount},
    {&cells::CarryS9ColumnR, T::WholeAmount},
    {&cells::CarryS9ColumnU, T::WholeAmount},
    {&cells::CarryS9ColumnX, T::WholeAmount},
    {&cells::CarryS9ColumnAA, T::WholeAmount},
    {&cells::CarryS23Rows61, T::Dropped},
    {&cells::CarryS23ColumnC, T::AsTyped},
    {&cells::CarryS23ColumnJ, T::AsTyped},
    {&cells::CarryS23ColumnM, T::WholeAmount},
    {&cells::CarryS23ColumnP, T::WholeAmount},
    {&cells::CarryS49ColumnB, T::AsTyped},
    {&cells::CarryS49ColumnH, T::AsTyped},
    {&cells::CarryS49ColumnL, T::AsTyped},
    {&cells::CarryS49ColumnT, T::WholeAmount},
    {&cells::CarryS501ColumnC, T::AsTyped},
    {&cells::CarryS501ColumnH, T::AsTyped},
    {&cells::CarryS501ColumnP, T::WholeAmount},
    {&cells::CarryS501Dates, T::DateYearOn},
    {&cells::CarryS8Row10, T::AsTyped},
    {&cells::CarryAs13Row10, T::AsTyped},
    {&cells::CarryS65ColumnC, T::AsTyped},
};

// The form and page a sheet's name names; a form of one page is page 1.
struct SheetPlace {
    FORM_TYPE form;
    int page;
    bool ref;
};

SheetPlace PlaceOf(const CString& sheetName) {
    int page = -1;
    const FORM_TYPE form = GetFormTypeFromName(sheetName, &page);
    const CString ref = cells::RefCarryTable.sheet;
    return {form, page < 1 ? 1 : page, sheetName.CompareNoCase(ref) == 0};
}

bool IsOnPage(const cells::Address& place, const SheetPlace& at) {
    if (place.sheet)
        return at.ref;
    if (at.ref || place.form != at.form)
        return false;
    return place.page == cells::kAnyPage || place.page == cells::kNoPage || place.page == at.page;
}

bool Holds(const cells::Address& place, const SheetPlace& at, int row, int col) {
    if (!IsOnPage(place, at))
        return false;
    if (place.firstRow == 0)
        return true;
    return row >= place.firstRow && row <= place.lastRow && col >= place.firstCol &&
           col <= place.lastCol;
}

// Whether the cell is in the column of a place (any row).
bool InColumn(const cells::Address& place, int col) { return col == place.firstCol; }
bool InRows(const cells::Address& place, int row) {
    return row >= place.firstRow && row <= place.lastRow;
}
bool InPlace(const cells::Address& place, int row, int col) {
    return InRows(place, row) && col >= place.firstCol && col <= place.lastCol;
}

// The capital cost classes whose rate is carried with them.
bool IsCarriedRateClass(double value) {
    return value == 1 || std::fabs(value - 14.1) < 1e-9 || value == 47;
}

// The layouts older files wrote, by the first version that no longer did.
constexpr int kS8OldLayoutLast = 179;   // S8 closing amounts in AJ
constexpr int kAs13OldLayoutLast = 199; // AS13 closing amounts in AJ
constexpr int kS8NextSheetBefore = 232; // S8 pages moved on by one sheet before
constexpr int kAs13LateRowsFrom = 231;  // AS13 closing amounts of the lower table
constexpr int kRateOffsetFrom = 200;    // rates read 36 rows down
constexpr int kS4OldLayoutBefore = 210; // S4 page 7 rows before its new layout
constexpr int kGifiOldLayoutBefore = 30;
constexpr int kRefOldGripBefore = 231;

// S4 page 7 as files before kS4OldLayoutBefore laid it out: these rows
// moved down by these many rows.
constexpr int kS4OldUpperFirst = 9, kS4OldUpperLast = 21, kS4OldUpperShift = 7;
constexpr int kS4OldMiddleFirst = 41, kS4OldMiddleLast = 61;
constexpr int kS4OldLowerFirst = 70, kS4OldLowerLast = 90, kS4OldLowerShift = 10;

// T2 page 7's tax years from this start read their rows in the new boxes.
constexpr int kPage7NewYear = 2021;

class Rules {
public:
    Rules(CarryForwardSink& sink, const StoredCell& cell, int version)
        : m_sink(sink), m_cell(cell), m_version(version), m_at(PlaceOf(cell.sheetName)) {
        const int semicolon = cell.value.Find(';');
        m_text = semicolon < 0 ? cell.value : cell.value.Mid(semicolon + 1);
        m_number = AtofC(m_text);
    }

    void Run() {
        switch (Stage1TreatmentOf(m_cell.sheetName, m_cell.row, m_cell.col, m_text)) {
        case T::AsTyped:
            AsTyped(m_cell.sheet, m_cell.row, m_cell.col);
            FollowKindBox();
            break;
        case T::WholeAmount:
            if (WholePart(m_number) != 0)
                Amount(m_cell.sheet, m_cell.row, m_cell.col);
            break;
        case T::OnlineMail: {
            const cells::Address& next = cells::CarryInfoOnlineMailNext;
            AsTyped(m_cell.sheet, next.firstRow, next.firstCol);
            break;
        }
        case T::TaxYearRoll:
            Roll();
            break;
        case T::DateYearOn:
            if (WholePart(m_number) != 0)
                m_sink.EnterAmount(m_cell.sheet, m_cell.row, m_cell.col,
                                   DateOneYearOn(m_number));
            break;
        case T::Stage2:
            Stage2();
            break;
        case T::Dropped:
            break;
        }
    }

private:
    bool Is(const cells::Address& place) const {
        return Holds(place, m_at, m_cell.row, m_cell.col);
    }
    bool OnPage(FORM_TYPE form, int page) const {
        return !m_at.ref && m_at.form == form && m_at.page == page;
    }
    int Sheet(const cells::Address& place) const {
        return place.sheet ? m_sink.RefSheet() : m_sink.SheetOf(place.form, place.page);
    }
    void AsTyped(int sheet, int row, int col) {
        if (!m_text.IsEmpty())
            m_sink.EnterText(sheet, row, col, m_text);
    }
    void Amount(int sheet, int row, int col) { m_sink.EnterAmount(sheet, row, col, m_number); }
    void AmountAt(const cells::Address& place) {
        Amount(Sheet(place), place.firstRow, place.firstCol);
    }

    // A box of the corporation's kind ticked on T2 page 1 names the kind
    // in the cell to its left, which INFO keeps.
    void FollowKindBox() {
        if (m_text != "X")
            return;
        if (!Is(cells::CarryT2KindBoxesC) && !Is(cells::CarryT2KindBoxesF))
            return;
        const CString kind = m_sink.GetText(m_cell.sheet, m_cell.row, m_cell.col - 1);
        const cells::Address& into = cells::CarryInfoCorporationKind;
        m_sink.EnterText(Sheet(into), into.firstRow, into.firstCol, kind);
    }

    void Roll() {
        const cells::Address& old = cells::CarryInfoOldYearEnd;
        AmountAt(old);
        const TaxYearRoll roll = RollTaxYear(m_number);
        const cells::Address& start = cells::T2TaxYearStartEntry;
        const cells::Address& end = cells::T2TaxYearEndEntry;
        const int t2 = Sheet(start);
        m_sink.EnterAmount(t2, start.firstRow, start.firstCol, roll.newStart);
        m_sink.EnterAmount(t2, end.firstRow, end.firstCol, roll.newEnd);
        m_sink.PostMessageText(roll.message);
    }

    void Stage2() {
        if (Is(cells::SummaryConfirmationNumber)) {
            if (!m_text.IsEmpty()) {
                const cells::Address& mark = cells::CarryInfoSummaryMark;
                m_sink.EnterText(Sheet(mark), mark.firstRow, mark.firstCol, "X");
                return;
            }
        }
        if (WholePart(m_number) == 0)
            return;
        if (CapitalCost())
            return;
        if (Instalments()) {
            CarryLinks();
            return;
        }
        if (LossContinuity())
            return;
        if (SingleCells())
            return;
        CarryLinks();
    }

    // The opening balances from last year's capital cost schedules.
    bool CapitalCost() {
        const bool s8 = !m_at.ref && m_at.form == forms::S8;
        const bool as13 = OnPage(forms::AS13, 1);
        if (!s8 && !as13)
            return false;
        const int page = m_at.page;
        const bool s8Early = s8 && (page == 1 || page == 2);
        const bool s8Late = s8 && (page == 2 || page == 3);
        const int row = m_cell.row, col = m_cell.col;
        const int sheet = m_cell.sheet;
        const cells::Address& opening = cells::CarryS8Opening;
        if ((s8Early && m_version <= kS8OldLayoutLast) ||
            (as13 && m_version <= kAs13OldLayoutLast)) {
            if (InPlace(cells::CarryS8OldClosing, row, col)) {
                Amount(sheet, row, opening.firstCol);
                return true;
            }
        }
        const cells::Address& closing = cells::CarryS8Closing;
        if ((s8Late && m_version >= kS8OldLayoutLast + 1) ||
            (as13 && m_version >= kAs13OldLayoutLast + 1)) {
            if (InPlace(closing, row, col)) {
                ToNextOrSame(as13, row - (closing.firstRow - opening.firstRow), opening.firstCol);
                return true;
            }
        }
        const cells::Address& lateClosing = cells::CarryS8ClosingLate;
        if ((s8Late && m_version >= kS8OldLayoutLast + 1) ||
            (as13 && m_version >= kAs13LateRowsFrom)) {
            if (InPlace(lateClosing, row, col)) {
                ToNextOrSame(as13, row - (lateClosing.firstRow - opening.firstRow),
                             opening.firstCol);
                return true;
            }
        }
        const cells::Address& classes = cells::CarryS8Classes;
        if ((s8Late || as13) && InPlace(classes, row, col)) {
            ToNextOrSame(as13, row, col);
            return true;
        }
        const cells::Address& lateRates = cells::CarryS8RatesLate;
        if ((s8Early || as13) && InPlace(cells::CarryS8RateOld, row, col)) {
            if (IsCarriedRateClass(m_sink.GetValue(sheet, row, classes.firstCol)))
                Amount(sheet, row + (lateRates.firstRow - classes.firstRow), lateRates.firstCol);
            return true;
        }
        if (s8Early || as13) {
            const cells::Address& rates =
                m_version >= kAs13LateRowsFrom ? lateRates : cells::CarryS8Rates;
            if (InPlace(rates, row, col)) {
                int offset = 0;
                if (m_version >= kAs13LateRowsFrom)
                    offset = lateRates.firstRow - classes.firstRow;
                else if (m_version >= kRateOffsetFrom)
                    offset = cells::CarryS8Rates.firstRow - classes.firstRow;
                if (IsCarriedRateClass(m_sink.GetValue(sheet, row - offset, classes.firstCol)))
                    ToNextOrSame(as13, row, col);
                return true;
            }
        }
        return false;
    }

    // Files before kS8NextSheetBefore kept the schedule one sheet earlier;
    // from AS13 the amount is also entered on AS13 itself.
    void ToNextOrSame(bool alsoHere, int row, int col) {
        const int target = m_version < kS8NextSheetBefore ? m_cell.sheet + 1 : m_cell.sheet;
        Amount(target, row, col);
        if (alsoHere && target != m_cell.sheet)
            Amount(m_cell.sheet, row, col);
    }

    // Last year's instalments paid become this year's, where the target has
    // no formula of its own. True when the cell was one of them.
    bool Instalments() {
        const cells::Address* from = nullptr;
        const cells::Address* to = nullptr;
        if (Is(cells::InstalmentRecordedPage1)) {
            from = &cells::InstalmentRecordedPage1;
            to = &cells::CarryInstalmentTargets1;
        } else if (Is(cells::InstalmentRecordedPage2)) {
            from = &cells::InstalmentRecordedPage2;
            to = &cells::CarryInstalmentTargets2;
        } else {
            return false;
        }
        (void)from;
        if (!m_sink.HasFormula(m_cell.sheet, m_cell.row, to->firstCol))
            Amount(m_cell.sheet, m_cell.row, to->firstCol);
        return true;
    }

    // The loss continuity's closing balances open next year's rows. False
    // for a cell the step does not name.
    bool LossContinuity() {
        const bool s4 = OnPage(forms::S4, 7);
        const bool as21 = OnPage(forms::AS21, 5);
        if (!s4 && !as21)
            return false;
        const int row = m_cell.row, col = m_cell.col;
        const cells::Address& opening = s4 ? cells::CarryS4Opening : cells::CarryAs21Opening;
        const bool oldLayout = s4 && m_version < kS4OldLayoutBefore;
        const cells::Address& t1 = s4 ? cells::S4RecordedBalances1 : cells::AS21RecordedBalances1;
        const cells::Address& t2 = s4 ? cells::S4RecordedBalances2 : cells::AS21RecordedBalances2;
        const cells::Address& t3 = s4 ? cells::S4RecordedBalances3 : cells::AS21RecordedBalances3;
        const cells::Address& r = s4 ? cells::S4RecordedBalancesR : cells::AS21RecordedBalancesR;
        if (InPlace(t1, row, col) || InPlace(t2, row, col) || InPlace(t3, row, col)) {
            int target = row - 1;
            if (oldLayout) {
                if (row >= kS4OldUpperFirst && row <= kS4OldUpperLast)
                    target = row + kS4OldUpperShift;
                else if ((row >= kS4OldMiddleFirst && row <= kS4OldMiddleLast) ||
                         (row >= kS4OldLowerFirst && row <= kS4OldLowerLast))
                    target = row + kS4OldLowerShift;
            }
            Amount(m_cell.sheet, target, opening.firstCol);
            return true;
        }
        if (InPlace(r, row, col)) {
            Amount(m_cell.sheet, row - 1, opening.firstCol);
            return true;
        }
        if (oldLayout && Is(cells::CarryS4OldLoss)) {
            if (m_number > 0) {
                const cells::Address& to = cells::CarryS4OldLossTarget;
                Amount(m_cell.sheet, to.firstRow, to.firstCol);
                return true;
            }
        }
        return false;
    }

    // The cells carried one by one. True when the step stops there.
    bool SingleCells() {
        if (Is(cells::CarryS10Closing)) {
            AmountAt(cells::CarryS10Opening);
            return true;
        }
        if (Is(cells::CarryS3Dividends)) {
            ToS53Opening();
            return false;
        }
        if (m_version < kRefOldGripBefore &&
            (Is(cells::CarryS53Closing) || Is(cells::CarryRefOldGrip))) {
            AmountAt(cells::CarryForwardFromS53);
            return true;
        }
        if (Is(cells::CarryForwardFromS7) || Is(cells::CarryForwardFromS53)) {
            Amount(m_cell.sheet, m_cell.row, m_cell.col);
            return true;
        }
        if (Gifi())
            return true;
        if (OnPage(forms::S140, 1)) {
            int col = m_cell.col;
            if (col == cells::CarryS140ColumnD.firstCol)
                col = cells::CarryS140ColumnE.firstCol;
            else if (m_version < kGifiOldLayoutBefore && col == cells::CarryS140ColumnH.firstCol)
                col = cells::CarryS140ColumnM.firstCol;
            Amount(m_cell.sheet, m_cell.row, col);
            return true;
        }
        if (Is(cells::RefWithinBusinessLimit)) {
            AmountAt(cells::CarryRefBusinessLimitLastYear);
            return true;
        }
        if (Is(cells::RefSmallBusinessDeduction)) {
            AmountAt(cells::CarryRefSmallBusinessLastYear);
            return true;
        }
        if (Is(cells::SummaryRecordedLines)) {
            Amount(m_cell.sheet, m_cell.row, cells::CarrySummaryLastYear.firstCol);
            return true;
        }
        if (Is(cells::S37RecordedAmount)) {
            AmountAt(cells::CarryS37Opening);
            return true;
        }
        if (Is(cells::S55RecordedAmount)) {
            ToS53Opening();
            return true;
        }
        if (Is(cells::AS16RecordedAmount)) {
            AmountAt(cells::CarryAs16Opening);
            return true;
        }
        return false;
    }

    void ToS53Opening() {
        if (!m_sink.HasForm(forms::S53))
            m_sink.AddForm(forms::S53);
        AmountAt(cells::CarryS53Opening);
    }

    // The GIFI statements: codes as typed and checked, amounts one column
    // on; the layouts of files before kGifiOldLayoutBefore mapped to
    // today's. True when the cell was carried.
    bool Gifi() {
        const bool s100 = !m_at.ref && m_at.form == forms::S100 && m_at.page >= 1 && m_at.page <= 3;
        const bool s125 = !m_at.ref && m_at.form == forms::S125;
        if (!s100 && !s125)
            return false;
        const int col = m_cell.col;
        if (m_version >= kGifiOldLayoutBefore) {
            if (col == cells::CarryGifiOldC.firstCol || col == cells::CarryGifiOldK.firstCol) {
                Code(m_cell.sheet, m_cell.row, col);
                return true;
            }
            if (col == cells::CarryGifiOldD.firstCol || col == cells::CarryGifiOldL.firstCol) {
                Amount(m_cell.sheet, m_cell.row, col + 1);
                return true;
            }
            return false;
        }
        return s100 ? OldS100() : OldS125();
    }

    void Code(int sheet, int row, int col) {
        AsTyped(sheet, row, col);
        m_sink.CheckGifiCode(m_text, sheet, row, col);
    }

    // S100 before kGifiOldLayoutBefore: two statements side by side, the
    // right one's lower half continued on the next sheet.
    bool OldS100() {
        const int row = m_cell.row, col = m_cell.col, here = m_cell.sheet;
        if (!InRows(cells::CarryGifiOldC, row))
            return false;
        constexpr int kLastSameRow = 34, kRowsUp = 25;
        const int nextRow = row <= kLastSameRow ? row : row - kRowsUp;
        const int nextCode = row <= kLastSameRow ? cells::CarryGifiOldC.firstCol
                                                 : cells::CarryGifiOldK.firstCol;
        const int nextAmount = row <= kLastSameRow ? cells::CarryGifiOldE.firstCol
                                                   : cells::CarryGifiOldM.firstCol;
        if (col == cells::CarryGifiOldC.firstCol)
            Code(here, row, cells::CarryGifiOldC.firstCol);
        else if (col == cells::CarryGifiOldG.firstCol)
            Code(here, row, cells::CarryGifiOldK.firstCol);
        else if (col == cells::CarryGifiOldK.firstCol)
            Code(here + 1, nextRow, nextCode);
        else if (col == cells::CarryGifiOldD.firstCol)
            Amount(here, row, cells::CarryGifiOldE.firstCol);
        else if (col == cells::CarryGifiOldH.firstCol)
            Amount(here, row, cells::CarryGifiOldM.firstCol);
        else if (col == cells::CarryGifiOldL.firstCol)
            Amount(here + 1, nextRow, nextAmount);
        else
            return false;
        return true;
    }

    // S125 before kGifiOldLayoutBefore: page 1 rows 24 to 70 as they
    // stand, page 2 moved down.
    bool OldS125() {
        const int row = m_cell.row, col = m_cell.col, here = m_cell.sheet;
        const int page = m_at.page;
        if (page == 1 && !InRows(cells::CarryS125OldRows, row))
            return false;
        if (page != 1 && page != 2)
            return false;
        constexpr int kPage2Down = 19, kPage2ColumnLDown = 32;
        const int C = cells::CarryGifiOldC.firstCol, D = cells::CarryGifiOldD.firstCol,
                  E = cells::CarryGifiOldE.firstCol, G = cells::CarryGifiOldG.firstCol,
                  H = cells::CarryGifiOldH.firstCol, I = cells::CarryS125OldColumnI.firstCol,
                  K = cells::CarryGifiOldK.firstCol, L = cells::CarryGifiOldL.firstCol,
                  M = cells::CarryGifiOldM.firstCol;
        const int target = page == 1 ? row : row + (col == L ? kPage2ColumnLDown : kPage2Down);
        if (col == C)
            Code(here, target, page == 1 ? C : K);
        else if (col == H && page == 1)
            Code(here, target, K);
        else if (col == G)
            Code(here + 1, target, C);
        else if (col == L && page == 1)
            Code(here + 1, target, C);
        else if (col == D)
            Amount(here, target, page == 1 ? E : L);
        else if (col == I)
            Amount(here, target, M);
        else if ((col == H && page == 2) || col == M)
            Amount(here + 1, target, E);
        else if (col == L)
            Amount(here + 1, target, L);
        else
            return false;
        return true;
    }

    // Steps 7 to 9: the forms' own carry-forward pairs, the carry table of
    // "Ref", and T2 page 7's boxes.
    void CarryLinks() {
        int sheet = -1, row = -1, col = -1;
        if (m_sink.FindCarryPair(m_cell.sheet, m_cell.row, m_cell.col, &sheet, &row, &col) &&
            row != -1 && col != -1)
            Amount(sheet, row, col);
        RefTable();
        Page7();
    }

    void RefTable() {
        const int ref = m_sink.RefSheet();
        if (ref == -1)
            return;
        const cells::Address& table = cells::RefCarryTable;
        for (int row = table.firstRow; row <= table.lastRow; ++row) {
            const int c = table.firstCol;
            const CString sourceSheet = m_sink.GetText(ref, row, c);
            if (sourceSheet.IsEmpty())
                return;
            int sourceRow = 0, sourceCol = 0;
            SplitCellAddress(m_sink.GetText(ref, row, c + 1), &sourceRow, &sourceCol);
            if (sourceSheet.CompareNoCase(m_cell.sheetName) != 0 || sourceRow != m_cell.row ||
                sourceCol != m_cell.col)
                continue;
            int targetRow = 0, targetCol = 0;
            SplitCellAddress(m_sink.GetText(ref, row, c + 3), &targetRow, &targetCol);
            int targetSheet = -1;
            const CString name = m_sink.GetText(ref, row, c + 2);
                    targetSheet = m_sink.SheetNamed(name);
            if (targetSheet == -1 || targetRow < 1 || targetCol < 1)
                return;
            double value = m_number;
            if (m_sink.GetText(ref, row, c + 4) == "+")
                value += m_sink.GetValue(targetSheet, targetRow, targetCol);
            m_sink.EnterAmount(targetSheet, targetRow, targetCol, value);
            return;
        }
    }

    void Page7() {
        if (!OnPage(forms::T2, 7) || !InColumn(cells::CarryT2Page7Row60, m_cell.col))
            return;
        const int row = m_cell.row;
        const bool row60 = row == cells::CarryT2Page7Row60.firstRow;
        const bool row64 = row == cells::CarryT2Page7Row64.firstRow;
        const bool row86 = row == cells::CarryT2Page7Row86.firstRow;
        if (!row60 && !row64 && !row86)
            return;
        const double newRules = COleDateTime(kPage7NewYear, 1, 1, 0, 0, 0);
        if (m_sink.TaxYearStart() < newRules) {
            const cells::Address& t4 = cells::CarryT2Page7T4;
            const double value = m_sink.GetValue(m_cell.sheet, t4.firstRow, t4.firstCol);
            if (value > 0) {
                const cells::Address& l4 = cells::CarryT2Page7L4;
                m_sink.EnterAmount(m_cell.sheet, l4.firstRow, l4.firstCol, value);
            }
        } else if (row60) {
            AmountAt(cells::CarryT2Page7P33);
        } else if (row64) {
            AmountAt(cells::CarryT2Page7P30);
        }
    }

    CarryForwardSink& m_sink;
    const StoredCell& m_cell;
    const int m_version;
    const SheetPlace m_at;
    CString m_text;
    double m_number = 0;
};

CString DayText(double date) { return COleDateTime(date).Format("%Y/%m/%d"); }

double Serial(const product::Day& day) {
    return COleDateTime(day.year, day.month, day.day, 0, 0, 0);
}

} // namespace

const Stage1Row* Stage1Table(int* count) {
    *count = static_cast<int>(std::size(kStage1));
    return kStage1;
}

Treatment Stage1TreatmentOf(const CString& sheetName, int row, int col, const CString& text) {
    const SheetPlace at = PlaceOf(sheetName);
    for (const Stage1Row& rule : kStage1) {
        if (!Holds(*rule.place, at, row, col))
            continue;
        // Only an "X" moves on; another text is an ordinary INFO cell.
        if (rule.treatment == T::OnlineMail && text != "X")
            continue;
        return rule.treatment;
    }
    return T::Stage2;
}

double WholePart(double value) { return std::trunc(value); }

void CarryForward(CarryForwardSink& sink, const StoredCell& cell, int version) {
    Rules(sink, cell, version).Run();
}

TaxYearRoll RollTaxYear(double oldEnd) {
    TaxYearRoll roll;
    const COleDateTime end(oldEnd);
    COleDateTime start = end + COleDateTimeSpan(1.0);
    if (start.GetMonth() == 2 && start.GetDay() == 29)
        start = start + COleDateTimeSpan(1.0);
    const int day = end.GetMonth() == 2 && end.GetDay() == 29 ? 28 : end.GetDay();
    DATE next = COleDateTime(end.GetYear() + 1, end.GetMonth(), day, 0, 0, 0);
    SkipLeapDay(&next);
    roll.newStart = std::floor(static_cast<double>(start));
    roll.newEnd = next;
    roll.message = "The new tax year-end is carried forward from " + DayText(roll.newStart) +
                   " to " + DayText(roll.newEnd) +
                   ". You also can modify it at line 061 on T2 later.";
    const double whole = WholePart(roll.newEnd);
    if (whole < Serial(product::kPeriodStart) || whole > Serial(product::kPeriodEnd))
        roll.message += "\n\n" + DayText(roll.newEnd) + " will NOT be supported in version " +
                        product::kVersionText;
    return roll;
}

double DateOneYearOn(double date) {
    const COleDateTime day(date);
    const int dayOfMonth = day.GetMonth() == 2 && day.GetDay() == 29 ? 28 : day.GetDay();
    return COleDateTime(day.GetYear() + 1, day.GetMonth(), dayOfMonth, 0, 0, 0);
}

} // namespace carry
