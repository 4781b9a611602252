// Drawing objects: rectangles and pictures that float over a sheet's cells,
// tied to the grid by an anchor (CWBObjAnchor, ranges.h). This is their data, ids, clones, copies
// and anchor moves; painting, handles and dragging belong to the view layer.
#pragma once

#include "engine/core/framework/errors.h"
#include "engine/core/model/ranges.h"
#include "platform/cstring.h"
#include "platform/gdi/gdi_types.h"
#include "platform/types.h"

#include <cstddef>
#include <string>

class CWBSheet;
class CWBView;
struct CWBFormula;
class CWSPalette;
class ViewInfo;

// Colour indexes are the book's palette.
struct CWBObjFill {
    BYTE colour = 9;
    BYTE patternColour = 8;
    BYTE pattern = 1; // 0: no fill
    BYTE automatic = 1;

    bool operator==(const CWBObjFill&) const = default;
};

struct CWBObjLine {
    BYTE colour = 0;
    BYTE style = 0;
    BYTE weight = 0;
    BYTE automatic = 1;

    static constexpr BYTE kNoLine = 255;
    static constexpr int kDefaultPenWidth = 1;

    bool operator==(const CWBObjLine&) const = default;
    // The pen that draws the line: colour from the palette, the base width
    // (kDefaultPenWidth when 0) scaled by the weight code.
    LOGPEN ToLogPen(const CWSPalette& palette, int baseWidth = 0) const;
};

class CWBDrawObj {
public:
    // Object kinds, numbered as the workbook format's object record.
    enum Type : int { kRectangle = 2, kPicture = 8 };

    enum Flags : WORD {
        kFlagVisible = 0x0002,
        kFlagSelectedMark = 0x0004, // saved selection, restored by a view
        kFlagLocked = 0x0020,
        kFlagBeingCreated = 0x0080,
        kFlagZOrderMark = 0x0200, // scratch bit of the z-order walks
        kFlagsAtConstruction = 0x0002 | 0x0008 | 0x0010 | 0x0100,
        kFlagsCopied = 0x01FF,
    };
    static constexpr int kMaxTextLength = 255;

    explicit CWBDrawObj(CWBSheet* sheet) : m_sheet(sheet) {}
    virtual ~CWBDrawObj() = default;
    CWBDrawObj(const CWBDrawObj&) = delete;
    CWBDrawObj& operator=(const CWBDrawObj&) = delete;

    // Objects live in the engine's block heap.
    static void* operator new(std::size_t size);
    static void operator delete(void* block);

    // A new empty object of the same kind for a sheet.
    virtual CWBDrawObj* CreateEmpty(CWBSheet* sheet) const = 0;
    // Takes the text, flags 0x0001..0x0100 and the anchor; kinds add their
    // own data.
    virtual void CopyFrom(const CWBDrawObj& source);
    virtual int GetType() const = 0;
    // After a recalculation: objects that show cell values refresh; these
    // kinds show none.
    virtual void RefreshAfterRecalc() {}
    // Objects carry no formula and no linked cell.
    virtual const CWBFormula* GetFormula() const { return nullptr; }
    // The rectangle the object covers when its anchor lies at `rect` (a
    // line's width may reach past it).
    virtual RECT BoundingRect(const ViewInfo& /*info*/, const RECT& rect) const { return rect; }
    // Draws the object through the drawing state with its corner at the
    // DC's origin and its size `rect`'s.
    virtual void Draw(ViewInfo& /*info*/, const RECT& /*rect*/) {}
    // The anchor follows a block of cells that moves by (rows, cols) when
    // both its corner cells lie inside the block; true when it moved.
    virtual bool MoveAnchorWithBlock(const CWBRange& block, LONG rows, LONG cols);
    // Fill and line: kinds without them answer false and change nothing;
    // the setters tell the sheet's views.
    virtual bool SetFill(const CWBObjFill&) { return false; }
    virtual bool GetFill(CWBObjFill*) const { return false; }
    virtual bool SetLine(const CWBObjLine&) { return false; }
    virtual bool GetLine(CWBObjLine*) const { return false; }

    // ---- Placing (object_place.cpp)
    // Places the object at float cell coordinates of the view's sheet
    // (pairs in any order): 39 without a layout, 2 outside the sheet or
    // over 20 inches at the view's zoom; the anchor stays on error.
    WBError SetCellRect(CWBView* view, float x1, float y1, float x2, float y2);
    // Places the object at pixels of the view's screen (corners in any
    // order); the views are told before and after.
    void SetPixelRect(CWBView* view, LONG left, LONG top, LONG right, LONG bottom);
    // A click on it goes to the host: not selected in the view, a text,
    // Ctrl up.
    bool CanClick(const CWBView& view) const;
    // The displayed rectangle with room for the handles: three line units
    // more on every side.
    RECT GetInvalidRect(const ViewInfo& info, const RECT& rect) const;
    // The fifteen property operations of the interface (numbered 36 to
    // 50): no kind has these properties, so all answer 37 but the 40th.
    virtual WBError PropertyOperation(int number) const;

