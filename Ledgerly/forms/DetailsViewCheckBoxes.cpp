// Check boxes that need a word to the user when they are ticked, and the
// jacket's answers that AT1 repeats: the question or notice before a tick
// (ConfirmCheckBox), the notes and e-mail notification texts after it
// (OnCheckBoxSet), and the copies onto AT1 after a commit
// (AfterCommitJacket). Messages go through the responder; the legal texts'
// dialogs are the view's to show.
#include "Ledgerly/forms/DetailsViewCore.h"
#include "Ledgerly/forms/FormCodes.h"
#include "Ledgerly/res/ResourceIds.h"
#include "T2Data/ContractCells.h"
#include "platform/message_format.h"
#include "platform/oledatetime.h"
#include "platform/responder.h"
#include "platform/string_table.h"

#include <cmath>

namespace {

constexpr const char* kExemptQuestion =
    "Please confirm you have claimed line 030 as 5 (Corporations exempt under the federal ITA "
    "section 149). If yes, line 080 (Alberta Tax Payable) on page 2 of AT1 will be set to zero.";
constexpr const char* kPaperCopyText =
    "Please send all related financial statements by paper copy to the following address:\n\n"
    "Ottawa Technolgy Centre\nData Assessment & Evaluation Programs\nValidation & Verification "
    "Section\nForeign Reporting Returns\n875 Heron Rd.\nOttawa, ON\nK1A 1A2";
constexpr const char* kNameChangedText =
    "You are claiming \"Corporation's name changed\":\n\n1. You cannot submit electronically, you "
    "have to print bar code of your tax return and mail it to CRA if your tax return is eligible "
    "for mailing (Check with CRA to confirm the eligibility).\n\nOr\n\n2. You can claim it as No. "
    "However, you need to set up the information via CRA business account or contact CRA help "
    "desk. Then go ahead to submit your tax return.\n\nClick OK button to continue.\nClick Cancel "
    "button to cancel the selection.";
constexpr const char* kAttachDocumentsText =
    "Please attach your documents and all related financial statements electronically now.";
constexpr const char* kOnlineMailConfirm =
    "Please confirm that you didn't sign up the Online mail for your T2 account before.\n\nIf "
    "already signed, you will get 'Error: (395) According to CRA's records, your corporation is "
    "already registered to receive email notifications.' on submitting.\n\nSolution for Error "
    "395: select No and submit your tax return again.";
constexpr const char* kTerminalLossText =
    "You claimed Terminal Loss, please double check the amount on line 217.";
constexpr const char* kCorFileButton = "Ready to File T2(.COR)";
constexpr const char* kAt1NetFileButton = "AT1 Net File";

// A tick's place by the displayed sheet: a whole page, or cells of it.
bool InPlaceOfSheet(const DetailsViewCore& view, const cells::Address& place, int sheet, int row,
            int col) {
    if (sheet != view.SheetIndexOf(place.form, place.page))
        return false;
    return place.firstRow == 0 || (row >= place.firstRow && row <= place.lastRow &&
                                   col >= place.firstCol && col <= place.lastCol);
}

// A tick's place by the form and page selected in the tree: any copy of
// the form counts.
bool InPlaceOfSelected(FORM_TYPE selected, int selectedPage, const cells::Address& place, int row,
                    int col) {
    return (selected & 0xFFFF) == (place.form & 0xFFFF) && selectedPage == place.page &&
           row >= place.firstRow && row <= place.lastRow && col >= place.firstCol &&
           col <= place.lastCol;
}

CString PromptString(UINT id) {
    CString text;
    LoadString(id, text);
    return text;
}

} // namespace

