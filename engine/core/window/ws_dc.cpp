/*
 * Forwards drawing and state calls to GDI for a pair of device contexts, and keeps the map that
 * leads from an HDC back to its wrapper. Drawing goes to m_hDC, text measurement to m_hAttribDC,
 * and most state changes go through ApplyToBoth to both. Attach enters the wrapper in the map and
 * Detach takes it out. The destructors treat that entry as the sign of ownership, so a wrapper
 * that is not registered for its output handle gives nothing back. The paint and client DCs differ
 * from the base in how they obtain and return the handle.
 */
#include "engine/core/window/ws_dc.h"

#include "engine/core/window/object_map.h"

namespace {

CWSObjectMap<CWSDC, HDC>& DCMap() {
    static auto* map = new CWSObjectMap<CWSDC, HDC>(64); // lives as long as the process
    return *map;
}

} // namespace

// After a derived destructor has given its DC back, m_hDC is null and nothing is left to do here.
CWSDC::~CWSDC() {
    if (OwnsOutputDC())
        CWSDC::DeleteDC();
}

bool CWSDC::OwnsOutputDC() const {
    return m_hDC != nullptr && FromHdcPermanent(m_hDC) == this;
}

BOOL CWSDC::Attach(HDC hdc) {
    if (hdc == nullptr)
        return FALSE;
    DCMap().Add(hdc, this);
    m_hDC = m_hAttribDC = hdc;
    return TRUE;
}

HDC CWSDC::Detach() {
    HDC hdc = m_hDC;
    // The entry goes only if it names this wrapper; another wrapper's entry for the same handle
    // stays.
    if (OwnsOutputDC())
        DCMap().Remove(hdc);
    m_hDC = m_hAttribDC = nullptr;
    return hdc;
}

CWSDC* CWSDC::FromHdc(HDC hdc) {
    return DCMap().FindOrTemporary(hdc);
}

CWSDC* CWSDC::FromHdcPermanent(HDC hdc) {
    return DCMap().Find(hdc);
}

BOOL CWSDC::DeleteDC() {
    // Detach must wait for success: a DC that could not be deleted stays attached and registered.
    if (m_hDC == nullptr || !::DeleteDC(m_hDC))
        return FALSE;
    Detach();
    return TRUE;
}

int CWSDC::DrawText(LPCSTR text, int count, RECT* rect, UINT format) {
    return ::DrawText(m_hDC, text, count, rect, format);
}

BOOL CWSDC::ExtTextOut(int x, int y, UINT options, const RECT* rect, LPCSTR text, UINT count,
                       const int* dx) {
    return ::ExtTextOut(m_hDC, x, y, options, rect, text, count, dx);
}

BOOL CWSDC::TextOut(int x, int y, LPCSTR text, int count) {
    return ::TextOut(m_hDC, x, y, text, count);
}

int CWSDC::IntersectClipRect(const RECT& r) {
    return IntersectClipRect(r.left, r.top, r.right, r.bottom);
}

int CWSDC::IntersectClipRect(int left, int top, int right, int bottom) {
    return ApplyToBoth([&](HDC dc) { return ::IntersectClipRect(dc, left, top, right, bottom); });
}

int CWSDC::SelectClipRgn(CWSRgn* region) {
    // A null region is passed on as a null handle, which makes GDI remove the clip region.
    HRGN handle = region != nullptr ? region->GetHandle() : nullptr;
    return ApplyToBoth([&](HDC dc) { return ::SelectClipRgn(dc, handle); });
}

POINT CWSDC::OffsetViewportOrg(int dx, int dy) {
    // Relative changes depend on ApplyToBoth calling once when both handles are equal: with a
    // shared DC, an offset of 10 applied twice would move the origin by 20.
    return Previous<POINT>([&](HDC dc, POINT* old) { ::OffsetViewportOrgEx(dc, dx, dy, old); });
}

POINT CWSDC::SetViewportOrg(int x, int y) {
    return Previous<POINT>([&](HDC dc, POINT* old) { ::SetViewportOrgEx(dc, x, y, old); });
}

POINT CWSDC::SetWindowOrg(int x, int y) {
    return Previous<POINT>([&](HDC dc, POINT* old) { ::SetWindowOrgEx(dc, x, y, old); });
}

SIZE CWSDC::SetViewportExt(int x, int y) {
    return Previous<SIZE>([&](HDC dc, SIZE* old) { ::SetViewportExtEx(dc, x, y, old); });
}

SIZE CWSDC::SetWindowExt(int x, int y) {
    return Previous<SIZE>([&](HDC dc, SIZE* old) { ::SetWindowExtEx(dc, x, y, old); });
}

SIZE CWSDC::ScaleViewportExt(int xNum, int xDenom, int yNum, int yDenom) {
    // GDI multiplies before it divides: an extent of 100 scaled by 3 over 2 becomes 150, and the
    // answer is the previous 100.
    return Previous<SIZE>(
        [&](HDC dc, SIZE* old) { ::ScaleViewportExtEx(dc, xNum, xDenom, yNum, yDenom, old); });
}

SIZE CWSDC::ScaleWindowExt(int xNum, int xDenom, int yNum, int yDenom) {
    return Previous<SIZE>(
        [&](HDC dc, SIZE* old) { ::ScaleWindowExtEx(dc, xNum, xDenom, yNum, yDenom, old); });
}

COLORREF CWSDC::SetBkColor(COLORREF colour) {
    return ApplyToBoth([&](HDC dc) { return ::SetBkColor(dc, colour); });
}

