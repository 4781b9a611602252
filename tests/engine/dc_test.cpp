/*
 * Checks the engine's device context wrappers: which DC a setter or a drawing call reaches, how
 * handles map to wrapper objects, how wrapped text is broken, placed and measured, and how a
 * printer DC is made from global memory blocks. The text tests draw on a recorder DC and read the
 * recorded calls back. They take the expected positions from widths measured through the same kind
 * of wrapper, so no pixel sizes of a font are written down here. Where a test makes a DC itself
 * and attaches a wrapper to it, it detaches the wrapper before deleting the DC.
 */
#include "engine/core/window/print_dc.h"
#include "engine/core/window/ws_dc.h"
#include "gdi_test_support.h" // pins the fonts to the Liberation set
#include "private_folders.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

LOGFONTA Arial(int height) {
    LOGFONTA font{};
    // A negative height asks for the height of the characters, a positive one for that of the
    // whole cell.
    font.lfHeight = -height;
    font.lfWeight = FW_NORMAL;
    std::strcpy(font.lfFaceName, "Arial");
    return font;
}

// A recorder DC wrapped in a CWSDC with Arial selected.
class RecordedDC {
public:
    RecordedDC() {
        hdc = CreateRecorderDC(400, 300);
        dc.Attach(hdc);
        LOGFONTA font = Arial(16);
        // The local LOGFONTA hides the member of the same name, hence this->font.
        this->font.CreateFontIndirect(&font);
        dc.SelectObject(&this->font);
    }
    // The wrapper lets go of the handle before it is deleted, so it never holds a dead one. The DC
    // is gone before the font member is destroyed, so the font is not deleted while selected in
    // it.
    ~RecordedDC() {
        dc.Detach();
        DeleteDC(hdc);
    }
    // Keeps the text calls alone, so tests can count and index them whatever else was recorded.
    std::vector<RecordedCall> Texts() const {
        std::vector<RecordedCall> texts;
        for (const RecordedCall& call : GetRecordedCalls(hdc))
            if (call.kind == RecordedCall::Kind::Text)
                texts.push_back(call);
        return texts;
    }
    std::vector<std::string> Lines() const {
        std::vector<std::string> lines;
        for (const RecordedCall& call : Texts())
            lines.push_back(call.text);
        return lines;
    }
    // Measures with the font selected in this DC, so expected positions follow the font actually
    // in use.
    int Width(const char* text) const {
        return dc.GetTextExtent(text, static_cast<int>(std::strlen(text))).cx;
    }
    int Height() const { return dc.GetTextExtent("Ag", 2).cy; }

    HDC hdc;
    CWSFont font;
    CWSDC dc;
};

class EngineDCTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterEngineWindowClasses(); }
    void TearDown() override { UnregisterEngineWindowClasses(); }
};

} // namespace

TEST_F(EngineDCTest, ArialIsLiberationSans) {
    // The system's own configuration, not the one the tests pin.
    FILE* pipe = popen("env -u FONTCONFIG_FILE fc-match -f '%{family}' Arial", "r");
    ASSERT_NE(pipe, nullptr);
    char family[256] = {};
    // Reads one byte less than the buffer holds; the array starts as zeros, so family stays
    // terminated for the failure message.
    std::size_t n = std::fread(family, 1, sizeof family - 1, pipe);
    pclose(pipe);
    EXPECT_NE(std::string(family, n).find("Liberation Sans"), std::string::npos) << family;

    // And the pinned text measures Arial as Liberation Sans.
    RecordedDC arial;
    RecordedDC liberation;
    LOGFONTA font = Arial(16);
    std::strcpy(font.lfFaceName, "Liberation Sans");
    CWSFont sans;
    sans.CreateFontIndirect(&font);
    liberation.dc.SelectObject(&sans);
    // Equal widths for a text of many different letters stand in for a comparison of the fonts
    // themselves.
    EXPECT_EQ(arial.Width("Harbinlow alpha beta"), liberation.Width("Harbinlow alpha beta"));
}

