// The fixed rules of a paper return: pages left out, headers and footers,
// the information returns' watermarks, the masked cells and the invoice
// lines.
#include "Ledgerly/shell/PaperPrint.h"

#include "Ledgerly/Product.h"
#include "Ledgerly/forms/FormCodes.h"
#include "Ledgerly/res/ResourceIds.h"
#include "Sundry/FormKinds.h"
#include "T2Data/ContractCells.h"
#include "T2Data/FormCodeTable.h"
#include "platform/message_format.h"
#include "platform/string_table.h"

using sundry::FORM_TYPE;

namespace {

constexpr const char* kVersion = product::kVersionText;
constexpr const char* kFormSetMark = product::kPrintedPageCode;

// A page left out when a cell of it is 0 (or empty, for text rules).
struct PageRule {
    FORM_TYPE form;
    int firstPage, lastPage; // the pages the rule covers
    const cells::Address* cell;
    bool text;
};
const PageRule kPageRules[] = {
    {forms::S3, 4, 4, &cells::PrintS3Page4Text, true},
    {forms::S6, 4, 4, &cells::PrintS6Page4Flag, false},
    {forms::S6, 5, 5, &cells::PrintS6Page5Flag, false},
    {forms::S6, 6, 6, &cells::PrintS6Page6Flag, false},
    {forms::S8, 3, 4, &cells::PrintS8PageFlag, false},
    {forms::S9, 2, 2, &cells::PrintS9Page2Flag, false},
    {forms::S17, 2, 2, &cells::PrintS17Page2Flag, false},
    {forms::S23, 2, 2, &cells::PrintS23Page2Flag, false},
    {forms::S100, 3, 3, &cells::PrintS100Page3Flag, false},
    {forms::S101, 3, 3, &cells::PrintS101Page3Flag, false},
    {forms::S100, 4, 5, &cells::PrintS100PageText, true},
    {forms::S101, 4, 5, &cells::PrintS101PageText, true},
    {forms::S421, 3, 4, &cells::PrintS421PageFlag, false},
    {forms::CBC, 6, 6, &cells::PrintCbcPage6Flag, false},
};

// The information returns: the amended mark on page 1 and the state
// cells of "Ref".
struct InformationReturn {
    int forms[2]; // form numbers, any copy
    const cells::Address* amended;
    const cells::Address* sent;
    const cells::Address* sentOn;
    const cells::Address* amendedOn;
};
const InformationReturn kInformationReturns[] = {
    {{220, 220}, &cells::PrintT1135Amended, &cells::RefT1135Sent, &cells::RefT1135SentOn,
     &cells::RefT1135AmendedOn},
    {{271, 274}, &cells::PrintT1134Amended, &cells::RefT1134Sent, &cells::RefT1134SentOn,
     &cells::RefT1134AmendedOn},
    {{204, 205}, &cells::PrintT106Amended, &cells::RefT106Sent, &cells::RefT106SentOn,
     &cells::RefT106AmendedOn},
    {{272, 272}, &cells::PrintCbcAmended, &cells::RefCbcSent, &cells::RefCbcSentOn,
     &cells::RefCbcAmendedOn},
};

// The ranges masked on page 1 while it prints.
struct PrintMask {
    int form; // form number, any copy
    const cells::Address* range;
};
const PrintMask kPrintMasks[] = {
    {271, &cells::PrintT1134Mask},
    {204, &cells::PrintT106Mask},
    {205, &cells::PrintT106SlipMask},
    {274, &cells::PrintT1134SuppMask},
};

const char* const kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                               "July",    "August",   "September", "October", "November", "December"};

CString Loaded(UINT id) {
    CString text;
    LoadString(id, text);
    return text;
}

} // namespace

CString PaperPrintJob::FormatLongDate(const COleDateTime& date) {
    const int month = date.GetMonth();
    if (month < 1 || month > 12)
        return CString();
    CString text;
    text.Format("%s %02d, %d", kMonths[month - 1], date.GetDay(), date.GetYear());
    return text;
}

std::vector<int> PaperPrintJob::PrintedPages(FORM_TYPE form) {
    std::vector<int> pages;
    const int count = m_host.GetPageCount(form);
    for (int page = 1; page <= count; ++page) {
        bool leftOut = false;
        for (const PageRule& rule : kPageRules) {
            // The rules name the forms themselves, not their copies.
            if (rule.form != form || page < rule.firstPage || page > rule.lastPage)
                continue;
            leftOut = rule.text ? m_host.GetFormText(form, page, rule.cell->a1).IsEmpty()
                                : m_host.GetFormValue(form, page, rule.cell->a1) == 0.0;
            if (leftOut)
                break;
        }
        if (!leftOut)
            pages.push_back(page);
    }
    return pages;
}

CString PaperPrintJob::MakeHeader(FORM_TYPE form) {
    if (form == FORM_TYPE(4) || form == forms::CLIENTLETTER || form == forms::INVOICE)
        return CString();
    CString name = m_host.GetBusinessName();
    name.Replace("&", "&&");
    const CString number = m_host.GetBusinessNumber();
    if (m_host.HasForm(forms::AT1))
        return "&B&L   " + name + "&B&C Year End: " + m_host.GetTaxYearEnd().Format("%Y/%m/%d") +
               "&B&R BN:" + number;
    return "&B&L   " + Loaded(IDS_NAME_COLUMN) + ": " + name + "        BN: " + number;
}

