#include "Ledgerly/shell/TaxPrintChoices.h"

#include "Ledgerly/Product.h"
#include "Ledgerly/res/ResourceIds.h"
#include "Ledgerly/shell/AppOptions.h"
#include "Sundry/Files.h"
#include "platform/message_format.h"
#include "platform/string_table.h"

#include <charconv>
#include <cmath>

PrintDialogMemory& PrintDialogMemory::Run() {
    static PrintDialogMemory memory;
    return memory;
}

CString TaxPrintChoices::ProposePdfPath(const CString& folder, CString businessName,
                                        const COleDateTime& now,
                                        const std::function<bool(const CString&)>& exists) {
    sundry::GetValidFileName(businessName);
    if (businessName.IsEmpty())
        businessName = now.Format("%Y_%m_%d_%H_%M_%S");
    if (businessName.GetLength() > kMaxName)
        businessName = businessName.Left(kMaxName);
    const CString base = sundry::SetDirectorySlashTail(folder) + businessName;
    CString path = base + ".pdf";
    for (int number = 1; exists(path); ++number)
        path.Format("%s-%d.pdf", base.GetString(), number);
    return path;
}

bool TaxPrintChoices::IsChoiceAvailable(int choice, bool /*at1Allowed*/) {
    return choice != 3 && choice != 5;
}

void TaxPrintChoices::ToggleAll(std::vector<bool>& checks) {
    if (checks.empty())
        return;
    const bool check = !checks.front();
    for (size_t i = 0; i < checks.size(); ++i)
        checks[i] = check;
}

UINT TaxPrintChoices::Validate(int choice, const std::vector<sundry::FORM_TYPE>& checked) {
    return choice == 2 && checked.empty() ? UINT(IDS_PRINT_SELECT_FORM) : 0u;
}

void TaxPrintChoices::Remember(PrintDialogMemory& memory, int choice, const CString& disclaimer,
                               const CString& watermark, int bookmarks, int maskSin) {
    memory.choice = choice;
    memory.disclaimer = disclaimer.Left(kMaxText);
    memory.watermark = watermark.Left(kMaxText);
    memory.bookmarks = bookmarks;
    memory.maskSin = maskSin;
}

CString TaxPrintChoices::BookmarksText(const CString& pdfPath, const CString& documentsFolder) {
    const int slash = pdfPath.ReverseFind('/');
    const CString name = slash >= 0 ? pdfPath.Mid(slash + 1) : pdfPath;
    CString pattern;
    LoadString(IDS_BOOKMARKS_HOWTO, pattern);
    return FormatMessageText(pattern, {product::kVersionText, name, documentsFolder});
}

PrintSetupValues PrintSetupValues::FromOptions(const AppOptions& options) {
    PrintSetupValues values;
    values.top = options.topMargin;
    values.bottom = options.bottomMargin;
    values.left = options.leftMargin;
    values.right = options.rightMargin;
    values.orientation = options.printOrientation;
    values.color = options.printColor;
    return values;
}

void PrintSetupValues::ToOptions(AppOptions& options) const {
    options.topMargin = top;
    options.bottomMargin = bottom;
    options.leftMargin = left;
    options.rightMargin = right;
    options.printOrientation = orientation;
    options.printColor = color;
}

CString PrintSetupValues::FormatMargin(double inches) {
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text - 1, inches);
    *result.ptr = '\0';
    return CString(text);
}

BOOL PrintSetupValues::ParseMargin(const CString& text, double* inches) {
    CString trimmed = text;
    trimmed.Trim();
    if (trimmed.IsEmpty())
        return FALSE;
    // Read as the C locale writes numbers, whatever the desktop's locale.
    const char* start = trimmed.GetString();
    const char* end = start + trimmed.GetLength();
    double value = 0;
    const auto [stop, error] = std::from_chars(start, end, value);
    if (error != std::errc() || stop != end || !std::isfinite(value))
        return FALSE;
    *inches = value;
    return TRUE;
}