TEST_F(EngineDCTest, SettersReachBothDCsAndAnswerFromTheAttributeDC) {
    // The two DCs start with different colours, so each answer shows its source: (2, 2, 2) can
    // only come from the attribute DC.
    HDC output = CreateRecorderDC(100, 100);
    HDC attribute = CreateCompatibleDC(nullptr);
    ::SetTextColor(output, RGB(1, 1, 1));
    ::SetTextColor(attribute, RGB(2, 2, 2));
    ::SetBkColor(output, RGB(3, 3, 3));
    ::SetBkColor(attribute, RGB(4, 4, 4));
    CWSDC dc;
    dc.SetOutputDC(output);
    dc.SetAttribDC(attribute);

    EXPECT_EQ(dc.SetTextColor(RGB(9, 9, 9)), RGB(2, 2, 2));
    EXPECT_EQ(GetTextColor(output), RGB(9, 9, 9));
    EXPECT_EQ(GetTextColor(attribute), RGB(9, 9, 9));
    EXPECT_EQ(dc.SetBkColor(RGB(8, 8, 8)), RGB(4, 4, 4));
    EXPECT_EQ(GetBkColor(output), RGB(8, 8, 8));
    EXPECT_EQ(dc.SetMapMode(MM_TWIPS), MM_TEXT);
    EXPECT_EQ(GetMapMode(output), MM_TWIPS);
    EXPECT_EQ(GetMapMode(attribute), MM_TWIPS);
    // Back to pixels, so the origins and text positions below are not scaled.
    dc.SetMapMode(MM_TEXT);
    ::SetViewportOrgEx(attribute, 5, 6, nullptr);
    POINT old = dc.SetViewportOrg(10, 20);
    // 5 and 6 were set on the attribute DC alone, so the old origin is the attribute DC's too.
    EXPECT_EQ(old.x, 5);
    EXPECT_EQ(old.y, 6);
    POINT now{};
    GetViewportOrgEx(output, &now);
    EXPECT_EQ(now.x, 10);
    EXPECT_EQ(now.y, 20);

    // Drawing goes to the output DC only.
    dc.SetViewportOrg(0, 0);
    dc.TextOut(3, 4, "drawn", 5);
    std::vector<std::string> texts;
    for (const RecordedCall& call : GetRecordedCalls(output))
        if (call.kind == RecordedCall::Kind::Text)
            texts.push_back(call.text);
    EXPECT_EQ(texts, (std::vector<std::string>{"drawn"}));

    // Without an attribute DC the output DC answers.
    dc.ReleaseAttribDC();
    // (9, 9, 9) is what the first SetTextColor above left in the output DC.
    EXPECT_EQ(dc.SetTextColor(RGB(7, 7, 7)), RGB(9, 9, 9));
    dc.ReleaseOutputDC();
    DeleteDC(output);
    DeleteDC(attribute);
}

TEST_F(EngineDCTest, SaveAnswersMinusOneWhenBothAreSavedAndRestoreRestoresBoth) {
    HDC output = CreateCompatibleDC(nullptr);
    HDC attribute = CreateCompatibleDC(nullptr);
    CWSDC dc;
    dc.SetOutputDC(output);
    dc.SetAttribDC(attribute);
    int level = dc.SaveDC();
    // The two DCs may be at different save levels, so no single level would fit both; -1 only says
    // that both were saved.
    EXPECT_EQ(level, -1);
    dc.SetMapMode(MM_LOMETRIC);
    // A negative level counts back from the latest save, so -1 undoes one save in each DC whatever
    // its own level.
    EXPECT_TRUE(dc.RestoreDC(-1));
    EXPECT_EQ(GetMapMode(output), MM_TEXT);
    EXPECT_EQ(GetMapMode(attribute), MM_TEXT);

    CWSDC same;
    same.Attach(output);
    // The level is 1 because RestoreDC above already took the earlier save off this DC.
    EXPECT_EQ(same.SaveDC(), 1); // one DC: its level
    same.Detach();
    dc.ReleaseOutputDC();
    dc.ReleaseAttribDC();
    DeleteDC(output);
    DeleteDC(attribute);
}

