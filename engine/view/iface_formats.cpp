/*
 * Reads and changes the look of cells on behalf of outside callers. A reader checks its
 * out-pointers, fetches the active format through ActiveFormatOf and translates it: 0-based
 * alignments to 1-based, palette indexes to RGB, font heights to points. Most writers either fill
 * a CWBFormatRequest, which ApplyChangeToSelection hands to the view, or call a view method
 * directly under GuardEngineCall. Null and range checks come before ToView, because ToView can
 * create a book and a refused argument should not have that effect.
 */
#include "engine/view/iface_formats.h"

#include "engine/core/book/book.h"
#include "engine/core/book/sheet.h"
#include "engine/core/calc/formula_service.h"
#include "engine/core/formats/cell_format.h"
#include "engine/core/formats/cell_rule.h"
#include "engine/core/formats/font.h"
#include "engine/core/formats/format_request.h"
#include "engine/core/formats/palette.h"
#include "engine/core/framework/error_boundary.h"
#include "engine/core/framework/locale.h"
#include "engine/view/iface_entry.h"
#include "engine/view/window_view.h"

#include <cstdlib>
#include <initializer_list>
#include <vector>

namespace {
// An engine exception (a full format table) becomes 3.
template <class Body> WBError GuardEngineCall(Body&& body) {
    // Wraps the engine calls that modify formats, so that an exception comes back as an error code
    // instead of leaving through the interface.
    return CatchEngineErrors(WBCatchSite::Edit, body);
}

constexpr int kHorizontalKinds = 7;
constexpr int kVerticalKinds = 3;
constexpr int kLastPattern = 18;
// In twentieths of a point, so the largest size in whole points is 1638 (32,760); 1639 would come
// to 32,780.
constexpr WORD kLargestFontHeight = 0x7FFF;
// The mask bits of SetAlignmentMasked; they are tested singly and combined, so each must stay a
// separate power of two.
constexpr int kAlignHorizontal = 1;
constexpr int kAlignWrap = 2;
constexpr int kAlignVertical = 4;
constexpr int kAlignRefused = 8;
// The built-in number formats of the presets.
enum PresetFormat : int {
    // The values are format indexes handed to the view as they are, so they cannot be renumbered
    // to close the gaps.
    kPresetGeneral = 0,
    kPresetThousands = 3,
    kPresetThousandsCents = 4,
    kPresetCurrency = 5,
    kPresetCurrencyCents = 7,
    kPresetPercent = 9,
    kPresetScientific = 11,
    kPresetFraction = 13,
    kPresetDate = 14,
    kPresetTime12 = 18,
    kPresetTime24 = 20,
};

// Lets a reader refuse the call before it has written to any of its out-values.
bool AnyMissing(std::initializer_list<const void*> outs) {
    for (const void* out : outs)
        if (out == nullptr)
            return true;
    return false;
}

// The view with a book, and the format its readers report.
WBError ActiveFormatOf(CWBWindowView* view, const CWBCellFormat** format) {
    // ToView has to come first: it supplies the book that the callers go on to use for palette,
    // font and rule lookups.
    if (WBError error = ToView(view); error != WBERR_NONE)
        return error;
    *format = view->GetActiveFormat();
    return *format != nullptr ? WBERR_NONE : WBERR_NO_TABLE;
}

COLORREF PaletteRgb(CWBWindowView* view, int index) {
    // Uses the book without a test, so it may be called only after ToView has succeeded.
    return view->GetBook()->GetPalette().GetColor(index);
}

// A change record of the view's book applied to the selection.
template <class Fill> WBError ApplyChangeToSelection(CWBWindowView* view, Fill fill) {
    // The request is built from the book, so the view must have one before the change is
    // constructed.
    if (WBError error = ToView(view); error != WBERR_NONE)
        return error;
    CWBFormatRequest change(view->GetBook());
    // The fill step can still refuse, as SetValidation does for a formula that does not compile;
    // the selection is then untouched.
    if (WBError error = fill(change); error != WBERR_NONE)
        return error;
    return GuardEngineCall([&]() { return view->ApplyFormatChange(change); });
}

bool IsInterfaceKind(int value, int last) {
    return value >= 1 && value <= last;
}

// A font size as the interface gives it (points, or minus twentieths of a
// point) in twentieths of a point; false outside a font's heights.
bool FontHeight(int size, WORD* height) {
    // Points are multiplied by 20 and negative sizes only change sign: 10 gives 200, and -210
    // gives 210, which is ten and a half points. Zero gives 0 and is refused below.
    const long twentieths = size < 0 ? -static_cast<long>(size) : static_cast<long>(size) * 20;
    if (twentieths < 1 || twentieths > kLargestFontHeight)
        return false;
    *height = static_cast<WORD>(twentieths);
    return true;
}

WBError ApplyPreset(CWBWindowView* view, int index) {
    if (WBError error = ToView(view); error != WBERR_NONE)
        return error;
    return GuardEngineCall([&]() { return view->ApplyNumberFormat(index); });
}

WBError NumberFormatText(CWBWindowView* view, char* buffer, int size, int kind) {
    // The buffer is emptied before anything else can fail, so a caller that ignores the error
    // still reads a terminated text.
    if (WBError error = ClearBuffer(buffer, size); error != WBERR_NONE)
        return error;
    const CWBCellFormat* format = nullptr;
    if (WBError error = ActiveFormatOf(view, &format); error != WBERR_NONE)
        return error;
    // The kind picks the form of the text, 1 for the standard one and 0 for the local one;
    // SetFormatTextOfKind takes the same values.
    return CopyToBuffer(view->GetNumberFormatText(kind, format->GetNumFmt()), buffer, size);
}

WBError SetFormatTextOfKind(CWBWindowView* view, const char* text, int kind) {
    if (WBError error = ToView(view); error != WBERR_NONE)
        return error;
    return GuardEngineCall([&]() { return view->SetNumberFormatTextByKind(text, kind); });
}

// A rule formula's text without the "=" a user may type before it.
const char* RuleFormulaText(const char* text) {
    // A missing formula is treated as an empty one, so the caller can look at the first character
    // without a null test.
    if (text == nullptr)
        return "";
    // Only one leading sign is dropped: "=A1>0" becomes "A1>0", and "=" alone becomes the empty
    // text, which means no formula.
    return *text == '=' ? text + 1 : text;
}
} // namespace

