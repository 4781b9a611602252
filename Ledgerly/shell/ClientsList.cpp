#include "Ledgerly/shell/ClientsList.h"

#include "Ledgerly/Product.h"
#include "Ledgerly/res/ResourceIds.h"
#include "Sundry/Files.h"
#include "Sundry/Folders.h"
#include "platform/atomic_file.h"
#include "platform/message_format.h"
#include "platform/paths.h"
#include "platform/profile.h"
#include "platform/responder.h"

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <string>
#include <sys/stat.h>

namespace {

constexpr const char* kClientsSection = "clients";
constexpr const char* kInfoSection = "info";
constexpr char kSignNameEnd = '\x01';
constexpr const char* kNoTelephone = ";";
constexpr const char* kLineBreak = "\r\n";

CString ReadNote(const CString& path, const CString& name) {
    char buffer[ClientsListCore::kNoteLength + 1] = {};
    GetPrivateProfileString(kInfoSection, name, "", buffer, sizeof buffer, path);
    return CString(buffer);
}

CString Quoted(CString field) {
    field.Replace("\"", "\"\"");
    return "\"" + field + "\"";
}

void ReportOpenFailure(const CString& path) {
    AfxMessageBox(FormatMessageText(IDS_FILE_OPEN_FAILED, {path}));
}

} // namespace

CString ClientsFilePath() {
    return sundry::SetDirectorySlashTail(sundry::SetDirectorySlashTail(sundry::GetAppDataFolder()) +
                                         product::kMakerFolderName) +
           "t2clients.dat";
}

CString ClientsCsvText(const std::vector<ClientEntry>& rows) {
    CString text;
    for (const ClientEntry& entry : rows) {
        CString signName = entry.signName;
        signName.Replace("\r\n ", " ");
        text += Quoted(entry.name) + "," + Quoted(signName) + "," + Quoted(entry.telephone) + "," +
                Quoted(CString()) + "," + Quoted(entry.note) + kLineBreak;
    }
    return text;
}

void ClientsListCore::Load() {
    m_rows.clear();
    const std::string fsPath = ToFsPath(m_path);
    struct stat st;
    const bool found = ::stat(fsPath.c_str(), &st) == 0;
    if (!found && errno == ENOENT)
        return;
    std::ifstream file(fsPath, std::ios::binary);
    if (!found || !S_ISREG(st.st_mode) || !file) {
        ReportOpenFailure(m_path);
        return;
    }
    std::string line;
    // The first line is the section header of "clients".
    std::getline(file, line);
    while (std::getline(file, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty() || line == "[info]")
            break;
        const size_t equals = line.find('=');
        if (equals == std::string::npos || equals + 1 == line.size())
            continue;
        // Blanks around the name and the value are dropped, as the profile
        // functions drop them.
        ClientEntry entry;
        entry.name = CString(line.substr(0, equals)).Trim();
        CString rest = CString(line.substr(equals + 1)).Trim();
        if (entry.name.IsEmpty() || rest.IsEmpty())
            continue;
        const int end = rest.Find(kSignNameEnd);
        if (end >= 0) {
            if (end > 0)
                entry.signName = rest.Left(end);
            rest.Delete(0, end + 1);
        }
        if (rest != kNoTelephone)
            entry.telephone = rest;
        m_rows.push_back(std::move(entry));
    }
    for (ClientEntry& entry : m_rows)
        entry.note = ReadNote(m_path, entry.name);
    std::stable_sort(m_rows.begin(), m_rows.end(), [](const ClientEntry& a, const ClientEntry& b) {
        return a.name.CompareNoCase(b.name) < 0;
    });
}

void ClientsListCore::RowLostSelection(int row, const CString& editText, bool editModified) {
    if (editModified && IsRow(row))
        m_rows[static_cast<size_t>(row)].note = editText;
}

CString ClientsListCore::RowGainedSelection(int row) const {
    return IsRow(row) ? m_rows[static_cast<size_t>(row)].note : CString();
}

void ClientsListCore::SaveNotes(int lastSelected, const CString& editText, bool editModified) {
    RowLostSelection(lastSelected, editText, editModified);
    for (const ClientEntry& entry : m_rows)
        WritePrivateProfileString(kInfoSection, entry.name, entry.note, m_path);
}

CString ClientsListCore::CopyText(const std::vector<int>& selected) const {
    if (selected.empty()) {
        AfxMessageBox(IDS_SELECT_AN_ITEM);
        return CString();
    }
    CString text;
    for (int row : selected) {
        if (!IsRow(row))
            continue;
        const ClientEntry& entry = m_rows[static_cast<size_t>(row)];
        text += entry.name + kLineBreak;
        if (!entry.signName.IsEmpty()) {
            CString signName = entry.signName;
            signName.Replace("\r\n ", "\r\n");
            text += signName + kLineBreak;
        }
        if (!entry.telephone.IsEmpty())
            text += entry.telephone + kLineBreak;
        if (!entry.note.IsEmpty())
            text += entry.note + kLineBreak;
        text += kLineBreak;
    }
    return text;
}

bool ClientsListCore::Delete(const std::vector<int>& selected) {
    if (selected.empty()) {
        AfxMessageBox(IDS_SELECT_AN_ITEM);
        return false;
    }
    for (int row : selected) {
        if (!IsRow(row))
            continue;
        const CString& name = m_rows[static_cast<size_t>(row)].name;
        WritePrivateProfileString(kClientsSection, name, "", m_path);
        WritePrivateProfileString(kInfoSection, name, "", m_path);
    }
    // From the last row back, so the earlier indexes stay right.
    std::vector<int> rows = selected;
    std::sort(rows.rbegin(), rows.rend());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    for (int row : rows) {
        if (IsRow(row))
            m_rows.erase(m_rows.begin() + row);
    }
    return true;
}

bool ClientsListCore::Export(const CString& path) const {
    if (WriteFileAtomically(path, ExportText().str()))
        return true;
    ReportOpenFailure(path);
    return false;
}
