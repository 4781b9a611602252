#include "Ledgerly/forms/ClientLetterTemplates.h"

#include "Sundry/Files.h"
#include "Sundry/Folders.h"
#include "Sundry/Registry.h"
#include "VexaExt/lists/FileText.h"
#include "platform/collections.h"
#include "platform/folders.h"

CString ClientLetterTemplateFolder() {
    return sundry::SetDirectorySlashTail(sundry::GetAppDataFolder()) + "BRIMWELL/t2template";
}

CString BuiltInClientLetterFile() {
    const CString install = sundry::GetInstallDir();
    if (install.IsEmpty())
        return CString();
    return FindPathNoCase(install, "T2Data/ClientLetterTempl.dat");
}

CString ClientLetterTemplatePath(const CString& folder, const CString& name) {
    return sundry::SetDirectorySlashTail(folder) + name + ".tpl";
}

CString StartingClientLetterText(const CString& folder, const CString& defaultName) {
    if (!defaultName.IsEmpty()) {
        const CString path = ClientLetterTemplatePath(folder, defaultName);
        if (sundry::PathExists(path))
            return GetFileText(path);
    }
    const CString builtIn = BuiltInClientLetterFile();
    return builtIn.IsEmpty() ? CString() : GetFileText(builtIn);
}

std::vector<CString> ListClientLetterTemplates(const CString& folder) {
    CStringArray paths;
    sundry::GetFolderFileList(folder, paths, "tpl", false);
    std::vector<CString> names;
    for (int i = 0; i < paths.GetSize(); ++i)
        if (IsFile(paths[i]))
            names.push_back(sundry::GetFileName(paths[i]));
    return names;
}

CString WithCrLf(const CString& text) {
    CString bare = text;
    bare.Replace("\r\n", "\n");
    bare.Replace("\n", "\r\n");
    return bare;
}

bool SaveClientLetterTemplate(const CString& path, const CString& text) {
    return sundry::WriteTextFile(WithCrLf(text), path);
}
