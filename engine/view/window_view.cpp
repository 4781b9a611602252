// CWBWindowView: construction and destruction, the window binding and the
// process-wide active and capture views.
#include "engine/view/window_view.h"

#include "engine/core/book/book.h"
#include "engine/core/layout/view_info.h"
#include "engine/view/automation/data_object.h"
#include "engine/view/ticker.h"
#include "engine/view/view_ids.h"
#include "platform/window.h"

namespace {
CWBWindowView* g_activeView = nullptr;
CWBWindowView* g_captureView = nullptr;
} // namespace

CWBWindowView* CWBWindowView::ActiveView() {
    return g_activeView;
}
CWBWindowView* CWBWindowView::CaptureView() {
    return g_captureView;
}
void CWBWindowView::SetCaptureView(CWBWindowView* view) {
    g_captureView = view;
}

// Every view holds the process's ticker while it lives; the view's data
// object comes with the control object.
CWBWindowView::CWBWindowView() : m_dataObject(CWBDataObject::Create(this)) {
    m_updateRegion.SetRectRgn(RECT{0, 0, 0, 0});
    AcquireTicker();
}

CWBWindowView::~CWBWindowView() {
    if (m_dataObject != nullptr)
        m_dataObject->ViewGone();
    ForgetViewId(this);
    ClearEventSwitches();
    SetEventSink(nullptr);
    StopTimer1();
    SetBookSheet(nullptr, 0, true, 0, false);
    HWND window = GetWindow();
    if (window != nullptr && ::GetCapture() == window)
        ::ReleaseCapture();
    // A later view at this address must not be taken for this one.
    if (g_captureView == this)
        g_captureView = nullptr;
    if (m_hWnd != nullptr && FromHwndPermanent(m_hWnd) == this)
        CWSWnd::Detach();
    m_hWnd = nullptr;
    CWBView::Attach(nullptr);
    m_inputContext = nullptr;
    SetActive(false);
    if (m_site != nullptr)
        m_site->ViewDestroyed(this);
    ReleaseTicker();
}

void CWBWindowView::Attach(HWND window) {
    m_updateRegion.SetRectRgn(RECT{0, 0, 0, 0});
    m_updateBox = RECT{};
    BindWindow(window);
    ClearDisplayFlags(kDisplayPanIconDue);
}

void CWBWindowView::BindWindow(HWND window) {
    m_inputContext = nullptr;
    HWND old = m_hWnd;
    // A window the view was the engine object of no longer reaches it.
    if (old != nullptr && old != window && FromHwndPermanent(old) == this)
        CWSWnd::Detach();
    m_hWnd = nullptr;
    CWBView::Attach(nullptr);
    if (m_site != nullptr)
        m_site->ViewWindowChanged(this, window);
    if (window != nullptr) {
        m_hWnd = window;
        CWBView::Attach(window);
        BindIme(window);
        RECT client{};
        ::GetClientRect(window, &client);
        SetClientSize(client.right - client.left, client.bottom - client.top);
    }
    UpdateVisibility();
    EnsureLayout();
    SetStateFlags(kStateRebuildUpdateRegion | kStateScrollBars);
    RequestAxesLayout();
    RequestRelayout();
}

void CWBWindowView::BindIme(HWND) {
    // The input-method holder never binds a library here, so the window has
    // no input context and no composition window to place.
    m_inputContext = nullptr;
}

void CWBWindowView::UpdateVisibility() {
    HWND window = GetWindow();
    bool visible = window != nullptr && ::IsWindowVisible(window);
    bool was = (GetDisplayFlags() & kDisplayWindowVisible) != 0;
    if (visible)
        SetDisplayFlags(kDisplayWindowVisible);
    else
        ClearDisplayFlags(kDisplayWindowVisible);
    if (visible != was)
        MarkObjectLayoutPending();
}

void CWBWindowView::SetClientSize(int cx, int cy) {
    m_clientRect = RECT{0, 0, cx, cy};
    // The whole client is the sheet area until scroll bars and tabs take
    // their share of it.
    Screen().SetSheetArea(m_clientRect);
    RequestRelayout();
}

void CWBWindowView::ResolveAutomaticColours() {
    ApplySystemColors();
}

void CWBWindowView::RequestAxesLayout() {
    Screen().RequestAxesLayout();
}

void CWBWindowView::MarkAxesMaximumChanged() {
    Screen().MarkAxesMaximumChanged();
}

void CWBWindowView::MarkObjectLayoutPending() {
    Screen().SetFlag(ViewInfo::kObjectLayoutPending, true);
}

void CWBWindowView::RequestRelayout() {
    SetStateFlags(kStateAxesRelayout | kStateTabsChanged);
}

void CWBWindowView::SetActive(bool active) {
    if (active) {
        if (g_activeView != nullptr && g_activeView != this)
            g_activeView->SetActive(false);
        g_activeView = this;
        SetStateFlags(kStateActive);
    } else {
        if (g_activeView == this)
            g_activeView = nullptr;
        ClearStateFlags(kStateActive);
    }
    SetStateFlags(kStateScrollBars | kStateRebuildUpdateRegion);
}

void CWBWindowView::OnNcDestroy() {
    HWND window = m_hWnd;
    CWSWnd::OnNcDestroy();
    // The window is gone: the view keeps no handle of it.
    if (window != nullptr && GetWindow() == window)
        BindWindow(nullptr);
}
