// One report of a print job: fonts, column tables with their headings,
// page headers and footers made of left, centred and right parts with dot
// leaders, and page breaks. Subclasses create and measure their fonts,
// insert their columns and draw their header and footer.
#pragma once

#include "Ledgerly/shell/PrintJob.h"
#include "platform/cstring.h"
#include "platform/gdi.h"

#include <vector>

struct GPrintColumn {
    CString heading;
    double fraction = 0; // of the drawing rectangle's width
    int width = 0;
    int left = 0;
    enum { kRightGap = 1 }; // 1.5 % of the width left empty at the right
    int flags = 0;
};

struct GPrintTextBlock {
    CString text;
    UINT format = 0;
    int left = 0, top = 0, right = 0, bottom = 0;
    int lineHeight = 0; // 0: the unit's default row height
    enum { kCheckPageBreak = 1, kAdvance = 2 };
    int flags = 0;
};

class GPrintUnit {
public:
    explicit GPrintUnit(GPrintJob* job);
    virtual ~GPrintUnit();
    GPrintUnit(const GPrintUnit&) = delete;
    GPrintUnit& operator=(const GPrintUnit&) = delete;

    virtual BOOL Print();
    virtual void CalcColumnPositions();
    virtual void CreateFonts() {}
    virtual void InitMetrics() {}
    virtual void InsertColumn(int position, LPCSTR heading, double fraction, int line);
    virtual void StartPage();
    virtual void EndPage();
    virtual BOOL CheckPageBreak(int height);
    virtual void EndRow();
    virtual void PrintCell(int column, LPCSTR text, UINT format);
    virtual int DrawCellText(LPCSTR text, int length, RECT rect, UINT format, int column,
                             GPrintColumn* col);
    virtual void PrintColumnHeadings(UINT format, int style);
    virtual void DrawHeadingText(int column, LPCSTR text, int length, RECT rect, UINT format);
    virtual void PrintPageFooter() {}
    virtual void PrintPageHeader() {}
    virtual void CalcPrintableArea();
    virtual void PrintTextBlock(GPrintTextBlock* block);

    void PrintHeader(LPCSTR text);
    void PrintFooter(LPCSTR text);

    GPrintJob* Job() const { return m_job; }
    HFONT CurrentFont() const { return m_font; }
    void SetCurrentFont(HFONT font) { m_font = font; }
    std::vector<GPrintColumn*>& ActiveLine() { return m_lines[m_activeLine]; }

    int m_rowHeight = 0;
    int m_headingHeight = 0, m_footerBand = 0, m_headerBand = 0, m_rightInset = 0, m_leftInset = 0,
        m_footerLineHeight = 0, m_headerLineHeight = 0, m_defaultRowHeight = 0;
    size_t m_activeLine = 0;

protected:
    std::vector<std::vector<GPrintColumn*>> m_lines;
    HFONT m_font = nullptr;
    int m_headingGuard = 0;
    GPrintJob* m_job;
};

// Makes a font the unit's current one, selected into the job's device
// context, for its lifetime.
class GFontSelector {
public:
    GFontSelector(GPrintUnit* unit, HFONT font);
    ~GFontSelector();
    GFontSelector(const GFontSelector&) = delete;
    GFontSelector& operator=(const GFontSelector&) = delete;

private:
    GPrintUnit* m_unit;
    HFONT m_previousFont;
    HGDIOBJ m_previousObject;
};

// Selects a drawing object into the job's device context for its lifetime.
class GObjectSelector {
public:
    GObjectSelector(GPrintJob* job, HGDIOBJ object);
    ~GObjectSelector();
    GObjectSelector(const GObjectSelector&) = delete;
    GObjectSelector& operator=(const GObjectSelector&) = delete;

private:
    HDC m_dc;
    HGDIOBJ m_previous;
};