BOOL DetailsViewCore::ConfirmCheckBox(int row, int col) {
    const int sheet = static_cast<int>(m_sheet.GetIndex());
    int page = 0;
    const FORM_TYPE selected = GetSelectedFormId(&page);
    if (InPlaceOfSheet(*this, cells::At1ExemptBox, sheet, row, col))
        return AfxMessageBox(kExemptQuestion, MB_YESNO | MB_ICONQUESTION) == IDYES;
    if (InPlaceOfSelected(selected, page, cells::T106SlipStatementsBox, row, col) ||
        InPlaceOfSelected(selected, page, cells::T1134SuppStatementsBox, row, col)) {
        AfxMessageBox(kPaperCopyText, MB_OK | MB_ICONINFORMATION);
        return TRUE;
    }
    if (InPlaceOfSheet(*this, cells::T2Page2, sheet, row, col) ||
        InPlaceOfSheet(*this, cells::T2Page3BoxRows, sheet, row, col)) {
        // The box's formula may keep it from "X"; the note after the tick
        // tells why.
        if (GetCellText(sheet, row, col) != "X")
            m_bTickPending = TRUE;
        return TRUE;
    }
    if (InPlaceOfSheet(*this, cells::T2FirstYearYesBox, sheet, row, col)) {
        AfxMessageBox(IDS_FIRST_YEAR_FILING, MB_OK | MB_ICONINFORMATION);
        return TRUE;
    }
    if (InPlaceOfSheet(*this, cells::InfoNameChangedBox, sheet, row, col))
        return AfxMessageBox(kNameChangedText, MB_OKCANCEL | MB_ICONINFORMATION) != IDCANCEL;
    const struct {
        const cells::Address& box;
        const char* button;
    } amended[] = {{cells::InfoAmendedBox, kCorFileButton},
                   {cells::InfoAt1AmendedBox, kAt1NetFileButton}};
    for (const auto& a : amended)
        if (InPlaceOfSheet(*this, a.box, sheet, row, col)) {
            CString text;
            AfxFormatString1(text, IDS_AMENDED_RETURN_BUTTON, a.button);
            AfxMessageBox(text, MB_OK | MB_ICONINFORMATION);
            return TRUE;
        }
    // An amended information return keeps the day it was marked amended.
    const struct {
        const cells::Address& box;
        const cells::Address& day;
    } certified[] = {{cells::PrintT1135Amended, cells::RefT1135AmendedOn},
                     {cells::PrintT1134Amended, cells::RefT1134AmendedOn},
                     {cells::PrintT106Amended, cells::RefT106AmendedOn},
                     {cells::PrintCbcAmended, cells::RefCbcAmendedOn}};
    for (const auto& c : certified)
        if (InPlaceOfSelected(selected, page, c.box, row, col)) {
            const double today = std::floor(COleDateTime::GetCurrentTime().m_dt);
            EnterCellAmount(SheetIndexOf(CString(c.day.sheet)), c.day.firstRow, c.day.firstCol,
                            today, TRUE, FALSE);
            return TRUE;
        }
    return TRUE;
}

