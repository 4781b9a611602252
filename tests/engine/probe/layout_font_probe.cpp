// What the layout measures with the book's fonts, for the font-file peer.
// Prints the default font and the digit width the screen state records at
// 96 dpi and a printer state at 600 dpi, then, for each word on the command
// line, its width at 8, 10 and 12 points drawn through the font cache:
//   font FACE
//   digit DPI EM_PIXELS WIDTH
//   word POINTS EM_PIXELS WIDTH TEXT
#include "probe_book.h"

#include "engine/core/book/wb_view.h"
#include "engine/core/formats/font.h"
#include "engine/core/layout/view_info.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/targets.h"

#include <cstdio>
#include <cstring>

namespace {
int EmPixels(const CWBFont& font) {
    return -font.ToLogFont().lfHeight;
}
} // namespace

int main(int argc, char** argv) {
    StartProbeBook(); // the engine's tables; the book it makes is not needed
    ProbeBookRef book(true);
    CWBView view;
    view.SetBookSheet(&*book, 0, true, 0, false);
    if (!view.EnsureLayout()) {
        std::fprintf(stderr, "layout_font_probe: no layout\n");
        return 1;
    }
    CWBFont& font0 = *book->GetFont(0);
    std::printf("font %s\n", font0.GetName());
    const ViewInfo& screen = *view.ScreenInfo();
    font0.SetScale(static_cast<WORD>(screen.ScaledResolutionY()));
    std::printf("digit %d %d %d\n", screen.ScaledResolutionY(), EmPixels(font0),
                screen.DigitWidth());

    ViewInfo printer(&view, true, false, false, false);
    printer.SetFixedResolution(600, 600);
    printer.AttachDC(CreateCompatibleDC(nullptr), nullptr, true);
    printer.PrepareResolution();
    font0.SetScale(600);
    std::printf("digit 600 %d %d\n", EmPixels(font0), printer.DigitWidth());
    printer.ReleaseDCs();

    ViewInfo measure(&view, false, false, false, false);
    measure.AttachDC(CreateCompatibleDC(nullptr), nullptr, true);
    measure.PrepareResolution();
    for (int points : {8, 10, 12}) {
        CWBFont font;
        font.Set(static_cast<WORD>(points * 20), false, false, false, false, false, false, 0,
                 font0.GetName(), font0.GetCharset());
        measure.SelectFont(font);
        for (int i = 1; i < argc; ++i) {
            const SIZE size =
                measure.DC().GetTextExtent(argv[i], static_cast<int>(std::strlen(argv[i])));
            std::printf("word %d %d %ld %s\n", points, EmPixels(font), static_cast<long>(size.cx),
                        argv[i]);
        }
    }
    measure.ReleaseDCs();
    view.SetBookSheet(nullptr, 0, false, 0, false);
    ReleaseGdiCaches();
    return 0;
}