COLORREF CWSDC::SetTextColor(COLORREF colour) {
    return ApplyToBoth([&](HDC dc) { return ::SetTextColor(dc, colour); });
}

int CWSDC::SetMapMode(int mode) {
    return ApplyToBoth([&](HDC dc) { return ::SetMapMode(dc, mode); });
}

int CWSDC::SetBkMode(int mode) {
    return ApplyToBoth([&](HDC dc) { return ::SetBkMode(dc, mode); });
}

int CWSDC::SetROP2(int mode) {
    return ApplyToBoth([&](HDC dc) { return ::SetROP2(dc, mode); });
}

UINT CWSDC::SetTextAlign(UINT align) {
    return ApplyToBoth([&](HDC dc) { return ::SetTextAlign(dc, align); });
}

int CWSDC::SaveDC() {
    int level = m_hAttribDC != nullptr ? ::SaveDC(m_hAttribDC) : 0;
    // The two DCs may stand at different save levels, so one positive number could not serve both.
    // With -1, RestoreDC undoes the latest save on each; for a shared DC the real level is
    // returned.
    if (m_hDC != nullptr && m_hDC != m_hAttribDC && ::SaveDC(m_hDC) != 0)
        level = -1;
    return level;
}

BOOL CWSDC::RestoreDC(int level) {
    BOOL ok = TRUE;
    if (m_hDC != nullptr && m_hDC != m_hAttribDC)
        ok = ::RestoreDC(m_hDC, level);
    if (m_hAttribDC != nullptr)
        ok = ::RestoreDC(m_hAttribDC, level) && ok;
    return ok;
}

CWSGdiObject* CWSDC::SelectObject(CWSGdiObject* object) {
    HGDIOBJ handle = object != nullptr ? object->GetSafeHandle() : nullptr;
    // Without a handle nothing is selected, and the null answer gives the caller nothing to
    // restore.
    if (handle == nullptr)
        return nullptr;
    return TemporaryGdiObject(ApplyToBoth([&](HDC dc) { return ::SelectObject(dc, handle); }));
}

CWSGdiObject* CWSDC::SelectPalette(CWSGdiObject* palette, BOOL forceBackground) {
    auto handle = static_cast<HPALETTE>(palette != nullptr ? palette->GetSafeHandle() : nullptr);
    // Unlike SelectObject, this reaches the output DC alone, and a null palette is passed on to
    // GDI.
    return TemporaryGdiObject(::SelectPalette(m_hDC, handle, forceBackground));
}

int CWSDC::FillRect(const RECT& rect, CWSBrush* brush) {
    return ::FillRect(m_hDC, &rect, brush != nullptr ? brush->GetHandle() : nullptr);
}

BOOL CWSDC::PatBlt(int x, int y, int width, int height, DWORD rop) {
    return ::PatBlt(m_hDC, x, y, width, height, rop);
}

BOOL CWSDC::Rectangle(const RECT& r) {
    return ::Rectangle(m_hDC, r.left, r.top, r.right, r.bottom);
}

SIZE CWSDC::GetTextExtent(LPCSTR text, int count) const {
    // Starts at zero, so a failed measurement answers an empty size.
    SIZE size{};
    ::GetTextExtentPoint32(m_hAttribDC, text, count, &size);
    return size;
}

CWSPaintDC::CWSPaintDC(CWSWnd* window) : m_hWnd(window != nullptr ? window->m_hWnd : nullptr) {
    HDC hdc = m_hWnd != nullptr ? ::BeginPaint(m_hWnd, &m_ps) : nullptr;
    if (hdc == nullptr)
        ThrowResourceException();
    // A constructor that throws gets no call of its own destructor, so BeginPaint has to be paired
    // with EndPaint by hand before throwing.
    if (!Attach(hdc)) {
        ::EndPaint(m_hWnd, &m_ps);
        ThrowResourceException();
    }
}

CWSPaintDC::~CWSPaintDC() {
    // This cannot be left to the base destructor: by then the object is a plain CWSDC, whose
    // DeleteDC would call ::DeleteDC on a DC that must end with EndPaint.
    if (OwnsOutputDC())
        CWSPaintDC::DeleteDC();
}

BOOL CWSPaintDC::DeleteDC() {
    if (m_hDC == nullptr)
        return FALSE;
    ::EndPaint(m_hWnd, &m_ps);
    // Clearing the handles also keeps the base destructor from giving the DC back a second time.
    Detach();
    return TRUE;
}

CWSClientDC::CWSClientDC(CWSWnd* window) : m_hWnd(window != nullptr ? window->m_hWnd : nullptr) {
    HDC hdc = m_hWnd != nullptr ? ::GetDC(m_hWnd) : nullptr;
    if (hdc == nullptr)
        ThrowResourceException();
    if (!Attach(hdc)) {
        ::ReleaseDC(m_hWnd, hdc);
        ThrowResourceException();
    }
}

CWSClientDC::~CWSClientDC() {
    // Done at this level for the same reason as in CWSPaintDC: a window's DC goes back through
    // ReleaseDC, not ::DeleteDC.
    if (OwnsOutputDC())
        CWSClientDC::DeleteDC();
}

BOOL CWSClientDC::DeleteDC() {
    if (m_hDC == nullptr)
        return FALSE;
    BOOL released = ::ReleaseDC(m_hWnd, m_hDC) != 0;
    // The wrapper lets go of the handle even when ReleaseDC fails; the caller learns of the
    // failure from the result.
    Detach();
    return released;
}
