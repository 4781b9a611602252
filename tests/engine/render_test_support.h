// Rendering a sheet of the test's book: drawing states of the test's view
// on memory DCs (pixels) or the call recorder (calls), at a resolution, on
// the screen or printed, and formats made to measure.
#pragma once

#include "gdi_test_support.h"
#include "layout_test_support.h"

#include "engine/core/formats/cell_format.h"
#include "engine/core/layout/view_info.h"
#include "engine/core/model/cell.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/targets.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

// A call recorder.
struct Recorder {
    explicit Recorder(int width = 800, int height = 600, const RecorderOptions& options = {})
        : dc(CreateRecorderDC(width, height, options)) {}
    ~Recorder() { DeleteDC(dc); }
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;
    HDC dc;
};

class RenderTest : public LayoutTest {
protected:
    // Palette entries of the default palette.
    static constexpr BYTE kBlackIndex = 8;
    static constexpr BYTE kRedIndex = 10;
    static constexpr BYTE kGreenIndex = 11;
    static constexpr BYTE kBlueIndex = 12;

    void TearDown() override {
        for (auto& state : m_states)
            state->ReleaseDCs();
        m_states.clear();
        m_canvases.clear();
        m_recorders.clear();
        LayoutTest::TearDown();
    }

    // A white colour canvas and a recorder that live as long as the test.
    GdiCanvas& Canvas(int width, int height) {
        m_canvases.push_back(std::make_unique<GdiCanvas>(width, height));
        return *m_canvases.back();
    }
    HDC NewRecorder(int width = 800, int height = 600, bool listStates = false) {
        RecorderOptions options;
        options.listStateCalls = listStates;
        m_recorders.push_back(std::make_unique<Recorder>(width, height, options));
        return m_recorders.back()->dc;
    }

    // A laid-out drawing state on `dc`: the screen or a printed page (page
    // mode), at a resolution (96 is the memory DC's own).
    ViewInfo& Attach(HDC dc, RECT area, int dpi = 96, bool printing = false, int zoom = 100) {
        auto state = std::make_unique<ViewInfo>(&m_view, printing, false, printing, false);
        if (dpi != 96 || printing)
            state->SetFixedResolution(dpi, dpi);
        if (zoom != 100)
            state->SetZoom(zoom);
        state->AttachDC(dc);
        state->PrepareResolution();
        state->SetSheetArea(area);
        state->Relayout();
        m_states.push_back(std::move(state));
        return *m_states.back();
    }
    // Attach and draw the whole area.
    ViewInfo& Draw(HDC dc, RECT area, int dpi = 96, bool printing = false, int zoom = 100) {
        ViewInfo& state = Attach(dc, area, dpi, printing, zoom);
        state.DrawSheet(area);
        return state;
    }

    // A cell's pixels: first column and row pixels, last column and row
    // pixels (the last carry the grid lines).
    static RECT Cell(const ViewInfo& state, LONG row, LONG col) {
        RECT r{};
        for (const AxisInfo::Item& item : state.Columns().Items())
            if (item.index == col)
                r.left = item.first, r.right = item.last;
        for (const AxisInfo::Item& item : state.Rows().Items())
            if (item.index == row)
                r.top = item.first, r.bottom = item.last;
        return r;
    }

    // A copy of the default cell format, changed, added to the book.
    WORD AddFormat(const std::function<void(CWBCellFormat&)>& change) {
        CWBCellFormat format;
        format.Assign(*m_book->GetCellFormat(nullptr));
        change(format);
        format.Borders().RecomputeWide();
        return static_cast<WORD>(m_book->AddCellFormat(format));
    }
    // The cell (made when missing) takes the format.
    void SetFormat(LONG row, LONG col, WORD format) {
        CWBCell* cell = Sheet().GetCell(row, col);
        if (cell == nullptr)
            cell = Sheet().CreateCell(row, col);
        cell->SetFormat(format);
    }
    void SetBorder(LONG row, LONG col, int side, BYTE style, BYTE colour) {
        const CWBCell* cell = Sheet().GetCell(row, col);
        const CWBCellFormat* base =
            cell != nullptr ? m_book->GetCellFormat(cell) : m_book->GetCellFormat(nullptr);
        CWBCellFormat format;
        format.Assign(*base);
        format.Borders().SetSide(side, style, colour);
        format.Borders().RecomputeWide();
        SetFormat(row, col, static_cast<WORD>(m_book->AddCellFormat(format)));
    }
    void SetText(LONG row, LONG col, const char* text) { Sheet().SetCellText(row, col, text); }
    void SetNumber(LONG row, LONG col, double number) {
        ASSERT_EQ(Sheet().SetCellNumber(row, col, number), WBERR_NONE);
    }

    static bool IsDark(COLORREF c) {
        return GetRValue(c) < 100 && GetGValue(c) < 100 && GetBValue(c) < 100;
    }
    // Pixels of `canvas` inside r (right and bottom exclusive) for which
    // `test` holds.
    template <class Test> static int CountIn(const GdiCanvas& canvas, RECT r, Test test) {
        int n = 0;
        for (LONG y = r.top; y < r.bottom; ++y)
            for (LONG x = r.left; x < r.right; ++x)
                n += test(canvas.at(x, y)) ? 1 : 0;
        return n;
    }

    // The recorder's calls of a kind.
    static std::vector<RecordedCall> CallsOf(HDC recorder, RecordedCall::Kind kind) {
        std::vector<RecordedCall> calls;
        for (const RecordedCall& call : GetRecordedCalls(recorder))
            if (call.kind == kind)
                calls.push_back(call);
        return calls;
    }
    static std::vector<RecordedCall> TextsOf(HDC recorder) {
        return CallsOf(recorder, RecordedCall::Kind::Text);
    }

    std::vector<std::unique_ptr<ViewInfo>> m_states;
    std::vector<std::unique_ptr<GdiCanvas>> m_canvases;
    std::vector<std::unique_ptr<Recorder>> m_recorders;
};