WBError GetAlignment(CWBWindowView* view, int* horizontal, int* wordWrap, int* vertical,
                     int* orientation) {
    // All four pointers are required, even the one for orientation, which receives a constant.
    if (AnyMissing({horizontal, wordWrap, vertical, orientation}))
        return WBERR_INVALID_PARAMETER;
    const CWBCellFormat* format = nullptr;
    if (WBError error = ActiveFormatOf(view, &format); error != WBERR_NONE)
        return error;
    *horizontal = format->GetHAlign() + 1;
    *wordWrap = format->IsWrap() ? 1 : 0;
    *vertical = format->GetVAlign() + 1;
    *orientation = 0;
    return WBERR_NONE;
}

WBError SetAlignment(CWBWindowView* view, int horizontal, int wordWrap, int vertical,
                     int orientation) {
    // The masked form has no orientation argument, so it must be tested here. The other two tests
    // are made again there.
    if (!IsInterfaceKind(horizontal, kHorizontalKinds) ||
        !IsInterfaceKind(vertical, kVerticalKinds) || orientation != 0)
        return WBERR_INVALID_PARAMETER;
    return SetAlignmentMasked(view, kAlignHorizontal | kAlignWrap | kAlignVertical, horizontal,
                              wordWrap, vertical);
}

WBError SetAlignmentMasked(CWBWindowView* view, int mask, int horizontal, int wordWrap,
                           int vertical) {
    // Only selected fields are tested: with mask 2 the two alignments may hold anything, as their
    // bits are not set in the change.
    if ((mask & kAlignRefused) != 0 ||
        ((mask & kAlignHorizontal) != 0 && !IsInterfaceKind(horizontal, kHorizontalKinds)) ||
        ((mask & kAlignVertical) != 0 && !IsInterfaceKind(vertical, kVerticalKinds)))
        return WBERR_INVALID_PARAMETER;
    // Bits outside the three fields count as nothing selected, so a mask of 16 acts like 0. The
    // view still gets its book, and no change is applied.
    if ((mask & (kAlignHorizontal | kAlignWrap | kAlignVertical)) == 0)
        return ToView(view);
    return ApplyChangeToSelection(view, [&](CWBFormatRequest& change) {
        // The interface bits are translated one by one, since the request has its own field bits.
        if (mask & kAlignHorizontal)
            change.m_mask |= CWBFormatRequest::kHAlign;
        if (mask & kAlignWrap)
            change.m_mask |= CWBFormatRequest::kWrap;
        if (mask & kAlignVertical)
            change.m_mask |= CWBFormatRequest::kVAlign;
        // The alignments enter the request 1-based, just as they were given, unlike the format's
        // own values, to which GetAlignment adds one.
        change.m_hAlign = horizontal;
        change.m_wrap = wordWrap != 0;
        change.m_vAlign = vertical;
        return WBERR_NONE;
    });
}

