// Scroll-bar controls: a wxScrollBar whose arrows work as a Windows bar's.
#include "platform/wx/internal/backend_impl.h"

#include "platform/window.h"

#include <gtk/gtk.h>

#include <algorithm>

namespace platform_wx {

namespace {

// The arrows' length along the bar, which the style below gives them.
constexpr int kArrowLength = 16;
// A held arrow steps again after this pause, then at this pace.
constexpr int kFirstRepeatMs = 400;
constexpr int kRepeatMs = 50;

// Shows an arrow at each end, of a known length; themes may leave them out.
void ShowArrows(GtkWidget* widget) {
    static GtkCssProvider* arrows = [] {
        GtkCssProvider* provider = gtk_css_provider_new();
        gtk_css_provider_load_from_data(provider,
                                        "scrollbar { -GtkScrollbar-has-backward-stepper: true;"
                                        " -GtkScrollbar-has-forward-stepper: true; }"
                                        " scrollbar button { min-width: 16px; min-height: 16px;"
                                        " padding: 0; margin: 0; border: none; }"
                                        " scrollbar.horizontal slider { min-width: 0;"
                                        " margin-left: 0; margin-right: 0;"
                                        " border-left-width: 0; border-right-width: 0; }"
                                        " scrollbar.vertical slider { min-height: 0;"
                                        " margin-top: 0; margin-bottom: 0;"
                                        " border-top-width: 0; border-bottom-width: 0; }",
                                        -1, nullptr);
        return provider;
    }();
    gtk_style_context_add_provider(gtk_widget_get_style_context(widget), GTK_STYLE_PROVIDER(arrows),
                                   GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
    // The arrows exist once the style is applied; the size measured next
    // counts them.
    g_signal_emit_by_name(widget, "style-updated");
}

} // namespace

FittingScrollBar::FittingScrollBar(wxWindow* parent, bool vertical)
    : wxScrollBar(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                  vertical ? wxSB_VERTICAL : wxSB_HORIZONTAL) {
    MeasureSmallest();
}

void FittingScrollBar::MeasureSmallest() {
    GtkWidget* widget = GetHandle();
    if (!widget)
        return;
    // wx asks for the size it was given; the toolkit's own minimum is what
    // it answers without that request.
    int width = -1, height = -1;
    gtk_widget_get_size_request(widget, &width, &height);
    gtk_widget_set_size_request(widget, -1, -1);
    int smallestWidth = 0, smallestHeight = 0;
    gtk_widget_get_preferred_width(widget, &smallestWidth, nullptr);
    gtk_widget_get_preferred_height(widget, &smallestHeight, nullptr);
    gtk_widget_set_size_request(widget, width, height);
    m_smallest = wxSize(smallestWidth, smallestHeight);
}

bool FittingScrollBar::Show(bool show) {
    m_wanted = show;
    return wxScrollBar::Show(show && m_fits);
}

void FittingScrollBar::DoSetSize(int x, int y, int width, int height, int sizeFlags) {
    width = std::max(0, width);
    height = std::max(0, height);
    const bool fits = width >= m_smallest.x && height >= m_smallest.y;
    // Hidden before it shrinks, shown after it grew: never laid out small.
    if (!fits && m_fits) {
        m_fits = false;
        wxScrollBar::Show(false);
    }
    wxScrollBar::DoSetSize(x, y, width, height, sizeFlags | wxSIZE_ALLOW_MINUS_ONE);
    if (fits && !m_fits) {
        m_fits = true;
        wxScrollBar::Show(m_wanted);
    }
}

ControlScrollBar::ControlScrollBar(wxWindow* parent, HWND hwnd, bool vertical)
    : FittingScrollBar(parent, vertical), CoreControl(hwnd), m_repeat(this) {
    if (GtkWidget* widget = GetHandle()) {
        ShowArrows(widget);
        MeasureSmallest();
    }
    Place(this);
    for (wxEventType type : kScrollEvents)
        Bind(wxEventTypeTag<wxScrollEvent>(type),
             [this](wxScrollEvent& e) { ScrollAction(this, Handle(), SB_CTL, e); });
    Bind(wxEVT_TIMER, [this](wxTimerEvent&) {
        m_repeat.Start(kRepeatMs);
        Step();
    });
    if (GtkWidget* widget = GetHandle()) {
        // Ahead of the toolkit's own handling, which leaves the arrows dead.
        g_signal_connect(widget, "button-press-event", G_CALLBACK(&ControlScrollBar::OnGtkPress),
                         this);
        g_signal_connect(widget, "button-release-event",
                         G_CALLBACK(&ControlScrollBar::OnGtkRelease), this);
    }
}

ControlScrollBar::~ControlScrollBar() {
    if (GtkWidget* widget = GetHandle())
        g_signal_handlers_disconnect_by_data(widget, this);
    Release(this);
}

int ControlScrollBar::ArrowAt(double x, double y) const {
    wxSize size = GetSize();
    bool vertical = IsVertical();
    double along = vertical ? y : x;
    int length = vertical ? size.y : size.x;
    int arrow = std::min(kArrowLength, length / 2);
    if (along < arrow)
        return SB_LINEUP;
    if (along >= length - arrow)
        return SB_LINEDOWN;
    return -1;
}

void ControlScrollBar::Step() {
    if (m_arrowCode >= 0)
        ScrollCodeAction(this, Handle(), SB_CTL, m_arrowCode, 0);
}

int ControlScrollBar::OnGtkPress(void*, void* event, ControlScrollBar* self) {
    auto* press = static_cast<GdkEventButton*>(event);
    if (press->button != 1 || press->type != GDK_BUTTON_PRESS || !self->IsEnabled())
        return press->type == GDK_2BUTTON_PRESS && self->m_arrowCode >= 0;
    int code = self->ArrowAt(press->x, press->y);
    if (code < 0)
        return FALSE; // the trough and the thumb are the toolkit's
    self->m_arrowCode = code;
    self->Step();
    self->m_repeat.Start(kFirstRepeatMs, wxTIMER_ONE_SHOT);
    return TRUE;
}

int ControlScrollBar::OnGtkRelease(void*, void* event, ControlScrollBar* self) {
    auto* release = static_cast<GdkEventButton*>(event);
    if (release->button != 1 || self->m_arrowCode < 0)
        return FALSE;
    self->m_repeat.Stop();
    self->m_arrowCode = -1;
    ScrollCodeAction(self, self->Handle(), SB_CTL, SB_ENDSCROLL, 0);
    return TRUE;
}

} // namespace platform_wx
