#include "Ledgerly/shell/At1Listing.h"

#include "Ledgerly/efile/TempValue.h"
#include "Sundry/Files.h"
#include "T2Data/ContractCells.h"
#include "T2Data/FormCodeTable.h"
#include "platform/gdi.h"
#include "platform/printing.h"
#include "platform/responder.h"

#include <algorithm>

namespace at1listing {
namespace {

constexpr int kLine085 = 85, kLine090 = 90, kLine091 = 91;

constexpr const char* kClaims085 =
    "You cannot Print Alberta AT1 RSI since you claim 085 on page 1 of T2. Conatct Alberta "
    "Treasury Board and Finance for more details.";
constexpr const char* kTooManyS23 =
    "Too many claims on Schedule 23 (S23) cannot be transferred to AT1 Schedule 1.";
constexpr const char* kClaim091 = "Please claim line 091 on page 2 of AT1";

// The header's rectangles, in device units.
constexpr int kHeaderEdge = 100, kHeaderBottom = 400;

CString GroupCode(const CString& record) {
    return record.Mid(2, 3);
}

// The checks that make the listing invalid; FALSE after telling why.
BOOL ListingAllowed(PaperPrintHost& host) {
    if (host.GetLineValue(kLine085, forms::T2, true) > 0) {
        AfxMessageBox(kClaims085, MB_OK);
        return FALSE;
    }
    const cells::Address& s23 = cells::S23TooManyClaims;
    if (host.GetFormValue(s23.form, s23.page, s23.a1) > 0) {
        AfxMessageBox(kTooManyS23, MB_OK);
        return FALSE;
    }
    if (host.HasForm(forms::AT1) && host.GetLineValue(kLine090, forms::AT1, false) > 0 &&
        host.GetLineValue(kLine091, forms::AT1, false) == 0) {
        AfxMessageBox(kClaim091, MB_OK);
        host.GoToFormCell(forms::AT1, 2, CString());
        return FALSE;
    }
    return host.ConfirmAt1MailingAddress();
}

// The page's text in the rectangle with one and a half lines between
// baselines; rows longer than the rectangle wrap at its right edge.
void DrawPageText(HDC dc, const CString& text, const RECT& area) {
    TEXTMETRICA metrics{};
    GetTextMetrics(dc, &metrics);
    const int advance = metrics.tmHeight * 3 / 2;
    const int width = area.right - area.left;
    int y = area.top;
    int start = 0;
    const int length = text.GetLength();
    while (start <= length) {
        int end = text.Find('\n', start);
        if (end < 0)
            end = length;
        CString row = text.Mid(start, end - start);
        row.Remove('\r');
        do {
            int fit = row.GetLength();
            SIZE size{};
            GetTextExtentExPoint(dc, row, row.GetLength(), width, &fit, nullptr, &size);
            fit = std::max(1, std::min(fit, row.GetLength()));
            TextOut(dc, area.left, y, row, row.IsEmpty() ? 0 : fit);
            row = row.Mid(fit);
            y += advance;
        } while (!row.IsEmpty());
        if (end == length)
            break;
        start = end + 1;
    }
}

void DrawHeader(HDC dc, PaperPrintHost& host) {
    const int width = GetDeviceCaps(dc, HORZRES);
    const CString name = host.GetBusinessName();
    RECT left{kHeaderEdge, kHeaderEdge, width / 2, kHeaderBottom};
    DrawText(dc, name, name.GetLength(), &left, DT_LEFT | DT_NOPREFIX);
    const CString yearEnd = "Year End: " + host.GetTaxYearEnd().Format("%Y/%m/%d");
    RECT whole{kHeaderEdge, kHeaderEdge, width - kHeaderEdge, kHeaderBottom};
    DrawText(dc, yearEnd, yearEnd.GetLength(), &whole, DT_CENTER | DT_NOPREFIX);
    const CString number = "BN:" + host.GetBusinessNumber();
    whole = {kHeaderEdge, kHeaderEdge, width - kHeaderEdge, kHeaderBottom};
    DrawText(dc, number, number.GetLength(), &whole, DT_RIGHT | DT_NOPREFIX);
}

} // namespace

int RecordRows(const CString& record) {
    return record.GetLength() / kRowChars + 1;
}

std::vector<std::vector<CString>> GroupPages(const std::vector<CString>& records) {
    std::vector<std::vector<CString>> pages;
    if (records.empty())
        return pages;
    std::vector<CString> page;
    CString code = GroupCode(records.front());
    int rows = 0;
    for (size_t i = 0; i < records.size(); ++i) {
        const CString& record = records[i];
        const bool last = i + 1 == records.size();
        rows += RecordRows(record);
        const bool closes = rows > kRowsPerPage || GroupCode(record) != code;
        if (closes && !last && !page.empty()) {
            pages.push_back(page);
            page.clear();
            rows = RecordRows(record);
            code = GroupCode(record);
        }
        page.push_back(record);
    }
    pages.push_back(page);
    return pages;
}

CString PageLine(int page, int pageCount, const CString& businessName) {
    CString name = businessName;
    name.Replace(" ", "  ");
    CString line;
    line.Format("##PAGE     %d  of  %d  ", page, pageCount);
    line += name;
    if (line.GetLength() > kRowChars) {
        line = line.Left(kRowChars);
        const int blank = line.ReverseFind(' ');
        if (line[kRowChars - 1] != ' ' && blank >= 0)
            line = line.Left(blank);
    }
    return line;
}

CString PageText(const CString& accountNumber, const CString& yearEndText, const CString& pageLine,
                 const std::vector<CString>& records) {
    CString text = "##AT1  RETURN  AND  SCHEDULE  INFORMATION\n";
    text += "##CAN     " + accountNumber + "\n";
    text += "##TYE     " + yearEndText + "\n";
    text += pageLine + "\n\n";
    for (const CString& record : records)
        text += record;
    return text;
}

BOOL PrintAt1Rsi(PaperPrintHost& host) {
    if (!ListingAllowed(host))
        return FALSE;
    int& busy = *host.BusyFlag();
    busy = 0;
    CTempValue busyWhilePrinting(busy, 1); // 0 again on every exit

    std::vector<CString> records;
    if (host.BuildAt1Records(records) != 0)
        return FALSE;
    HDC dc = ChoosePrinterDC(0, 1, 1);
    if (!dc)
        return FALSE;

    CString documentName = host.GetBusinessName();
    sundry::GetValidFileName(documentName);
    documentName += "_" + host.GetTaxYearEnd().Format("%Y");

    HFONT headerFont = CreatePointSizeFont(dc, 9, "Courier", 500);
    // The listing's font is 16 screen pixels high, twelve points.
    HFONT textFont = CreatePointSizeFont(dc, 12, "Courier", FW_NORMAL);
    const int dpiX = GetDeviceCaps(dc, LOGPIXELSX), dpiY = GetDeviceCaps(dc, LOGPIXELSY);
    const int marginX = dpiX * 3 / 4, marginY = dpiY * 3 / 4;
    const RECT area{marginX, marginY, GetDeviceCaps(dc, PHYSICALWIDTH) - marginX,
                    GetDeviceCaps(dc, PHYSICALHEIGHT) - marginY};

    DOCINFOA info{};
    info.cbSize = sizeof info;
    info.lpszDocName = documentName;
    BOOL printed = FALSE;
    if (StartDoc(dc, &info) > 0) {
        const auto pages = GroupPages(records);
        const cells::Address& account = cells::RefAt1AccountNumber;
        const cells::Address& yearEnd = cells::T2TaxYearEndText;
        const CString accountNumber = host.GetRefText(account.firstRow, account.firstCol);
        const CString yearEndText = host.GetFormText(yearEnd.form, yearEnd.page, yearEnd.a1);
        StartPage(dc);
        for (size_t p = 0; p < pages.size(); ++p) {
            if (p > 0) {
                EndPage(dc);
                StartPage(dc);
            }
            HGDIOBJ previous = SelectObject(dc, headerFont);
            DrawHeader(dc, host);
            SelectObject(dc, textFont);
            const CString line = PageLine(int(p) + 1, int(pages.size()), host.GetBusinessName());
            DrawPageText(dc, PageText(accountNumber, yearEndText, line, pages[p]), area);
            SelectObject(dc, previous);
        }
        EndPage(dc);
        printed = EndDoc(dc) > 0;
    }
    DeleteDC(dc);
    DeleteObject(headerFont);
    DeleteObject(textFont);
    return printed;
}

} // namespace at1listing