WBError GetBorder(CWBWindowView* view, int* left, int* right, int* top, int* bottom, int* shade,
                  COLORREF* crLeft, COLORREF* crRight, COLORREF* crTop, COLORREF* crBottom) {
    if (AnyMissing({left, right, top, bottom, shade, crLeft, crRight, crTop, crBottom}))
        return WBERR_INVALID_PARAMETER;
    const CWBCellFormat* format = nullptr;
    if (WBError error = ActiveFormatOf(view, &format); error != WBERR_NONE)
        return error;
    const CWBBorders& borders = format->Borders();
    // Ties each side of the format to the two pointers that receive it, so that one loop serves
    // all four sides and a style cannot be paired with another side's colour.
    const struct {
        int side;
        int* style;
        COLORREF* colour;
    } sides[] = {{CWBBorders::kLeft, left, crLeft},
                 {CWBBorders::kRight, right, crRight},
                 {CWBBorders::kTop, top, crTop},
                 {CWBBorders::kBottom, bottom, crBottom}};
    for (const auto& s : sides) {
        *s.style = borders.GetSide(s.side).style;
        *s.colour = PaletteRgb(view, borders.GetSide(s.side).colour);
    }
    *shade = 0;
    return WBERR_NONE;
}

WBError SetBorder(CWBWindowView* view, int outline, int left, int right, int top, int bottom,
                  int /*shade*/, COLORREF crOutline, COLORREF crLeft, COLORREF crRight,
                  COLORREF crTop, COLORREF crBottom) {
    if (WBError error = ToView(view); error != WBERR_NONE)
        return error;
    // The view receives sides by position, so both arrays must keep the same order: outline, left,
    // right, top, bottom. Styles are passed on without a range test here, because a negative one
    // has a meaning.
    const int styles[5] = {outline, left, right, top, bottom};
    const COLORREF colours[5] = {crOutline, crLeft, crRight, crTop, crBottom};
    return GuardEngineCall([&]() { return view->SetBorders(styles, colours); });
}

WBError GetPattern(CWBWindowView* view, int* pattern, COLORREF* foreground, COLORREF* background) {
    if (AnyMissing({pattern, foreground, background}))
        return WBERR_INVALID_PARAMETER;
    if (WBError error = ToView(view); error != WBERR_NONE)
        return error;
    // The view fills the out-values itself, since the source may be a drawing object and not the
    // active cell's format.
    return view->GetPattern(pattern, foreground, background);
}