BOOL DetailsViewCore::OnCheckBoxSet(int row, int col) {
    const int sheet = static_cast<int>(m_sheet.GetIndex());
    const CString text = GetCellText(sheet, row, col);
    const bool page2 = InPlaceOfSheet(*this, cells::T2Page2, sheet, row, col);
    if (page2 || InPlaceOfSheet(*this, cells::T2Page3BoxRows, sheet, row, col)) {
        if (m_bTickPending && text != "X") {
            CString name = GetCellText(sheet, row, col + (page2 ? 1 : 2));
            if (name.Left(1).CompareNoCase("T") != 0)
                name = "Schedule " + name;
            AfxMessageBox("Please claim black field(s) on " + name +
                              " in order to tick the check box",
                          MB_OK | MB_ICONINFORMATION);
        }
        m_bTickPending = FALSE;
        return TRUE;
    }
    int page = 0;
    const FORM_TYPE selected = GetSelectedFormId(&page);
    if (InPlaceOfSheet(*this, cells::T2SmallBusinessBox, sheet, row, col)) {
        const cells::Address& ccpc = cells::RefCcpcFlag;
        if (GetCellValue(SheetIndexOf(CString(ccpc.sheet)), ccpc.firstRow, ccpc.firstCol) == 0)
            AfxMessageBox("To claim 'Small business deduction': Line 040 on " +
                              GetFormTitle(forms::T2) +
                              " should be CCPC, or if it is Other corporation, Type of Operation "
                              "on " +
                              GetFormTitle(forms::INFO) + " should be 05/06.",
                          MB_OK | MB_ICONINFORMATION);
    } else if (InPlaceOfSelected(selected, page, cells::T1134SuppAttachBox, row, col)) {
        AfxMessageBox(kAttachDocumentsText, MB_OK | MB_ICONINFORMATION);
    } else if (InPlaceOfSheet(*this, cells::InfoOnlineMailBox, sheet, row, col)) {
        if (text != "X")
            return TRUE;
        AfxMessageBox(kOnlineMailConfirm, MB_OK | MB_ICONINFORMATION);
        ShowHtmlMessage(IDD_HTML_MESSAGE, "Online Register Information",
                        PromptString(IDS_ONLINE_MAIL_NOTICE));
        if (ShowHtmlMessage(IDD_HTML_AGREEMENT, "Terms of use for email notifications",
                            PromptString(IDS_EMAIL_NOTIFICATION_TERMS)) != IDOK) {
            // Declining the terms takes the tick back.
            EnterCellText(sheet, row, col, " ", TRUE);
            return FALSE;
        }
        ShowHtmlMessage(IDD_HTML_MESSAGE, "Email notifications - Privacy notice",
                        PromptString(IDS_EMAIL_NOTIFICATION_PRIVACY));
    } else if (InPlaceOfSheet(*this, cells::S8TerminalLossBoxes2, sheet, row, col) ||
               InPlaceOfSheet(*this, cells::S8TerminalLossBoxes3, sheet, row, col)) {
        AfxMessageBox(kTerminalLossText, MB_OK | MB_ICONINFORMATION);
    } else if (InPlaceOfSheet(*this, cells::S31Line385Box, sheet, row, col)) {
        const CString s49 = GetFormTitle(forms::S49);
        AfxMessageBox("If line 385 is Yes, you need to claim " + s49 +
                          ", and line 400 on this page will be transferred from " + s49 +
                          " if the corporation is a CCPC.",
                      MB_OK | MB_ICONINFORMATION);
    }
    return TRUE;
}

int DetailsViewCore::ShowHtmlMessage(int templateId, const CString& title,
                                     const CString& html) {
    // The agreement has its two buttons; the other layout OK alone.
    const UINT buttons = templateId == IDD_HTML_AGREEMENT ? MB_OKCANCEL : MB_OK;
    return MessageBox(m_hWndView, html, title, buttons);
}

void DetailsViewCore::AfterCommitJacket(int sheet, int row, int col) {
    const bool hasAt1 = m_host && m_host->HasForm(forms::AT1);
    const CString text = GetCellText(sheet, row, col);
    const auto write = [this](const cells::Address& to, const CString& value) {
        EnterFormText(to.form, to.page, to.a1, value, TRUE);
    };
    if (InPlaceOfSheet(*this, cells::T2Line026Text, sheet, row, col)) {
        if (hasAt1)
            write(cells::At1Line026Copy, text);
    } else if (InPlaceOfSheet(*this, cells::T2Line027Text, sheet, row, col)) {
        if (hasAt1)
            write(cells::At1Line027Copy, text);
    } else if (InPlaceOfSheet(*this, cells::T2Line063Yes, sheet, row, col)) {
        if (hasAt1 && text == "X") {
            write(cells::At1Line063Yes, text);
            write(cells::At1Line063No, " ");
        }
    } else if (InPlaceOfSheet(*this, cells::At1AnswerR39, sheet, row, col)) {
        write(cells::At1MirrorYesR39, text);
        write(cells::At1MirrorNoR39, " ");
    } else if (InPlaceOfSheet(*this, cells::At1AnswerW8, sheet, row, col)) {
        if (text == "X") {
            write(cells::At1MirrorYesW8, text);
            write(cells::At1MirrorNoW8, " ");
        }
    }
}
