/*
 * Edits the manual page breaks and resets or copies a page setup. The break lists stay sorted and
 * free of duplicates because both edits find their place by binary search, which in turn depends
 * on that order.
 */
#include "engine/core/book/print_info.h"

#include <algorithm>

void PageBreaks::Insert(LONG index) {
    auto at = std::lower_bound(m_breaks.begin(), m_breaks.end(), index);
    if (at == m_breaks.end() || *at != index)
        m_breaks.insert(at, index);
}

void PageBreaks::Remove(LONG index) {
    auto at = std::lower_bound(m_breaks.begin(), m_breaks.end(), index);
    if (at == m_breaks.end() || *at != index)
        return;
    m_breaks.erase(at);
    if (m_breaks.empty())
        Free();
}

// With breaks at 10 and 20, index 10 finds 10, index 11 finds 20, and index 21 sets found to -1.
bool PageBreaks::NextAtOrAfter(LONG index, LONG* found) const {
    auto at = std::lower_bound(m_breaks.begin(), m_breaks.end(), index);
    *found = at != m_breaks.end() ? *at : -1;
    return at != m_breaks.end();
}

void PrintInfo::SetDefaults() {
    // Flags 0x0043 become 0x0480: grid lines, row headings and landscape go, while bits from
    // 0x0800 up would stay.
    flags = WORD((flags & kKeptBySetDefaults) | kDefaultFlags);
    paperSize = 1;
    scale = 100;
    firstPage = 1;
    pagesWide = pagesTall = 1;
    quality = 0;
    yResolution = 0;
    copies = 1;
    std::fill(std::begin(margins), std::end(margins), kDefaultMargin);
    header.Empty();
    footer.Empty();
}

void PrintInfo::FreeHeaderFooter() {
    header.Empty();
    footer.Empty();
    rowBreaks.Free();
    colBreaks.Free();
}

void PrintInfo::CopyFrom(const PrintInfo& other) {
    // Without this test the call below would empty the very texts about to be copied.
    if (this == &other)
        return;
    FreeHeaderFooter();
    flags = WORD((flags & ~kCopiedFlags) | (other.flags & kCopiedFlags));
    header = other.header;
    footer = other.footer;
    for (int margin : {kLeft, kRight, kTop, kBottom})
        margins[margin] = other.margins[margin];
    paperSize = other.paperSize;
    scale = other.scale;
    firstPage = other.firstPage;
    pagesWide = other.pagesWide;
    pagesTall = other.pagesTall;
    quality = other.quality;
    yResolution = other.yResolution;
    copies = other.copies;
}
