// The Tip of the Day's rules: the installation's Tips.txt read one tip at a
// time, and the profile section "Tip" that remembers where the last showing
// stopped ("FilePos", the byte offset after the last tip shown), when the
// file was last seen ("TimeStamp", the ctime text of its modification time)
// and whether tips show at start-up ("StartUp", 0 show, 1 do not). The
// dialog only hosts it.
#pragma once

#include "platform/cstring.h"

#include <cstdio>
#include <string>

class CAppProfile;

// "T2Data/Tips.txt" under the installation folder.
CString TipsFilePath();

// A line is a tip unless it starts with a blank, a tab, a line feed or ";".
bool IsTipLine(const std::string& line);

struct TipText {
    CString header;
    CString tip;
    CString footer;
};
// A tip line's fields at its tabs: the tip, the header (string 126 when
// absent or empty), the footer; a fourth field is not used. The line's
// break is not part of any field.
TipText SplitTipLine(const std::string& line);

// The file's modification time as the C library's ctime text, trailing
// blanks and line break removed; "" when the file is not there.
CString TipsFileTimeStamp(const CString& path);

// Whether the start-up shows the tips (forced: the menu command).
bool ShouldShowTips(const CAppProfile& profile, bool force);

class TipOfTheDay {
public:
    TipOfTheDay(CAppProfile& profile, const CString& path);
    // With the file open, stores the position after the last tip shown.
    ~TipOfTheDay();
    TipOfTheDay(const TipOfTheDay&) = delete;
    TipOfTheDay& operator=(const TipOfTheDay&) = delete;

    // The next tip line into header, tip and footer, from the beginning
    // again after the end; a file without any tip line ends after one pass
    // with the missing-file texts.
    void ReadNextTip();

    bool HasFile() const { return m_file != nullptr; }
    bool StartUpBox() const { return m_startUp; }
    const TipText& Current() const { return m_text; }
    // "&Close": "StartUp" becomes 1 with the box off, 0 with it on.
    void Close(bool showAtStartUp);

private:
    void ShowNoFile();

    CAppProfile& m_profile;
    std::FILE* m_file = nullptr;
    bool m_startUp = true;
    TipText m_text;
};
