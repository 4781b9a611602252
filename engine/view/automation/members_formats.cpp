// Members on how the selected cells look: alignment, borders, pattern,
// protection, fonts, number formats, validation, the book's default font,
// the preset number formats, and the fill of the selected drawing objects.
#include "engine/core/book/book.h"
#include "engine/core/book/draw_objects.h"
#include "engine/core/formats/palette.h"
#include "engine/view/automation/member_binding.h"
#include "engine/view/automation/member_values.h"
#include "engine/view/iface_entry.h"
#include "engine/view/iface_formats.h"
#include "engine/view/window_view.h"

#include <array>
#include <string>
#include <type_traits>

namespace {
using View = CWBWindowView*;

constexpr int kFaceCapacity = 2048;
constexpr int kObjectFillPatterns = 19; // 0 to 18
constexpr WBError kErrNoObjectFill = 35;

// The setter that changes one alignment field, the others left alone.
template <int Mask> WBError SetAlignmentField(View view, int value) {
    return SetAlignmentMasked(view, Mask, value, value, value);
}

// The active format's font, field by field.
WBError GetFontFields(View view, char* face, int faceSize, int* charset, int* size, int* bold,
                      int* italic, int* underline, int* strikeOut, COLORREF* colour, int* flag4,
                      int* flag5) {
    WBFontFields font;
    WBError error = GetFont(view, face, faceSize, &font);
    if (error != WBERR_NONE)
        return error;
    *charset = font.charset;
    *size = font.size;
    *bold = font.bold;
    *italic = font.italic;
    *underline = font.underline;
    *strikeOut = font.strikeOut;
    *colour = font.colour;
    *flag4 = font.flag4;
    *flag5 = font.flag5;
    return WBERR_NONE;
}
// The same without the character set.
WBError GetFontNoCharset(View view, char* face, int faceSize, int* size, int* bold, int* italic,
                         int* underline, int* strikeOut, COLORREF* colour, int* flag4, int* flag5) {
    int charset = 0;
    return GetFontFields(view, face, faceSize, &charset, size, bold, italic, underline, strikeOut,
                         colour, flag4, flag5);
}
WBError GetFontFace(View view, char* face, int faceSize) {
    WBFontFields font;
    return GetFont(view, face, faceSize, &font);
}
template <auto Field> WBError GetFontField(View view, LONG* value) {
    std::array<char, kFaceCapacity> face{};
    WBFontFields font;
    WBError error = GetFont(view, face.data(), kFaceCapacity, &font);
    if (error == WBERR_NONE)
        *value = static_cast<LONG>(font.*Field);
    return error;
}
// One font field changed on the selection: the mask selects it.
WBError SetFontFace(View view, const char* face) {
    return SetFont(view, kFontMaskFace, face, WBFontFields{});
}
template <auto Field, int Mask> WBError SetFontField(View view, LONG value) {
    WBFontFields font;
    font.*Field = static_cast<std::remove_reference_t<decltype(font.*Field)>>(value);
    return SetFont(view, Mask, nullptr, font);
}
WBFontFields FontOf(int size, int bold, int italic, int underline, int strikeOut, COLORREF colour,
                    int flag4, int flag5) {
    WBFontFields font;
    font.size = size;
    font.bold = bold;
    font.italic = italic;
    font.underline = underline;
    font.strikeOut = strikeOut;
    font.colour = colour;
    font.flag4 = flag4;
    font.flag5 = flag5;
    return font;
}
// Every field the font change takes; the style bits 4 and 5 are read only.
WBError SetFontEvery(View view, const char* face, int charset, int size, int bold, int italic,
                     int underline, int strikeOut, COLORREF colour, int flag4, int flag5) {
    WBFontFields font = FontOf(size, bold, italic, underline, strikeOut, colour, flag4, flag5);
    font.charset = charset;
    return SetFont(view,
                   kFontMaskFace | kFontMaskSize | kFontMaskBold | kFontMaskItalic |
                       kFontMaskUnderline | kFontMaskStrikeOut | kFontMaskColour | kFontMaskCharset,
                   face, font);
}
WBError SetFontAllFields(View view, const char* face, int size, int bold, int italic, int underline,
                         int strikeOut, COLORREF colour, int flag4, int flag5) {
    return SetFontAll(view, face,
                      FontOf(size, bold, italic, underline, strikeOut, colour, flag4, flag5));
}

// The book's default font: face, character set and size, one changed at
// a time (the others read first and written back).
struct BookFont {
    std::string face;
    int charset = 0;
    int size = 0;
    WBError Read(View view) {
        std::array<char, kFaceCapacity> buffer{};
        WBError error = GetBookFont(view, buffer.data(), kFaceCapacity, &charset, &size);
        face = buffer.data();
        return error;
    }
    WBError Write(View view) const { return SetBookFont(view, face.c_str(), charset, size); }
};
template <class Change> WBError ChangeBookFont(View view, Change change) {
    BookFont font;
    if (WBError error = font.Read(view); error != WBERR_NONE)
        return error;
    change(font);
    return font.Write(view);
}
WBError GetBookFontFace(View view, char* face, int faceSize) {
    int charset = 0, size = 0;
    return GetBookFont(view, face, faceSize, &charset, &size);
}
WBError GetBookFontNameSize(View view, char* face, int faceSize, int* size) {
    int charset = 0;
    return GetBookFont(view, face, faceSize, &charset, size);
}
WBError GetBookFontNumbers(View view, int* charset, int* size) {
    std::array<char, kFaceCapacity> face{};
    return GetBookFont(view, face.data(), kFaceCapacity, charset, size);
}
template <int BookFont::*Field> WBError SetBookFontValue(View view, LONG value) {
    return ChangeBookFont(view, [value](BookFont& font) { font.*Field = value; });
}
WBError SetBookFontFace(View view, const char* face) {
    return ChangeBookFont(view, [face](BookFont& font) { font.face = face; });
}
WBError SetBookFontNameSize(View view, const char* face, int size) {
    return ChangeBookFont(view, [face, size](BookFont& font) {
        font.face = face;
        font.size = size;
    });
}

// The fill of the selected drawing objects: the pattern, or its fill or
// pattern colour (RGB), read from the first one with a fill.
enum class FillPart { kPattern, kColour, kPatternColour };

template <FillPart P> WBError GetObjectFill(View view, LONG* value) {
    if (WBError error = ToView(view); error != WBERR_NONE)
        return error;
    if (view->Selection().ObjectCount() == 0)
        return kErrNoObjectFill;
    int pattern = 0;
    COLORREF colour = 0, patternColour = 0;
    WBError error = GetPattern(view, &pattern, &colour, &patternColour);
    if (error != WBERR_NONE)
        return error;
    if constexpr (P == FillPart::kPattern)
        *value = static_cast<USHORT>(pattern);
    else
        *value = static_cast<LONG>(P == FillPart::kColour ? colour : patternColour);
    return WBERR_NONE;
}
// A picture keeps the fill its frame was made with: the members pass it
// over like an object without a fill.
bool TakesFill(const CWBDrawObj& object, CWBObjFill* fill) {
    return object.GetType() != CWBDrawObj::kPicture && object.GetFill(fill);
}
// Every selected object with a fill takes the value and loses its
// automatic flag; the others are passed over.
template <FillPart P> WBError SetObjectFill(View view, LONG value) {
    if constexpr (P == FillPart::kPattern) {
        SHORT pattern = static_cast<SHORT>(value);
        if (pattern < 0 || pattern >= kObjectFillPatterns)
            return WBERR_INVALID_PARAMETER;
    }
    if (WBError error = ToView(view); error != WBERR_NONE)
        return error;
    BYTE index = 0;
    if constexpr (P != FillPart::kPattern)
        index = static_cast<BYTE>(view->GetBook()->GetPalette().FindNearest(
            static_cast<COLORREF>(value), CWSPalette::kEntries, P == FillPart::kColour ? 0 : 1));
    bool filled = false;
    for (int i = 0; i < view->Selection().ObjectCount(); ++i) {
        CWBDrawObj* object = view->Selection().ObjectAt(i);
        CWBObjFill fill;
        if (!TakesFill(*object, &fill))
            continue;
        if constexpr (P == FillPart::kPattern)
            fill.pattern = static_cast<BYTE>(value);
        else if constexpr (P == FillPart::kColour)
            fill.colour = index;
        else
            fill.patternColour = index;
        fill.automatic = 0;
        object->SetFill(fill);
        view->UpdateObject(object, false, false);
        view->SetModified();
        filled = true;
    }
    return filled ? WBERR_NONE : kErrNoObjectFill;
}
} // namespace

