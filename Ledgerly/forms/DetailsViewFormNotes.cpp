// Rules tied to fixed cells of a few forms around the user's typing: the
// notes of S3, S4 and S8 pages, the notice of S50's related corporations,
// the checks of a text about to be committed, the supported tax-year
// period and S8's row mark. Messages go through the responder; the note
// window is the view's to show.
#include "Ledgerly/Product.h"
#include "Ledgerly/forms/DetailsViewCore.h"
#include "Ledgerly/forms/TextNumberDateHelpers.h"
#include "Ledgerly/forms/items/CellAddress.h"
#include "Ledgerly/res/ResourceIds.h"
#include "Ledgerly/shell/FormsPane.h"
#include "Ledgerly/shell/NewReturnRules.h"
#include "Ledgerly/shell/ProgramSettings.h"
#include "Sundry/FieldValidation.h"
#include "T2Data/ContractCells.h"
#include "platform/message_format.h"
#include "platform/oledatetime.h"
#include "platform/responder.h"
#include "platform/window.h"

#include <cmath>

namespace {

constexpr int kS3Line330 = 330;
constexpr int kS3Line335 = 335;
constexpr int kS4Line130 = 130;
constexpr int kT661Line160 = 160;

constexpr const char* kNoteHead = "Note:\r\n\r\n";
constexpr const char* kNoteTail = "\r\n\r\nPress Ctrl + F1 to show the message again.";
constexpr const char* kS8Note =
    "Line 060 and 061 on T2 is not a full calendar year, line 217 on Schedule 8 will be "
    "prorated.";
constexpr const char* kS3Note =
    "The default Line 330 = Line 135 - Line 130 (Schedule 4). Or you can enter at Line 330, "
    "however it cannot not be more than Line 135 on Schedule 4.\r\n\r\nLine 335 = Line 135 "
    "(Schedule 4) - Line 330.";
constexpr const char* kS4Note = "Line 130 can be claimed on column Applied at Part 1 of page 7. "
                                "Apply your loss in that year which generated loss.";
constexpr const char* kRc59Refusal =
    "\"All reference numbers or specific reference number\" is invalid.\n\n1. For all reference "
    "numbers: leave it BLANK.\n\n2. For Specific reference number: enter 0001, 0002,0003 etc. The "
    "length is 4 digits.";
constexpr int kReferenceLength = 4;

bool SameForm(FORM_TYPE a, FORM_TYPE b) {
    return (a & 0xFFFF) == (b & 0xFFFF);
}

// A place of a form page holds the cell of the sheet.
bool Holds(const DetailsViewCore& view, const cells::Address& place, int sheet, int row, int col) {
    return sheet == view.SheetIndexOf(place.form, place.page) && row >= place.firstRow &&
           row <= place.lastRow && col >= place.firstCol && col <= place.lastCol;
}

bool ReadsNonZeroNumber(CString text) {
    text.Remove(',');
    text.Remove('$');
    return AtofC(text) != 0;
}


} // namespace

void DetailsViewCore::HideFormNote() {
    if (!m_formNote.shown)
        return;
    m_formNote.shown = false;
    KillTimer(m_hWndView, kFormNoteTimer);
    ConcealFormNote();
}

void DetailsViewCore::ShowFormNote(FORM_TYPE form, int page, BOOL force) {
    if (m_formNote.made) {
        HideFormNote();
        if (m_formNote.form != form)
            m_formNote.texts.clear();
    }
    CString note;
    if (SameForm(form, forms::S8) && (page == 2 || page == -1)) {
        const cells::Address& flag = cells::S8FullYearFlag;
        if (force || GetFormValue(flag.form, flag.page, flag.a1) != 1)
            note = CString(kNoteHead) + kS8Note;
    } else if (SameForm(form, forms::S3) && page == 2) {
        if (force || GetLineValue(kS3Line330, forms::S3, true) == 0 ||
            GetLineValue(kS3Line335, forms::S3, true) == 0)
            note = CString(kNoteHead) + kS3Note;
    } else if (SameForm(form, forms::S4) && (page == 1 || page == -1)) {
        if (force || GetLineValue(kS4Line130, forms::S4, true) == 0)
            note = CString(kNoteHead) + kS4Note + "\r\n\r\nVisit " + MakerWebSite() +
                   "/t2/tips.php for more details.";
    }
    if (note.IsEmpty())
        return;
    note += kNoteTail;
    m_formNote.made = true;
    m_formNote.form = form;
    m_formNote.text = note;
    POINT at{kFormNoteOffset, kFormNoteOffset};
    ClientToScreen(m_sheet.GetSafeHwnd(), &at);
    m_formNote.at = at;
    m_formNote.shown = true;
    PresentFormNote(note, at);
    SetTimer(m_hWndView, kFormNoteTimer, kFormNoteMs, nullptr);
}

