#include "tools/tplc/tpl_diag.h"

namespace tpl {

void Diagnostics::Error(const SourcePos& pos, std::string message) {
    m_items.push_back({pos, std::move(message)});
}

std::string Describe(const Diagnostic& d) {
    std::string text = d.pos.file;
    if (d.pos.line > 0) {
        text += ":" + std::to_string(d.pos.line);
        if (d.pos.column > 0)
            text += ":" + std::to_string(d.pos.column);
    }
    return text + ": " + d.message;
}

std::string Diagnostics::Text() const {
    std::string text;
    for (const Diagnostic& d : m_items)
        text += Describe(d) + "\n";
    return text;
}

} // namespace tpl
