// Fonts drawn through the face templates and the font cache, the palette on
// a palette-based device, and the drawing state that reaches the DC only on
// a change (seen through the platform's call recorder).
#include "layout_test_support.h"

#include "engine/GRX.h"
#include "platform/responder.h"

#include "engine/core/formats/font.h"
#include "engine/core/formats/palette.h"
#include "engine/core/framework/debug_check.h"
#include "engine/core/window/face_templates.h"
#include "engine/core/window/font_cache.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/objects.h"
#include "platform/gdi/targets.h"

#include <cstring>
#include <string>

namespace {

class DrawingTest : public LayoutTest {
protected:
    // A drawing state of the test's view on a call recorder.
    void Attach(const RecorderOptions& options) {
        m_recorder = CreateRecorderDC(400, 300, options);
        m_state = std::make_unique<ViewInfo>(&m_view, false, false, false, false);
        m_state->AttachDC(m_recorder);
        m_state->PrepareResolution();
        ClearRecordedCalls(m_recorder);
    }
    void TearDown() override {
        if (m_state != nullptr)
            m_state->ReleaseDCs();
        m_state.reset();
        if (m_recorder != nullptr)
            DeleteDC(m_recorder);
        LayoutTest::TearDown();
    }
    // The face the recorder saw for a text drawn in the selected font.
    std::string DrawnFace() {
        ClearRecordedCalls(m_recorder);
        TextOutA(m_recorder, 0, 0, "x", 1);
        for (const RecordedCall& call : GetRecordedCalls(m_recorder))
            if (call.kind == RecordedCall::Kind::Text)
                return call.font.lfFaceName;
        return {};
    }
    int CountStateCalls(const char* call, const char* what) {
        int count = 0;
        for (const RecordedCall& c : GetRecordedCalls(m_recorder))
            count += c.kind == RecordedCall::Kind::State && c.call == call && c.text == what;
        return count;
    }
    // A font no other test uses: its size tells it apart.
    static void MakeFont(CWBFont& font, WORD height, const char* face = "Arial") {
        font.Set(height, false, false, false, false, false, false, 0, face, 0);
    }

