// The Alberta AT1 listing: the return's information as plain-text records
// (the e-file builder's), grouped into pages by their group code and
// printed with a small header on each page instead of the forms.
#pragma once

#include "Ledgerly/shell/PaperPrint.h"
#include "platform/cstring.h"
#include "platform/types.h"

#include <vector>

namespace at1listing {

constexpr int kRowChars = 70;    // characters of a printed row
constexpr int kRowsPerPage = 30; // rows before a page is full

// The rows a record takes: its length / 70 + 1.
int RecordRows(const CString& record);
// The records in pages: a page ends before a record of another group (its
// characters 3 to 5) or one that would bring it above 30 rows, except that
// the last record always joins the page being filled.
std::vector<std::vector<CString>> GroupPages(const std::vector<CString>& records);
// "##PAGE     p  of  n  " + the name with every blank doubled, cut to 70
// characters and then before its last blank unless the 70th is one.
CString PageLine(int page, int pageCount, const CString& businessName);
// The four "##" lines, an empty line and the page's records.
CString PageText(const CString& accountNumber, const CString& yearEndText, const CString& pageLine,
                 const std::vector<CString>& records);

// Checks the return, has the records built and prints them on a printer the
// user chooses. FALSE when a check refused, the records were not built or
// no printer was chosen; the busy flag is 0 again on every exit.
BOOL PrintAt1Rsi(PaperPrintHost& host);

} // namespace at1listing
