// Update regions, WM_PAINT and the device contexts of windows.
#include "platform/window/paint.h"

#include "platform/gdi/dc.h"
#include "platform/gdi/objects.h"
#include "platform/window/backend.h"
#include "platform/window/core.h"
#include "platform/window/message_queue.h"
#include "platform/window/window.h"

#include <algorithm>
#include <cstring>

namespace wincore {

namespace {

RECT ChildClientArea(const RecordPtr& child, const RECT& parentArea) {
    RECT inParent = Intersection(parentArea, child->rect);
    return Offset(inParent, -(child->rect.left + child->frame.left),
                  -(child->rect.top + child->frame.top));
}

bool PaintFilterAccepts(HWND hwnd, HWND filter) {
    if (!filter)
        return true;
    return hwnd == filter;
}

HWND FindToPaint(HWND parent, std::thread::id thread, HWND filter, const std::vector<HWND>& skip) {
    for (HWND hwnd : ChildrenOf(parent)) {
        RecordPtr r = Find(hwnd);
        if (!r || !(r->style & WS_VISIBLE))
            continue;
        if (r->thread == thread && !r->update.IsEmpty() && PaintFilterAccepts(hwnd, filter) &&
            std::find(skip.begin(), skip.end(), hwnd) == skip.end())
            return hwnd;
        if (HWND inner = FindToPaint(hwnd, thread, filter, skip))
            return inner;
    }
    return nullptr;
}

} // namespace

void Invalidate(const RecordPtr& record, const RECT& rect, bool erase) {
    if (record->desktop || !IsVisibleChain(record))
        return;
    RECT r = Intersection(rect, record->ClientRect());
    if (IsEmptyRect(r))
        return;
    record->update.Add(r);
    if (erase)
        record->erasePending = true;
    CurrentWindowBackend().InvalidateNative(record->hwnd, r);
    if (record->style & WS_CLIPCHILDREN)
        return;
    for (HWND child : ChildrenOf(record->hwnd)) {
        RecordPtr c = Find(child);
        if (c && (c->style & WS_VISIBLE))
            Invalidate(c, ChildClientArea(c, r), erase);
    }
}

void InvalidateWholeClient(const RecordPtr& record, bool erase) {
    Invalidate(record, record->ClientRect(), erase);
}

void InvalidateParentArea(const RecordPtr& record, const RECT& area, const RECT& keep) {
    RecordPtr parent = record->parent ? Find(record->parent) : nullptr;
    if (!parent)
        return;
    RectRegion uncovered;
    uncovered.Add(area);
    uncovered.Subtract(keep);
    for (const RECT& r : uncovered.Rects())
        Invalidate(parent, r, true);
}

bool ReadRegion(HRGN region, std::vector<RECT>& rects) {
    DWORD size = GetRegionData(region, 0, nullptr);
    if (size < sizeof(RGNDATAHEADER))
        return false;
    std::vector<RECT> buffer((size + sizeof(RECT) - 1) / sizeof(RECT));
    auto* data = reinterpret_cast<RGNDATA*>(buffer.data());
    if (GetRegionData(region, size, data) != size)
        return false;
    rects.resize(data->rdh.nCount);
    std::memcpy(rects.data(), reinterpret_cast<const char*>(data) + sizeof(RGNDATAHEADER),
                rects.size() * sizeof(RECT));
    return true;
}

HWND NextWindowToPaint(std::thread::id thread, HWND filter, const std::vector<HWND>& skip) {
    if (filter == reinterpret_cast<HWND>(static_cast<std::intptr_t>(-1)))
        return nullptr;
    return FindToPaint(nullptr, thread, filter, skip);
}

} // namespace wincore

using namespace wincore;

BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase) {
    RecordPtr record = FindOwn(hwnd);
    if (!record)
        return FALSE;
    Invalidate(record, rect ? *rect : record->ClientRect(), erase != FALSE);
    return TRUE;
}

void NativeAreaExposed(HWND hwnd, const RECT& rect) {
    RecordPtr record = FindOwn(hwnd);
    if (!record || record->desktop)
        return;
    RECT r = Intersection(rect, record->ClientRect());
    if (IsEmptyRect(r))
        return;
    record->update.Add(r);
    record->erasePending = true;
}

BOOL ValidateRect(HWND hwnd, const RECT* rect) {
    RecordPtr record = FindOwn(hwnd);
    if (!record)
        return FALSE;
    if (rect)
        record->update.Subtract(*rect);
    else
        record->update.Clear();
    if (record->update.IsEmpty())
        record->erasePending = false;
    return TRUE;
}

BOOL InvalidateRgn(HWND hwnd, HRGN region, BOOL erase) {
    RecordPtr record = FindOwn(hwnd);
    if (!record)
        return FALSE;
    if (!region) {
        InvalidateWholeClient(record, erase != FALSE);
        return TRUE;
    }
    std::vector<RECT> rects;
    if (!ReadRegion(region, rects))
        return FALSE;
    for (const RECT& r : rects)
        Invalidate(record, r, erase != FALSE);
    return TRUE;
}

