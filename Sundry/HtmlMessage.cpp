#include "Sundry/Replies.h"

namespace sundry {
namespace {

void AppendBlock(CString& message, const CString& block) {
    if (block.IsEmpty())
        return;
    if (!message.IsEmpty())
        message += "\r\n\r\n";
    message += block;
}

// Each link becomes "text (address)" after the words before it.
CString WriteLinks(const CString& text) {
    CString out;
    int pos = 0;
    for (int anchor; (anchor = text.Find("<a", pos)) >= 0;) {
        int href = text.Find("href=\"", anchor);
        int addressEnd = href < 0 ? -1 : text.Find('"', href + 6);
        int textStart = addressEnd < 0 ? -1 : text.Find('>', addressEnd);
        int close = textStart < 0 ? -1 : text.Find("</a>", textStart);
        if (close < 0)
            break; // not a whole link: the rest stays as written
        CString before = text.Mid(pos, anchor - pos);
        CString linkText = text.Mid(textStart + 1, close - textStart - 1);
        out += before.TrimRight() + " " + linkText.Trim() + " (" +
               text.Mid(href + 6, addressEnd - href - 6) + ")";
        pos = close + 4;
    }
    // The words after the last link keep the blank that parts them from it.
    CString rest = text.Mid(pos);
    out += rest.TrimRight();
    return out;
}

CString ParagraphText(CString text) {
    text.Trim();
    text.Replace("\r\n", "");
    text = WriteLinks(text);
    text.Replace("&nbsp;", " ");
    text.Replace("  ", " ");
    return text.Trim();
}

} // namespace

int ExtractHtmlMessage(const CString& html, CString& message) {
    if (html.Find("<html") < 0)
        return 0;
    message.Empty();
    CString lower = html;
    lower.MakeLower();
    int start = lower.Find("<section class=\"col-md-6\">");
    if (start < 0)
        return 0;
    int end = lower.Find("<section class=\"col-md-6\" lang=\"fr\">", start);
    const CString english = html.Mid(start, (end < 0 ? html.GetLength() : end) - start);

    for (int pos = 0;;) {
        int heading = english.Find("<h2", pos);
        int paragraph = english.Find("<p>", pos);
        if (heading < 0 && paragraph < 0)
            break;
        if (heading >= 0 && (paragraph < 0 || heading < paragraph)) {
            int textStart = english.Find('>', heading);
            int close = textStart < 0 ? -1 : english.Find("</h2>", textStart);
            if (close < 0) { // not closed: go on behind its "<" (or its ">")
                pos = (textStart < 0 ? heading : textStart) + 1;
                continue;
            }
            AppendBlock(message, english.Mid(textStart + 1, close - textStart - 1).Trim());
            pos = close + 5;
        } else {
            int close = english.Find("</p>", paragraph + 3);
            if (close < 0) {
                pos = paragraph + 1;
                continue;
            }
            AppendBlock(message, ParagraphText(english.Mid(paragraph + 3, close - paragraph - 3)));
            pos = close + 4;
        }
    }
    return 1;
}

} // namespace sundry
