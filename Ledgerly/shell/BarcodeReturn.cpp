#include "Ledgerly/shell/BarcodeReturn.h"

#include "Ledgerly/res/ResourceIds.h"
#include "Sundry/TraceLog.h"
#include "T2Data/ContractCells.h"
#include "T2Data/FormCodeTable.h"
#include "platform/message_format.h"
#include "platform/responder.h"
#include "platform/string_table.h"

#include <algorithm>
#include <utility>

using sundry::FORM_TYPE;

namespace barcode {
namespace {

constexpr int kFirstPageChunks = 5;
constexpr int kLaterPageChunks = 8;
constexpr int kPictureMapMode = 8;
// Column numbers of the two picture places, in columns from A.
constexpr float kLeftStart = 1 - 0.285f, kLeftEnd = 5, kRightStart = 6, kRightEnd = 11 + 0.25f;

int PageOfChunk(int chunk) {
    if (chunk <= kFirstPageChunks)
        return 1;
    return 1 + (chunk - kFirstPageChunks + kLaterPageChunks - 1) / kLaterPageChunks;
}

} // namespace

int PageCount(int chunks) {
    if (chunks <= kFirstPageChunks)
        return 2;
    const int later = chunks - kFirstPageChunks;
    return 2 + later / kLaterPageChunks + (later % kLaterPageChunks ? 1 : 0);
}

std::vector<Placement> Placements(int chunks) {
    std::vector<Placement> placements;
    int previousPage = 0;
    int row = 0;
    for (int i = 1; i <= chunks; ++i) {
        const int page = PageOfChunk(i);
        if (page != previousPage) {
            row = i == 1 ? 18 : 17;
            previousPage = page;
        }
        // Page 1 starts at the right with an odd chunk, later pages with an
        // even one; a row is full once its left picture is placed.
        const bool left = i % 2 == (page > 1 ? 1 : 0);
        Placement placement{page,           left ? kLeftStart : kRightStart,
                            float(row),     left ? kLeftEnd : kRightEnd,
                            float(row + 1), left};
        placements.push_back(placement);
        if (left)
            row -= 2;
    }
    return placements;
}

CString FileId(const COleDateTime& now) {
    return "1" + CString(kSoftwareCode).Left(2) + now.Format("%H%M");
}

std::vector<CString> Chunks(const CString& text) {
    std::vector<CString> chunks;
    for (int start = 0; start < text.GetLength(); start += kChunkChars)
        chunks.push_back(text.Mid(start, kChunkChars));
    return chunks;
}

} // namespace barcode

namespace {

using namespace barcode;

CString StringOf(UINT id) {
    CString text;
    LoadString(id, text);
    return text;
}

CString PageLineText(int page, int count) {
    return CString(kSoftwareCode) + " " + FormatMessageText(IDS_PRINT_PAGE_OF, {page, count});
}

// A date of the "Ref" sheet as "%Y/%m/%d", then a blank and the time text,
// "00:00" standing for no time.
CString DateAndTime(double date, CString time) {
    if (time == "00:00")
        time.Empty();
    return COleDateTime(date).Format("%Y/%m/%d") + " " + time;
}

bool AnyAbove(PaperPrintHost& host, std::initializer_list<const cells::Address*> places) {
    return std::any_of(places.begin(), places.end(), [&host](const cells::Address* place) {
        return host.GetFormValue(place->form, place->page, place->a1) > 0;
    });
}

void AppendCode(CString& list, const CString& code) {
    if (list.Find(code) < 0)
        list += "  " + code;
}

constexpr int kLine010 = 10, kLine020 = 20, kLine030 = 30, kLine079 = 79, kLine997 = 997;

// Keeps the wait window up for the build and takes it down on every way out.
class WaitShown {
public:
    explicit WaitShown(BarcodeServices& services) : m_services(services) {
        m_services.ShowWait(true);
    }
    ~WaitShown() { m_services.ShowWait(false); }
    WaitShown(const WaitShown&) = delete;
    WaitShown& operator=(const WaitShown&) = delete;

private:
    BarcodeServices& m_services;
};

} // namespace

