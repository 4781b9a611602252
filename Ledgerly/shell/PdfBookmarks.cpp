#include "Ledgerly/shell/PdfBookmarks.h"

#include "Ledgerly/res/ResourceIds.h"
#include "Sundry/Files.h"
#include "Sundry/Java.h"
#include "Sundry/Registry.h"
#include "Sundry/WindowHelpers.h"
#include "platform/process.h"
#include "platform/responder.h"
#include "platform/string_table.h"

#include <cstdio>
#include <fstream>
#include <sys/stat.h>

namespace {

bool StartDetached(const std::vector<CString>& argv) {
    // The program does not wait for the tool and reads nothing back.
    Process tool;
    ProcessOptions options;
    options.output = ProcessStream::Null;
    options.error = ProcessStream::Null;
    if (!tool.Start(argv, options))
        return false;
    tool.Close();
    return true;
}

// The folder of the first use of Ctrl+Shift+B in this run.
CString& FirstBookmarkFolder() {
    static CString folder;
    return folder;
}

} // namespace

PdfBookmarks::PdfBookmarks(Launcher launcher)
    : m_launch(launcher ? std::move(launcher) : Launcher(StartDetached)) {}

PdfBookmarks::~PdfBookmarks() {
    DeleteListFile();
}

void PdfBookmarks::DeleteListFile() {
    if (!m_strListFile.IsEmpty() && sundry::PathExists(m_strListFile))
        std::remove(m_strListFile.GetString());
    m_strListFile.Empty();
}

BOOL PdfBookmarks::Arm(const CString& pdfPath, const std::function<void()>& stopTimer) {
    if (m_nTimerCount > 0 && stopTimer)
        stopTimer();
    m_nTimerCount = 0;
    m_lastSize = -1;
    sundry::SetClipData(pdfPath);
    m_strPdfPath = pdfPath;
    return sundry::GetJavaHomePath().IsEmpty() ? FALSE : TRUE;
}

BOOL PdfBookmarks::OnTick() {
    ++m_nTimerCount;
    if (IsPdfReleased(m_strPdfPath)) {
        m_nTimerCount = 0;
        if (!sundry::GetJavaHomePath().IsEmpty())
            RunTool(m_strPdfPath);
        return FALSE;
    }
    if (m_nTimerCount > kMaxTicks) {
        m_nTimerCount = 0;
        return FALSE;
    }
    return TRUE;
}

bool PdfBookmarks::IsPdfReleased(const CString& path) {
    // Linux has no share modes: a file the PDF printer still writes looks
    // like any other. It counts as done once its size holds still between
    // two ticks and it ends with the PDF trailer.
    struct stat info {};
    if (path.IsEmpty() || ::stat(path.GetString(), &info) != 0 || !S_ISREG(info.st_mode))
        return false;
    const long long size = info.st_size;
    const bool steady = size == m_lastSize;
    m_lastSize = size;
    if (!steady || size < 5)
        return false;
    std::ifstream file(path.GetString(), std::ios::binary);
    const std::streamoff tail = size < 32 ? size : 32;
    file.seekg(-tail, std::ios::end);
    std::string end(size_t(tail), '\0');
    if (!file.read(end.data(), tail))
        return false;
    return end.find("%%EOF") != std::string::npos;
}

std::vector<CString> PdfBookmarks::ToolCommand(const CString& java, const CString& installDir,
                                               const CString& pdfPath, const CString& listFile) {
    return {java, "-jar", sundry::SetDirectorySlashTail(installDir) + "Quillmark.jar", pdfPath,
            listFile};
}

BOOL PdfBookmarks::RunTool(const CString& pdfPath) {
    CString listFile;
    if (sundry::MakeTempFilename(listFile, CString()) != 0) {
        CString text;
        LoadString(IDS_NO_TEMP_FILES, text);
        AfxMessageBox(text);
        return FALSE;
    }
    if (!sundry::WriteTextFile(m_strBookmarks, listFile))
        return FALSE;
    m_strListFile = listFile;
    return m_launch(ToolCommand(sundry::GetJavaHomePath(), sundry::GetInstallDir(), pdfPath,
                                listFile))
               ? TRUE
               : FALSE;
}

void PdfBookmarks::OnAddBookmarks(const CString& initialFolder) {
    if (m_strBookmarks.IsEmpty()) {
        CString text;
        LoadString(IDS_BOOKMARKS_PRINT_FIRST, text);
        AfxMessageBox(text);
        return;
    }
    if (sundry::GetJavaHomePath().IsEmpty())
        return;
    if (FirstBookmarkFolder().IsEmpty())
        FirstBookmarkFolder() = initialFolder;
    FileChoiceRequest request;
    request.open = true;
    request.filter = "*.pdf|*.pdf||";
    request.defaultExtension = "pdf";
    request.initialFolder = FirstBookmarkFolder();
    request.flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT;
    FileChoice choice;
    if (ChooseFile(request, choice) && !choice.paths.empty())
        RunTool(choice.paths.front());
    m_strBookmarks.Empty();
}