WBError SetPattern(CWBWindowView* view, int pattern, COLORREF foreground, COLORREF background) {
    // Both ends are accepted, so there are 19 patterns, 0 to 18.
    if (pattern < 0 || pattern > kLastPattern)
        return WBERR_INVALID_PARAMETER;
    if (WBError error = ToView(view); error != WBERR_NONE)
        return error;
    return GuardEngineCall([&]() { return view->SetPattern(pattern, foreground, background); });
}

WBError GetProtection(CWBWindowView* view, int* locked, int* hidden) {
    if (AnyMissing({locked, hidden}))
        return WBERR_INVALID_PARAMETER;
    const CWBCellFormat* format = nullptr;
    if (WBError error = ActiveFormatOf(view, &format); error != WBERR_NONE)
        return error;
    *locked = format->IsLocked() ? 1 : 0;
    *hidden = format->IsHidden() ? 1 : 0;
    return WBERR_NONE;
}

WBError SetProtection(CWBWindowView* view, int locked, int hidden) {
    return ApplyChangeToSelection(view, [&](CWBFormatRequest& change) {
        // Both fields are always selected, so a caller that wants to change one must pass the
        // current value of the other, for example from GetProtection. Any nonzero argument counts
        // as set.
        change.m_mask = CWBFormatRequest::kLocked | CWBFormatRequest::kHidden;
        change.m_locked = locked != 0;
        change.m_hidden = hidden != 0;
        return WBERR_NONE;
    });
}

WBError GetFont(CWBWindowView* view, char* face, int faceSize, WBFontFields* font) {
    // Comes before the test of font, so the face buffer is emptied even when the call is then
    // refused for a missing structure.
    if (WBError error = ClearBuffer(face, faceSize); error != WBERR_NONE)
        return error;
    if (font == nullptr)
        return WBERR_INVALID_PARAMETER;
    const CWBCellFormat* format = nullptr;
    if (WBError error = ActiveFormatOf(view, &format); error != WBERR_NONE)
        return error;
    // The format holds only an index into the book's fonts, so the record is looked up and may be
    // absent.
    const CWBFont* record = view->GetBook()->GetFont(format->GetFont());
    if (record == nullptr)
        return WBERR_NOT_EXIST;
    const WORD style = record->GetStyle();
    font->charset = record->GetCharset();
    // Integer division drops part of a point: a height of 210 reports 10. Writing that size back
    // with SetFont would give 200.
    font->size = record->GetHeight() / 20;
    // The comparison turns a style bit into 0 or 1, so callers never see the bit's own value.
    font->bold = (style & CWBFont::kBold) != 0;
    font->italic = (style & CWBFont::kItalic) != 0;
    font->underline = (style & CWBFont::kUnderline) != 0;
    font->strikeOut = (style & CWBFont::kStrikeOut) != 0;
    font->colour = PaletteRgb(view, record->GetColour());
    font->flag4 = (style & CWBFont::kAttribute10) != 0;
    font->flag5 = (style & CWBFont::kAttribute20) != 0;
    // Copied last, so the other fields are already filled when a short buffer makes this answer
    // WBERR_BUFFER_TOO_SMALL.
    return CopyToBuffer(record->GetName(), face, faceSize);
}

