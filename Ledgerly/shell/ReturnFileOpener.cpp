#include "Ledgerly/shell/ReturnFileOpener.h"

#include "Ledgerly/Product.h"
#include "Ledgerly/res/ResourceIds.h"
#include "Ledgerly/shell/AppState.h"
#include "Ledgerly/shell/RecentReturns.h"
#include "Ledgerly/shell/ReturnFile.h"
#include "Ledgerly/shell/VexaDocCore.h"
#include "Sundry/Files.h"
#include "Sundry/TraceLog.h"
#include "Sundry/WindowHelpers.h"
#include "platform/message_format.h"
#include "platform/responder.h"
#include "platform/string_table.h"

namespace {

constexpr const char* kPreviousVersionText = "2024.2";
constexpr const char* kImportTitle = "Import/Carry Forward Previous Tax Return";
// Any year's return file: "t" and whatever the year added.
constexpr const char* kAnyYearExtension = "t*";

CString LoadText(UINT id) {
    CString text;
    LoadString(id, text);
    return text;
}

bool ChooseReturnFile(AppState& app, bool import, CString& path) {
    AppOptions& options = app.options;
    if (import)
        return sundry::ShowFileDialogEx(TRUE, path, options.importSavedFolder, CString(),
                                        LoadText(IDS_IMPORT_RETURN_FILES), kAnyYearExtension,
                                        kImportTitle, FALSE) == IDOK;
    return sundry::ShowFileDialogEx(TRUE, path, options.savedFolder, CString(),
                                    LoadText(IDS_RETURN_FILES), kReturnFileExtension, CString(),
                                    TRUE) == IDOK;
}

VexaDocCore* Refuse(const CString& message) {
    AfxMessageBox(message, MB_OK);
    return nullptr;
}

} // namespace

VexaDocCore* OpenReturnFile(ReturnOpenerHost& host, AppState& app, CString path, bool import) {
    host.PrepareToOpen();
    if (path.IsEmpty() && !ChooseReturnFile(app, import, path))
        return nullptr;
    // The same file is the same canonical path, compared exactly: on Linux
    // two names that differ only in case are two files.
    if (VexaDocCore* open = host.FindOpenReturn(recent_returns::CanonicalPath(path))) {
        host.ActivateReturn(open);
        return open;
    }
    CByteArray data;
    int error = 0;
    if (!sundry::ReadBinFileEx(path, data, &error))
        return Refuse(FormatMessageText(IDS_FILE_OPEN_FAILED, {path.GetString()}));
    const std::string bytes(reinterpret_cast<const char*>(data.GetData()),
                            static_cast<size_t>(data.GetSize()));
    return OpenReturnBytes(host, app, path, bytes, import);
}

VexaDocCore* OpenReturnBytes(ReturnOpenerHost& host, AppState& app, const CString& path,
                             const std::string& bytes, bool import) {
    CArchive ar(bytes);
    const ReturnFileCheck check = CheckReturnFile(ar, bytes, path, import);
    if (check.previousYearNote && check.refusal.IsEmpty())
        AfxMessageBox(FormatMessageText(IDS_IMPORT_PREVIOUS_YEAR,
                                        {kPreviousVersionText, product::kVersionText}),
                      MB_OK | MB_ICONINFORMATION);
    if (!check.refusal.IsEmpty())
        return Refuse(check.refusal);
    const ReturnFileHeader& header = check.header;
    app.formSetNumber = header.formSetNumber;
    if (!header.storedPassword.IsEmpty() && !host.AskPassword(header.storedPassword))
        return Refuse(FormatMessageText(IDS_FILE_OPEN_FAILED, {path.GetString()}));
    std::vector<CString> recentFiles;
    if (import)
        recentFiles = host.RecentFiles();
    sundry::SaveLog("CMainFrame::OpenDocumentFile Open", path);

    VexaDocCore* doc = host.CreateReturn(path);
    if (!doc)
        return Refuse(FormatMessageText(IDS_FILE_OPEN_FAILED, {path.GetString()}));
    doc->m_bImported = import ? 1 : 0;
    try {
        doc->LoadFromArchive(ar, header.version);
    } catch (const CArchiveException&) {
        // A damaged file after its header: the half-made return goes.
        host.CloseReturn(doc);
        return Refuse(FormatMessageText(IDS_RETURN_FILE_CORRUPTED, {}));
    }
    doc->m_strPassword = ScramblePassword(header.storedPassword);
    if (import) {
        host.SetRecentFiles(recentFiles);
        doc->SetModifiedFlag(TRUE);
    } else {
        host.AddRecentReturn(path);
    }
    host.HideStartScreen();
    return doc;
}