std::optional<HRESULT> InvokeFormatMember(MemberContext& c) {
    switch (c.member.id) {
    case 84:
        return Property(c, GetNumberFormat, SetNumberFormat);
    case 1330:
        return Property(c, GetNumberFormatLocal, SetNumberFormatLocal);
    case 114:
        return CallOp(c, GetAlignment);
    case 212:
        return CallOp(c, SetAlignment);
    case 1307:
        return Property(c, GetValueOf<GetAlignment, 1>, SetAlignmentField<1>);
    case 1308:
        return Property(c, GetValueOf<GetAlignment, 2>, SetAlignmentField<2>);
    case 1309:
        return Property(c, GetValueOf<GetAlignment, 3>, SetAlignmentField<4>);
    case 115:
        return CallOp(c, GetBorder);
    case 213:
        return CallOp(c, SetBorder);
    case 118:
        return CallOp(c, GetPattern);
    case 221:
        return CallOp(c, SetPattern);
    case 119:
        return CallOp(c, GetProtection);
    case 225:
        return CallOp(c, SetProtection);
    case 116:
        return CallOp(c, GetFontNoCharset);
    case 1431:
        return CallOp(c, GetFontFields);
    case 1432:
        return CallOp(c, SetFontEvery);
    case 217:
        return CallOp(c, SetFontAllFields);
    case 1300:
        return Property(c, GetFontFace, SetFontFace);
    case 1433:
        return Property(c, GetFontField<&WBFontFields::charset>,
                        SetFontField<&WBFontFields::charset, kFontMaskCharset>);
    case 1301:
        return Property(c, GetFontField<&WBFontFields::size>,
                        SetFontField<&WBFontFields::size, kFontMaskSize>);
    case 1302:
        return Property(c, GetFontField<&WBFontFields::bold>,
                        SetFontField<&WBFontFields::bold, kFontMaskBold>);
    case 1303:
        return Property(c, GetFontField<&WBFontFields::italic>,
                        SetFontField<&WBFontFields::italic, kFontMaskItalic>);
    case 1304:
        return Property(c, GetFontField<&WBFontFields::underline>,
                        SetFontField<&WBFontFields::underline, kFontMaskUnderline>);
    case 1305:
        return Property(c, GetFontField<&WBFontFields::strikeOut>,
                        SetFontField<&WBFontFields::strikeOut, kFontMaskStrikeOut>);
    case 1306:
        return Property(c, GetFontField<&WBFontFields::colour>,
                        SetFontField<&WBFontFields::colour, kFontMaskColour>);
    case 170:
        return CallOp(c, GetBookFontNameSize);
    case 216:
        return CallOp(c, SetBookFontNameSize);
    case 1434:
        return CallOp(c, GetBookFont);
    case 1435:
        return CallOp(c, SetBookFont);
    case 1361:
        return Property(c, GetBookFontFace, SetBookFontFace);
    case 1362:
        return Property(c, GetValueOf<GetBookFontNumbers, 2>, SetBookFontValue<&BookFont::size>);
    case 1436:
        return Property(c, GetValueOf<GetBookFontNumbers, 1>, SetBookFontValue<&BookFont::charset>);
    case 155:
        return CallOp(c, FormatCurrencyNoCents);
    case 156:
        return CallOp(c, FormatCurrencyCents);
    case 158:
        return CallOp(c, FormatThousands);
    case 159:
        return CallOp(c, FormatThousandsCents);
    case 161:
        return CallOp(c, FormatFraction);
    case 162:
        return CallOp(c, FormatGeneral);
    case 163:
        return CallOp(c, FormatTime);
    case 164:
        return CallOp(c, FormatDate);
    case 167:
        return CallOp(c, FormatPercent);
    case 168:
        return CallOp(c, FormatScientific);
    case 262:
        return CallOp(c, SetValidation);
    case 263:
        return CallOp(c, GetValidation);
    case 1354:
        return Property(c, GetObjectFill<FillPart::kPattern>, SetObjectFill<FillPart::kPattern>);
    case 1355:
        return Property(c, GetObjectFill<FillPart::kColour>, SetObjectFill<FillPart::kColour>);
    case 1356:
        return Property(c, GetObjectFill<FillPart::kPatternColour>,
                        SetObjectFill<FillPart::kPatternColour>);
    default:
        return std::nullopt;
    }
}