BarcodeReturnPrint::BarcodeReturnPrint(PaperPrintHost& host, BarcodeServices& services,
                                       const BarcodeOptions& options)
    : m_host(host), m_services(services), m_options(options) {}

void BarcodeReturnPrint::PrintBarCodedReturn() {
    AfxMessageBox(StringOf(IDS_PRINT_EFILE_HINT), MB_OK | MB_ICONINFORMATION);
    const int pdf =
        AfxMessageBox(StringOf(IDS_BARCODE_PRINT_AS_PDF), MB_YESNOCANCEL | MB_ICONINFORMATION);
    if (pdf == IDCANCEL)
        return;
    if (pdf == IDNO) {
        OpenDocument(m_options.pdfHelpPage);
        return;
    }
    if (!m_host.AskClaimLine920())
        return;
    if (m_host.GetLineValue(kLine997, forms::T2, false) == 1) {
        const cells::Address& changed = cells::T2AmendedChangeMark;
        const cells::Address& mark = cells::InfoAmendedMark;
        if (m_host.GetLineValue(kLine010, forms::T2, false) == 1 ||
            m_host.GetLineValue(kLine020, forms::T2, false) == 1 ||
            m_host.GetLineValue(kLine030, forms::T2, false) == 1 ||
            m_host.GetFormValue(changed.form, changed.page, changed.a1) == 1 ||
            m_host.GetFormText(mark.form, mark.page, mark.a1) == "X")
            AfxMessageBox(StringOf(IDS_BARCODE_AMENDED), MB_OK | MB_ICONINFORMATION);
    }
    if (m_services.IsMandatoryInternetFiler()) {
        AfxMessageBox(StringOf(IDS_BARCODE_MANDATORY), MB_OK | MB_ICONINFORMATION);
        return;
    }
    if (!m_host.IsActiveReturnValid(FALSE, 0)) {
        if (m_host.RunErrorBeforePrintNoContinue() != IDOK ||
            !m_host.VerifyAllTaxReturns(FALSE, 1, FALSE, 0))
            return;
    }
    if (!ConfirmBusinessNumber(m_host))
        return;
    if (!CreateBarcode())
        return;

    BarcodeSheet* sheet = m_services.BarcodeWorksheet();
    const long last = sheet->GetCount();
    auto sheetOfPage = [&](int page) { return page < m_pageCount ? long(page) : last; };
    for (int page = 1; page <= m_pageCount; ++page)
        SetUpPage(*sheet, sheetOfPage(page), page == m_pageCount);
    if (sheet->PrintDlgA() == 2)
        return;
    for (int page = 1; page <= m_pageCount; ++page)
        sheet->SetSelectedWS(sheetOfPage(page), 1);
    sheet->PrintWSEx(0, 0);
}

void BarcodeReturnPrint::SetUpPage(BarcodeSheet& sheet, long sheetIndex, bool summary) {
    sheet.SetIndex(sheetIndex);
    sheet.SetShowLines(0);
    sheet.SetPrnNoColor(0);
    sheet.SetPrnFit(0);
    sheet.SetPrnHdrMargin(0);
    sheet.SetPrnFtMargin(0);
    sheet.SetPrnStyle(m_options.orientation == 1 ? 1 : 0);
    sheet.SetPrnMargin(-1, 0.4, -1, -1);
    sheet.SetPrnMargin(-1, -1, -1, 0);
    if (summary) {
        sheet.SetPrnMargin(-1, -1, 0.3, -1);
    } else {
        sheet.SetPrnMargin(0.4, -1, -1, -1);
        sheet.SetPrnMargin(-1, -1, 0.2, -1);
    }
}