void DetailsViewCore::ShowCellNotice(int sheet, int /*row*/, int /*col*/) {
    const cells::Address& count = cells::AssociatedCorporationCount;
    if (sheet != SheetIndexOf(forms::S50, 1) ||
        GetFormValue(count.form, count.page, count.a1) != 0)
        return;
    const CString title = GetFormTitle(forms::ASSOCIATED);
    AfxMessageBox("Information can be entered on the '" + title +
                      "' worksheet on the left hand side under the 'Other' folder. \n\nClick OK "
                      "button to open the " +
                      title + " worksheet.",
                  MB_OK | MB_ICONINFORMATION);
    if (FormsPane* pane = GetFormsPane()) {
        if (!pane->HasForm(forms::ASSOCIATED))
            pane->AddForm(forms::ASSOCIATED, TRUE, TRUE, FALSE);
        pane->GoToForm(forms::ASSOCIATED, count.page);
    }
}

BOOL DetailsViewCore::CheckEnteredText(const CString& text) {
    const int sheet = m_editCell.sheet;
    const int row = m_editCell.row;
    const int col = m_editCell.col;
    if (Holds(*this, cells::S4LossApplied, sheet, row, col)) {
        PostMessage(m_hWndView, kPostLoadMessage, kApplyLossCode, 0);
        return TRUE;
    }
    if (Holds(*this, cells::T661Page4Claim, sheet, row, col)) {
        if (GetLineValue(kT661Line160, forms::T661) == 0)
            AfxMessageBox("Please claim line 160 on page 2 of " + GetFormTitle(forms::T661) + ".",
                          MB_OK | MB_ICONINFORMATION);
        return TRUE;
    }
    if (Holds(*this, cells::RC59ReferenceNumbers, sheet, row, col)) {
        // Four digits exactly: "12.5" and "-001" would only fail at filing.
        if (text.IsEmpty() ||
            (text.GetLength() == kReferenceLength && sundry::IsAllNumber(text, TRUE)))
            return TRUE;
        AfxMessageBox(kRc59Refusal, MB_OK | MB_ICONINFORMATION);
        return FALSE;
    }
    const cells::Address& balance = cells::S1Code9980Balance;
    const bool page3 = Holds(*this, cells::S1Page3Code9980, sheet, row, col);
    const bool page4 = Holds(*this, cells::S1Page4Code9980, sheet, row, col);
    if ((page3 || page4) && ReadsNonZeroNumber(text)) {
        const double p97 = GetFormValue(balance.form, balance.page, balance.a1);
        if ((page3 && p97 >= 0) || (page4 && p97 <= 0)) {
            const FORM_TYPE statement =
                m_host && m_host->HasForm(forms::S140) ? forms::S140 : forms::S125;
            AfxMessageBox(CString("Please make sure you have claimed an ") +
                              (page3 ? "negative" : "positive") +
                              " amount at code 9980 on page 3 of " + GetFormTitle(statement) +
                              ".",
                          MB_OK | MB_ICONINFORMATION);
        }
        return TRUE;
    }
    const cells::Address& first = cells::T2CorporationName1;
    const cells::Address& second = cells::T2CorporationName2;
    const bool line1 = Holds(*this, first, sheet, row, col);
    const bool line2 = Holds(*this, second, sheet, row, col);
    if (line1 || line2) {
        const CString other = line1 ? GetFormText(second.form, second.page, second.a1)
                                    : GetFormText(first.form, first.page, first.a1);
        CString name = text;
        if (!other.IsEmpty())
            name = line1 ? text + " " + other : other + " " + text;
        if (FormsPane* pane = GetFormsPane())
            pane->SetBusinessNameText(name);
    }
    return TRUE;
}

BOOL DetailsViewCore::CheckTaxYearDates(int start, int end) {
    const cells::Address& first = cells::T2TaxYearStart;
    const cells::Address& last = cells::T2TaxYearEnd;
    if (start == -1)
        start = static_cast<int>(std::trunc(GetFormValue(first.form, first.page, first.a1)));
    if (end == -1)
        end = static_cast<int>(std::trunc(GetFormValue(last.form, last.page, last.a1)));
    const auto supported = [](int day) {
        return day == -1 || (day >= kFirstSupportedDay && day <= kLastSupportedDay);
    };
    if (supported(start) && supported(end))
        return TRUE;
    AfxMessageBox(UnsupportedPeriodMessage(), MB_OK);
    return FALSE;
}

void DetailsViewCore::AfterCommitS8(int sheet, int row, int col) {
    const cells::Address* marks = nullptr;
    if (Holds(*this, cells::S8ClassAmounts2, sheet, row, col))
        marks = &cells::S8ClassMarks2;
    else if (Holds(*this, cells::S8ClassAmounts3, sheet, row, col))
        marks = &cells::S8ClassMarks3;
    if (!marks || GetCellValue(sheet, row, col) <= 0 ||
        GetCellText(sheet, row, marks->firstCol) == "X")
        return;
    EnterCellValue(sheet, row, marks->firstCol, "X", kEntryText);
}
