// The return document's file: writing it (header, forms-tree block, details
// block), saving it whole or not at all with the check of the saved file and
// the automatic copy, the client list's line, and reading what follows the
// header.
#include "Ledgerly/shell/VexaDocCore.h"

#include "Ledgerly/forms/DetailsViewCore.h"
#include "Ledgerly/forms/FormCodes.h"
#include "Ledgerly/forms/TextNumberDateHelpers.h"
#include "Ledgerly/shell/AppState.h"
#include "Ledgerly/shell/ClientsList.h"
#include "Ledgerly/shell/FormsPane.h"
#include "Ledgerly/shell/ReturnFile.h"
#include "Ledgerly/shell/ReturnSaving.h"
#include "Sundry/Files.h"
#include "T2Data/ContractCells.h"
#include "platform/atomic_file.h"
#include "platform/profile.h"
#include "platform/responder.h"

#include <fstream>
#include <iterator>

namespace {

constexpr int kFirstIntVersion = 200;
constexpr int kSecondIntVersion = 220;

constexpr const char* kSaveFailed =
    "Failed to save your tax return file. Please try to save again.";
constexpr const char* kSaveInterrupted = "Saving process was interrupted. Please disable antivirus "
                                         "and security programs frist, then save again.";
constexpr const char* kSavedFileUnreadable =
    "Failed to open the saved tax return file. Please try to save again.";

} // namespace

void VexaDocCore::Serialize(CArchive& ar) {
    // Opened files are read by the main frame's reader and LoadFromArchive.
    if (ar.IsLoading() || !m_bEnabled)
        return;
    WriteReturnHeader(ar, m_strPassword, m_app.formSetNumber);
    ar << int32_t(m_nFirstReturnInt) << int32_t(m_nSecondReturnInt);
    if (m_forms)
        m_forms->SerializeTree(ar, FALSE);
    else
        WriteTreeBlock(ar, {}, {});
    if (m_details)
        m_details->SerializeData(ar, FALSE);
    else
        ar << int32_t(0) << int32_t(0) << int32_t(0);
}

BOOL VexaDocCore::OnSaveDocument(const CString& path) {
    CArchive ar;
    try {
        Serialize(ar);
    } catch (const CArchiveException&) {
        AfxMessageBox(kSaveFailed);
        return FALSE;
    }
    // Written whole or not at all: a failed write leaves the old file.
    const std::string& bytes = ar.GetBuffer();
    if (!WriteFileAtomically(path, bytes)) {
        AfxMessageBox(kSaveFailed);
        return FALSE;
    }
    UpdateClientList();
    SetModifiedFlag(FALSE);

    // The saved file is read back: an empty one, or one that starts with a
    // zero byte, was cut short by some other program.
    std::ifstream saved(path.GetString(), std::ios::binary);
    if (saved) {
        const std::string back{std::istreambuf_iterator<char>(saved),
                               std::istreambuf_iterator<char>()};
        if (saved.bad()) {
            AfxMessageBox(kSavedFileUnreadable);
            return FALSE;
        }
        if (back.empty() || back[0] == '\0') {
            AfxMessageBox(kSaveInterrupted);
            return FALSE;
        }
    }
    if (m_app.options.saveCopy) {
        sundry::CreateDir(sundry::SetDirectorySlashTail(GetDefaultReturnFolder()) + "Copies");
        // A failed copy is not reported: the return itself is saved.
        const CString copy = BackupCopyPath(path);
        if (!copy.IsEmpty())
            WriteFileAtomically(copy, bytes);
    }
    return TRUE;
}

CString VexaDocCore::BackupCopyPath(const CString& savedPath) const {
    const CString folder = m_app.options.copiesFileFolder;
    if (folder.IsEmpty())
        return CString();
    return sundry::SetDirectorySlashTail(folder) + BackupCopyName(savedPath);
}

void VexaDocCore::UpdateClientList() {
    if (!m_details)
        return;
    const CString name = ClientListKey(GetBusinessName());
    if (name.IsEmpty())
        return;
    auto text = [this](const cells::Address& cell) {
        return m_details->GetFormText(cell.form, cell.page, cell.a1);
    };
    const CString value =
        ClientListValue(text(cells::T2SignerFirstName), text(cells::T2SignerLastName),
                        text(cells::SigningOfficerTelephone));
    const CString file = ClientsFilePath();
    sundry::CreateDir(sundry::GetFileDirectory(file));
    WritePrivateProfileString("clients", name, value, file);
}

BOOL VexaDocCore::LoadFromArchive(CArchive& ar, int version) {
    m_nFileVersion = version;
    ShowOpeningDialog();
    m_bOpeningDialog = true;
    if (version > kFirstIntVersion) {
        int32_t value = 0;
        ar >> value;
        m_nFirstReturnInt = value;
    }
    if (version > kSecondIntVersion) {
        int32_t value = 0;
        ar >> value;
        m_nSecondReturnInt = value;
    }
    if (m_forms)
        m_forms->SerializeTree(ar, TRUE);
    if (m_details)
        m_details->SerializeData(ar, TRUE);
    if (IsImportedOrOld()) {
        // The next save asks for a name: the file is another year's.
        SetPathName(CString());
        if (m_forms && !m_forms->HasForm(forms::INFO))
            m_forms->AddForm(forms::INFO, TRUE, FALSE, FALSE);
    }
    SetModifiedFlag(FALSE);
    UpdateResults();
    if (m_forms)
        m_forms->GoToForm(forms::T2, 1);
    SetModifiedFlag(FALSE);
    ShowFrameMaximized();
    return TRUE;
}
