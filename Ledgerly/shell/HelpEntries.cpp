#include "Ledgerly/shell/HelpEntries.h"

#include "platform/folders.h"
#include "platform/paths.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>

namespace {

size_t CountQuotes(const std::string& text) {
    return static_cast<size_t>(std::count(text.begin(), text.end(), '"'));
}

std::vector<CString> SplitHelpRecord(const std::string& record) {
    std::vector<CString> fields;
    std::string field;
    bool quoted = false;
    for (char c : record) {
        if (c == '"') {
            quoted = !quoted;
        } else if (c == ',' && !quoted) {
            fields.emplace_back(field.c_str());
            field.clear();
        } else {
            field += c;
        }
    }
    fields.emplace_back(field.c_str());
    for (CString& f : fields)
        f.Trim();
    return fields;
}

} // namespace

CString SearchForHelpPath() {
    return JoinPath(JoinPath(GetInstallFolder(), "T2Data"), "SearchForHelp.csv");
}

std::vector<HelpEntry> ParseHelpEntries(std::string_view text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        std::string line(text.substr(start, end - start));
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(std::move(line));
        start = end + 1;
    }
    std::vector<HelpEntry> entries;
    for (size_t i = 1; i < lines.size(); ++i) {
        std::string record = lines[i];
        while (CountQuotes(record) % 2 == 1 && i + 1 < lines.size())
            record += "\n" + lines[++i];
        const std::vector<CString> fields = SplitHelpRecord(record);
        if (fields.size() < 2)
            continue;
        auto field = [&](size_t n) { return n < fields.size() ? fields[n] : CString(); };
        entries.push_back({field(0), field(1), field(2), field(3), field(4), field(5)});
    }
    return entries;
}

bool LoadHelpEntries(const CString& path, std::vector<HelpEntry>& entries) {
    entries.clear();
    std::ifstream in(path.GetString(), std::ios::binary);
    if (!in)
        return false;
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    entries = ParseHelpEntries(text);
    return true;
}

bool HelpEntryMatches(const HelpEntry& entry, const CString& keyword) {
    if (keyword.IsEmpty())
        return true;
    CString keywords = entry.keywords;
    keywords.Remove(',');
    CString haystack = entry.question + " " + entry.answer + keywords;
    haystack.MakeLower();
    CString needle = keyword;
    needle.MakeLower();
    return haystack.Find(needle) >= 0;
}

std::vector<size_t> FilterHelpEntries(const std::vector<HelpEntry>& entries,
                                      const CString& keyword) {
    std::vector<size_t> shown;
    for (size_t i = 0; i < entries.size(); ++i)
        if (HelpEntryMatches(entries[i], keyword))
            shown.push_back(i);
    return shown;
}

CString HelpDetailsHint(const CString& kind) {
    if (kind == "Menu")
        return "Click to open the related menu item.";
    if (kind == "Form")
        return "Click to open the associated form.";
    if (kind == "Link")
        return "Click to follow the associated link.";
    if (kind == "Help")
        return "Click to open the related Help page.";
    return CString();
}

SIZE HelpDetailsSize(const CString& kind) {
    return kind.IsEmpty() ? SIZE{459, 259} : SIZE{459, 345};
}

CString HelpAnswerForEdit(const CString& answer) {
    CString text = answer;
    text.Replace("\r\n", "\n");
    text.Replace("\n", "\r\n");
    return text;
}