    // ---- Handles and hit testing (object_handles.cpp); points and sizes in
    // object-local pixels.
    static constexpr int kHandleCount = 8;
    static constexpr int kMoveKind = 8;
    // The 5 x 5 square of handle `index` (any other index: the top left).
    RECT GetHandleRect(int width, int height, int index) const;
    // The cursor kind of the engine's cursor table for a handle.
    int GetHandleCursor(int index) const;
    // The handle the last HitHandle looked at.
    int GetHandleKind() const;
    // The union of the eight squares.
    void GetHandleRegion(HRGN region, int width, int height) const;
    // A handle (grown by one pixel) under the point: sets the cursor and
    // the drag kind.
    bool HitHandle(int width, int height, int x, int y, int* cursor) const;
    // The drag kind becomes "move"; a selected object's handles first,
    // then the object itself.
    virtual bool HitTest(int width, int height, int x, int y, bool selected, int* cursor) const;
    // The tracking outline's shape; a negative size runs backwards.
    void DrawOutline(HDC dc, int width, int height) const;

    // ---- Dragging, creating and pressing (object_drag.cpp). One drag
    // runs at a time in the process; its state is shared.
    void BeginDrag(CWBView* view, UINT keyFlags, const RECT& rect, int x, int y);
    void DragMove(CWBView* view, UINT keyFlags, int dx, int dy);
    void DragEnd(CWBView* view, UINT keyFlags, int dx, int dy);
    // The tracking rectangle for an offset from the start point, clamped
    // to the sheet, corners snapped to cells with `snap`; false when the
    // offset is zero.
    bool TrackRect(CWBView* view, bool snap, RECT* rect, int dx, int dy) const;
    static void OffsetTrackRect(int dx, int dy);
    // Answers whether the creation finished (never, here).
    bool BeginCreate(CWBView* view, UINT keyFlags, int x, int y);
    void CreateMove(CWBView* view, UINT keyFlags, int dx, int dy) {
        DragMove(view, keyFlags, dx, dy);
    }
    // A creation that moved selects the object and disarms the tool; one
    // that did not deletes the object. Answers that it finished.
    bool EndCreate(CWBView* view, UINT keyFlags, int dx, int dy);
    void OnCreated(CWBView* view);
    // The push-button behaviour of an object that takes clicks.
    void BeginPress(CWBView* view, UINT keyFlags, const RECT& rect, int x, int y);
    void PressMove(CWBView* view, UINT keyFlags, int x, int y);
    void PressEnd(CWBView* view, UINT keyFlags, int x, int y);
    // The tracking outline into a DC when it is shown (the paint's step).
    void DrawTrackFeedback(CWBView* view, HDC dc) const;
    // Shows or hides the outline: its rectangle is repainted at once, and
    // the paint draws it.
    void ToggleTrackFeedback(CWBView* view) const;

    WORD GetId() const { return m_id; }
    void SetId(WORD id) { m_id = id; }
    WORD GetFlags() const { return m_flags; }
    void SetFlags(WORD flags) { m_flags = flags; }
    bool HasFlag(WORD flag) const { return (m_flags & flag) != 0; }
    void SetFlag(WORD flag, bool on) {
        m_flags = on ? WORD(m_flags | flag) : WORD(m_flags & ~flag);
    }
    bool IsVisible() const { return HasFlag(kFlagVisible); }
    // Tells the sheet's views before and after.
    void SetVisible(bool visible);

    const CWBObjAnchor& GetAnchor() const { return m_anchor; }
    void SetAnchor(const CWBObjAnchor& anchor) { m_anchor = anchor; }
    // The corners as float cell coordinates: column + fraction, row +
    // fraction.
    void GetCellRect(float* x1, float* y1, float* x2, float* y2) const;

    // The object's name, cut to 255 characters; null or "" removes it.
    void SetText(const char* text);
    // The first `length` characters (the file reader's form).
    void SetText(const char* text, int length);
    const CString& GetText() const { return m_text; }
    bool HasText() const { return !m_text.IsEmpty(); }

    CWBSheet* GetSheet() const { return m_sheet; }
    CWBDrawObj* GetNext() const { return m_next; }
    CWBDrawObj* GetPrev() const { return m_prev; }

protected:
    // Tells the views of the owning sheet that the object changed.
    void NotifyViews();

private:
    friend class CWBObjList;