    HDC m_recorder = nullptr;
    std::unique_ptr<ViewInfo> m_state;
};

TEST_F(DrawingTest, OldFaceNamesDrawWithTheirSubstitutes) {
    Attach({});
    const struct {
        const char* face;
        const char* drawn;
    } cases[] = {{"helv", "MS Sans Serif"},
                 {"HELV", "MS Sans Serif"},
                 {"Geneva", "Arial"},
                 {"Times New Roman", "Times New Roman"}};
    for (const auto& c : cases) {
        CWBFont font;
        MakeFont(font, 220, c.face);
        m_state->SelectFont(font);
        EXPECT_EQ(DrawnFace(), c.drawn) << c.face;
    }
}

TEST_F(DrawingTest, ALongFaceNameIsCutTo31Bytes) {
    const std::string face(40, 'Q');
    const CWSFaceTemplate* made = FindFaceTemplate(face.c_str());
    EXPECT_EQ(std::strlen(made->logFont.lfFaceName), 31u);
    EXPECT_EQ(FindFaceTemplate(std::string(35, 'q').c_str()),
              made); // the same 31 bytes, case ignored
    EXPECT_EQ(made->logFont.lfQuality, 1);
    EXPECT_EQ(made->logFont.lfOutPrecision, 4);
}

TEST_F(DrawingTest, TenFontsReuseTheLeastRecentlyUsedFreeEntries) {
    Attach({});
    CWBFont fonts[10];
    CWBFontCacheEntry* entries[10];
    for (int i = 0; i < 10; ++i) {
        MakeFont(fonts[i], static_cast<WORD>(1'001 + 30 * i));
        m_state->SelectFont(fonts[i]);
        entries[i] = m_state->CurrentState().font;
        ASSERT_FALSE(entries[i]->outside);
    }
    // Eight entries: the ninth and tenth fonts took the first two's.
    for (int i = 1; i < 8; ++i)
        for (int j = 0; j < i; ++j)
            EXPECT_NE(entries[i], entries[j]);
    EXPECT_EQ(entries[8], entries[0]);
    EXPECT_EQ(entries[9], entries[1]);
    // The others still hold their fonts: selecting one again finds it.
    const WORD serial = entries[5]->serial;
    m_state->SelectFont(fonts[5]);
    EXPECT_EQ(m_state->CurrentState().font, entries[5]);
    EXPECT_EQ(entries[5]->serial, serial);
    // The first font lost its entry: it is found anew, with a new serial.
    const WORD oldSerial = fonts[0].m_cacheSerial;
    m_state->SelectFont(fonts[0]);
    EXPECT_EQ(fonts[0].m_cacheEntry, m_state->CurrentState().font);
    EXPECT_NE(fonts[0].m_cacheSerial, oldSerial);
    EXPECT_EQ(m_state->CurrentState().font->logFont.lfHeight, -((1'001 * 96 + 720) / 1'440));
}

TEST_F(DrawingTest, AFontAtAnotherResolutionGetsItsOwnEntry) {
    Attach({});
    CWBFont font;
    MakeFont(font, 1'100);
    m_state->SelectFont(font); // selected at 96 dpi: its entry stays in use
    CWBFontCacheEntry* at96 = m_state->CurrentState().font;
    EXPECT_EQ(font.GetScale(), 96);
    EXPECT_EQ(at96->logFont.lfHeight, -((1'100 * 96 + 720) / 1'440));

    ViewInfo printer(&m_view, true, false, false, false);
    printer.SetFixedResolution(600, 600);
    printer.AttachDC(CreateCompatibleDC(nullptr), nullptr, true);
    printer.PrepareResolution();
    CWBFontCacheEntry* at600 = font.CacheEntry(printer);
    EXPECT_NE(at600, at96);
    EXPECT_EQ(font.GetScale(), 600);
    EXPECT_EQ(at600->logFont.lfHeight, -((1'100 * 600 + 720) / 1'440));
    EXPECT_EQ(at96->logFont.lfHeight, -((1'100 * 96 + 720) / 1'440));
    printer.ReleaseDCs();
}

TEST_F(DrawingTest, WithEveryEntrySelectedANinthFontStillDraws) {
    Attach({});
    CWBFont fonts[9];
    for (int i = 0; i < 9; ++i)
        MakeFont(fonts[i], static_cast<WORD>(1'201 + 30 * i));
    // Eight fonts held: seven by saved states, one selected.
    for (int i = 0; i < 8; ++i) {
        if (i > 0) {
            ASSERT_TRUE(m_state->SaveState());
        }
        m_state->SelectFont(fonts[i]);
    }
    ASSERT_TRUE(m_state->SaveState());
    m_state->SelectFont(fonts[8]);
    ASSERT_NE(m_state->CurrentState().font, nullptr);
    EXPECT_TRUE(m_state->CurrentState().font->outside);
    EXPECT_EQ(TheFontCache().OutsideCount(), 1);
    ClearRecordedCalls(m_recorder);
    TextOutA(m_recorder, 0, 0, "x", 1);
    const std::vector<RecordedCall> calls = GetRecordedCalls(m_recorder);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].font.lfHeight, -((1'441 * 96 + 720) / 1'440));
    EXPECT_EQ(fonts[8].m_cacheEntry, nullptr); // not remembered
    // Deselected: made outside the cache, it goes.
    m_state->RestoreState();
    EXPECT_EQ(TheFontCache().OutsideCount(), 0);
    for (int i = 0; i < 7; ++i)
        m_state->RestoreState();
}

TEST_F(DrawingTest, TheSavedStateStackHoldsNineAndRefusesATenth) {
    Attach({});
    static int failures = 0;
    failures = 0;
    EngineCheckHandler previous = SetEngineCheckHandler([](const char*) { ++failures; });
    ASSERT_EQ(ViewInfo::SavedStates(), 1); // AttachDC's
    for (int i = 1; i < ViewInfo::kMaxSavedStates; ++i)
        EXPECT_TRUE(m_state->SaveState()) << i;
    EXPECT_EQ(ViewInfo::SavedStates(), 9);
    EXPECT_FALSE(m_state->SaveState());
    EXPECT_EQ(ViewInfo::SavedStates(), 9);
#ifndef NDEBUG
    EXPECT_EQ(failures, 1);
#endif
    SetEngineCheckHandler(previous);
    // The refused save's restore does nothing; then the stack unwinds.
    m_state->RestoreState();
    EXPECT_EQ(ViewInfo::SavedStates(), 9);
    for (int i = 1; i < ViewInfo::kMaxSavedStates; ++i)
        m_state->RestoreState();
    EXPECT_EQ(ViewInfo::SavedStates(), 1);
}

TEST_F(DrawingTest, ObjectsAndColoursReachTheDcOnlyWhenTheyChange) {
    RecorderOptions options;
    options.listStateCalls = true;
    Attach(options);
    HGDIOBJ brush = GetStockObject(GRAY_BRUSH);
    HGDIOBJ pen = GetStockObject(WHITE_PEN);
    CWBFont font;
    MakeFont(font, 1'500);
    for (int i = 0; i < 3; ++i) {
        m_state->SelectBrush(brush);
        m_state->SelectPen(pen);
        m_state->SelectFont(font);
        m_state->SetTextColour(RGB(1, 2, 3));
        m_state->SetBackColour(RGB(4, 5, 6));
        m_state->SelectSolidBrush(RGB(7, 8, 9));
    }
    EXPECT_EQ(CountStateCalls("SelectObject", "pen"), 1);
    EXPECT_EQ(CountStateCalls("SelectObject", "font"), 1);
    EXPECT_EQ(CountStateCalls("SetTextColor", ""), 1);
    EXPECT_EQ(CountStateCalls("SetBkColor", ""), 1);
    // The grey brush, then the solid one (made once), then each again.
    EXPECT_EQ(CountStateCalls("SelectObject", "brush"), 6);

    // A restored state puts back what was set before it was saved.
    ASSERT_TRUE(m_state->SaveState());
    m_state->SetTextColour(RGB(9, 9, 9));
    m_state->RestoreState();
    EXPECT_EQ(m_state->CurrentState().text, RGB(1, 2, 3));
    EXPECT_EQ(GetTextColor(m_recorder), RGB(1, 2, 3));
}

TEST_F(DrawingTest, APaletteDeviceDrawsPaletteRelativeColours) {
    RecorderOptions options;
    options.paletteDevice = true;
    options.listStateCalls = true;
    Attach(options);
    CWSPalette& palette = m_book->GetPalette();
    palette.Realize(*m_state);
    const HPALETTE made = palette.GetGdiPalette();
    ASSERT_NE(made, nullptr);
    palette.Realize(*m_state);
    EXPECT_EQ(palette.GetGdiPalette(), made);
    EXPECT_EQ(CountStateCalls("SelectPalette", "palette"), 2);
    EXPECT_EQ(CountStateCalls("RealizePalette", "palette"), 1); // the colours changed once
    for (int i : {0, 10, 63})
        EXPECT_EQ(palette.GetDrawColor(i), 0x01000000u + static_cast<COLORREF>(i)) << i;
    EXPECT_EQ(palette.GetDrawColor(64 + 10), 0x01000000u + 10);
    EXPECT_EQ(palette.GetDrawColor(200), palette.GetColor(0));

    // On a device without a palette: RGB, and no GDI palette is made.
    CWSPalette plain;
    ViewInfo screen(&m_view, false, false, false, false);
    screen.AttachDC(CreateCompatibleDC(nullptr), nullptr, true);
    plain.Realize(screen);
    EXPECT_EQ(plain.GetGdiPalette(), nullptr);
    EXPECT_EQ(plain.GetDrawColor(10), plain.GetColor(10));
    EXPECT_EQ(plain.GetDrawColor(200), plain.GetColor(0));
    screen.ReleaseDCs();
}

TEST(EngineFontsAtDetachTest, DetachFreesTheFaceTemplatesAndTheCachedFonts) {
    ScriptedResponder responder;
    ResponderScope scope(responder);
    ASSERT_TRUE(GRXLibraryAttach());
    FindFaceTemplate("Arial");
    FindFaceTemplate("Courier New");
    LOGFONT logFont = FindFaceTemplate("Arial")->logFont;
    logFont.lfHeight = -21;
    FontCache& cache = TheFontCache();
    CWBFontCacheEntry* entry = cache.Find(logFont);
    ASSERT_NE(entry->font, nullptr);
    EXPECT_GE(FaceTemplateCount(), 2);
    GRXLibraryDetach();
    EXPECT_EQ(FaceTemplateCount(), 0);
    for (const CWBFontCacheEntry* e = cache.LeastRecent(); e != nullptr; e = e->next)
        EXPECT_EQ(e->font, nullptr);
}

} // namespace
