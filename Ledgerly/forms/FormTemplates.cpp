#include "Ledgerly/forms/FormTemplates.h"

#include "Ledgerly/forms/Sheet_main.h"
#include "Ledgerly/forms/TextNumberDateHelpers.h"
#include "Ledgerly/forms/template_fillers.h"
#include "Ledgerly/res/ResourceIds.h"
#include "Sundry/Files.h"
#include "Sundry/Registry.h"
#include "platform/folders.h"
#include "platform/globalmem.h"
#include "platform/message_format.h"
#include "platform/responder.h"

#include <cstring>
#include <exception>
#include <vector>

namespace {

constexpr const char* kTemplateFolder = "T2Data/tpl/";
constexpr const char* kTemplateExtension = ".t";
constexpr const char* kMainTemplate = "main";
constexpr const char* kBarcodeTemplate = "barcode";
constexpr const char* kRefSheet = "Ref";

void TellPath(UINT stringId, const CString& path) {
    CString text;
    AfxFormatString1(text, stringId, path);
    AfxMessageBox(text, MB_OK);
}

// Whether the workbook the engine made of the file is the template asked
// for: a refused block leaves one empty sheet of the engine's own name.
bool HoldsTemplate(const CString& name, const CSheet_main& sheet) {
    const CString first = sheet.GetWSName(1);
    if (name.CompareNoCase(kMainTemplate) == 0)
        return first == kRefSheet;
    if (name.CompareNoCase(kBarcodeTemplate) == 0)
        return sheet.GetCount() >= 2;
    return first.CompareNoCase(name) == 0 || first.CompareNoCase(name + "_1") == 0;
}

} // namespace

CString GetTemplatePath(const CString& name) {
    const CString install = sundry::GetInstallDir();
    const CString relative = CString(kTemplateFolder) + name + kTemplateExtension;
    if (!install.IsEmpty()) {
        const CString found = FindPathNoCase(install, relative);
        if (!found.IsEmpty())
            return found;
    }
    return sundry::SetDirectorySlashTail(install) + relative;
}

CString GetFormTemplatePath(FORM_TYPE form) {
    return GetTemplatePath(GetFormTemplateName(form));
}

BOOL LoadFormTemplate(const CString& name, CSheet_main* sheet) {
    const CString path = GetTemplatePath(name);
    const CString install = sundry::GetInstallDir();
    const bool exists =
        !install.IsEmpty() &&
        !FindPathNoCase(install, CString(kTemplateFolder) + name + kTemplateExtension).IsEmpty();
    if (!exists) {
        if (path.Find("main.t") >= 0)
            TellPath(IDS_FILE_NOT_EXIST, path);
        return FALSE;
    }
    try {
        CByteArray data;
        int error = 0;
        if (!sundry::ReadBinFileEx(path, data, &error)) {
            TellPath(IDS_FILE_READ_FAILED, path);
            return FALSE;
        }
        std::vector<unsigned char> bytes(data.GetData(), data.GetData() + data.GetSize());
        if (template_fillers::RemoveFillers(bytes) == template_fillers::RemoveResult::kTooShort) {
            TellPath(IDS_FILE_READ_FAILED, path);
            return FALSE;
        }
        HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.empty() ? 1 : bytes.size());
        if (block == nullptr)
            throw std::bad_alloc();
        if (!bytes.empty()) {
            std::memcpy(GlobalLock(block), bytes.data(), bytes.size());
            GlobalUnlock(block);
        }
        sheet->LoadBin(block, 1);
        GlobalFree(block);
    } catch (const std::exception&) {
        TellPath(IDS_FILE_OPEN_FAILED, path);
        return FALSE;
    }
    // The engine says nothing of a block it refused; the workbook it left
    // tells.
    if (!HoldsTemplate(name, *sheet)) {
        TellPath(IDS_FILE_READ_FAILED, path);
        return FALSE;
    }
    return TRUE;
}
