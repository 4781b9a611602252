/*
 * Serves the control's calls on drawing objects: each resolves the view or an object id, hands the
 * work to the object, the sheet or the view, and returns an engine error. ToViewObject turns an id
 * into an object of the view. Calls that place or measure in cell coordinates use the ToLaidOut
 * variants and then Relayout, so that positions are worked out on the current layout. Rectangles
 * and pictures are both made through Placed, while kCodes translates between the interface's
 * numbers and the engine's types in both directions. Selection, order and line calls act on what
 * the view has selected instead of an id.
 */
#include "engine/view/iface_objects.h"

#include "engine/core/book/book.h"
#include "engine/core/book/draw_objects.h"
#include "engine/core/book/sheet.h"
#include "engine/core/formats/palette.h"
#include "engine/core/layout/view_info.h"
#include "engine/view/iface_entry.h"
#include "engine/view/window_view.h"
#include "platform/gdi/targets.h"

#include <cstring>

namespace {
// Interface codes and object types, one row each.
// A picture's code is only ever reported: pictures are not made by code.
struct CodeAndType {
    LONG code;
    int type;
    bool reportedOnly = false;
};
// The two numberings agree in the rows up to 7 and part after that: code 8 is type 9, 9 is 102, 10
// is 101 and 11 is 8. A number must therefore not be passed from one side to the other without a
// lookup. No code and no type occurs twice, which lets both searches stop at the first match; a
// new row has to keep that.
constexpr CodeAndType kCodes[] = {{0, 0}, {1, 1}, {2, 2},   {3, 3},    {4, 4},
                                  {7, 7}, {8, 9}, {9, 102}, {10, 101}, {11, 8, true}};
constexpr WORD kLowWord = 0xFFFF;

// The common path for making an object. The object pointer is nulled first, so it is null after a
// refusal here. The view is checked and laid out before the type is judged, and an unusable view
// is thus reported ahead of a wrong type.
WBError Placed(CWBWindowView* view, int type, float x1, float y1, float x2, float y2,
               CWBDrawObj** object) {
    *object = nullptr;
    WBError error = ToLaidOutView(view);
    if (error != WBERR_NONE)
        return error;
    view->Screen().Relayout();
    // The -1 that ObjCreate passes for kinds it does not make is turned away here as well.
    if (type != CWBDrawObj::kRectangle && type != CWBDrawObj::kPicture)
        return WBERR_WRONG_OBJECT_TYPE;
    return view->GetSheet()->InsertDrawObject(view, type, x1, y1, x2, y2, object);
}

// Called with size 0 and no buffer, GetEnhMetaFileHeader only reports how large the header is; it
// gives 0 for a handle that is not an enhanced metafile.
bool IsPicture(HENHMETAFILE picture) {
    return picture != nullptr && GetEnhMetaFileHeader(picture, 0, nullptr) != 0;
}

// Looks the object up and lets it answer for the numbered operation. Nothing but the number is
// passed on, so the caller's values play no part in the answer.
WBError Property(CWBWindowView* view, LONG id, int number) {
    CWBDrawObj* object = nullptr;
    const WBError error = ToViewObject(view, id, &object);
    return error != WBERR_NONE ? error : object->PropertyOperation(number);
}

// Marks the book before the object answers, so the mark stays whatever the answer is; a missing
// object leaves the book unmarked.
WBError PropertyMarkingBook(CWBWindowView* view, LONG id, int number) {
    CWBDrawObj* object = nullptr;
    const WBError error = ToViewObject(view, id, &object);
    if (error != WBERR_NONE)
        return error;
    view->GetBook()->SetModified();
    return object->PropertyOperation(number);
}
} // namespace

// Skips rows that are only reported, so code 11 gives -1 just as an unknown code does, while code
// 9 gives 102.
int ObjectCodeToType(LONG code) {
    for (const CodeAndType& row : kCodes)
        if (row.code == code && !row.reportedOnly)
            return row.type;
    return -1;
}

// Takes the reported-only row into account, unlike ObjectCodeToType: type 8 gives 11, yet 11 does
// not lead back to 8.
LONG ObjectTypeToCode(int type) {
    for (const CodeAndType& row : kCodes)
        if (row.type == type)
            return row.code;
    return -1;
}

WBError ObjCreate(CWBWindowView* view, LONG code, float x1, float y1, float x2, float y2,
                  LONG* id) {
    // Only a rectangle is made here; kinds without a drawing object place
    // nothing, and a picture needs its metafile. Placed checks the view
    // before it refuses any other kind.
    const int type = ObjectCodeToType(code);
    CWBDrawObj* object = nullptr;
    const WBError error =
        Placed(view, type == CWBDrawObj::kRectangle ? type : -1, x1, y1, x2, y2, &object);
    if (error != WBERR_NONE)
        return error;
    *id = object->GetId();
    return WBERR_NONE;
}