WBError SetFont(CWBWindowView* view, int mask, const char* face, const WBFontFields& font) {
    // Either of the two bits 0x080 and 0x100 is enough to refuse the whole call, whatever else is
    // selected.
    if ((mask & kFontMaskRefused) != 0)
        return WBERR_INVALID_PARAMETER;
    // Stays 0 when the size is not selected; font.size is then not examined, so its default of 0
    // does not fail the call.
    WORD height = 0;
    if ((mask & kFontMaskSize) != 0 && !FontHeight(font.size, &height))
        return WBERR_INVALID_PARAMETER;
    if (mask == 0)
        return ToView(view);
    return ApplyChangeToSelection(view, [&](CWBFormatRequest& change) {
        using R = CWBFormatRequest;
        // Pairs each interface bit with the request's own bit. A field added to WBFontMask needs a
        // row here, or selecting it changes nothing.
        const struct {
            int bit;
            DWORD field;
        } fields[] = {{kFontMaskFace, R::kFontFace},       {kFontMaskSize, R::kFontSize},
                      {kFontMaskBold, R::kBold},           {kFontMaskItalic, R::kItalic},
                      {kFontMaskUnderline, R::kUnderline}, {kFontMaskStrikeOut, R::kStrikeOut},
                      {kFontMaskColour, R::kFontColour},   {kFontMaskCharset, R::kCharset}};
        for (const auto& f : fields)
            if (mask & f.bit)
                change.m_mask |= f.field;
        // Every value is stored, selected or not; the bits gathered above say which of them were
        // asked for. A missing face is stored as the empty text.
        change.m_faceName.Assign(face != nullptr ? face : "");
        // The request keeps the character set in one byte, so only the low eight bits of the
        // argument survive.
        change.m_charset = static_cast<BYTE>(font.charset);
        change.m_height = height;
        change.m_bold = font.bold != 0;
        change.m_italic = font.italic != 0;
        change.m_underline = font.underline != 0;
        change.m_strikeOut = font.strikeOut != 0;
        change.m_fontColour = font.colour;
        return WBERR_NONE;
    });
}

WBError SetFontAll(CWBWindowView* view, const char* face, const WBFontFields& font) {
    // These seven bits make 0x07F. Because the size is among them, font.size must be valid here,
    // and a default-constructed WBFontFields is refused.
    return SetFont(view,
                   kFontMaskFace | kFontMaskSize | kFontMaskBold | kFontMaskItalic |
                       kFontMaskUnderline | kFontMaskStrikeOut | kFontMaskColour,
                   face, font);
}

WBError GetBookFont(CWBWindowView* view, char* face, int faceSize, int* charset, int* size) {
    if (WBError error = ClearBuffer(face, faceSize); error != WBERR_NONE)
        return error;
    if (AnyMissing({charset, size}))
        return WBERR_INVALID_PARAMETER;
    if (WBError error = ToView(view); error != WBERR_NONE)
        return error;
    // Font 0 is the book's default, so no active format is needed and the selection plays no part.
    const CWBFont* record = view->GetBook()->GetFont(0);
    if (record == nullptr)
        return WBERR_NOT_EXIST;
    *charset = record->GetCharset();
    *size = record->GetHeight() / 20;
    return CopyToBuffer(record->GetName(), face, faceSize);
}

WBError SetBookFont(CWBWindowView* view, const char* face, int charset, int size) {
    WORD height = 0;
    if (!FontHeight(size, &height))
        return WBERR_INVALID_PARAMETER;
    if (WBError error = ToView(view); error != WBERR_NONE)
        return error;
    // The result of the view's call is not used, so an error can come only from an exception that
    // the guard catches.
    return GuardEngineCall([&]() {
        view->SetBookFont(face != nullptr ? face : "", static_cast<BYTE>(charset), height);
        return WBERR_NONE;
    });
}

WBError GetNumberFormat(CWBWindowView* view, char* buffer, int size) {
    return NumberFormatText(view, buffer, size, 1);
}

WBError GetNumberFormatLocal(CWBWindowView* view, char* buffer, int size) {
    return NumberFormatText(view, buffer, size, 0);
}

WBError SetNumberFormat(CWBWindowView* view, const char* text) {
    return SetFormatTextOfKind(view, text, 1);
}

WBError SetNumberFormatLocal(CWBWindowView* view, const char* text) {
    return SetFormatTextOfKind(view, text, 0);
}

