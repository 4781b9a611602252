// CWSDC: a device-context wrapper with an output DC (which receives the
// drawing) and an attribute DC (which answers queries such as text
// extents). Usually both are the same; a print preview sets them apart.
// State setters reach both; their results come from the attribute DC.
#pragma once

#include "engine/core/window/ws_gdi.h"
#include "engine/core/window/ws_wnd.h"

// DrawTextWrapped format flags
constexpr UINT WSDT_CENTER = 0x0001;
constexpr UINT WSDT_RIGHT = 0x0002;
constexpr UINT WSDT_VCENTER = 0x0004;
constexpr UINT WSDT_BOTTOM = 0x0008;
constexpr UINT WSDT_SINGLELINE = 0x0020;
constexpr UINT WSDT_CALCRECT = 0x0400;

class CWSDC : public CWSDynamicObject {
public:
    CWSDC() = default;
    ~CWSDC() override;
    CWSDC(const CWSDC&) = delete;
    CWSDC& operator=(const CWSDC&) = delete;

    // Both DCs become hdc and the wrapper is registered (false for null).
    BOOL Attach(HDC hdc);
    // Unregisters and clears both; answers the output DC.
    HDC Detach();
    static CWSDC* FromHdc(HDC hdc);
    static CWSDC* FromHdcPermanent(HDC hdc);

    virtual BOOL DeleteDC();
    virtual int DrawText(LPCSTR text, int count, RECT* rect, UINT format);
    virtual BOOL ExtTextOut(int x, int y, UINT options, const RECT* rect, LPCSTR text, UINT count,
                            const int* dx);
    virtual int IntersectClipRect(const RECT& rect);
    virtual int IntersectClipRect(int left, int top, int right, int bottom);
    virtual POINT OffsetViewportOrg(int dx, int dy);
    virtual void ReleaseAttribDC() { m_hAttribDC = nullptr; }
    virtual void ReleaseOutputDC() { m_hDC = nullptr; }
    virtual BOOL RestoreDC(int level);
    // The attribute DC's level, or -1 when the output DC was saved too.
    virtual int SaveDC();
    virtual SIZE ScaleViewportExt(int xNum, int xDenom, int yNum, int yDenom);
    virtual SIZE ScaleWindowExt(int xNum, int xDenom, int yNum, int yDenom);
    virtual int SelectClipRgn(CWSRgn* region);
    // The previous object in a temporary wrapper (see TemporaryGdiObject):
    // restore it before eight further selections.
    virtual CWSGdiObject* SelectObject(CWSGdiObject* object);
    virtual void SetAttribDC(HDC hdc) { m_hAttribDC = hdc; }
    virtual COLORREF SetBkColor(COLORREF colour);
    virtual int SetMapMode(int mode);
    virtual void SetOutputDC(HDC hdc) { m_hDC = hdc; }
    virtual COLORREF SetTextColor(COLORREF colour);
    virtual SIZE SetViewportExt(SIZE size) { return SetViewportExt(size.cx, size.cy); }
    virtual SIZE SetViewportExt(int x, int y);
    virtual POINT SetViewportOrg(POINT point) { return SetViewportOrg(point.x, point.y); }
    virtual POINT SetViewportOrg(int x, int y);
    virtual SIZE SetWindowExt(SIZE size) { return SetWindowExt(size.cx, size.cy); }
    virtual SIZE SetWindowExt(int x, int y);
    virtual BOOL TextOut(int x, int y, LPCSTR text, int count);

    int SetBkMode(int mode);
    int SetROP2(int mode);
    UINT SetTextAlign(UINT align);
    POINT SetWindowOrg(int x, int y);
    CWSGdiObject* SelectPalette(CWSGdiObject* palette, BOOL forceBackground);
    int FillRect(const RECT& rect, CWSBrush* brush);
    BOOL PatBlt(int x, int y, int width, int height, DWORD rop);
    BOOL Rectangle(const RECT& rect);
    // Measured on the attribute DC.
    SIZE GetTextExtent(LPCSTR text, int count) const;

    // The engine's own text in a rectangle: word wrapping measured on the
    // attribute DC (flags WSDT_*); answers the height drawn. With
    // WSDT_CALCRECT nothing is drawn and rect becomes the size needed.
    int DrawTextWrapped(LPCSTR text, int length, RECT* rect, UINT format);

    // A temporary wrapper of the DC map takes a handle it does not own.
    void SetTemporaryHandle(HDC hdc) { m_hDC = m_hAttribDC = hdc; }

    HDC m_hDC = nullptr;       // output
    HDC m_hAttribDC = nullptr; // attribute
    UINT m_flags = 0;

protected:
    // Applies a setter to the output DC when it differs, then to the
    // attribute DC; the attribute DC's answer wins.
    template <class Setter> auto ApplyToBoth(Setter set) -> decltype(set(HDC{})) {
        decltype(set(HDC{})) result{};
        if (m_hDC != nullptr && m_hDC != m_hAttribDC)
            result = set(m_hDC);
        if (m_hAttribDC != nullptr)
            result = set(m_hAttribDC);
        return result;
    }
    // The same for the calls that hand back the previous point or size.
    template <class Result, class Call> Result Previous(Call call) {
        return ApplyToBoth([&](HDC dc) {
            Result old{};
            call(dc, &old);
            return old;
        });
    }
    bool OwnsOutputDC() const;
    void DrawLine(LPCSTR text, int count, const RECT& rect, int y, int width, UINT format);
};

// BeginPaint ... EndPaint for a window object; CWSResourceException when no
// DC can be had.
class CWSPaintDC : public CWSDC {
public:
    explicit CWSPaintDC(CWSWnd* window);
    ~CWSPaintDC() override;
    BOOL DeleteDC() override;

    HWND m_hWnd;
    PAINTSTRUCT m_ps{};
};

// GetDC ... ReleaseDC for a window object; CWSResourceException when no DC
// can be had.
class CWSClientDC : public CWSDC {
public:
    explicit CWSClientDC(CWSWnd* window);
    ~CWSClientDC() override;
    BOOL DeleteDC() override;

    HWND m_hWnd;
};