WBError CreatePicture(CWBWindowView* view, float x1, float y1, float x2, float y2, LONG* id,
                      HENHMETAFILE picture, LONG mapMode, LONG extentX, LONG extentY) {
    CWBDrawObj* object = nullptr;
    const WBError error = Placed(view, CWBDrawObj::kPicture, x1, y1, x2, y2, &object);
    if (error != WBERR_NONE)
        return error;
    // The cast is unchecked and relies on InsertDrawObject making a CWBPictureObj for kPicture,
    // the type asked for above.
    auto* shown = static_cast<CWBPictureObj*>(object);
    shown->SetFormat(CWBPictureObj::kFormatPicture);
    shown->SetSource(CWBPictureObj::kSourcePicture);
    shown->SetPicture(picture);
    // The object takes the mode and extents as 16-bit words, so only the low half of each number
    // survives: 70000 becomes 70000 - 65536 = 4464, and -1 becomes 65535.
    shown->SetMapMode(static_cast<WORD>(mapMode & kLowWord));
    shown->SetExtent(static_cast<WORD>(extentX & kLowWord), static_cast<WORD>(extentY & kLowWord));
    *id = object->GetId();
    return WBERR_NONE;
}

WBError SetPicture(CWBWindowView* view, LONG id, HENHMETAFILE picture, LONG mapMode, LONG extentX,
                   LONG extentY) {
    CWBDrawObj* object = nullptr;
    const WBError error = ToViewObject(view, id, &object);
    if (error != WBERR_NONE)
        return error;
    // The id may name an object of another class, in which case the cast gives null; a
    // CWBPictureObj that is not showing a picture is refused with the same error. Both are settled
    // before the handle is tested, so a wrong object is reported even when the handle is bad as
    // well.
    auto* shown = dynamic_cast<CWBPictureObj*>(object);
    if (shown == nullptr || !shown->ShowsPicture())
        return WBERR_WRONG_OBJECT_TYPE;
    if (!IsPicture(picture))
        return WBERR_INVALID_PARAMETER;
    shown->SetPicture(picture);
    shown->SetMapMode(static_cast<WORD>(mapMode & kLowWord));
    shown->SetExtent(static_cast<WORD>(extentX & kLowWord), static_cast<WORD>(extentY & kLowWord));
    // One notice is enough because the object keeps its place; ObjSetCellRect, which moves it,
    // sends two.
    view->GetSheet()->NotifyViewsOfObject(object, false, false);
    return WBERR_NONE;
}

WBError ObjSetCellRect(CWBWindowView* view, LONG id, float x1, float y1, float x2, float y2) {
    CWBDrawObj* object = nullptr;
    const WBError error = ToLaidOutViewObject(view, id, &object);
    if (error != WBERR_NONE)
        return error;
    view->Screen().Relayout();
    CWBSheet* sheet = view->GetSheet();
    // The first notice goes out while the object still has its old area and the second once it has
    // the new one, so views can redraw both. The second is sent even if SetCellRect refused the
    // coordinates.
    sheet->NotifyViewsOfObject(object, false, false);
    const WBError placed = object->SetCellRect(view, x1, y1, x2, y2);
    sheet->NotifyViewsOfObject(object, false, false);
    return placed;
}

// Takes the same checks and layout step as ObjSetCellRect, but sends no notice since nothing
// changes.
WBError ObjGetCellRect(CWBWindowView* view, LONG id, float* x1, float* y1, float* x2, float* y2) {
    CWBDrawObj* object = nullptr;
    const WBError error = ToLaidOutViewObject(view, id, &object);
    if (error != WBERR_NONE)
        return error;
    view->Screen().Relayout();
    object->GetCellRect(x1, y1, x2, y2);
    return WBERR_NONE;
}

WBError ObjFirstItem(CWBWindowView* view, LONG* id) {
    const WBError error = ToView(view);
    if (error != WBERR_NONE)
        return error;
    // A view without a current sheet is treated like a sheet without objects.
    const CWBDrawObj* first =
        view->GetSheet() != nullptr ? view->GetSheet()->GetObjList().GetHead() : nullptr;
    if (first == nullptr)
        return WBERR_OBJECT_NOT_EXIST;
    *id = first->GetId();
    return WBERR_NONE;
}

// The walk keeps no state between calls: it goes on from the id the caller passes. The end of the
// list and an id that is no longer there give the same error, so deleting the object last returned
// ends the walk early; fetch the next id before deleting.
WBError ObjNextItem(CWBWindowView* view, LONG id, LONG* next) {
    CWBDrawObj* object = nullptr;
    const WBError error = ToViewObject(view, id, &object);
    if (error != WBERR_NONE)
        return error;
    if (object->GetNext() == nullptr)
        return WBERR_OBJECT_NOT_EXIST;
    *next = object->GetNext()->GetId();
    return WBERR_NONE;
}

