#include "Sundry/internal/UpdateState.h"
#include "Sundry/Folders.h"
#include "Sundry/internal/UpdateSettings.h"
#include "platform/folders.h"
#include "platform/oledatetime.h"
#include "platform/paths.h"
#include "platform/profile.h"

namespace sundry::internal {
namespace {

constexpr int kSavedVersionMaxChars = 50;

CString MakerFolder() {
    return JoinPath(GetAppDataFolder(), "BRIMWELL");
}

bool PrepareFolder() {
    return CreateFolderTree(MakerFolder());
}

} // namespace

CString UpdateStatePath() {
    return JoinPath(MakerFolder(), "harbinlow.dat");
}

CString ReadSavedVersion() {
    char buffer[kSavedVersionMaxChars + 1] = {};
    GetPrivateProfileString("Version", kUpdateVersionKey, "", buffer, sizeof buffer,
                            UpdateStatePath());
    return buffer;
}

bool SaveVersion(const CString& version) {
    return PrepareFolder() &&
           WritePrivateProfileString("Version", kUpdateVersionKey, version, UpdateStatePath());
}

int ReadLastCheckDay() {
    return int(GetPrivateProfileInt("Settings", kUpdateVersionKey, 0, UpdateStatePath()));
}

bool WriteLastCheckDay(int day) {
    CString text;
    text.Format("%d", day);
    return PrepareFolder() &&
           WritePrivateProfileString("Settings", kUpdateVersionKey, text, UpdateStatePath());
}

int TodayDayNumber() {
    return int(DATE(COleDateTime::GetCurrentTime()));
}

} // namespace sundry::internal
