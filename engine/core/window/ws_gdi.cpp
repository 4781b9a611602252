/*
 * Keeps GDI handles in C++ objects that delete the ones they own. The creating methods pass new
 * handles to Attach, which marks them as owned by default; Detach gives a handle up without
 * deleting it. TemporaryGdiObject wraps borrowed handles in a ring shared by the whole process.
 */
#include "engine/core/window/ws_gdi.h"

namespace {
constexpr int kRingSize = 8;
} // namespace

CWSGdiObject::~CWSGdiObject() {
    if (m_hObject != nullptr && m_ownsHandle)
        ::DeleteObject(m_hObject);
}

void CWSGdiObject::Attach(HGDIOBJ handle, BOOL owned) {
    // The former handle is not deleted; the ring in TemporaryGdiObject relies on this when it
    // reuses a wrapper.
    m_hObject = handle;
    m_ownsHandle = owned;
}

HGDIOBJ CWSGdiObject::Detach() {
    HGDIOBJ handle = m_hObject;
    m_hObject = nullptr;
    m_ownsHandle = FALSE;
    return handle;
}

BOOL CWSGdiObject::DeleteObject() {
    // Ownership is not asked here: a borrowed handle is deleted too. On failure the wrapper keeps
    // it.
    if (m_hObject == nullptr || !::DeleteObject(m_hObject))
        return FALSE;
    Detach();
    return TRUE;
}

BOOL CWSFont::CreateFontIndirect(const LOGFONTA* font) {
    HFONT handle = ::CreateFontIndirect(font);
    if (handle == nullptr)
        return FALSE;
    Attach(handle);
    return TRUE;
}

CWSBrush::CWSBrush(COLORREF colour) {
    HBRUSH handle = ::CreateSolidBrush(colour);
    if (handle == nullptr)
        ThrowResourceException();
    Attach(handle);
}

bool CWSRgn::EnsureRegion() {
    // GDI writes its result into an existing region, so a wrapper without one needs a placeholder
    // first.
    if (m_hObject == nullptr) {
        HRGN region = ::CreateRectRgn(0, 0, 0, 0);
        if (region == nullptr)
            return false;
        Attach(region);
    }
    return true;
}

int CWSRgn::CombineRgn(CWSRgn* source1, CWSRgn* source2, int mode) {
    if (!EnsureRegion())
        return ERROR;
    return ::CombineRgn(GetHandle(), source1 ? source1->GetHandle() : nullptr,
                        source2 ? source2->GetHandle() : nullptr, mode);
}

int CWSRgn::GetRgnBox(RECT* box) const {
    return ::GetRgnBox(GetHandle(), box);
}

int CWSRgn::OffsetRgn(int dx, int dy) {
    return ::OffsetRgn(GetHandle(), dx, dy);
}

BOOL CWSRgn::SetRectRgn(const RECT& rect) {
    if (!EnsureRegion())
        return FALSE;
    return ::SetRectRgn(GetHandle(), rect.left, rect.top, rect.right, rect.bottom);
}

CWSGdiObject* TemporaryGdiObject(HGDIOBJ handle) {
    static auto* ring = new CWSGdiObject[kRingSize]; // lives as long as the process
    static int next = 0;
    if (handle == nullptr)
        return nullptr;
    CWSGdiObject& wrapper = ring[next];
    // After slot 7 comes (7 + 1) % 8 = 0, so the ninth call overwrites the wrapper handed out by
    // the first.
    next = (next + 1) % kRingSize;
    wrapper.Attach(handle, FALSE);
    return &wrapper;
}