WBError FormatGeneral(CWBWindowView* view) {
    return ApplyPreset(view, kPresetGeneral);
}
WBError FormatThousands(CWBWindowView* view) {
    return ApplyPreset(view, kPresetThousands);
}
WBError FormatThousandsCents(CWBWindowView* view) {
    return ApplyPreset(view, kPresetThousandsCents);
}
WBError FormatCurrencyNoCents(CWBWindowView* view) {
    return ApplyPreset(view, kPresetCurrency);
}
WBError FormatCurrencyCents(CWBWindowView* view) {
    return ApplyPreset(view, kPresetCurrencyCents);
}
WBError FormatPercent(CWBWindowView* view) {
    return ApplyPreset(view, kPresetPercent);
}
WBError FormatScientific(CWBWindowView* view) {
    return ApplyPreset(view, kPresetScientific);
}
WBError FormatFraction(CWBWindowView* view) {
    return ApplyPreset(view, kPresetFraction);
}
WBError FormatDate(CWBWindowView* view) {
    return ApplyPreset(view, kPresetDate);
}
WBError FormatTime(CWBWindowView* view) {
    // The clock setting is read at the moment of the call, and the cells receive one of two fixed
    // format indexes.
    return ApplyPreset(view, TheLocale().m_clock24 ? kPresetTime24 : kPresetTime12);
}

WBError GetValidation(CWBWindowView* view, char* formula, int formulaSize, char* message,
                      int messageSize) {
    // Both buffers are emptied before the rule is looked up, so a format without a rule answers 0
    // with two empty texts.
    if (WBError error = ClearBuffer(formula, formulaSize); error != WBERR_NONE)
        return error;
    if (WBError error = ClearBuffer(message, messageSize); error != WBERR_NONE)
        return error;
    const CWBCellFormat* format = nullptr;
    if (WBError error = ActiveFormatOf(view, &format); error != WBERR_NONE)
        return error;
    const CWBCellRule* rule = view->GetBook()->GetCellRuleOf(*format);
    if (rule == nullptr)
        return WBERR_NONE;
    // References in the rule are stored relative to a cell, so the text is produced as seen from
    // the active one; the same rule can read differently from another cell.
    const CWBCellPos active = view->GetActiveCell();
    const std::vector<BYTE>& tokens = rule->GetFormulaTokens();
    // A rule may consist of a message alone. It has no tokens, and the formula text is then empty
    // without the service being asked.
    const std::string text =
        tokens.empty()
            ? std::string()
            : CWBFormulaService({view->GetBook(), view->GetSheet(), active.row, active.col})
                  .Text(tokens.data(), static_cast<int>(tokens.size()), true);
    // If the formula does not fit, the call ends here and the message buffer stays empty.
    if (WBError error = CopyToBuffer(text, formula, formulaSize); error != WBERR_NONE)
        return error;
    return CopyToBuffer(rule->GetText(), message, messageSize);
}

WBError SetValidation(CWBWindowView* view, const char* formula, const char* message) {
    return ApplyChangeToSelection(view, [&](CWBFormatRequest& change) -> WBError {
        const char* text = RuleFormulaText(formula);
        // With an empty formula nothing is compiled and the request's tokens are left as
        // constructed, while the message is still set.
        if (*text != '\0') {
            // The same position that GetValidation uses to produce the text, so a rule read back
            // from the same active cell refers to the same cells.
            const CWBCellPos active = view->GetActiveCell();
            CWBFormulaService service({view->GetBook(), view->GetSheet(), active.row, active.col});
            // Needs its own guard, because the fill step runs before the one that
            // ApplyChangeToSelection puts around the change.
            const WBError error = GuardEngineCall([&]() {
                return service.Compile(text, CWBFormulaService::kOffsets, true,
                                       change.m_ruleTokens);
            });
            if (error != WBERR_NONE)
                return error;
        }
        // Both parts are selected even when one is empty, so the new pair replaces the formula and
        // the message together and no part of an earlier rule is kept.
        change.m_mask = CWBFormatRequest::kRuleFormula | CWBFormatRequest::kRuleMessage;
        change.m_ruleMessage.Assign(message != nullptr ? message : "");
        return WBERR_NONE;
    });
}
