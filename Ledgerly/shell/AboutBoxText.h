// What the About box shows and where its labels lead, without its window:
// the version and period texts, the notice's year, the Java labels and the
// folder a double click on the "Java:" label opens.
#pragma once

#include "platform/cstring.h"

namespace about_box {

// "2025.2 (30.1.0.1128)": the version and the build.
CString VersionText();
// "2023/01/01 - 2026/05/31": the taxation periods the edition supports.
CString PeriodText();
// The notice's own text with "YYYY" made the year the period ends in.
CString NoticeText(CString text);
// "About Harbinlow T2 2025.2".
CString Caption();

// The Java labels: without a Java program, "not installed" and the hint
// (shown); otherwise its path, and, unless it is the private runtime
// ("openjre" in the path, any case), " (version, runtime library)" with the
// library's text freed of the program's folder.
struct JavaLabels {
    CString java;
    bool showHint = false;
    CString hint;
};
JavaLabels DescribeJava(const CString& path, const CString& version, const CString& runtime);

// The folder a double click on the "Java:" label opens: the Java home, the
// label's text cut before "/bin/java" (else before "/java"), found without
// regard to case; "" when the label names no Java program.
CString JavaFolder(const CString& label);

} // namespace about_box
