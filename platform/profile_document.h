// One profile (INI) file as lines, for reading and for editing in place.
// Every line keeps its bytes and its line ending, so a rewrite changes only
// the lines an edit touches; comments and blank lines stay as they were.
// Names are matched without regard to case through their folded form.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace profile {

struct Line {
    enum Kind { Other, Section, Entry };
    Kind kind = Other;
    std::string raw;    // the line's bytes without its ending
    std::string ending; // "\r\n", "\n" or "" on a last line without one
    std::string name;   // section or key, blanks stripped
    std::string folded; // name folded for matching
    std::string value;  // entry value, blanks stripped
    bool hasValue = false;
};

// Blanks as the profile reader sees them: white space and the end-of-file
// character 0x1A.
std::string_view TrimBlanks(std::string_view text);
std::string Fold(std::string_view name);

class Document {
public:
    static Document Parse(std::string_view bytes);
    std::string Serialize() const;

    // The header line of the first section of that name, or -1.
    int FindSection(std::string_view name) const;
    // The first line after the header's section.
    int SectionEnd(int header) const;
    // The first entry of that name in the section, or -1.
    int FindEntry(int header, std::string_view key) const;

    // Section names and key names in file order, unnamed ones left out.
    std::vector<std::string> SectionNames() const;
    std::vector<std::string> KeyNames(int header) const;

    // Edits; each returns whether the text changed.
    bool SetValue(std::string_view section, std::string_view key, std::string_view value);
    bool DeleteEntry(std::string_view section, std::string_view key);
    bool DeleteSection(std::string_view section);

    const std::vector<Line>& Lines() const { return m_lines; }

private:
    Line MakeLine(std::string raw) const;
    void Insert(int at, std::string raw);

    std::vector<Line> m_lines;
    std::string m_newline = "\r\n"; // for lines added by an edit
};

} // namespace profile