BOOL BarcodeReturnPrint::CreateBarcode() {
    const CString fileId = FileId(m_services.Now());
    CSheetIndexSaver returnSheet(m_host.Sheet());
    if (!m_services.GhostscriptAvailable())
        return FALSE;
    WaitShown wait(m_services);
    CString text;
    if (m_services.BuildBarcodeText(text) != 0)
        return FALSE;
    BarcodeSheet* sheet = m_services.BarcodeWorksheet();
    if (!sheet) {
        AfxMessageBox(StringOf(IDS_BARCODE_NO_CONTROL), MB_OK);
        return FALSE;
    }
    if (!sheet->LoadBarcodeTemplate())
        return FALSE;
    const std::vector<CString> chunks = Chunks(text);
    const int count = int(chunks.size());
    m_pageCount = barcode::PageCount(count);
    if (sheet->GetCount() < m_pageCount) {
        AfxMessageBox(StringOf(IDS_BARCODE_TOO_LARGE) + m_options.supportAddress, MB_OK);
        return FALSE;
    }
    // Taxpayer data: written only while tracing is switched on.
    sundry::SaveLog("CChildFrame::CreateBarcode T1 ", text);

    const cells::Address& pageLine = cells::BarcodePageLine;
    const std::vector<Placement> placements = Placements(count);
    int previousPage = 0;
    for (int i = 1; i <= count; ++i) {
        const Placement& place = placements[size_t(i - 1)];
        if (place.page != previousPage) {
            sheet->SetCellText(place.page, pageLine.firstRow, pageLine.firstCol,
                               PageLineText(place.page, m_pageCount));
            previousPage = place.page;
        }
        sheet->SetIndex(place.page);
        HENHMETAFILE picture =
            m_services.GetBarcodeImage(chunks[size_t(i - 1)], i - 1, count, fileId);
        if (!picture) {
            // A paper return whose bar code lacks a segment cannot be read.
            AfxMessageBox(FormatMessageText(IDS_BARCODE_SEGMENT_FAILED, {i, count}), MB_OK);
            return FALSE;
        }
        sheet->InsertImg(place.x1, place.y1, place.x2, place.y2, picture, kPictureMapMode, 1, 1);
    }
    FillSummary(*sheet, sheet->GetCount());
    return TRUE;
}

void BarcodeReturnPrint::FillSummary(BarcodeSheet& sheet, long last) {
    auto text = [&sheet](long index, const cells::Address& place, const CString& value) {
        sheet.SetCellText(index, place.firstRow, place.firstCol, value);
    };
    auto ref = [this](const cells::Address& place) {
        return m_host.GetRefText(place.firstRow, place.firstCol);
    };
    auto refValue = [this](const cells::Address& place) {
        return m_host.GetRefValue(place.firstRow, place.firstCol);
    };
    auto form = [this](const cells::Address& place) {
        return m_host.GetFormText(place.form, place.page, place.a1);
    };

    text(last, cells::BarcodeSummaryPageLine, PageLineText(m_pageCount, m_pageCount));
    const CString name = ref(cells::RefBusinessName);
    text(1, cells::BarcodeNameFirst, name.Left(60));
    if (name.GetLength() > 60)
        text(1, cells::BarcodeNameRest, name.Mid(60, 60));
    const CString number = ref(cells::RefBusinessNumber);
    text(1, cells::BarcodeBusinessNumber, number.Left(5) + " " + number.Mid(5));
    text(1, cells::BarcodeYearStart,
         DateAndTime(refValue(cells::RefTaxYearStart), form(cells::InfoStartTime)));
    text(1, cells::BarcodeYearEnd,
         DateAndTime(refValue(cells::RefTaxYearEnd), form(cells::InfoFilingTime)));
    text(1, cells::BarcodeVersion, kVersion);
    text(last, cells::BarcodeSigner,
         form(cells::T2SignerFirstName) + " " + form(cells::T2SignerLastName));
    text(last, cells::BarcodeSignerTelephone, form(cells::SigningOfficerTelephone));
    text(last, cells::BarcodeSignerPosition, form(cells::T2SignerPosition));
    text(last, cells::BarcodeContactName, form(cells::T2ContactName));
    text(last, cells::BarcodeContactTelephone, form(cells::T2ContactTelephone));
    const cells::Address& signedDate = cells::T2SignedDate;
    const cells::Address& signedCell = cells::BarcodeSignedDate;
    sheet.SetCellValue(last, signedCell.firstRow, signedCell.firstCol,
                       m_host.GetFormValue(signedDate.form, signedDate.page, signedDate.a1));
    const cells::Address* amounts[] = {
        &cells::RefNetIncome,       &cells::RefBarcodeAmount2,  &cells::RefBarcodeAmount3,
        &cells::RefBarcodeAmount4,  &cells::RefBarcodeAmount5,  &cells::RefBarcodeAmount6,
        &cells::RefBarcodeAmount7,  &cells::RefBarcodeAmount8,  &cells::RefBarcodeAmount9,
        &cells::RefBarcodeAmount10, &cells::RefBarcodeAmount11, &cells::RefBarcodeAmount12,
        &cells::RefBarcodeAmount13};
    const cells::Address& column = cells::BarcodeSummaryAmounts;
    for (int k = 0; k < 13; ++k)
        sheet.SetCellValue(last, column.firstRow + k, column.firstCol, refValue(*amounts[k]));
    text(1, cells::BarcodeScheduleCodes, ScheduleCodes());
    text(1, cells::BarcodeVersionLine, CString(" Version ") + kVersion);
}

