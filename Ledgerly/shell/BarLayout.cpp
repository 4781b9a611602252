#include "Ledgerly/shell/BarLayout.h"

#include "platform/wx/controls/wx_text.h"

#include <wx/aui/auibar.h>
#include <wx/aui/framemanager.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <iterator>
#include <string>
#include <vector>

namespace {

constexpr const char* kBarLayoutSection = "Bar Layout";
constexpr const char* kBarLayoutEntry = "Perspective";
constexpr const char* kReturnsPane = "Returns";

// The fields a pane may have; the manager takes any other name for a
// damaged layout and stops on a debug check.
constexpr const char* kPaneFields[] = {"name",  "caption", "state",  "dir",    "layer",  "row",
                                       "pos",   "prop",    "bestw",  "besth",  "minw",   "minh",
                                       "maxw",  "maxh",    "floatx", "floaty", "floatw", "floath"};
// Those whose numbers the manager loops over, and those that place or
// size something on the screen.
constexpr long kLargestDockIndex = 100;
constexpr long kLargestCoordinate = 32'767;
constexpr const char* kDockFields[] = {"dir", "layer", "row"};
constexpr const char* kPlaceFields[] = {"pos",  "bestw",  "besth",  "minw",   "minh",
                                        "maxw", "maxh",   "floatx", "floaty", "floatw",
                                        "floath"};

void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

// The text before the first `delimiter` (all of it when there is none);
// `rest` gets what follows it.
std::string BeforeFirst(std::string text, char delimiter, std::string* rest) {
    const size_t at = text.find(delimiter);
    *rest = at == std::string::npos ? std::string() : text.substr(at + 1);
    text.resize(std::min(at, text.size()));
    return text;
}

bool IsBlank(char c) {
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

std::string Trimmed(const std::string& text) {
    size_t first = 0, last = text.size();
    while (first < last && IsBlank(text[first]))
        ++first;
    while (last > first && IsBlank(text[last - 1]))
        --last;
    return text.substr(first, last - first);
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

// A number that is the whole text (blanks first, a sign, digits), within
// the limit: the manager keeps a dock's numbers only when they are whole
// numbers, and leaves them unset otherwise.
bool WholeNumberWithin(const std::string& text, long limit) {
    size_t at = 0;
    while (at < text.size() && IsBlank(text[at]))
        ++at;
    if (at < text.size() && (text[at] == '+' || text[at] == '-'))
        ++at;
    if (at == text.size())
        return false;
    for (; at < text.size(); ++at)
        if (!std::isdigit(static_cast<unsigned char>(text[at])))
            return false;
    const long long value = LeadingInteger(text);
    return value >= -limit && value <= limit;
}

bool Within(long long value, long limit) {
    return value >= -limit && value <= limit;
}

// "dock_size(dir,layer,row)=size".
bool SoundDockSize(const std::string& part) {
    std::string value;
    const std::string name = BeforeFirst(part, '=', &value);
    std::string piece;
    BeforeFirst(name, '(', &piece);
    const size_t close = piece.rfind(')');
    piece = close == std::string::npos ? std::string() : piece.substr(0, close);
    std::string afterDirection, afterLayer;
    const std::string direction = BeforeFirst(piece, ',', &afterDirection);
    const std::string layer = BeforeFirst(afterDirection, ',', &afterLayer);
    return WholeNumberWithin(direction, kLargestDockIndex) &&
           WholeNumberWithin(layer, kLargestDockIndex) &&
           WholeNumberWithin(afterLayer, kLargestDockIndex) &&
           WholeNumberWithin(value, kLargestCoordinate);
}

// "name=...;caption=...;state=...;dir=...;...", its escapes undone: the
// manager splits it at every ';', and a field without a name ends it.
bool SoundPane(std::string part) {
    while (true) {
        std::string rest;
        const std::string field = BeforeFirst(part, ';', &rest);
        part = rest;
        std::string value;
        std::string key = BeforeFirst(field, '=', &value);
        for (char& c : key)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        key = Trimmed(key);
        if (key.empty())
            return true;
        if (std::find(std::begin(kPaneFields), std::end(kPaneFields), key) == std::end(kPaneFields))
            return false;
        const long long number = LeadingInteger(Trimmed(value));
        for (const char* dock : kDockFields)
            if (key == dock && !Within(number, kLargestDockIndex))
                return false;
        for (const char* place : kPlaceFields)
            if (key == place && !Within(number, kLargestCoordinate))
                return false;
    }
}

} // namespace

bool IsSoundBarLayout(const CString& layout) {
    // Read as the manager reads it: escaped separators are set aside, the
    // parts are split at '|' and an empty part ends the layout; a pane's
    // escapes are undone before its fields are split.
    std::string text(layout.GetString(), static_cast<size_t>(layout.GetLength()));
    ReplaceAll(text, "\\|", "\a");
    ReplaceAll(text, "\\;", "\b");
    std::string rest;
    if (Trimmed(BeforeFirst(text, '|', &rest)) != "layout2")
        return false;
    while (true) {
        std::string part = BeforeFirst(rest, '|', &rest);
        while (!part.empty() && IsBlank(part.back()))
            part.pop_back();
        if (part.empty())
            return true;
        if (part.rfind("dock_size", 0) == 0) {
            if (!SoundDockSize(part))
                return false;
            continue;
        }
        ReplaceAll(part, "\a", "|");
        ReplaceAll(part, "\b", ";");
        ReplaceAll(part, "\\|", "\a");
        ReplaceAll(part, "\\;", "\b");
        if (!SoundPane(part))
            return false;
    }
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
