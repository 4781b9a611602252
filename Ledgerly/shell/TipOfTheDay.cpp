#include "Ledgerly/shell/TipOfTheDay.h"

#include "platform/app_profile.h"
#include "platform/folders.h"
#include "platform/paths.h"
#include "platform/responder.h"
#include "platform/string_table.h"

#include <sys/stat.h>

#include <ctime>

namespace {

constexpr const char* kSection = "Tip";
constexpr UINT kDidYouKnow = 126;
constexpr UINT kNoTipsFile = 464;
constexpr UINT kCannotReadTips = 465;

CString ResourceText(UINT id) {
    CString text;
    LoadString(id, text);
    return text;
}

// The C library reads a line in pieces of at most 999 characters.
bool ReadTipsLine(std::FILE* file, std::string& line) {
    char buffer[1000];
    if (!std::fgets(buffer, sizeof buffer, file))
        return false;
    line = buffer;
    return true;
}

} // namespace

CString TipsFilePath() {
    return JoinPath(JoinPath(GetInstallFolder(), "T2Data"), "Tips.txt");
}

bool IsTipLine(const std::string& line) {
    if (line.empty())
        return false;
    const char first = line[0];
    return first != ' ' && first != '\t' && first != '\n' && first != ';';
}

TipText SplitTipLine(const std::string& line) {
    std::string text = line;
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
        text.pop_back();
    std::string fields[3];
    size_t start = 0;
    for (int n = 0; n < 3; ++n) {
        const size_t tab = text.find('\t', start);
        fields[n] = text.substr(start, tab == std::string::npos ? std::string::npos : tab - start);
        if (tab == std::string::npos)
            break;
        start = tab + 1;
    }
    TipText tip;
    tip.tip = fields[0].c_str();
    tip.header = fields[1].empty() ? ResourceText(kDidYouKnow) : CString(fields[1].c_str());
    tip.footer = fields[2].c_str();
    return tip;
}

CString TipsFileTimeStamp(const CString& path) {
    struct stat info {};
    if (::stat(path.GetString(), &info) != 0)
        return CString();
    char buffer[64] = {};
    const std::time_t when = info.st_mtime;
    if (!::ctime_r(&when, buffer))
        return CString();
    CString text = buffer;
    text.TrimRight();
    return text;
}

bool ShouldShowTips(const CAppProfile& profile, bool force) {
    return force || profile.GetProfileInt(kSection, "StartUp", 0) == 0;
}

TipOfTheDay::TipOfTheDay(CAppProfile& profile, const CString& path) : m_profile(profile) {
    m_startUp = m_profile.GetProfileInt(kSection, "StartUp", 0) == 0;
    long position = static_cast<int>(m_profile.GetProfileInt(kSection, "FilePos", 0));
    m_file = std::fopen(path.GetString(), "rb");
    if (!m_file) {
        ShowNoFile();
        return;
    }
    const CString stamp = TipsFileTimeStamp(path);
    if (stamp != m_profile.GetProfileString(kSection, "TimeStamp", "")) {
        m_profile.WriteProfileString(kSection, "TimeStamp", stamp);
        position = 0;
    }
    if (position < 0 || std::fseek(m_file, position, SEEK_SET) != 0)
        AfxMessageBox(kCannotReadTips);
    else
        ReadNextTip();
}

TipOfTheDay::~TipOfTheDay() {
    if (!m_file)
        return;
    m_profile.WriteProfileInt(kSection, "FilePos", static_cast<int>(std::ftell(m_file)));
    std::fclose(m_file);
}

void TipOfTheDay::ShowNoFile() {
    m_text.header = "Oops!";
    m_text.tip = ResourceText(kNoTipsFile);
    m_text.footer.Empty();
}

void TipOfTheDay::ReadNextTip() {
    if (!m_file)
        return;
    std::string line;
    // The first end of the file turns back to its beginning; a second one
    // in the same reading means the file holds no tip at all.
    bool turnedBack = false;
    for (;;) {
        if (!ReadTipsLine(m_file, line)) {
            if (turnedBack) {
                ShowNoFile();
                return;
            }
            turnedBack = true;
            if (std::fseek(m_file, 0, SEEK_SET) != 0) {
                AfxMessageBox(kCannotReadTips);
                return;
            }
            continue;
        }
        if (IsTipLine(line))
            break;
    }
    m_text = SplitTipLine(line);
}

void TipOfTheDay::Close(bool showAtStartUp) {
    m_startUp = showAtStartUp;
    m_profile.WriteProfileInt(kSection, "StartUp", showAtStartUp ? 0 : 1);
}
