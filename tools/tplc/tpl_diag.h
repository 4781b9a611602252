// Where a source statement stands and what went wrong there. Every message
// of the template compiler names the file (relative to the source folder),
// the line and the column, so an author finds the place at once.
#pragma once

#include <string>
#include <vector>

namespace tpl {

struct SourcePos {
    std::string file;
    int line = 0;   // 1-based; 0 when the message is about the file
    int column = 0; // 1-based, in characters
};

struct Diagnostic {
    SourcePos pos;
    std::string message;
};

class Diagnostics {
public:
    void Error(const SourcePos& pos, std::string message);
    bool HasErrors() const { return !m_items.empty(); }
    const std::vector<Diagnostic>& Items() const { return m_items; }
    // One "file:line:column: message" line per error.
    std::string Text() const;

private:
    std::vector<Diagnostic> m_items;
};

std::string Describe(const Diagnostic& diagnostic);

} // namespace tpl
