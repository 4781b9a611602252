// CWBFormatRequest: a format change as the interface layer hands it to the
// sheet: a mask of the items to apply and one field per item. Colours come
// as RGB and become palette indexes when applied; alignments are 1-based.
// CWBRequestApplier applies one request to copies of cell formats at
// positions of a target range, for the length of one operation.
#pragma once

#include "engine/core/framework/ws_string.h"
#include "engine/core/model/ranges.h"
#include "engine/core/numfmt/num_fmt.h"
#include "platform/types.h"

#include <vector>

class CWBCellFormat;
class CWBFormatTables;

class CWBFormatRequest {
public:
    enum Mask : DWORD {
        kInnerHorizontal = 1u << 0,
        kInnerVertical = 1u << 1,
        kTopEdge = 1u << 2,
        kLeftEdge = 1u << 3,
        kBottomEdge = 1u << 4,
        kRightEdge = 1u << 5,
        kBorderMask = 0x3Fu,
        kHAlign = 1u << 8,
        kWrap = 1u << 9,
        kVAlign = 1u << 10,
        kAlignMask = 0x0F00u,
        kFontFace = 1u << 12,
        kCharset = 1u << 13,
        kFontSize = 1u << 14,
        kBold = 1u << 15,
        kItalic = 1u << 16,
        kUnderline = 1u << 17,
        kStrikeOut = 1u << 18,
        kFontColour = 1u << 19,
        kFontMask = 0xFF000u,
        kNumFmt = 1u << 20,
        kPattern = 1u << 21,
        kPatternForeground = 1u << 22,
        kPatternBackground = 1u << 23,
        kPatternMask = 0xE00000u,
        kLocked = 1u << 24,
        kHidden = 1u << 25,
        kRuleFormula = 1u << 26,
        kRuleMessage = 1u << 27,
    };
    // The lines in mask-bit order.
    enum LineItem : int {
        kLineInnerH,
        kLineInnerV,
        kLineTop,
        kLineLeft,
        kLineBottom,
        kLineRight,
        kLineItems
    };

    struct Line {
        BYTE style = 0;
        COLORREF colour = 0;
    };

    // All parts empty and the mask clear; with fromDefault every part but
    // the lines and alignments starts as the book's cell format 0 and its
    // font, number format, pattern, protection and rule (colours as RGB).
    explicit CWBFormatRequest(CWBFormatTables* book, bool fromDefault = false);
    CWBFormatRequest(const CWBFormatRequest&) = delete;
    CWBFormatRequest& operator=(const CWBFormatRequest&) = delete;

    CWBFormatTables* m_book;
    DWORD m_mask = 0;
    int m_hAlign = 0; // 1-based
    bool m_wrap = false;
    int m_vAlign = 0; // 1-based
    Line m_lines[kLineItems];
    int m_reserved = 0;
    CWSString m_faceName;
    BYTE m_charset = 0;
    WORD m_height = 0; // twips: points x 20
    bool m_bold = false;
    bool m_italic = false;
    bool m_underline = false;
    bool m_strikeOut = false;
    COLORREF m_fontColour = 0;
    CWBNumFmt m_numFmt;
    // With kNumFmt: an entry of the book's number formats used as it
    // stands (a built-in one); -1 adds m_numFmt instead.
    int m_numFmtIndex = -1;
    WORD m_pattern = 0;
    COLORREF m_foreground = 0;
    COLORREF m_background = 0;
    bool m_locked = false;
    bool m_hidden = false;
    std::vector<BYTE> m_ruleTokens;
    CWSString m_ruleMessage;
    // Merge the range into one merged area (not part of the mask).
    bool m_merge = false;
    // An entry of the book's cell formats that replaces each format before
    // the masked fields change it; -1 keeps the formats (not part of the
    // mask).
    int m_cellFormat = -1;
};

class CWBRequestApplier {
public:
    // range: the operation's target, whole rows and columns as in
    // ranges.h.
    CWBRequestApplier(CWBFormatTables& tables, const CWBFormatRequest& request,
                      const CWBRange& range);

    // Whether the result depends on the position (borders of a range of
    // more than one cell).
    bool DependsOnPosition() const;
    // Applies the request to a copy of a format at (row, col), which may
    // lie just outside the range: the neighbours of an edge lose the
    // facing side and take nothing else of the request. Adds fonts, number formats and rules to the
    // tables; a full table throws CWSMemoryException.
    void Apply(CWBCellFormat& format, LONG row, LONG col);

private:
    bool IsSingleCell() const;
    void ApplyBorders(CWBCellFormat& format, LONG row, LONG col);
    void SetLine(CWBCellFormat& format, int side, int item);
    void ApplyFont(CWBCellFormat& format);
    void ApplyRule(CWBCellFormat& format);

    CWBFormatTables& m_tables;
    const CWBFormatRequest& m_request;
    CWBRange m_range;
    int m_numFmtIndex = -1; // found or added once per operation
};
