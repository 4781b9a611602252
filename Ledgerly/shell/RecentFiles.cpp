#include "Ledgerly/shell/RecentFiles.h"

#include "platform/wx/controls/wx_text.h"

#include <wx/filehistory.h>

namespace {

constexpr const char* kRecentFileSection = "Recent File List";

CString EntryName(int number) {
    CString entry;
    entry.Format("File%d", number);
    return entry;
}

} // namespace

void LoadRecentFileList(wxFileHistory& history, const CAppProfile& profile) {
    // "File1" is the most recent; adding the oldest first keeps that order.
    for (int i = kRecentFileCount; i >= 1; --i) {
        const CString path = profile.GetProfileString(kRecentFileSection, EntryName(i));
        if (!path.IsEmpty())
            history.AddFileToHistory(WxFromCString(path));
    }
}

void SaveRecentFileList(const wxFileHistory& history, CAppProfile& profile) {
    for (int i = 0; i < kRecentFileCount; ++i) {
        const bool present = i < static_cast<int>(history.GetCount());
        profile.WriteProfileString(
            kRecentFileSection, EntryName(i + 1),
            present ? CStringFromWx(history.GetHistoryFile(i)).GetString() : nullptr);
    }
}
