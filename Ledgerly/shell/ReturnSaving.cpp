#include "Ledgerly/shell/ReturnSaving.h"

#include "Sundry/Files.h"

CString ProposedReturnName(const CString& businessName, const COleDateTime& yearEnd) {
    CString name = businessName;
    // Sundry's cleaning also drops "/" and "\": either would name a folder.
    sundry::GetValidFileName(name);
    return name + "_" + yearEnd.Format("%Y%m%d");
}

CString BackupCopyName(const CString& savedPath) {
    const CString name = savedPath.Mid(savedPath.ReverseFind('/') + 1);
    const int dot = name.ReverseFind('.');
    if (dot < 0)
        return name;
    return name.Left(dot) + "-copy" + name.Mid(dot);
}

CString ClientListKey(const CString& businessName) {
    CString key = businessName;
    key.Replace('=', ' ');
    key.Replace('\r', ' ');
    key.Replace('\n', ' ');
    if (!key.IsEmpty() && (key[0] == '[' || key[0] == ';'))
        key.SetAt(0, ' ');
    return key;
}

CString ClientListValue(const CString& i72, const CString& d72, const CString& o79) {
    CString value;
    if (!i72.IsEmpty())
        value = i72 + " " + d72 + "\x01";
    return value + (o79.IsEmpty() ? CString(";") : o79);
}
