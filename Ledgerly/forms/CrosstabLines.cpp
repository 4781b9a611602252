// IsCrosstabDateLine: the date marker of a line in crosstab.dat.
#include "Ledgerly/forms/ResponseSchemaCrosstab.h"

#include "Sundry/FormKinds.h"
#include "Sundry/Registry.h"
#include "platform/folders.h"
#include "platform/profile.h"

#include <cstdlib>

namespace {

constexpr int kCrosstabValueSize = 512; // at most 511 characters of a value

// The installation's crosstab.dat, its folder found without regard to case.
CString CrosstabFile() {
    const CString install = sundry::GetInstallDir();
    if (install.IsEmpty())
        return CString();
    return FindPathNoCase(install, "T2Data/crosstab.dat");
}

} // namespace

BOOL IsCrosstabDateLine(FORM_TYPE form, CString line) {
    CString section;
    if (sundry::IsAlbertaAT1(form)) {
        section = GetFormCodeName(form);
    } else {
        section = GetFormEfileCode(form);
        if (std::atoi(section.GetString()) == 0)
            return FALSE;
    }
    const CString file = CrosstabFile();
    if (file.IsEmpty())
        return FALSE;
    char value[kCrosstabValueSize] = {};
    GetPrivateProfileString(section, line, "", value, sizeof value, file);
    CString entry(value);
    entry.Trim();
    entry.MakeLower();
    return entry.Find("typ:d") >= 0 ? TRUE : FALSE;
}
