#include "tools/mkdata/profile_writer.h"

#include <algorithm>

namespace mkdata {
namespace {

// The blanks the profile reader drops around names and values: white space
// and the end-of-file character 0x1A.
bool IsProfileBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r' || c == 0x1A;
}

bool HasEdgeBlank(const std::string& text) {
    return !text.empty() && (IsProfileBlank(text.front()) || IsProfileBlank(text.back()));
}

// Names match without regard to case.
std::string Fold(const std::string& name) {
    std::string folded = name;
    std::transform(folded.begin(), folded.end(), folded.begin(), [](char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    });
    return folded;
}

} // namespace

std::string Where(const tpl::SourcePos& pos) {
    return pos.line > 0 ? pos.file + ":" + std::to_string(pos.line) : pos.file;
}

std::string ValueProblem(const std::string& value) {
    if (value.empty())
        return "the value is empty";
    if (value.find_first_of("\r\n") != std::string::npos)
        return "the value holds a line break";
    if (value.size() > ProfileWriter::kMaxValue)
        return "the value is " + std::to_string(value.size()) +
               " bytes; the readers take at most " + std::to_string(ProfileWriter::kMaxValue);
    if (HasEdgeBlank(value))
        return "the value begins or ends with a blank, which the profile reader drops";
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front())
        return "the value is wrapped in quotes, which the profile reader drops";
    return {};
}

std::string ListValueProblem(const std::string& value) {
    const std::size_t colon = value.find(':');
    if (colon == std::string::npos || colon == 0 || value.compare(colon, 2, ": ") != 0 ||
        colon + 2 >= value.size())
        return "a list value reads \"code: description\"";
    if (HasEdgeBlank(value.substr(0, colon)))
        return "a list value's code has blanks around it";
    if (value.find("---") != std::string::npos)
        return "a list value holds \"---\", which the pick lists skip";
    return {};
}

void ProfileWriter::Section(const std::string& name, const tpl::SourcePos& origin,
                            tpl::Diagnostics& diag) {
    const std::string folded = Fold(name);
    for (const SectionState& s : m_sections)
        if (s.folded == folded) {
            diag.Error(origin, m_fileName + ": the section [" + name + "] is written from " +
                                   Where(s.origin) + " already");
            break;
        }
    m_sections.push_back({name, folded, origin, {}, 0});
    m_bytes += "[" + name + "]\r\n";
}

void ProfileWriter::Value(const std::string& key, const std::string& value,
                          const tpl::SourcePos& origin, tpl::Diagnostics& diag) {
    if (m_sections.empty()) {
        diag.Error(origin, m_fileName + ": a value outside any section");
        return;
    }
    SectionState& section = m_sections.back();
    const std::string folded = Fold(key);
    bool ok = true;
    if (key.empty() || HasEdgeBlank(key) || key.find('=') != std::string::npos ||
        key.front() == '[' || key.front() == ';') {
        diag.Error(origin,
                   m_fileName + ": [" + section.name + "] cannot hold the key \"" + key + "\"");
        ok = false;
    }
    for (const Key& k : section.keys)
        if (k.folded == folded) {
            diag.Error(origin, m_fileName + ": the key " + key + " of [" + section.name +
                                   "] is written from " + Where(k.origin) + " already");
            ok = false;
            break;
        }
    const std::string problem = ValueProblem(value);
    if (!problem.empty()) {
        diag.Error(origin, m_fileName + ": [" + section.name + "] " + key + ": " + problem);
        ok = false;
    }
    section.keys.push_back({folded, origin});
    if (ok)
        m_bytes += key + "=" + value + "\r\n";
}

void ProfileWriter::ListValue(const std::string& value, const tpl::SourcePos& origin,
                              tpl::Diagnostics& diag) {
    if (m_sections.empty()) {
        diag.Error(origin, m_fileName + ": a value outside any section");
        return;
    }
    SectionState& section = m_sections.back();
    const std::string key = std::to_string(section.listed++);
    const std::string problem = ListValueProblem(value);
    if (!problem.empty() && ValueProblem(value).empty()) {
        diag.Error(origin, m_fileName + ": [" + section.name + "] " + key + ": " + problem);
        section.keys.push_back({key, origin});
        return;
    }
    Value(key, value, origin, diag);
}

} // namespace mkdata