CString BarcodeReturnPrint::ScheduleCodes() {
    CString list;
    for (FORM_TYPE form : m_services.FormsInTree()) {
        if (form == forms::S31) {
            const bool plain = AnyAbove(m_host, {&cells::S31Code031K6, &cells::S31Code031K9,
                                                 &cells::S31Code031H18, &cells::S31Code031K39});
            const bool refundable =
                AnyAbove(m_host, {&cells::S31Code031RK5, &cells::S31Code031RK8,
                                  &cells::S31Code031RH15, &cells::S31Code031RN51});
            if (plain)
                AppendCode(list, "031");
            // "031" is inside "031R": the refundable code is looked for whole.
            if (refundable)
                AppendCode(list, "031R");
            continue;
        }
        static const std::pair<FORM_TYPE, const char*> kCodes[] = {
            {forms::S60, "060"},   {forms::T661, "032"},  {forms::T666, "425"},
            {forms::T1131, "047"}, {forms::T1177, "048"}, {forms::T1196, "422"},
            {forms::T1197, "423"}, {forms::T1263, "030"}, {forms::S429, "429"}};
        bool found = false;
        for (const auto& [code, text] : kCodes)
            if (code == form) {
                AppendCode(list, text);
                found = true;
            }
        if (found)
            continue;
        // Schedules listed by their own title: forms 107, 112, 119, 122, 139
        // and 154 to 162.
        const int number = int(form);
        const bool titled = number == 107 || number == 112 || number == 119 || number == 122 ||
                            number == 139 || (number >= 154 && number <= 162);
        if (titled) {
            CString title = m_services.GetFormDisplayTitle(form).Mid(1);
            const int cut = title.Find("-#");
            if (cut >= 0)
                title = title.Left(cut);
            AppendCode(list, title);
        }
    }
    if (m_host.GetLineValue(kLine997, forms::T2, false) == 1)
        list = "A  " + list;
    const cells::Address& residence = cells::T2ResidenceAnswer;
    if (m_host.GetFormValue(residence.form, residence.page, residence.a1) == 2 ||
        m_host.HasForm(forms::S91) || m_host.HasForm(forms::S97) || m_host.HasForm(forms::S20))
        list += "  N";
    if (!m_host.GetLineText(kLine079, forms::T2).IsEmpty())
        list += "  FC";
    return list;
}
