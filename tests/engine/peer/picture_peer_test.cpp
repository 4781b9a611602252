// A picture placed with InsertImg against PIL: a bitmap PIL wrote, recorded
// into a picture stretched over its frame, placed over B2:D4 and rendered at
// 96 dpi, shows what PIL's own resize of the bitmap to the object's box
// shows; printed, it travels as the bitmap itself, which poppler lists.
#include "../print_test_support.h"
#include "peer_support.h"

#include "engine/GRX.h"
#include "engine/core/book/draw_objects.h"
#include "engine/core/layout/view_info.h"
#include "engine/view/ctrl_wnd.h"
#include "engine/view/iface_print.h"
#include "engine/view/window_view.h"
#include "platform/gdi/bmp_file.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/objects.h"
#include "platform/gdi/targets.h"
#include "platform/window.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

// The bitmap recorded stretched over a 64 x 32 frame.
HENHMETAFILE RecordBitmap(HBITMAP bitmap) {
    // The frame is in hundredths of a millimetre and includes its last pixel, hence 63 and 31 for
    // 64 x 32: 63 * 2540 / 96 gives 1666, and 31 * 2540 / 96 gives 820.
    const RECT frame{0, 0, 63 * 2540 / 96, 31 * 2540 / 96};
    HDC recorder = CreateEnhMetaFile(nullptr, nullptr, &frame, nullptr);
    HDC source = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(source, bitmap);
    StretchBlt(recorder, 0, 0, 64, 32, source, 0, 0, 64, 32, SRCCOPY);
    // Taking the bitmap out of the DC before deleting the DC leaves it free for the caller, who
    // deletes it right after recording.
    SelectObject(source, old);
    DeleteDC(source);
    // The metafile belongs to the caller, who ends it with DeleteEnhMetaFile.
    return CloseEnhMetaFile(recorder);
}

std::filesystem::path PicturesDir() {
    const std::filesystem::path dir =
        std::filesystem::path(HARBINLOW_BINARY_DIR) / "oracle" / "pictures";
    std::filesystem::create_directories(dir);
    return dir;
}

// Writes a binary PPM: a text header with width, height and the highest value, then red, green and
// blue of each pixel, row by row from the top. The box's right and bottom edges are not part of
// it.
void WritePpm(HDC dc, const RECT& box, const std::string& path) {
    std::ofstream out(path, std::ios::binary);
    out << "P6\n" << box.right - box.left << " " << box.bottom - box.top << "\n255\n";
    for (int y = box.top; y < box.bottom; ++y)
        for (int x = box.left; x < box.right; ++x) {
            const COLORREF c = GetPixel(dc, x, y);
            out.put(static_cast<char>(GetRValue(c)))
                .put(static_cast<char>(GetGValue(c)))
                .put(static_cast<char>(GetBValue(c)));
        }
}

