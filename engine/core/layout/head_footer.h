// Page headers and footers: the code language of a page setup's header
// and footer texts ("&L", "&C", "&R" sections, fields such as "&P" and
// "&D", font codes such as "&B" and "&\"Face\"") read into three sections,
// each with its own font. ViewInfo::DrawHeadFooter draws them.
#pragma once

#include "engine/core/formats/font.h"

#include <string>

// What the fields of a header or footer stand for on one page.
struct HeadFooterFields {
    std::string sheetName;
    std::string bookName;
    std::string dateText;
    std::string timeText;
    int page = 1;
    int pageCount = 1;
};

struct HeadFooterSection {
    CWBFont font;
    std::string text;
};

enum HeadFooterPart { kHeadFooterLeft, kHeadFooterCentre, kHeadFooterRight, kHeadFooterParts };

// Reads `text` into the three sections, each starting with a copy of
// `base` and no text. A face name is cut to 31 bytes and at most 9 digits
// of a page offset are read, since the texts come from workbook files.
void ParseHeadFooter(const char* text, const HeadFooterFields& fields, const CWBFont& base,
                     HeadFooterSection (&sections)[kHeadFooterParts]);

// The fields of the view's book and sheet for a page: the date and time
// now, in the book's number formats 14 and 18.
HeadFooterFields PageFields(ViewInfo& info, int page, int pageCount);
