// GDI object wrappers: a handle and whether the wrapper owns it (an owned
// handle is deleted with the wrapper).
#pragma once

#include "engine/core/framework/errors.h"
#include "platform/gdi.h"

class CWSGdiObject : public CWSDynamicObject {
public:
    CWSGdiObject() = default;
    ~CWSGdiObject() override;
    CWSGdiObject(const CWSGdiObject&) = delete;
    CWSGdiObject& operator=(const CWSGdiObject&) = delete;

    // Takes the handle; owned: deleted with the wrapper.
    void Attach(HGDIOBJ handle, BOOL owned = TRUE);
    HGDIOBJ Detach();
    // Deletes the handle and forgets it on success.
    BOOL DeleteObject();
    HGDIOBJ GetSafeHandle() const { return m_hObject; }

    HGDIOBJ m_hObject = nullptr;
    BOOL m_ownsHandle = FALSE;
};

class CWSFont : public CWSGdiObject {
public:
    BOOL CreateFontIndirect(const LOGFONTA* font);
    HFONT GetHandle() const { return static_cast<HFONT>(m_hObject); }
};

class CWSBrush : public CWSGdiObject {
public:
    CWSBrush() = default;
    // A solid brush; CWSResourceException when it cannot be made.
    explicit CWSBrush(COLORREF colour);
    HBRUSH GetHandle() const { return static_cast<HBRUSH>(m_hObject); }
};

class CWSRgn : public CWSGdiObject {
public:
    // Absent sources pass null handles. A wrapper without a region gets an
    // empty one first.
    int CombineRgn(CWSRgn* source1, CWSRgn* source2, int mode);
    int GetRgnBox(RECT* box) const;
    int OffsetRgn(int dx, int dy);
    BOOL SetRectRgn(const RECT& rect);
    HRGN GetHandle() const { return static_cast<HRGN>(m_hObject); }

private:
    bool EnsureRegion();
};

// The wrapper of a handle that a selection handed back: one of eight
// process-wide wrappers in turn, not owning its handle, valid until eight
// further ones have been handed out. Null for a null handle.
CWSGdiObject* TemporaryGdiObject(HGDIOBJ handle);