TEST(PicturePeer, APlacedPictureMatchesPilsResize) {
    const std::filesystem::path dir = PicturesDir();
    const std::string bmp = (dir / "gradient.bmp").string();
    const std::string ppm = (dir / "placed.ppm").string();
    // The script has to write the bitmap before it can be loaded below. Its output lines are not
    // needed, and a failure is reported by RunPythonOracle itself.
    RunPythonOracle("pictures/picture_peer.py", "gradient " + bmp);

    ASSERT_TRUE(GRXLibraryAttach());
    HWND frame = CreateWindowEx(0, "GRX_WIN", "frame", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 800, 600,
                                nullptr, nullptr, nullptr, nullptr);
    const RECT place{0, 0, 600, 400};
    HWND worksheet = CreateWS("GRX_CTRL", "sheet", WS_VISIBLE, place, frame, 1, nullptr);
    ASSERT_NE(worksheet, nullptr);
    HBITMAP bitmap = LoadDIBFromFile(bmp.c_str());
    ASSERT_NE(bitmap, nullptr);
    HENHMETAFILE picture = RecordBitmap(bitmap);
    // The metafile carries the recorded pixels, so the bitmap is no longer needed for drawing.
    DeleteObject(bitmap);
    // The corners are 0-based cells: (1, 1) is the top left of B2, and (4, 4) that of E5, which is
    // where D4 ends. The metafile's handle travels as a long, so a long must be wide enough for a
    // pointer.
    const long id = InsertImg(worksheet, 1, 1, 4, 4,
                              static_cast<long>(reinterpret_cast<std::intptr_t>(picture)),
                              MM_ANISOTROPIC, 1, 1);
    ASSERT_GT(id, 0);

    CWBWindowView* view = CWBCtrlWnd::FromHandle(worksheet)->Control().View();
    HDC canvas = CreateCompatibleDC(nullptr);
    HBITMAP pixels = CreateBitmap(600, 400, 1, 32, nullptr);
    HGDIOBJ old = SelectObject(canvas, pixels);
    // Gives the canvas a known white ground, so that a picture drawn too small or not at all shows
    // up in the comparison.
    PatBlt(canvas, 0, 0, 600, 400, WHITENESS);
    {
        // The block ends the view state before the canvas it draws on is taken apart. Inside, the
        // DC is attached before the resolution is prepared, and the layout is made before the
        // sheet is drawn.
        ViewInfo state(view, false, false, false, false);
        state.AttachDC(canvas);
        state.PrepareResolution();
        // The same 600 x 400 as the canvas, so that what is laid out in the sheet area also has
        // pixels to be read from.
        state.SetSheetArea({0, 0, 600, 400});
        state.Relayout();
        state.DrawSheet({0, 0, 600, 400});
        ASSERT_EQ(state.LaidOutObjects().size(), 1u);
        const RECT box = state.LaidOutObjects()[0]->rect;
        // Wider than the 64 pixels of the bitmap, so the picture has really been stretched and the
        // comparison with PIL's resize means something.
        EXPECT_GT(box.right - box.left, 64);
        WritePpm(canvas, box, ppm);
        state.ReleaseDCs();
    }
    SelectObject(canvas, old);
    DeleteObject(pixels);
    DeleteDC(canvas);
    const std::vector<std::string> answer =
        RunPythonOracle("pictures/picture_peer.py", "psnr " + bmp + " " + ppm);
    ASSERT_EQ(answer.size(), 1u);
    // Equal images have no error and so an infinite ratio, which becomes a number large enough to
    // pass.
    const double psnr = answer[0] == "inf" ? 1e9 : std::atof(answer[0].c_str());
    // With a peak of 255, 25 dB is a mean squared error of about 206, or roughly 14 levels per
    // colour value. That leaves room for two ways of interpolating but not for a shifted or
    // missing picture.
    EXPECT_GE(psnr, 25.0) << "the rendered box is kept as " << ppm;

    // Goes backwards through the setup: the worksheet, its parent window, then the metafile, which
    // is kept until the sheet that was given its handle is gone.
    ReleaseWS(worksheet);
    DestroyWindow(frame);
    DeleteEnhMetaFile(picture);
    GRXLibraryDetach();
}

using PrintedPicturePeer = PrintTest;

// A page that left the picture out lists no image; a page target that
// resampled the stretched bitmap into page pixels lists one of another size.
TEST_F(PrintedPicturePeer, APrintedPictureTravelsAsItsBitmap) {
    const std::string bmp = (PicturesDir() / "printed.bmp").string();
    RunPythonOracle("pictures/picture_peer.py", "gradient " + bmp);
    HBITMAP bitmap = LoadDIBFromFile(bmp.c_str());
    ASSERT_NE(bitmap, nullptr);
    HENHMETAFILE picture = RecordBitmap(bitmap);
    DeleteObject(bitmap);
    ASSERT_GT(InsertImg(m_worksheet, 1, 1, 4, 4,
                        static_cast<long>(reinterpret_cast<std::intptr_t>(picture)), MM_ANISOTROPIC,
                        1, 1),
              0);
    const std::string pdf = OutputPath("picture.pdf");
    AnswerPrintDialog(pdf);
    ASSERT_EQ(PrintFile(*m_view, true, false), WBERR_NONE);
    // One image on page 1, still 64 x 32 although it covers a larger box on the page.
    EXPECT_EQ(RunPythonOracle("pictures/picture_peer.py", "images " + pdf),
              std::vector<std::string>{"1 image 64 32"});
    // Deleted only after printing, since the sheet was given this handle.
    DeleteEnhMetaFile(picture);
}

} // namespace
