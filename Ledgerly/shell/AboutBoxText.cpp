#include "Ledgerly/shell/AboutBoxText.h"

#include "Ledgerly/Product.h"
#include "Ledgerly/forms/TextNumberDateHelpers.h"
#include "Ledgerly/shell/ProgramSettings.h"
#include "platform/oledatetime.h"

namespace {

CString DayText(const product::Day& day) {
    return COleDateTime(day.year, day.month, day.day, 0, 0, 0).Format("%Y/%m/%d");
}

int FindNoCase(const CString& text, const char* part) {
    CString lower = text;
    lower.MakeLower();
    return lower.Find(part);
}

} // namespace

namespace about_box {

CString VersionText() {
    CString text;
    text.Format("%s (%s)", product::kVersionText, product::kBuildNumber);
    return text;
}

CString PeriodText() {
    CString text;
    text.Format("%s - %s", DayText(product::kPeriodStart).GetString(),
                DayText(product::kPeriodEnd).GetString());
    return text;
}

CString NoticeText(CString text) {
    CString year;
    year.Format("%d", product::kPeriodEnd.year);
    text.Replace("YYYY", year);
    return text;
}

CString Caption() {
    return "About " + GetShortAppTitle();
}

JavaLabels DescribeJava(const CString& path, const CString& version, const CString& runtime) {
    JavaLabels labels;
    if (path.IsEmpty()) {
        labels.java = "not installed";
        labels.showHint = true;
        labels.hint = "Visit " + JavaRequirementsPage() + " for Java installation.";
        return labels;
    }
    labels.java = path;
    if (FindNoCase(path, "openjre") < 0) {
        CString library = runtime;
        const int slash = path.ReverseFind('/');
        if (slash >= 0)
            library.Replace(path.Left(slash + 1), "");
        labels.java += " (" + version + ", " + library + ")";
    }
    return labels;
}

CString JavaFolder(const CString& label) {
    int cut = FindNoCase(label, "/bin/java");
    if (cut < 0)
        cut = FindNoCase(label, "/java");
    return cut < 0 ? CString() : label.Left(cut);
}

} // namespace about_box
