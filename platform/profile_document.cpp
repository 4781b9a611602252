#include "platform/profile_document.h"

#include "platform/cstring.h"

namespace profile {

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r' || c == 0x1A;
}

} // namespace

std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

std::string Fold(std::string_view name) {
    CString folded{TrimBlanks(name)};
    folded.MakeLower();
    return folded.str();
}

Line Document::MakeLine(std::string raw) const {
    Line line;
    line.raw = std::move(raw);
    std::string_view text = TrimBlanks(line.raw);
    if (text.empty() || text.front() == ';')
        return line;
    if (text.front() == '[') {
        size_t close = text.rfind(']');
        if (close != std::string_view::npos) {
            line.kind = Line::Section;
            line.name = TrimBlanks(text.substr(1, close - 1));
            line.folded = Fold(line.name);
            return line;
        }
        // A header without ']' reads as an entry, as it always did.
    }
    line.kind = Line::Entry;
    size_t equals = text.find('=');
    line.name = TrimBlanks(text.substr(0, equals));
    line.folded = Fold(line.name);
    if (equals != std::string_view::npos) {
        line.hasValue = true;
        line.value = TrimBlanks(text.substr(equals + 1));
    }
    return line;
}

Document Document::Parse(std::string_view bytes) {
    Document doc;
    bool sawLf = false;
    bool sawCrLf = false;
    while (!bytes.empty()) {
        size_t lf = bytes.find('\n');
        std::string_view body = bytes.substr(0, lf);
        std::string ending;
        if (lf != std::string_view::npos) {
            sawLf = true;
            ending = "\n";
            if (!body.empty() && body.back() == '\r') {
                body.remove_suffix(1);
                ending = "\r\n";
                sawCrLf = true;
            }
            bytes.remove_prefix(lf + 1);
        } else {
            bytes = {};
        }
        Line line = doc.MakeLine(std::string(body));
        line.ending = std::move(ending);
        doc.m_lines.push_back(std::move(line));
    }
    if (sawLf && !sawCrLf)
        doc.m_newline = "\n";
    return doc;
}

std::string Document::Serialize() const {
    std::string out;
    for (const Line& line : m_lines)
        out += line.raw + line.ending;
    return out;
}

int Document::FindSection(std::string_view name) const {
    std::string folded = Fold(name);
    if (folded.empty())
        return -1;
    for (size_t i = 0; i < m_lines.size(); ++i)
        if (m_lines[i].kind == Line::Section && m_lines[i].folded == folded)
            return static_cast<int>(i);
    return -1;
}

int Document::SectionEnd(int header) const {
    int i = header + 1;
    while (i < static_cast<int>(m_lines.size()) && m_lines[i].kind != Line::Section)
        ++i;
    return i;
}

int Document::FindEntry(int header, std::string_view key) const {
    std::string folded = Fold(key);
    if (header < 0 || folded.empty())
        return -1;
    for (int i = header + 1, end = SectionEnd(header); i < end; ++i)
        if (m_lines[i].kind == Line::Entry && m_lines[i].folded == folded)
            return i;
    return -1;
}

std::vector<std::string> Document::SectionNames() const {
    std::vector<std::string> names;
    for (const Line& line : m_lines)
        if (line.kind == Line::Section && !line.name.empty())
            names.push_back(line.name);
    return names;
}

std::vector<std::string> Document::KeyNames(int header) const {
    std::vector<std::string> names;
    if (header < 0)
        return names;
    for (int i = header + 1, end = SectionEnd(header); i < end; ++i)
        if (m_lines[i].kind == Line::Entry && !m_lines[i].name.empty())
            names.push_back(m_lines[i].name);
    return names;
}

void Document::Insert(int at, std::string raw) {
    if (at > 0 && m_lines[at - 1].ending.empty())
        m_lines[at - 1].ending = m_newline;
    Line line = MakeLine(std::move(raw));
    line.ending = m_newline;
    m_lines.insert(m_lines.begin() + at, std::move(line));
}

bool Document::SetValue(std::string_view section, std::string_view key, std::string_view value) {
    std::string entry = std::string(TrimBlanks(key)) + "=" + std::string(value);
    int header = FindSection(section);
    if (header < 0) {
        int end = static_cast<int>(m_lines.size());
        Insert(end, "[" + std::string(TrimBlanks(section)) + "]");
        Insert(end + 1, entry);
        return true;
    }
    int found = FindEntry(header, key);
    if (found >= 0) {
        Line& line = m_lines[found];
        if (line.hasValue && line.raw == line.name + "=" + std::string(value))
            return false;
        std::string ending = line.ending;
        line = MakeLine(line.name + "=" + std::string(value));
        line.ending = ending;
        return true;
    }
    // After the section's last non-blank line, so blank lines that part it
    // from the next section stay where they are.
    int at = header + 1;
    for (int i = header + 1, end = SectionEnd(header); i < end; ++i)
        if (!TrimBlanks(m_lines[i].raw).empty())
            at = i + 1;
    Insert(at, entry);
    return true;
}

bool Document::DeleteEntry(std::string_view section, std::string_view key) {
    int found = FindEntry(FindSection(section), key);
    if (found < 0)
        return false;
    m_lines.erase(m_lines.begin() + found);
    return true;
}

bool Document::DeleteSection(std::string_view section) {
    bool changed = false;
    for (int header = FindSection(section); header >= 0; header = FindSection(section)) {
        m_lines.erase(m_lines.begin() + header, m_lines.begin() + SectionEnd(header));
        changed = true;
    }
    return changed;
}

} // namespace profile
