#include "Ledgerly/forms/TextNumberDateHelpers.h"

#include "Ledgerly/Product.h"
#include "Sundry/Files.h"
#include "Sundry/Folders.h"

#include <clocale>
#include <cstdlib>
#include <locale.h>

CString GetAppTitle(BOOL withBuild) {
    CString title = CString(product::kTitlePrefix) + product::kVersionText;
    if (withBuild)
        title += CString(" (") + product::kBuildNumber + ")";
    return title;
}

CString GetShortAppTitle() {
    return GetAppTitle(FALSE);
}

CString GetSoftwareIdFor(const CString& versionText) {
    // The second edition of a tax year is the one filed as "HL"; any other
    // edition files under "HV".
    CString id = versionText.Find(".2") >= 0 ? "HL" : "HV";
    return id + versionText.Mid(2, 2);
}

CString GetSoftwareId() {
    return GetSoftwareIdFor(product::kVersionText);
}

CString GetDefaultReturnFolder() {
    return sundry::SetDirectorySlashTail(sundry::GetMyDocumentsFolder()) + product::kProductName +
           "/T2 " + product::kVersionText;
}

namespace {

// The C locale, made once; uselocale switches only the calling thread.
locale_t CLocale() {
    static const locale_t locale = ::newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    return locale;
}

} // namespace

double AtofC(const char* text) {
    return text ? ::strtod_l(text, nullptr, CLocale()) : 0.0;
}

CString FormatFixedC(double value, int decimals) {
    const locale_t previous = ::uselocale(CLocale());
    CString text;
    text.Format("%.*f", decimals, value);
    ::uselocale(previous);
    return text;
}