WBError ObjFindByName(CWBWindowView* view, const char* text, LONG* id) {
    const WBError error = ToView(view);
    if (error != WBERR_NONE)
        return error;
    // The search goes by the text that ObjSetText stores. A null text or a missing sheet counts as
    // nothing found, not as a bad argument.
    const CWBDrawObj* found = view->GetSheet() != nullptr && text != nullptr
                                  ? view->GetSheet()->GetObjList().FindByText(text)
                                  : nullptr;
    if (found == nullptr)
        return WBERR_OBJECT_NOT_EXIST;
    *id = found->GetId();
    return WBERR_NONE;
}

// A type without a row in kCodes is no error: the call succeeds with -1 in *code.
WBError ObjGetType(CWBWindowView* view, LONG id, LONG* code) {
    CWBDrawObj* object = nullptr;
    const WBError error = ToViewObject(view, id, &object);
    if (error != WBERR_NONE)
        return error;
    *code = ObjectTypeToCode(object->GetType());
    return WBERR_NONE;
}

// The selection is touched only after the id has been resolved, so an unknown id leaves it as it
// was.
WBError ObjSelectItem(CWBWindowView* view, LONG id) {
    CWBDrawObj* object = nullptr;
    const WBError error = ToViewObject(view, id, &object);
    if (error == WBERR_NONE)
        view->Selection().SelectObject(object);
    return error;
}

WBError ObjAddSelection(CWBWindowView* view, LONG id) {
    CWBDrawObj* object = nullptr;
    const WBError error = ToViewObject(view, id, &object);
    if (error == WBERR_NONE)
        view->Selection().AddObject(object);
    return error;
}

WBError ObjSelCount(CWBWindowView* view, LONG* count) {
    const WBError error = ToView(view);
    if (error == WBERR_NONE)
        *count = view->Selection().ObjectCount();
    return error;
}

// index counts from 0: with two objects selected, 0 and 1 are valid and 2 gives
// WBERR_OBJECT_NOT_EXIST. The test has to come before ObjectAt, and it also keeps the narrowing to
// int from losing anything.
WBError ObjGetSelection(CWBWindowView* view, LONG index, LONG* id) {
    const WBError error = ToView(view);
    if (error != WBERR_NONE)
        return error;
    if (index < 0 || index >= view->Selection().ObjectCount())
        return WBERR_OBJECT_NOT_EXIST;
    *id = view->Selection().ObjectAt(static_cast<int>(index))->GetId();
    return WBERR_NONE;
}

WBError ObjBringToFront(CWBWindowView* view) {
    const WBError error = ToView(view);
    return error != WBERR_NONE ? error : view->BringSelectionToFront();
}

WBError ObjSendToBack(CWBWindowView* view) {
    const WBError error = ToView(view);
    return error != WBERR_NONE ? error : view->SendSelectionToBack();
}

WBError ObjectStubCommand(CWBWindowView* view) {
    const WBError error = ToView(view);
    if (error != WBERR_NONE)
        return error;
    // 35 is a code without a text.
    return view->Selection().ObjectCount() > 1 ? WBERR_MERGE_WHOLE_AXIS : WBERR_NONE;
}

WBError ObjSetText(CWBWindowView* view, LONG id, const char* text) {
    // A text of exactly kMaxTextLength bytes passes. Null skips the length test and reaches
    // SetText as null.
    if (text != nullptr && std::strlen(text) > CWBDrawObj::kMaxTextLength)
        return WBERR_LONG_STRING;
    CWBDrawObj* object = nullptr;
    const WBError error = ToViewObject(view, id, &object);
    if (error != WBERR_NONE)
        return error;
    view->GetBook()->SetModified();
    object->SetText(text);
    return WBERR_NONE;
}

// With the object found, the result is that of CopyToBuffer, so a problem with the buffer comes
// back through the same return value.
WBError ObjGetText(CWBWindowView* view, LONG id, char* buffer, int size) {
    CWBDrawObj* object = nullptr;
    const WBError error = ToViewObject(view, id, &object);
    return error != WBERR_NONE ? error : CopyToBuffer(object->GetText(), buffer, size);
}

WBError ObjSetVisible(CWBWindowView* view, LONG id, bool visible) {
    CWBDrawObj* object = nullptr;
    const WBError error = ToViewObject(view, id, &object);
    if (error == WBERR_NONE)
        object->SetVisible(visible);
    return error;
}

WBError ObjGetVisible(CWBWindowView* view, LONG id, int* visible) {
    CWBDrawObj* object = nullptr;
    const WBError error = ToViewObject(view, id, &object);
    if (error == WBERR_NONE)
        *visible = object->IsVisible() ? 1 : 0;
    return error;
}

