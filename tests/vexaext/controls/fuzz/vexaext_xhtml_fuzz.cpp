// Message texts may come from a server's reply: any bytes must give a page
// made of the subset's tags only, with every text and address escaped.
#include "VexaExt/tips/XHtmlText.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

using namespace vexaext;

namespace {

void Require(bool condition) {
    if (!condition)
        std::abort();
}

bool StartsWith(const std::string& text, size_t at, const char* prefix) {
    return text.compare(at, std::strlen(prefix), prefix) == 0;
}

// Every "<" of the page opens one of the tags the page writer writes.
void RequireOnlySubsetTags(const std::string& page) {
    static const char* const kTags[] = {"<html>", "</html>", "<body>",  "</body>", "<br>",
                                        "<b>",    "</b>",    "</font>", "</a>"};
    for (size_t at = page.find('<'); at != std::string::npos; at = page.find('<', at + 1)) {
        bool known = false;
        for (const char* tag : kTags)
            known = known || StartsWith(page, at, tag);
        if (!known &&
            (StartsWith(page, at, "<font color=\"#") || StartsWith(page, at, "<a href=\""))) {
            const size_t quote = page.find('"', page.find('"', at) + 1);
            Require(quote != std::string::npos && page[quote + 1] == '>');
            const std::string value =
                page.substr(page.find('"', at) + 1, quote - page.find('"', at) - 1);
            Require(value.find('<') == std::string::npos && value.find('>') == std::string::npos);
            known = true;
        }
        Require(known);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const CString html(reinterpret_cast<const char*>(data), static_cast<int>(size));
    const std::vector<XHtmlRun> runs = ParseXHtml(html);
    RequireOnlySubsetTags(XHtmlPage(runs));
    for (const XHtmlRun& run : runs) {
        Require(run.lineBreak == run.text.IsEmpty());
        Require(run.text.str().find('\n') == std::string::npos);
        if (!run.link.IsEmpty())
            IsOpenableLink(run.link);
    }
    XHtmlPlainText(runs);
    return 0;
}
