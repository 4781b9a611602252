/*
 * Reads the program's settings from its ini file, afresh on each call, and supplies the built-in
 * values. Some defaults are built from other settings, so changing one host moves the pages under
 * it.
 */
#include "Ledgerly/shell/ProgramSettings.h"

#include "platform/folders.h"
#include "platform/paths.h"
#include "platform/profile.h"

#include <vector>

CString ReadProgramSetting(const char* key, const CString& defaultValue) {
    const CString file = JoinPath(GetInstallFolder(), "Harbinlow.ini");
    // Grow the buffer until the value fits (a cut value fills it exactly).
    for (DWORD size = 256;; size *= 4) {
        std::vector<char> buffer(size);
        const DWORD copied =
            GetPrivateProfileString("Program", key, defaultValue, buffer.data(), size, file);
        // A 300-character value first comes back cut to 255, which fails this test, and then fits
        // in 1024. At 1048576 bytes the loop ends with whatever was read.
        if (copied + 1 < size || size >= (1u << 20))
            return CString(buffer.data(), static_cast<int>(copied));
    }
}

CString MakerWebSite() {
    return ReadProgramSetting("WebSite", "https://www.brimwell.example");
}

CString MakerSupportEmail() {
    return ReadProgramSetting("SupportEmail", "support@brimwell.example");
}

// The path is appended as it stands, so a WebSite value should not end in a slash.
CString JavaRequirementsPage() {
    return ReadProgramSetting("JavaRequirementsPage", MakerWebSite() + "/t2/requirements.php");
}

CString MakerDownloadPage() {
    return ReadProgramSetting("DownloadPage", MakerWebSite() + "/t2/download.php");
}

CString PrintAsPdfPage() {
    return ReadProgramSetting("PrintAsPdfPage", MakerWebSite() + "/t2/print-as-pdf.php");
}

CString TaxGuideHost() {
    return ReadProgramSetting("TaxGuideHost", "https://www.canada.ca");
}

CString ProvincialPagesHost() {
    return ReadProgramSetting("ProvincialPagesHost", "https://www.cra-arc.gc.ca");
}

// Follows TaxGuideHost unless the file sets the full address.
CString GifiGuideAddress() {
    return ReadProgramSetting(
        "GifiGuideAddress",
        TaxGuideHost() + "/en/revenue-agency/services/forms-publications/publications/rc4088.html");
}

CString CalculatorSetting() {
    return ReadProgramSetting("Calculator", CString());
}
