// How cells look, through the control interface layer: alignment,
// borders, fill pattern, protection, font, number format, validation rule,
// the book's default font and the preset number formats. Readers report
// the format of the active cell (or the sheet's default for whole rows,
// columns or the sheet selected); writers change every selected range of
// every selected sheet, and a protected sheet refuses with 30. Alignments
// are 1-based (horizontal 1 to 7, vertical 1 to 3) and colours RGB. Every
// operation starts with ToView and answers an engine error (0 success); a
// missing out-value is 2.
#pragma once

#include "engine/core/framework/errors.h"

class CWBWindowView;

// Orientation is always 0.
WBError GetAlignment(CWBWindowView* view, int* horizontal, int* wordWrap, int* vertical,
                     int* orientation);
// All three fields; orientation must be 0.
WBError SetAlignment(CWBWindowView* view, int horizontal, int wordWrap, int vertical,
                     int orientation);
// mask 1 horizontal, 2 wrap, 4 vertical; 8 is refused, 0 changes nothing.
WBError SetAlignmentMasked(CWBWindowView* view, int mask, int horizontal, int wordWrap,
                           int vertical);

// The four sides' styles and colours; shade is always 0.
WBError GetBorder(CWBWindowView* view, int* left, int* right, int* top, int* bottom, int* shade,
                  COLORREF* crLeft, COLORREF* crRight, COLORREF* crTop, COLORREF* crBottom);
// The outline on each range's edges and the four sides on every cell of
// it; a negative style leaves its side. Shade is not used.
WBError SetBorder(CWBWindowView* view, int outline, int left, int right, int top, int bottom,
                  int shade, COLORREF crOutline, COLORREF crLeft, COLORREF crRight, COLORREF crTop,
                  COLORREF crBottom);

// From the first selected drawing object with a fill, else the active
// format.
WBError GetPattern(CWBWindowView* view, int* pattern, COLORREF* foreground, COLORREF* background);
// Pattern 0 to 18 (2 otherwise) on the selected cells and drawing objects.
WBError SetPattern(CWBWindowView* view, int pattern, COLORREF foreground, COLORREF background);

WBError GetProtection(CWBWindowView* view, int* locked, int* hidden);
WBError SetProtection(CWBWindowView* view, int locked, int hidden);

// The fields of SetFont's mask.
enum WBFontMask : int {
    kFontMaskFace = 0x001,
    kFontMaskSize = 0x002, // points; a negative size is in twentieths of a point
    kFontMaskBold = 0x004,
    kFontMaskItalic = 0x008,
    kFontMaskUnderline = 0x010,
    kFontMaskStrikeOut = 0x020,
    kFontMaskColour = 0x040,
    kFontMaskRefused = 0x180,
    kFontMaskCharset = 0x200,
};
struct WBFontFields {
    int charset = 0;
    int size = 0; // points, or minus twentieths of a point
    int bold = 0;
    int italic = 0;
    int underline = 0;
    int strikeOut = 0;
    COLORREF colour = 0;
    int flag4 = 0; // the font's style bits 4 and 5
    int flag5 = 0;
};
// The active format's font: the face into the buffer, the size in points.
WBError GetFont(CWBWindowView* view, char* face, int faceSize, WBFontFields* font);
// The fields the mask selects (kFontMaskRefused gives 2; 0 changes
// nothing); a size must come to 1 to 32,767 twentieths of a point.
WBError SetFont(CWBWindowView* view, int mask, const char* face, const WBFontFields& font);
// Every field but the character set.
WBError SetFontAll(CWBWindowView* view, const char* face, const WBFontFields& font);
// The book's default font (its first): face, character set, size in points.
WBError GetBookFont(CWBWindowView* view, char* face, int faceSize, int* charset, int* size);
// size as SetFont's; every view of the book measures again.
WBError SetBookFont(CWBWindowView* view, const char* face, int charset, int size);

// The active format's number-format text: the standard form (the listed
// texts of built-in formats) or the local one.
WBError GetNumberFormat(CWBWindowView* view, char* buffer, int size);
WBError GetNumberFormatLocal(CWBWindowView* view, char* buffer, int size);
// 16 for a text that does not compile.
WBError SetNumberFormat(CWBWindowView* view, const char* text);
WBError SetNumberFormatLocal(CWBWindowView* view, const char* text);

// The preset built-in number formats.
WBError FormatGeneral(CWBWindowView* view);
WBError FormatThousands(CWBWindowView* view);
WBError FormatThousandsCents(CWBWindowView* view);
WBError FormatCurrencyNoCents(CWBWindowView* view);
WBError FormatCurrencyCents(CWBWindowView* view);
WBError FormatPercent(CWBWindowView* view);
WBError FormatScientific(CWBWindowView* view);
WBError FormatFraction(CWBWindowView* view);
WBError FormatDate(CWBWindowView* view);
// "h:mm" (20) under a 24-hour clock, else "h:mm AM/PM" (18).
WBError FormatTime(CWBWindowView* view);

// The active format's validation rule: its formula relative to the active
// cell (standard form, without "=") and its message.
WBError GetValidation(CWBWindowView* view, char* formula, int formulaSize, char* message,
                      int messageSize);
// A rule from the two texts (an empty formula has none) on the selection;
// a formula that does not compile gives the parser's code and leaves no
// rule behind.
WBError SetValidation(CWBWindowView* view, const char* formula, const char* message);