BOOL ValidateRgn(HWND hwnd, HRGN region) {
    if (!region)
        return ValidateRect(hwnd, nullptr);
    std::vector<RECT> rects;
    if (!FindOwn(hwnd) || !ReadRegion(region, rects))
        return FALSE;
    for (const RECT& r : rects)
        ValidateRect(hwnd, &r);
    return TRUE;
}

namespace {

// Runs a pending erase for GetUpdateRect and GetUpdateRgn.
void EraseIfAsked(const RecordPtr& record, BOOL erase) {
    if (!erase || !record->erasePending || record->update.IsEmpty())
        return;
    HDC dc = GetDC(record->hwnd);
    if (CallProc(record, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0))
        record->erasePending = false;
    ReleaseDC(record->hwnd, dc);
}

} // namespace

BOOL GetUpdateRect(HWND hwnd, RECT* rect, BOOL erase) {
    RecordPtr record = FindOwn(hwnd);
    if (!record)
        return FALSE;
    if (rect)
        *rect = record->update.Bounds();
    EraseIfAsked(record, erase);
    return record->update.IsEmpty() ? FALSE : TRUE;
}

int GetUpdateRgn(HWND hwnd, HRGN region, BOOL erase) {
    RecordPtr record = FindOwn(hwnd);
    if (!record || !SetRectRgn(region, 0, 0, 0, 0))
        return ERROR;
    int kind = NULLREGION;
    for (const RECT& r : record->update.Rects()) {
        HRGN piece = CreateRectRgnIndirect(&r);
        kind = CombineRgn(region, region, piece, RGN_OR);
        DeleteObject(piece);
    }
    EraseIfAsked(record, erase);
    return kind;
}

BOOL UpdateWindow(HWND hwnd) {
    RecordPtr record = FindOwn(hwnd);
    if (!record)
        return FALSE;
    if (!IsVisibleChain(record))
        return TRUE;
    if (!record->update.IsEmpty())
        CallProc(record, WM_PAINT, 0, 0);
    for (HWND child : ChildrenOf(hwnd))
        if (IsWindow(child))
            UpdateWindow(child);
    return TRUE;
}

HDC BeginPaint(HWND hwnd, PAINTSTRUCT* paint) {
    RecordPtr record = FindOwn(hwnd);
    if (!record || !paint)
        return nullptr;
    std::memset(paint, 0, sizeof *paint);
    HDC dc = CurrentWindowBackend().AcquireDC(hwnd, true);
    paint->hdc = dc;
    paint->rcPaint = record->update.Bounds();
    record->update.Clear();
    if (record->erasePending) {
        record->erasePending = false;
        paint->fErase = CallProc(record, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0) == 0;
    }
    return dc;
}

BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* paint) {
    if (!paint)
        return FALSE;
    if (paint->hdc)
        CurrentWindowBackend().ReleaseDC(hwnd, paint->hdc);
    return TRUE;
}

HDC GetDC(HWND hwnd) {
    if (hwnd && !FindOwn(hwnd))
        return nullptr;
    return CurrentWindowBackend().AcquireDC(hwnd, false);
}

int ReleaseDC(HWND hwnd, HDC dc) {
    if (!dc)
        return 0;
    CurrentWindowBackend().ReleaseDC(hwnd, dc);
    return 1;
}

BOOL ScrollWindow(HWND hwnd, int dx, int dy, const RECT* area, const RECT* clip) {
    RecordPtr record = FindOwn(hwnd);
    if (!record || record->desktop)
        return FALSE;
    RECT client = record->ClientRect();
    RECT source = area ? Intersection(*area, client) : client;
    RECT limit = clip ? Intersection(*clip, client) : client;
    RECT affected = Intersection(source, limit);

    // The invalid part inside the scrolled area moves with the pixels.
    RectRegion moving = record->update;
    moving.IntersectWith(source);
    record->update.Subtract(source);
    moving.OffsetBy(dx, dy);
    moving.IntersectWith(limit);
    for (const RECT& r : moving.Rects())
        record->update.Add(r);

    CurrentWindowBackend().ScrollNative(hwnd, dx, dy, affected);
    RectRegion uncovered;
    uncovered.Add(affected);
    uncovered.Subtract(Offset(source, dx, dy));
    for (const RECT& r : uncovered.Rects())
        Invalidate(record, r, true);

    if (!area)
        for (HWND child : ChildrenOf(hwnd))
            if (RecordPtr c = Find(child)) {
                c->rect = Offset(c->rect, dx, dy);
                CurrentWindowBackend().MoveNativeWindow(child, c->rect);
            }
    return TRUE;
}