TEST_F(EngineDCTest, PaintAndClientDCsComeFromTheWindowOrThrow) {
    // Never given a window, so the two constructors have nothing to get a DC from.
    CWSWnd none;
    EXPECT_THROW(CWSPaintDC paint(&none), CWSResourceException);
    EXPECT_THROW(CWSClientDC client(&none), CWSResourceException);

    CWSWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, "", WS_VISIBLE, 0, 0, 60, 40, nullptr, nullptr, nullptr));
    // Marks the whole client area for painting; rcPaint below therefore reaches as far as the
    // client rectangle.
    InvalidateRect(wnd.m_hWnd, nullptr, FALSE);
    // Declared outside the block, so the handle can still be looked up once the paint object is
    // gone.
    HDC painted;
    {
        CWSPaintDC paint(&wnd);
        painted = paint.m_hDC;
        EXPECT_EQ(CWSDC::FromHdcPermanent(painted), &paint);
        RECT client{};
        GetClientRect(wnd.m_hWnd, &client);
        EXPECT_EQ(paint.m_ps.rcPaint.right, client.right);
    }
    // The wrapper has to leave the map when it is destroyed, or a later lookup of the handle would
    // return a dead object.
    EXPECT_EQ(CWSDC::FromHdcPermanent(painted), nullptr);
    RECT update{};
    EXPECT_FALSE(GetUpdateRect(wnd.m_hWnd, &update, FALSE)); // the paint validated it
    {
        CWSClientDC client(&wnd);
        EXPECT_NE(client.m_hDC, nullptr);
        // For a handle with a live wrapper FromHdc returns that wrapper, not a temporary one.
        EXPECT_EQ(CWSDC::FromHdc(client.m_hDC), &client);
    }
}

TEST_F(EngineDCTest, TemporaryWrappersComeInTurnAndNinthIsTheFirst) {
    std::vector<HDC> dcs;
    std::vector<CWSDC*> wrappers;
    for (int i = 0; i < 9; ++i) {
        dcs.push_back(CreateCompatibleDC(nullptr));
        wrappers.push_back(CWSDC::FromHdc(dcs.back()));
        // Checked in the same pass, since the ninth call puts another handle into the first
        // wrapper. A pointer from FromHdc must therefore not be kept across many further calls.
        EXPECT_EQ(wrappers.back()->m_hDC, dcs.back());
    }
    EXPECT_EQ(wrappers[8], wrappers[0]);
    EXPECT_NE(wrappers[1], wrappers[0]);
    for (HDC hdc : dcs)
        DeleteDC(hdc);
}

TEST_F(EngineDCTest, SelectObjectHandsBackThePreviousInARingOfEight) {
    HDC hdc = CreateCompatibleDC(nullptr);
    CWSDC dc;
    dc.Attach(hdc);
    std::vector<CWSBrush*> brushes;
    for (int i = 0; i < 9; ++i)
        brushes.push_back(new CWSBrush(RGB(i, 0, 0)));
    // Remembered so it can be selected again at the end, before the test's own brushes are
    // deleted.
    HGDIOBJ original = GetCurrentObject(hdc, OBJ_BRUSH);
    std::vector<CWSGdiObject*> previous;
    for (CWSBrush* brush : brushes) {
        previous.push_back(dc.SelectObject(brush));
        if (previous.size() == 1) { // the wrapper is reused by the ninth
            EXPECT_EQ(previous[0]->m_hObject, original);
            // The wrapper only lends the handle: reusing it for a later object must not delete the
            // brush it held before.
            EXPECT_FALSE(previous[0]->m_ownsHandle);
        }
    }
    for (int i = 1; i < 8; ++i)
        EXPECT_NE(previous[i], previous[0]);
    EXPECT_EQ(previous[8], previous[0]); // the first wrapper again
    // The ninth call selects brushes[8], so what it replaces is brushes[7], now held by the reused
    // first wrapper.
    EXPECT_EQ(previous[8]->m_hObject, brushes[7]->m_hObject);
    // Puts the first brush back, so none of the nine is still selected when the loop deletes it.
    CWSGdiObject restore;
    restore.Attach(original, FALSE);
    dc.SelectObject(&restore);
    for (CWSBrush* brush : brushes)
        delete brush;
    dc.Detach();
    DeleteDC(hdc);
}