WBError ObjSetLine(CWBWindowView* view, short style, COLORREF colour, short weight) {
    const WBError error = ToView(view);
    return error != WBERR_NONE ? error : view->SetObjectLine(style, colour, weight, 7);
}

WBError ObjGetLine(CWBWindowView* view, short* style, LONG* colour, short* weight) {
    WBError error = ToView(view);
    if (error != WBERR_NONE)
        return error;
    // The line holds a palette entry, not a colour, and PaletteColor turns it into one below. A
    // colour set with ObjSetLine can therefore read back as the nearest palette colour instead of
    // the one given. The outputs are written only after both calls have succeeded.
    CWBObjLine line;
    error = view->GetSelectionLine(&line);
    if (error != WBERR_NONE)
        return error;
    *style = line.style;
    *colour = static_cast<LONG>(view->PaletteColor(line.colour));
    *weight = line.weight;
    return WBERR_NONE;
}

// Reads the view's own state without ToView, so no error can arise; a kind without a code is
// reported as -1.
WBError GetObjCreateTool(CWBWindowView* view, LONG* code) {
    *code = ObjectTypeToCode(view->GetCreateKind());
    return WBERR_NONE;
}

WBError SetObjCreateTool(CWBWindowView* view, LONG code) {
    const int type = ObjectCodeToType(code);
    // Unknown codes and the picture's code both arrive as -1, so IsObjectKind must go on refusing
    // that value. After a refusal the view keeps its previous tool.
    if (!IsObjectKind(type))
        return WBERR_INVALID_PARAMETER;
    view->SetCreateKind(type);
    return WBERR_NONE;
}

WBError AreaToTwips(CWBWindowView* view, float x1, float y1, float x2, float y2, LONG* left,
                    LONG* top, LONG* width, LONG* height, short* visible) {
    WBError error = ToLaidOutView(view);
    if (error != WBERR_NONE)
        return error;
    view->Screen().Relayout();
    // The area an object could take, else its error.
    CWBObjAnchor area;
    // `area` is only a probe: its result is thrown away, and its error ends the call before an
    // output is written. The view then computes the twips from the same coordinates.
    error = area.SetFromCells(view, x1, y1, x2, y2);
    if (error != WBERR_NONE)
        return error;
    view->AreaToTwips(x1, y1, x2, y2, left, top, width, height, visible);
    return WBERR_NONE;
}

// In this and the following operations the unnamed parameters keep the signature the header
// promises; only the property number reaches the object.
WBError ObjSetProperty36(CWBWindowView* view, LONG id, LONG) {
    return Property(view, id, 36);
}
WBError ObjGetProperty37(CWBWindowView* view, LONG id, LONG*) {
    return Property(view, id, 37);
}
// Does not use PropertyMarkingBook because the cell has to be checked between finding the object
// and marking the book. A missing object is thus reported before a bad cell, and neither marks the
// book.
WBError ObjSetProperty38(CWBWindowView* view, LONG id, LONG row, LONG col) {
    CWBDrawObj* object = nullptr;
    WBError error = ToViewObject(view, id, &object);
    if (error != WBERR_NONE)
        return error;
    error = CheckCell(row, col);
    if (error != WBERR_NONE)
        return error;
    view->GetBook()->SetModified();
    return object->PropertyOperation(38);
}
WBError ObjGetProperty39(CWBWindowView* view, LONG id, short*, LONG*, LONG*) {
    return Property(view, id, 39);
}
WBError ObjCallProperty41(CWBWindowView* view, LONG id, LONG) {
    return Property(view, id, 41);
}
WBError ObjSetProperty42(CWBWindowView* view, LONG id, LONG, const char*) {
    return Property(view, id, 42);
}
WBError ObjGetProperty43(CWBWindowView* view, LONG id, LONG, char*, int) {
    return Property(view, id, 43);
}
WBError ObjSetProperty44(CWBWindowView* view, LONG id, const char*) {
    return Property(view, id, 44);
}
WBError ObjSetProperty45(CWBWindowView* view, LONG id, LONG, const char*) {
    return Property(view, id, 45);
}
WBError ObjSetProperty46(CWBWindowView* view, LONG id, LONG) {
    return Property(view, id, 46);
}
WBError ObjSetProperty47(CWBWindowView* view, LONG id, const char*) {
    return Property(view, id, 47);
}
WBError ObjGetProperty48(CWBWindowView* view, LONG id, char*, int) {
    return Property(view, id, 48);
}
// Goes through PropertyMarkingBook, so calling it on an existing object marks the book whatever
// the object answers.
WBError ObjSetProperty49(CWBWindowView* view, LONG id, const char*) {
    return PropertyMarkingBook(view, id, 49);
}
WBError ObjGetProperty50(CWBWindowView* view, LONG id, char*, int) {
    return Property(view, id, 50);
}
