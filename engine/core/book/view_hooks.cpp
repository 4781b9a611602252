// CWBView: construction and what a view without a window does where the
// windowed view paints, lays out and asks the user.
#include "engine/core/book/book.h"
#include "engine/core/book/draw_objects.h"
#include "engine/core/book/wb_view.h"
#include "engine/core/framework/shared_buffers.h"
#include "engine/core/layout/view_info.h"
#include "engine/core/model/table.h"
#include "platform/responder.h"
#include "platform/window/input.h"
#include "platform/window/window.h"

CWBView::CWBView() : m_screen(std::make_unique<ViewInfo>(this, false, false, false, false)) {}

void CWBView::InvalidateRange(bool, bool, bool, int) {
    Invalidate(nullptr);
}

void CWBView::Invalidate(const RECT* rect) {
    if ((m_display & kDisplayWindowVisible) == 0)
        FireInvalidate(rect);
}

void CWBView::InvalidateRows(LONG, LONG, bool) {
    Invalidate(nullptr);
}

void CWBView::UpdateObject(CWBDrawObj* object, bool, bool removed) {
    if (removed && object != nullptr)
        m_selection.DeselectObject(object);
    Invalidate(nullptr);
}

void CWBView::CancelObjectSelection() {
    FreeObjectSelection();
}

void CWBView::FreeObjectSelection() {
    m_selection.ClearObjects();
}

void CWBView::RefreshLayout(bool markChanged) {
    SetStateFlags(kStateAxesRelayout | kStateScrollBars);
    m_screen->RequestAxesLayout();
    Invalidate(nullptr);
    if (markChanged)
        SetModified();
}

void CWBView::UpdateScrolledPanes() {
    Invalidate(nullptr);
}

void CWBView::IdleUpdate() {
    FinishIdleStep(true);
}

void CWBView::FinishIdleStep(bool recalc) {
    if (recalc && m_book != nullptr)
        m_book->RecalcIfNeeded(1);
    if ((m_state & kStateLayoutChanged) != 0) {
        FireLayoutChanged();
        ClearStateFlags(kStateLayoutChanged);
    }
}

bool CWBView::EnsureLayout() {
    if (m_layoutPrepared)
        return true;
    if (m_book == nullptr || m_book->GetFontTable().GetSize() == 0)
        return false;
    if (SetupViewInfo(false, nullptr, 0))
        m_layoutPrepared = true;
    ReleaseDCs();
    return m_layoutPrepared;
}

void CWBView::WarningBox(const char* text, CWBView* owner) {
    HWND window = owner != nullptr ? owner->m_window : m_window;
    UINT type = MB_ICONWARNING;
    const char* caption = m_caption;
    if (window == nullptr) {
        type |= MB_TASKMODAL;
        if (m_caption.IsEmpty())
            caption = EngineCaption().GetText();
    }
    HWND focus = GetFocus();
    MessageBox(window, text, caption, type);
    if (focus != nullptr && IsWindow(focus))
        SetFocus(focus);
}