TEST_F(EngineDCTest, WrappedTextBreaksBetweenWordsWithoutTheSpace) {
    RecordedDC r;
    // Room for "alpha" and one pixel more, so "beta" has to go to a second line. The space at the
    // break belongs to neither line.
    RECT rect{10, 20, 10 + r.Width("alpha") + 1, 200};
    int height = r.dc.DrawTextWrapped("alpha beta", -1, &rect, 0);
    EXPECT_EQ(r.Lines(), (std::vector<std::string>{"alpha", "beta"}));
    EXPECT_EQ(height, 2 * r.Height());
    auto texts = r.Texts();
    EXPECT_EQ(texts[0].bounds.left, 10);
    // The second line starts exactly one line height lower, with no extra gap.
    EXPECT_EQ(texts[1].bounds.top - texts[0].bounds.top, r.Height());
}

TEST_F(EngineDCTest, WrappedTextBreaksAfterAHyphenAndInsideALongWord) {
    {
        RecordedDC r;
        // Wide enough to reach into "known" but not to its end. The break goes back to the hyphen,
        // which stays on the first line, and does not split the word.
        RECT rect{0, 0, r.Width("well-kno"), 200};
        r.dc.DrawTextWrapped("well-known", -1, &rect, 0);
        EXPECT_EQ(r.Lines(), (std::vector<std::string>{"well-", "known"}));
    }
    {
        RecordedDC r;
        // With no space or hyphen to break at, the word is cut where the width runs out, here
        // after four letters.
        RECT rect{0, 0, r.Width("abcd") + 1, 200};
        r.dc.DrawTextWrapped("abcdefghij", -1, &rect, 0);
        auto lines = r.Lines();
        ASSERT_GE(lines.size(), 2u);
        std::string joined;
        for (const std::string& line : lines) {
            EXPECT_LE(r.Width(line.c_str()), rect.right) << line;
            joined += line;
        }
        // Joining the lines shows that the cuts neither lose nor repeat a letter.
        EXPECT_EQ(joined, "abcdefghij");
        EXPECT_EQ(lines[0], "abcd");
    }
    {
        RecordedDC r; // not even one character fits: one a line
        // Each line takes at least one character even when it is too wide; otherwise the text
        // would never get shorter.
        RECT rect{0, 0, 1, 200};
        EXPECT_EQ(r.dc.DrawTextWrapped("ab", -1, &rect, 0), 2 * r.Height());
        EXPECT_EQ(r.Lines(), (std::vector<std::string>{"a", "b"}));
    }
}

TEST_F(EngineDCTest, CarriageReturnLineFeedIsOneBreak) {
    RecordedDC r;
    RECT rect{0, 0, 300, 200};
    EXPECT_EQ(r.dc.DrawTextWrapped("one\r\ntwo\nthree", -1, &rect, 0), 3 * r.Height());
    EXPECT_EQ(r.Lines(), (std::vector<std::string>{"one", "two", "three"}));
    RECT again{0, 0, 300, 200};
    // Two carriage returns are two breaks with an empty line between them, and the empty line
    // counts towards the height: 3 lines.
    EXPECT_EQ(r.dc.DrawTextWrapped("a\r\rb", -1, &again, WSDT_CALCRECT), 3 * r.Height());
}

