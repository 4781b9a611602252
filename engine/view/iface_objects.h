// The drawing objects of the view's current sheet through the control
// interface layer: creating and placing rectangles and pictures, walking
// and finding them, the selection and the drawing order, texts,
// visibility and lines, the drawing tool, cell areas in twips, and the
// fifteen property operations no kind has. Positions are 0-based float
// cell coordinates; each operation answers an engine error (0 success).
#pragma once

#include "engine/core/framework/errors.h"
#include "platform/gdi/gdi_types.h"

class CWBWindowView;

// Interface codes and object types: 2 a rectangle, 11 a picture (only
// reported: no code makes a picture); -1 none.
int ObjectCodeToType(LONG code);
LONG ObjectTypeToCode(int type);

// Only code 2 makes an object; codes of kinds that have no drawing object
// (1, 3, 4, 7, 8, 9, 10) and codes without a type answer 37.
WBError ObjCreate(CWBWindowView* view, LONG code, float x1, float y1, float x2, float y2, LONG* id);
// A picture playing `picture` (kept by its creator) under the mapping mode
// and extents.
WBError CreatePicture(CWBWindowView* view, float x1, float y1, float x2, float y2, LONG* id,
                      HENHMETAFILE picture, LONG mapMode, LONG extentX, LONG extentY);
// 37 for anything but a shown picture, 2 for a handle that is no picture;
// the replaced handle stays its creator's.
WBError SetPicture(CWBWindowView* view, LONG id, HENHMETAFILE picture, LONG mapMode, LONG extentX,
                   LONG extentY);
WBError ObjSetCellRect(CWBWindowView* view, LONG id, float x1, float y1, float x2, float y2);
WBError ObjGetCellRect(CWBWindowView* view, LONG id, float* x1, float* y1, float* x2, float* y2);

// Bottom to top of the drawing order; 38 past the end.
WBError ObjFirstItem(CWBWindowView* view, LONG* id);
WBError ObjNextItem(CWBWindowView* view, LONG id, LONG* next);
// The first object whose text equals `text` ignoring case.
WBError ObjFindByName(CWBWindowView* view, const char* text, LONG* id);
WBError ObjGetType(CWBWindowView* view, LONG id, LONG* code);

WBError ObjSelectItem(CWBWindowView* view, LONG id);
WBError ObjAddSelection(CWBWindowView* view, LONG id);
WBError ObjSelCount(CWBWindowView* view, LONG* count);
WBError ObjGetSelection(CWBWindowView* view, LONG index, LONG* id);
WBError ObjBringToFront(CWBWindowView* view);
WBError ObjSendToBack(CWBWindowView* view);
// 35 with more than one object selected; otherwise nothing.
WBError ObjectStubCommand(CWBWindowView* view);

// More than 255 bytes: 25, before the object is looked up.
WBError ObjSetText(CWBWindowView* view, LONG id, const char* text);
WBError ObjGetText(CWBWindowView* view, LONG id, char* buffer, int size);
WBError ObjSetVisible(CWBWindowView* view, LONG id, bool visible);
WBError ObjGetVisible(CWBWindowView* view, LONG id, int* visible);
// Every selected object with a line takes the style, the palette colour
// nearest `colour` and the weight.
WBError ObjSetLine(CWBWindowView* view, short style, COLORREF colour, short weight);
WBError ObjGetLine(CWBWindowView* view, short* style, LONG* colour, short* weight);

WBError GetObjCreateTool(CWBWindowView* view, LONG* code);
WBError SetObjCreateTool(CWBWindowView* view, LONG code);

// The area's rectangle in twips of the screen layout and its visibility;
// an area SetCellRect would refuse gives its error (39, 2) and leaves the
// outputs alone.
WBError AreaToTwips(CWBWindowView* view, float x1, float y1, float x2, float y2, LONG* left,
                    LONG* top, LONG* width, LONG* height, short* visible);

// The property operations: 38 for a missing object, else the object's
// answer (37 for every kind).
WBError ObjSetProperty36(CWBWindowView* view, LONG id, LONG value);
WBError ObjGetProperty37(CWBWindowView* view, LONG id, LONG* out);
WBError ObjSetProperty38(CWBWindowView* view, LONG id, LONG row, LONG col);
WBError ObjGetProperty39(CWBWindowView* view, LONG id, short* a, LONG* row, LONG* col);
WBError ObjCallProperty41(CWBWindowView* view, LONG id, LONG value);
WBError ObjSetProperty42(CWBWindowView* view, LONG id, LONG index, const char* text);
WBError ObjGetProperty43(CWBWindowView* view, LONG id, LONG index, char* buffer, int size);
WBError ObjSetProperty44(CWBWindowView* view, LONG id, const char* text);
WBError ObjSetProperty45(CWBWindowView* view, LONG id, LONG index, const char* text);
WBError ObjSetProperty46(CWBWindowView* view, LONG id, LONG value);
WBError ObjSetProperty47(CWBWindowView* view, LONG id, const char* text);
WBError ObjGetProperty48(CWBWindowView* view, LONG id, char* buffer, int size);
WBError ObjSetProperty49(CWBWindowView* view, LONG id, const char* text);
WBError ObjGetProperty50(CWBWindowView* view, LONG id, char* buffer, int size);
