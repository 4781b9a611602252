// CWBWindowView::PaintToDC: the view drawn into a container's device
// context, and scaled onto a metafile.
#include "engine/view/window_view.h"

#include "engine/core/book/book.h"
#include "engine/core/framework/errors.h"
#include "engine/core/layout/view_info.h"
#include "platform/gdi/dc.h"

#include <algorithm>

namespace {
LONG RectWidth(const RECT& r) {
    return r.right - r.left;
}
LONG RectHeight(const RECT& r) {
    return r.bottom - r.top;
}
} // namespace

// Returns 0 when the view was drawn or there was nothing to draw, 1 when the layout or the drawing
// state could not be set up, and 3 when the scaled path caught an exception. Both rectangles are
// in the DC's coordinates; a null target means the client rectangle and a null update means the
// whole target.
int CWBWindowView::PaintToDC(HDC dc, int, const RECT* target, const RECT* update) {
    CWBBook* book = GetBook();
    if (book == nullptr || (book->GetFlags() & CWBBook::kSetUp) == 0 || dc == nullptr)
        return 0;
    const RECT place = target != nullptr ? *target : m_clientRect;
    // Metafiles branch off before EnsureLayout, because PaintScaled lays out a ViewInfo of its own
    // and leaves the screen's layout as it is.
    if (::GetDeviceCaps(dc, TECHNOLOGY) == DT_METAFILE)
        return PaintScaled(dc, place);

    if (!EnsureLayout())
        return 1;
    // A view without a window of its own is as large as its place.
    if (GetWindow() == nullptr && (RectWidth(place) != RectWidth(m_clientRect) ||
                                   RectHeight(place) != RectHeight(m_clientRect)))
        SetClientSize(RectWidth(place), RectHeight(place));
    BringLayoutUpToDate();
    if (!SetupViewInfo(false, dc, 0))
        return 1;
    ViewInfo& info = Screen();
    info.SaveState();
    POINT oldOrigin{};
    ::SetViewportOrgEx(dc, place.left, place.top, &oldOrigin);
    // The viewport origin now sits at the place's corner, so the update rectangle is shifted into
    // view coordinates: with place.left 100, an update starting at 130 becomes a wanted.left of
    // 30.
    const RECT given = update != nullptr ? *update : place;
    const RECT wanted{given.left - place.left, given.top - place.top, given.right - place.left,
                      given.bottom - place.top};
    const RECT& area = info.SheetArea();
    const RECT cut{std::max(wanted.left, area.left), std::max(wanted.top, area.top),
                   std::min(wanted.right, area.right), std::min(wanted.bottom, area.bottom)};
    // An empty cut skips only the drawing; the state, origin and DCs below still have to be put
    // back.
    if (cut.left < cut.right && cut.top < cut.bottom) {
        ::IntersectClipRect(dc, cut.left, cut.top, cut.right, cut.bottom);
        info.DrawSheet(cut);
    }
    if ((GetDisplayFlags() & kDisplayPanIconDue) != 0 && IsPanning())
        DrawPanIcon(dc);
    info.RestoreState();
    ::SetViewportOrgEx(dc, oldOrigin.x, oldOrigin.y, nullptr);
    info.ReleaseDCs();
    return 0;
}

// Maps the client rectangle onto the place, so drawing code keeps working in view pixels. Empty
// rectangles return early, which also keeps the divisions for the window origin away from zero.
int CWBWindowView::PaintScaled(HDC dc, const RECT& place) {
    const RECT client = m_clientRect;
    if (RectWidth(client) <= 0 || RectHeight(client) <= 0 || RectWidth(place) <= 0 ||
        RectHeight(place) <= 0)
        return 0;
    ViewInfo& screen = Screen();
    // A drawing state of its own, at the view's resolution, laid out from
    // the top-left cells of both panes.
    ViewInfo scaled(this, false, false, false, false);
    int result = 0;
    const int saved = ::SaveDC(dc);
    try {
        scaled.BindToView();
        if (screen.IsPrepared())
            scaled.SetFixedResolution(screen.DeviceResolutionX(), screen.DeviceResolutionY());
        scaled.SetZoom(screen.GetZoom());
        scaled.SetFlag(ViewInfo::kBlackAndWhite,
                       (screen.GetFlags() & ViewInfo::kBlackAndWhite) != 0);
        scaled.AttachDC(dc);
        // The window origin set below is the place's corner in view units, negated. For a client
        // width of 400 and a place at 100 with width 200 it is -200, so view pixel 0 lands at (0 +
        // 200) * 200 / 400 = 100.
        scaled.PrepareResolution();
        ::SetMapMode(dc, MM_ANISOTROPIC);
        ::SetWindowExtEx(dc, RectWidth(client), RectHeight(client), nullptr);
        ::SetViewportExtEx(dc, RectWidth(place), RectHeight(place), nullptr);
        ::SetWindowOrgEx(dc, -place.left * RectWidth(client) / RectWidth(place),
                         -place.top * RectHeight(client) / RectHeight(place), nullptr);
        scaled.SetSheetArea(client);
        // Scroll positions and frozen counts must be in place before Relayout, which works out the
        // visible cells from them.
        scaled.Rows().ScrollTo(screen.Rows().FirstScrolled());
        scaled.Columns().ScrollTo(screen.Columns().FirstScrolled());
        scaled.Rows().SetFrozen(screen.Rows().FrozenFirst(), screen.Rows().FrozenCount());
        scaled.Columns().SetFrozen(screen.Columns().FrozenFirst(), screen.Columns().FrozenCount());
        scaled.Relayout();
        scaled.DrawSheet(client);
        if ((GetDisplayFlags() & kDisplayPanIconDue) != 0 && IsPanning())
            DrawPanIcon(dc);
    } catch (const CWSException&) {
        // The exception turns into a result code so that control still reaches RestoreDC, which
        // gives the caller its mapping mode back.
        result = 3;
    }
    scaled.ReleaseDCs();
    ::RestoreDC(dc, saved);
    return result;
}