TEST_F(EngineDCTest, AlignmentFlagsPlaceTheText) {
    // Measured on a DC of its own; each case below draws on a fresh one, so its recording holds
    // that case's text alone.
    RecordedDC probe;
    int width = probe.Width("cell");
    int height = probe.Height();
    // 200 wide and 100 high. Centred text starts at 20 plus half of what its width leaves of 200;
    // text at the bottom starts one line height above 130.
    const RECT box{20, 30, 220, 130};
    struct Case {
        UINT format;
        int left;
        int top;
    } cases[] = {
        {WSDT_SINGLELINE, 20, 30},
        {WSDT_SINGLELINE | WSDT_RIGHT, 220 - width, 30},
        {WSDT_SINGLELINE | WSDT_CENTER, 20 + (200 - width) / 2, 30},
        {WSDT_SINGLELINE | WSDT_VCENTER, 20, 30 + (100 - height) / 2},
        {WSDT_SINGLELINE | WSDT_BOTTOM, 20, 130 - height},
        {WSDT_SINGLELINE | WSDT_RIGHT | WSDT_BOTTOM, 220 - width, 130 - height},
        {WSDT_RIGHT, 220 - width, 30},
        {WSDT_CENTER, 20 + (200 - width) / 2, 30},
    };
    for (const Case& c : cases) {
        RecordedDC r;
        // A fresh copy for each case, as the call takes the rectangle by pointer and can write to
        // it.
        RECT rect = box;
        // The answer is the height of the text itself, wherever the flags place it in the box.
        EXPECT_EQ(r.dc.DrawTextWrapped("cell", 4, &rect, c.format), height);
        auto texts = r.Texts();
        ASSERT_EQ(texts.size(), 1u) << c.format;
        EXPECT_EQ(texts[0].bounds.left, c.left) << c.format;
        EXPECT_EQ(texts[0].bounds.top, c.top) << c.format;
    }
}

TEST_F(EngineDCTest, MeasuringDrawsNothingAndAnswersTheSameHeight) {
    const char* text = "alpha beta gamma-delta epsilon";
    RecordedDC drawn;
    // Room for "alpha beta" and little more, so the text needs several lines and the hyphen in
    // "gamma-delta" comes into play.
    RECT drawRect{0, 0, drawn.Width("alpha beta") + 2, 500};
    int drawnHeight = drawn.dc.DrawTextWrapped(text, -1, &drawRect, 0);

    RecordedDC measured;
    RECT measureRect{0, 0, drawn.Width("alpha beta") + 2, 500};
    // Given the same width as the drawn text, measuring has to break the lines at the same places
    // to reach the same height.
    EXPECT_EQ(measured.dc.DrawTextWrapped(text, -1, &measureRect, WSDT_CALCRECT), drawnHeight);
    EXPECT_TRUE(measured.Texts().empty());
    EXPECT_EQ(measureRect.left, 0);
    EXPECT_EQ(measureRect.bottom, drawnHeight);
    int widest = 0;
    for (const std::string& line : drawn.Lines())
        widest = std::max(widest, drawn.Width(line.c_str()));
    // The rectangle shrinks to the widest line, not to the width that was offered.
    EXPECT_EQ(measureRect.right, widest);

    RECT single{5, 5, 500, 500};
    EXPECT_EQ(measured.dc.DrawTextWrapped("cell", -1, &single, WSDT_SINGLELINE | WSDT_CALCRECT),
              measured.Height());
    // The rectangle starts at 5, yet right is expected to be the width of the text itself, not 5
    // more.
    EXPECT_EQ(single.right, measured.Width("cell"));
    EXPECT_TRUE(measured.Texts().empty());
}

