#include "Ledgerly/shell/BarLayout.h"

#include "platform/wx/controls/wx_text.h"

#include <wx/aui/auibar.h>
#include <wx/aui/framemanager.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr const char* kBarLayoutSection = "Bar Layout";
constexpr const char* kBarLayoutEntry = "Perspective";
constexpr const char* kReturnsPane = "Returns";

// The fields whose numbers the manager loops over, and those that place or
// size something on the screen.
constexpr long kLargestDockIndex = 100;
constexpr long kLargestCoordinate = 32'767;
constexpr const char* kDockFields[] = {"dir", "layer", "row"};
constexpr const char* kPlaceFields[] = {"pos",  "bestw",  "besth",  "minw",   "minh",
                                        "maxw", "maxh",   "floatx", "floaty", "floatw",
                                        "floath"};

// The text split at a delimiter that no backslash escapes; escapes stay.
std::vector<std::string> SplitUnescaped(const std::string& text, char delimiter) {
    std::vector<std::string> parts(1);
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size()) {
            parts.back() += text.substr(i, 2);
            ++i;
        } else if (text[i] == delimiter) {
            parts.emplace_back();
        } else {
            parts.back() += text[i];
        }
    }
    return parts;
}

// The number the manager reads from a field, as strtol reads it (blanks,
// a sign, the digits; the rest ignored, none read as 0); a number beyond
// 64 bits is the largest there is.
long long LeadingInteger(const std::string& text) {
    errno = 0;
    char* end = nullptr;
    const long long value = std::strtoll(text.c_str(), &end, 10);
    return errno == ERANGE ? (value < 0 ? LLONG_MIN : LLONG_MAX) : value;
}

bool Within(long long value, long limit) {
    return value >= -limit && value <= limit;
}

// "dock_size(dir,layer,row)=size".
bool SoundDockSize(const std::string& part) {
    const size_t open = part.find('('), close = part.find(')');
    if (open == std::string::npos || close == std::string::npos || close < open)
        return true;
    const std::vector<std::string> indexes =
        SplitUnescaped(part.substr(open + 1, close - open - 1), ',');
    for (const std::string& index : indexes)
        if (!Within(LeadingInteger(index), kLargestDockIndex))
            return false;
    const size_t equals = part.find('=', close);
    return equals == std::string::npos ||
           Within(LeadingInteger(part.substr(equals + 1)), kLargestCoordinate);
}

// "name=...;caption=...;state=...;dir=...;...".
bool SoundPane(const std::string& part) {
    for (const std::string& field : SplitUnescaped(part, ';')) {
        const size_t equals = field.find('=');
        if (equals == std::string::npos)
            continue;
        const std::string key = field.substr(0, equals);
        const long long value = LeadingInteger(field.substr(equals + 1));
        for (const char* dock : kDockFields)
            if (key == dock && !Within(value, kLargestDockIndex))
                return false;
        for (const char* place : kPlaceFields)
            if (key == place && !Within(value, kLargestCoordinate))
                return false;
    }
    return true;
}

} // namespace

bool IsSoundBarLayout(const CString& layout) {
    const std::string text(layout.GetString(), static_cast<size_t>(layout.GetLength()));
    for (const std::string& part : SplitUnescaped(text, '|')) {
        const bool sound =
            part.rfind("dock_size", 0) == 0 ? SoundDockSize(part) : SoundPane(part);
        if (!sound)
            return false;
    }
    return true;
}

void LayOutBars(wxAuiManager& bars, wxWindow* centre, const std::vector<wxAuiToolBar*>& toolBars,
                const AppOptions& options, const CAppProfile& profile) {
    bars.AddPane(centre, wxAuiPaneInfo().Name(kReturnsPane).CenterPane());
    int position = 0;
    for (wxAuiToolBar* bar : toolBars)
        bars.AddPane(bar, wxAuiPaneInfo()
                              .Name(bar->GetName())
                              .Caption(bar->GetName())
                              .ToolbarPane()
                              .Top()
                              .Row(0)
                              .Position(position++));
    if (options.saveToolbarPosition) {
        // What the profile holds is outside input: the manager keeps what
        // it can read of a sound layout, the bars' own places stand else.
        const CString layout = profile.GetProfileString(kBarLayoutSection, kBarLayoutEntry);
        if (!layout.IsEmpty() && IsSoundBarLayout(layout))
            bars.LoadPerspective(WxFromCString(layout), false);
    }
    for (wxAuiToolBar* bar : toolBars)
        bars.GetPane(bar).Show();
    bars.Update();
}

void SaveBarLayout(wxAuiManager& bars, const AppOptions& options, CAppProfile& profile) {
    if (options.saveToolbarPosition)
        profile.WriteProfileString(kBarLayoutSection, kBarLayoutEntry,
                                   CStringFromWx(bars.SavePerspective()));
}
