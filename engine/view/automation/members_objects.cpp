// Members on the current sheet's drawing objects.
#include "engine/view/automation/handle_numbers.h"
#include "engine/view/automation/member_binding.h"
#include "engine/view/automation/member_values.h"
#include "engine/view/iface_entry.h"
#include "engine/view/iface_objects.h"
#include "engine/view/window_view.h"

namespace {
using View = CWBWindowView*;

// Pictures travel as their numbers; a number no picture has is refused.
WBError CreatePictureNumbered(View view, float x1, float y1, float x2, float y2, LONG* id,
                              LONG picture, LONG mapMode, LONG extentX, LONG extentY) {
    HENHMETAFILE handle = PictureFromNumber(picture);
    if (handle == nullptr)
        return WBERR_INVALID_PARAMETER;
    return CreatePicture(view, x1, y1, x2, y2, id, handle, mapMode, extentX, extentY);
}
WBError CreatePictureAnswered(View view, float x1, float y1, float x2, float y2, LONG picture,
                              LONG mapMode, LONG extentX, LONG extentY, LONG* id) {
    return CreatePictureNumbered(view, x1, y1, x2, y2, id, picture, mapMode, extentX, extentY);
}
WBError SetPictureNumbered(View view, LONG id, LONG picture, LONG mapMode, LONG extentX,
                           LONG extentY) {
    HENHMETAFILE handle = PictureFromNumber(picture);
    if (handle == nullptr)
        return WBERR_INVALID_PARAMETER;
    return SetPicture(view, id, handle, mapMode, extentX, extentY);
}

// The member takes the object and three values, of which the operation
// keeps the cell (the last two).
WBError SetProperty38(View view, LONG id, LONG, LONG row, LONG col) {
    return ObjSetProperty38(view, id, row, col);
}
WBError CallProperty41(View view, LONG id, LONG* answer) {
    return ObjCallProperty41(view, id, *answer);
}

// One of the three values at a time, the others read and written back.
struct Property39 {
    short a = 0;
    LONG row = 0;
    LONG col = 0;
};
template <int K> WBError GetProperty39Value(View view, LONG id, LONG* value) {
    Property39 p;
    WBError error = ObjGetProperty39(view, id, &p.a, &p.row, &p.col);
    if (error == WBERR_NONE)
        *value = K == 1 ? p.a : K == 2 ? p.row : p.col;
    return error;
}
template <int K> WBError SetProperty39Value(View view, LONG id, LONG value) {
    Property39 p;
    WBError error = ObjGetProperty39(view, id, &p.a, &p.row, &p.col);
    if (error != WBERR_NONE)
        return error;
    if constexpr (K == 1)
        p.a = static_cast<short>(value);
    else if constexpr (K == 2)
        p.row = value;
    else
        p.col = value;
    return SetProperty38(view, id, p.a, p.row, p.col);
}

WBError SetVisible(View view, LONG id, int visible) {
    return ObjSetVisible(view, id, visible != 0);
}
// One line field of the selected objects: the mask says which place of
// the value counts.
template <int Mask> WBError SetObjectLineField(View view, LONG value) {
    if (WBError error = ToView(view); error != WBERR_NONE)
        return error;
    return view->SetObjectLine(value, static_cast<COLORREF>(value), value, Mask);
}
WBError SetLine(View view, LONG style, LONG colour, LONG weight) {
    return ObjSetLine(view, static_cast<short>(style), static_cast<COLORREF>(colour),
                      static_cast<short>(weight));
}
} // namespace

std::optional<HRESULT> InvokeObjectMember(MemberContext& c) {
    switch (c.member.id) {
    case 90:
        return Property(c, GetObjCreateTool, SetObjCreateTool);
    case 117:
        return CallOp(c, ObjGetLine);
    case 166:
        return CallOp(c, ObjectStubCommand);
    case 181:
        return CallOp(c, ObjSetProperty44);
    case 182:
        return CallOp(c, ObjAddSelection);
    case 183:
        return CallOp(c, ObjBringToFront);
    case 184:
        return CallOp(c, ObjSetProperty46);
    case 185:
        return CallOp(c, ObjGetProperty39);
    case 186:
        return CallOp(c, ObjGetCellRect);
    case 187:
        return CallOp(c, ObjGetSelection);
    case 188:
        return CallOp(c, ObjSetProperty45);
    case 190:
    case 1373:
        return CallOp(c, ObjCreate);
    case 191:
        return CallOp(c, CreatePictureNumbered);
    case 1374:
        return CallOp(c, CreatePictureAnswered);
    case 193:
        return CallOp(c, AreaToTwips);
    case 194:
        return CallOp(c, ObjSendToBack);
    case 195:
        return CallOp(c, SetProperty38);
    case 196:
        return CallOp(c, SetPictureNumbered);
    case 197:
        return CallOp(c, ObjSetCellRect);
    case 198:
        return CallOp(c, ObjSelectItem);
    case 220:
        return CallOp(c, SetLine);
    case 251:
        return CallOp(c, ObjFirstItem);
    case 252:
        return CallOp(c, ObjNextItem);
    case 253:
        return CallOp(c, CallProperty41);
    case 254:
        return CallOp(c, ObjGetType);
    case 255:
        return CallOp(c, ObjSelCount);
    case 259:
        return CallOp(c, ObjFindByName);
    case 289:
        return Property(c, ObjGetProperty43, ObjSetProperty42);
    case 290:
        return Property(c, ObjGetProperty48, ObjSetProperty47);
    case 291:
        return Property(c, ObjGetText, ObjSetText);
    case 292:
        return Property(c, ObjGetProperty50, ObjSetProperty49);
    case 293:
        return Property(c, ObjGetProperty37, ObjSetProperty36);
    case 294:
        return Property(c, ObjGetVisible, SetVisible);
    case 1369:
        return Property(c, GetProperty39Value<1>, SetProperty39Value<1>);
    case 1370:
        return Property(c, GetProperty39Value<2>, SetProperty39Value<2>);
    case 1371:
        return Property(c, GetProperty39Value<3>, SetProperty39Value<3>);
    case 1372:
        return CallOp(c, ObjGetSelection);
    case 1395:
        return Property(c, GetValueOf<ObjGetLine, 1>, SetObjectLineField<1>);
    case 1396:
        return Property(c, GetValueOf<ObjGetLine, 2>, SetObjectLineField<2>);
    case 1397:
        return Property(c, GetValueOf<ObjGetLine, 3>, SetObjectLineField<4>);
    default:
        return std::nullopt;
    }
}