TEST_F(EngineDCTest, PrinterDCFromDevNamesWritesAPdf) {
    EXPECT_EQ(CreateDCFromDevNames(nullptr, nullptr), nullptr);

    PrivateFolders folders;
    std::string output = (folders.Work() / "printed.pdf").string();
    // Starts with room for the header, because the offsets in a DEVNAMES count from the start of
    // the block and the strings follow the header.
    std::vector<char> names(sizeof(DEVNAMES));
    // Appends a string with its terminator and returns where it begins. The header takes 8 bytes,
    // so "winspool" is at 8 and, being 9 bytes with its terminator, puts the device name at 17.
    auto add = [&](const std::string& text) {
        WORD offset = static_cast<WORD>(names.size());
        names.insert(names.end(), text.begin(), text.end());
        names.push_back('\0');
        return offset;
    };
    DEVNAMES header{};
    header.wDriverOffset = add("winspool");
    header.wDeviceOffset = add(kFilePrinterName); // its output names the file
    header.wOutputOffset = add(output);
    // Copied in last, since the offsets are known only once the strings have been added.
    std::memcpy(names.data(), &header, sizeof header);
    HGLOBAL devNames = GlobalAlloc(GMEM_MOVEABLE, names.size());
    // A movable block has no fixed address; it has to be locked to get a pointer for the copy.
    std::memcpy(GlobalLock(devNames), names.data(), names.size());
    GlobalUnlock(devNames);
    DEVMODEA mode{};
    mode.dmSize = sizeof mode;
    // dmFields names the members that count; here the driver is to heed the orientation alone.
    mode.dmFields = DM_ORIENTATION;
    mode.dmOrientation = DMORIENT_LANDSCAPE;
    HGLOBAL devMode = GlobalAlloc(GMEM_MOVEABLE, sizeof mode);
    std::memcpy(GlobalLock(devMode), &mode, sizeof mode);
    GlobalUnlock(devMode);

    HDC printer = CreateDCFromDevNames(devNames, devMode);
    ASSERT_NE(printer, nullptr);
    // Wider than high: the landscape setting in the second block has reached the printer DC.
    EXPECT_GT(GetDeviceCaps(printer, HORZRES), GetDeviceCaps(printer, VERTRES));
    // No output name is given here, so the file path can come only from the DEVNAMES block.
    DOCINFOA doc{sizeof doc, "engine test", nullptr, nullptr, 0};
    EXPECT_GT(StartDoc(printer, &doc), 0);
    StartPage(printer);
    TextOut(printer, 100, 100, "printed", 7);
    EndPage(printer);
    EndDoc(printer);
    DeleteDC(printer);
    // Opened only after the document has ended and the DC is deleted, when the file has been
    // written out.
    std::ifstream pdf(output, std::ios::binary);
    // Starts as five zero bytes, so a missing or empty file fails the comparison with the PDF
    // signature.
    std::string start(5, '\0');
    pdf.read(start.data(), 5);
    EXPECT_EQ(start, "%PDF-");
    // Both blocks are still the test's to free; making the DC does not take them over.
    GlobalFree(devNames);
    GlobalFree(devMode);
}

TEST_F(EngineDCTest, CopyGlobalBlockCopiesTheBytes) {
    EXPECT_EQ(CopyGlobalBlock(nullptr), nullptr);
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 5);
    // Five bytes with no terminator: the copy has to go by the size of the block, not by the
    // length of a string.
    std::memcpy(GlobalLock(block), "abcde", 5);
    GlobalUnlock(block);
    HGLOBAL copy = CopyGlobalBlock(block);
    ASSERT_NE(copy, nullptr);
    // A block of its own, so original and copy are freed separately below.
    EXPECT_NE(copy, block);
    ASSERT_EQ(GlobalSize(copy), 5u);
    EXPECT_EQ(std::memcmp(GlobalLock(copy), "abcde", 5), 0);
    GlobalUnlock(copy);
    GlobalFree(copy);
    GlobalFree(block);
}