CString PaperPrintJob::MakeFooter(FORM_TYPE form, int pageNumber, int pageCount, int formPage,
                                  bool currentPage, bool disclaimer) const {
    const CString version = Loaded(IDS_PRINT_VERSION) + " " + kVersion;
    CString right = kFormSetMark;
    if (pageCount >= 2 && form != forms::RC59)
        right += " " + FormatMessageText(Loaded(IDS_PRINT_PAGE_OF),
                                         {currentPage ? formPage : pageNumber, pageCount});
    bool qualifies = currentPage;
    const int number = FormNumberOf(form);
    if (form == forms::S100 || form == forms::S101 || number == 80 || form == forms::BALANCE ||
        form == forms::INCOME)
        qualifies = true;
    if (form == forms::T2 && formPage == 9)
        qualifies = true;
    if (form == forms::AT1 && formPage == 2)
        qualifies = true;
    CString left;
    if (disclaimer && qualifies)
        left = "&L" + m_options.disclaimer;
    if (sundry::IsAlbertaAT1(form))
        return left + "&B&C" + version + " - " + kFormSetMark;
    return left + "&C" + version + "&R" + right;
}

void PaperPrintJob::ApplyPrintMask(FORM_TYPE form, std::vector<FORM_TYPE>& masked) {
    for (const PrintMask& mask : kPrintMasks) {
        if (mask.form != FormNumberOf(form))
            continue;
        PrintSheet& sheet = m_host.Sheet();
        if (m_host.SheetIndexOf(form, 1) != sheet.GetIndex())
            return;
        const cells::Address& r = *mask.range;
        sheet.SetSel(r.firstRow, r.firstCol, r.lastRow, r.lastCol);
        sheet.SetCellSetting(";;;");
        masked.push_back(form);
        return;
    }
}

void PaperPrintJob::Restore(const std::vector<FORM_TYPE>& masked, long savedSheet) {
    PrintSheet& sheet = m_host.Sheet();
    for (FORM_TYPE form : masked) {
        for (const PrintMask& mask : kPrintMasks) {
            if (mask.form != FormNumberOf(form))
                continue;
            m_host.SelectSheet(m_host.SheetIndexOf(form, 1));
            const cells::Address& r = *mask.range;
            sheet.SetSel(r.firstRow, r.firstCol, r.lastRow, r.lastCol);
            sheet.SetCellSetting("General");
        }
    }
    const long count = sheet.GetCount();
    for (long i = 1; i <= count; ++i) {
        sheet.SetIndex(i);
        sheet.SetShowZero(1);
        m_host.RestoreCellMarks();
    }
    m_host.SelectSheet(int(savedSheet));
}

void PaperPrintJob::ShowInvoiceRows(BOOL show) {
    PrintSheet& sheet = m_host.Sheet();
    const cells::Address& texts = cells::InvoiceLineTexts;
    const cells::Address& amounts = cells::InvoiceLineAmounts;
    for (int row = texts.firstRow; row <= texts.lastRow; ++row) {
        if (show)
            sheet.SetRowColHid(row, row, FALSE, TRUE);
        else if (sheet.GetCellText(row, texts.firstCol).IsEmpty() &&
                 sheet.GetCellValue(row, amounts.firstCol) == 0.0)
            sheet.SetRowColHid(row, row, TRUE, TRUE);
    }
}

CString PaperPrintJob::InformationWatermark(FORM_TYPE form, bool* applies) {
    *applies = false;
    const int number = FormNumberOf(form);
    for (const InformationReturn& info : kInformationReturns) {
        const bool copyForm = info.forms[1] != info.forms[0] && number == info.forms[1];
        // The main forms count as themselves, the slips in any copy.
        if (form != FORM_TYPE(info.forms[0]) && !copyForm)
            continue;
        *applies = true;
        const cells::Address& sent = *info.sent;
        if (m_host.GetRefText(sent.firstRow, sent.firstCol).IsEmpty())
            return CString();
        const bool amended =
            m_host.GetFormText(FORM_TYPE(info.forms[0]), 1, info.amended->a1) == "X";
        if (!amended)
            return "DUPLICATE \x96 DO NOT SEND BY MAIL";
        const double amendedOn =
            m_host.GetRefValue(info.amendedOn->firstRow, info.amendedOn->firstCol);
        const double sentOn = m_host.GetRefValue(info.sentOn->firstRow, info.sentOn->firstCol);
        if (amendedOn < sentOn)
            return "DUPLICATE OF AMENDED RETURN SENT\non " + FormatLongDate(COleDateTime(sentOn)) +
                   "-DO NOT SEND BY MAIL";
        return "AMENDED on " + FormatLongDate(COleDateTime(amendedOn));
    }
    return CString();
}

bool PaperPrintJob::IsMixedSelection(const std::vector<CString>& sheetNames) {
    bool information = false, other = false;
    for (CString name : sheetNames) {
        name.MakeUpper();
        if (name.Find("T106") >= 0 || name.Find("T1134") >= 0 || name.Find("T1135") >= 0 ||
            name.Find("CBC") >= 0)
            information = true;
        else
            other = true;
    }
    return information && other;
}

CString BuildBookmarkList(const PrintSheet& sheet) {
    CString list, previous;
    int page = 1;
    const long count = sheet.GetCount();
    for (long i = 1; i <= count; ++i) {
        if (!sheet.GetSelectedWS(i))
            continue;
        CString code = sheet.GetWSName(int(i));
        const int cut = code.Find('_');
        if (cut >= 0)
            code = code.Left(cut);
        if (code != previous) {
            if (!list.IsEmpty())
                list += "\r\n";
            CString subtitle;
            const CString title = GetFormTitle(GetFormTypeFromName(code), &subtitle, -1);
            list.AppendFormat("%s - %s::%d", title.GetString(), subtitle.GetString(), page);
        }
        previous = code;
        ++page;
    }
    return list;
}
