// PrintInfo: a sheet's page setup: flags, paper, scale or fit to pages,
// first page number, copies, header and footer codes, six margins in
// inches, the manual page breaks and its own copy of the printer's device
// mode, kept in line with the process's default printer.
#pragma once

#include "platform/cstring.h"
#include "platform/types.h"

#include <vector>

class CWBSheet;

// Manual page breaks along one axis: distinct indexes in ascending order;
// a break at n means row (column) n starts a new page.
class PageBreaks {
public:
    // An index already present is ignored.
    void Insert(LONG index);
    // An absent index changes nothing.
    void Remove(LONG index);
    // The first break at or after index; false when there is none.
    bool NextAtOrAfter(LONG index, LONG* found) const;
    void Free() { std::vector<LONG>().swap(m_breaks); }

    int GetCount() const { return static_cast<int>(m_breaks.size()); }
    LONG operator[](int i) const { return m_breaks[static_cast<size_t>(i)]; }
    bool operator==(const PageBreaks&) const = default;

private:
    std::vector<LONG> m_breaks;
};

class PrintInfo {
public:
    enum Flags : WORD {
        kGridLines = 0x0001,
        kRowHeadings = 0x0002,
        kColHeadings = 0x0004,
        kCenterAcross = 0x0008,
        kCenterDown = 0x0010,
        kAcrossThenDown = 0x0020,
        kLandscape = 0x0040,
        kNoPrinterData = 0x0080, // not yet taken from a printer
        kBlackAndWhite = 0x0100,
        kFitToPages = 0x0200,
        kAutoFirstPage = 0x0400,
        kDefaultFlags = 0x0480,
        kKeptBySetDefaults = 0xFC80,
        kCopiedFlags = 0x07FF,
    };
    enum Margin { kLeft, kRight, kTop, kBottom, kHeader, kFooter, kMarginCount };
    static constexpr double kDefaultMargin = 0.5; // inches

    PrintInfo() = default;
    ~PrintInfo();
    PrintInfo(const PrintInfo&) = delete;
    PrintInfo& operator=(const PrintInfo&) = delete;

    // Flags (old & 0xFC80) | 0x0480, the sizes and counts to their
    // defaults, every margin 0.5 and no header or footer.
    void SetDefaults();
    void SetHeader(const char* text) { header = text != nullptr ? text : ""; }
    void SetFooter(const char* text) { footer = text != nullptr ? text : ""; }
    // Empties the header, the footer and both break lists.
    void FreeHeaderFooter();
    // Flags 0x0001..0x0400, header, footer, the left, right, top and bottom
    // margins, paper, scale, first page, fit, quality, resolution and
    // copies. This record's header and footer margins stay, its break
    // lists are left empty.
    void CopyFrom(const PrintInfo& other);
    // The page setup's own device mode (still owned by it), brought in
    // line with the default printer (another device or driver version
    // replaces the copy) and with this setup's orientation, paper, copies,
    // quality and resolution; null when it has none.
    HGLOBAL GetDevMode();
    // Takes the device mode (owned from then on). While the setup has not
    // taken the printer's settings yet (0x0080), it takes orientation,
    // paper, quality and resolution from it; the first device mode also
    // becomes the default printer's when there is none. Null: 0. 2 when the
    // block holds no device mode; nothing changes then.
    int SetDevMode(HGLOBAL devMode, CWBSheet* sheet);
    // Resets the printer DC to this setup's device mode: whether the DC
    // took it. Without a device mode the DC is left alone.
    bool ResetDC(HDC printerDC);

    WORD flags = kDefaultFlags;
    WORD paperSize = 1;
    WORD scale = 100; // percent
    WORD firstPage = 1;
    WORD pagesWide = 1;
    WORD pagesTall = 1;
    WORD quality = 0;     // 0: the printer's own
    WORD yResolution = 0; // 0: the printer's own
    WORD copies = 1;
    CString header;
    CString footer;
    double margins[kMarginCount] = {kDefaultMargin, kDefaultMargin, kDefaultMargin,
                                    kDefaultMargin, kDefaultMargin, kDefaultMargin};
    PageBreaks rowBreaks;
    PageBreaks colBreaks;

private:
    void FreeDevMode();

    HGLOBAL m_devMode = nullptr;
};
