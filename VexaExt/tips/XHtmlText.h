// The HTML subset that message boxes show: bold ("<b>"), line breaks
// ("<br>" and line feeds), font colours ("<font color=...>") and links
// ("<a href=...>"). Texts may come from a server's reply, so they are read
// as data: other tags are dropped with their text kept, entities are
// decoded, and the page handed to the HTML window is written anew from the
// runs read, every text and address escaped.
#pragma once

#include "platform/cstring.h"
#include "platform/gdi/gdi_types.h"

#include <optional>
#include <vector>

namespace vexaext {

struct XHtmlRun {
    CString text; // Windows-1252, entities decoded; empty for a break
    bool lineBreak = false;
    bool bold = false;
    std::optional<COLORREF> colour;
    CString link; // the address of the link around the text, or empty
};

std::vector<XHtmlRun> ParseXHtml(const CString& html);
// A colour as "#rrggbb", "#rgb" or one of the basic colour names; none for
// anything else.
std::optional<COLORREF> ParseXHtmlColour(const CString& text);
// The page for the HTML window: only the subset's tags, texts and
// addresses escaped, in UTF-8.
std::string XHtmlPage(const std::vector<XHtmlRun>& runs);
// The text without its tags (line breaks as CR LF).
CString XHtmlPlainText(const std::vector<XHtmlRun>& runs);
// Only web and mail addresses are opened from a message box.
bool IsOpenableLink(const CString& address);

} // namespace vexaext
