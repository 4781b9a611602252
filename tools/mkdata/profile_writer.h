// Writes an INI-form data file the way the program's readers need it: lines
// end in CR LF (a tooltip ends at CR), every name once, values the profile
// reader hands back unchanged and within its 511 bytes, list sections
// numbered 0, 1, 2 ... with no empty value (the readers stop there) and
// each value reading "code: description". Every refusal is an error at the
// source line the value came from.
#pragma once

#include "tools/tplc/tpl_diag.h"

#include <string>
#include <vector>

namespace mkdata {

class ProfileWriter {
public:
    static constexpr std::size_t kMaxValue = 511;

    explicit ProfileWriter(std::string fileName) : m_fileName(std::move(fileName)) {}

    // Starts a section; an error at `origin` when the file holds it already.
    void Section(const std::string& name, const tpl::SourcePos& origin, tpl::Diagnostics& diag);
    // key=value in the current section.
    void Value(const std::string& key, const std::string& value, const tpl::SourcePos& origin,
               tpl::Diagnostics& diag);
    // The next key of a list section ("0", "1", ...); the value must read
    // "code: description".
    void ListValue(const std::string& value, const tpl::SourcePos& origin, tpl::Diagnostics& diag);

    // The whole file, Windows-1252 bytes with CR LF line ends.
    const std::string& Bytes() const { return m_bytes; }

private:
    struct Key {
        std::string folded;
        tpl::SourcePos origin;
    };
    struct SectionState {
        std::string name;
        std::string folded;
        tpl::SourcePos origin;
        std::vector<Key> keys;
        int listed = 0;
    };

    std::string m_fileName;
    std::string m_bytes;
    std::vector<SectionState> m_sections;
};

// Why a value would not reach the readers as written; empty when it would.
std::string ValueProblem(const std::string& value);
// Why a list value does not read "code: description"; empty when it does.
std::string ListValueProblem(const std::string& value);
// "file:line" of a position, for messages that point at a second place.
std::string Where(const tpl::SourcePos& pos);

} // namespace mkdata