    WORD m_id = 0;
    WORD m_flags = kFlagsAtConstruction;
    CWBObjAnchor m_anchor;
    CWBDrawObj* m_next = nullptr;
    CWBDrawObj* m_prev = nullptr;
    CWBSheet* m_sheet;
    CString m_text;
};

// An object drawn with a fill and a line.
class CWBShapeObj : public CWBDrawObj {
public:
    using CWBDrawObj::CWBDrawObj;

    void CopyFrom(const CWBDrawObj& source) override;
    // The rectangle in the fill's brush and the line's pen.
    void Draw(ViewInfo& info, const RECT& rect) override;
    // Within 3 pixels; a hollow shape only near its edges.
    bool HitTest(int width, int height, int x, int y, bool selected, int* cursor) const override;
    bool SetFill(const CWBObjFill& fill) override;
    bool GetFill(CWBObjFill* fill) const override;
    bool SetLine(const CWBObjLine& line) override;
    bool GetLine(CWBObjLine* line) const override;

    const CWBObjFill& Fill() const { return m_fill; }
    const CWBObjLine& Line() const { return m_line; }
    // Read from files and copied; never tested here.
    WORD GetOptions() const { return m_options; }
    void SetOptions(WORD options) { m_options = options; }

private:
    CWBObjFill m_fill;
    CWBObjLine m_line;
    WORD m_options = 0;
};

class CWBRectObj : public CWBShapeObj {
public:
    using CWBShapeObj::CWBShapeObj;

    CWBDrawObj* CreateEmpty(CWBSheet* sheet) const override;
    int GetType() const override { return kRectangle; }
};

// A recorded picture. The handle given by its creator stays the creator's:
// deleting the object leaves it valid, and one handle may serve several
// pictures. A copied picture records its own copy of the drawing, which
// the copy owns.
class CWBPictureObj : public CWBShapeObj {
public:
    static constexpr DWORD kFormatPicture = 2;
    static constexpr DWORD kSourcePicture = 1;

    using CWBShapeObj::CWBShapeObj;
    ~CWBPictureObj() override;

    CWBDrawObj* CreateEmpty(CWBSheet* sheet) const override;
    int GetType() const override { return kPicture; }
    // Throws CWSMemoryException when the picture cannot be copied.
    void CopyFrom(const CWBDrawObj& source) override;
    // The frame, then the picture played to fill it; a handle that is no
    // picture draws the frame only.
    void Draw(ViewInfo& info, const RECT& rect) override;

    DWORD GetFormat() const { return m_format; }
    void SetFormat(DWORD format) { m_format = format; }
    DWORD GetSource() const { return m_source; }
    void SetSource(DWORD source) { m_source = source; }
    WORD GetMapMode() const { return m_mapMode; }
    void SetMapMode(WORD mode) { m_mapMode = mode; }
    WORD GetExtentX() const { return m_extentX; }
    WORD GetExtentY() const { return m_extentY; }
    void SetExtent(WORD x, WORD y) {
        m_extentX = x;
        m_extentY = y;
    }
    HENHMETAFILE GetPicture() const { return m_picture; }
    // The creator keeps the handle.
    void SetPicture(HENHMETAFILE picture);
    // Drawn as a picture only with format 2 and source 1.
    bool ShowsPicture() const { return m_format == kFormatPicture && m_source == kSourcePicture; }
    // A metafile read from a file, kept as its bytes: drawing them is the
    // view's work. Copies keep them too.
    const std::string& GetMetafileBits() const { return m_metafileBits; }
    void SetMetafileBits(std::string bits) { m_metafileBits = std::move(bits); }

private:
    void DropOwnPicture();

    DWORD m_format = 0;
    DWORD m_source = 0;
    WORD m_mapMode = 0;
    WORD m_extentX = 0;
    WORD m_extentY = 0;
    HENHMETAFILE m_picture = nullptr;
    bool m_ownsPicture = false;
    std::string m_metafileBits;
};

// A copy of a recorded picture that draws the same; null when the source is
// not a picture or memory runs out.
HENHMETAFILE CopyPicture(HENHMETAFILE source);

// Told before a drawing object is destroyed, so that nothing process-wide
// (a tracker's object, the drag) keeps pointing at it.
class CWBObjectWatcher {
public:
    virtual void ObjectGoing(const CWBDrawObj* object) = 0;

protected:
    ~CWBObjectWatcher() = default;
};
void SetObjectWatcher(CWBObjectWatcher* watcher);
// Drops every process-wide reference to the object.
void ForgetDrawObject(const CWBDrawObj* object);
