// What the renderer does around the cells: the calls it spends on a screen
// (state set only when it changes, nothing per empty cell), the spans that
// spilling texts invalidate, and the drawing objects placed for a drawing
// with the view's row extent.
#include "render_test_support.h"

#include "engine/core/book/draw_objects.h"
#include "engine/core/book/obj_list.h"
#include "engine/core/book/wb_view.h"

#include <map>

namespace {

class RenderLayoutTest : public RenderTest {
protected:
    static bool IsGridLine(const RECT& r) { return r.right - r.left == 1 || r.bottom - r.top == 1; }
    // State calls by what they set ("brush", "pen", "font", colours...),
    // and the drawing calls but grid lines by kind.
    struct CallCounts {
        std::map<std::string, int> state;
        std::map<RecordedCall::Kind, int> drawing;
    };
    static CallCounts Count(HDC recorder) {
        CallCounts counts;
        for (const RecordedCall& call : GetRecordedCalls(recorder))
            if (call.kind == RecordedCall::Kind::State)
                ++counts.state[call.text.empty() ? call.call : call.text];
            else if (call.kind != RecordedCall::Kind::Fill || !IsGridLine(call.bounds))
                ++counts.drawing[call.kind];
        return counts;
    }
    CallCounts DrawCounted(RECT area) {
        HDC recorder = NewRecorder(area.right, area.bottom, true);
        Draw(recorder, area);
        return Count(recorder);
    }
    void Fill(const CWBRange& range, BYTE pattern, COLORREF colour) {
        ApplyFormat(range, [&](CWBFormatRequest& r) {
            r.m_mask = CWBFormatRequest::kPattern | CWBFormatRequest::kPatternForeground;
            r.m_pattern = pattern;
            r.m_foreground = colour;
        });
    }
};

TEST_F(RenderLayoutTest, StateIsSetOnlyWhenItChangesAndEmptyCellsCostNothing) {
    // Rows of the same filled, bold, bordered cells: twice as many rows
    // cost no more brushes, pens or fonts.
    auto fillRows = [&](LONG rows) {
        for (LONG row = 0; row < rows; ++row)
            for (LONG col = 0; col < 4; ++col)
                SetNumber(row, col, row * 10 + col);
        Fill({0, 0, rows - 1, 3}, 3, RGB(0, 0, 255));
        ApplyFormat({0, 0, rows - 1, 3}, [](CWBFormatRequest& r) {
            r.m_mask = CWBFormatRequest::kBold | CWBFormatRequest::kBottomEdge;
            r.m_bold = true;
            r.m_lines[CWBFormatRequest::kLineBottom] = {2, 0};
        });
    };
    fillRows(4);
    const CallCounts few = DrawCounted({0, 0, 600, 400});
    fillRows(12);
    const CallCounts many = DrawCounted({0, 0, 600, 400});
    // (Cells need no pen: grid lines and borders are raster operations.)
    for (const char* object : {"brush", "font"})
        ASSERT_GT(few.state.count(object), 0u) << object;
    for (const char* object : {"brush", "pen", "font"})
        EXPECT_EQ(many.state.count(object) ? many.state.at(object) : 0,
                  few.state.count(object) ? few.state.at(object) : 0)
            << object;
    EXPECT_EQ(many.drawing.at(RecordedCall::Kind::Text), 48);

    // Wider screens of the same cells add grid lines only: the empty
    // columns without fill, borders or merge cost no fills, texts, blits
    // or state.
    const CallCounts narrow = DrawCounted({0, 0, 400, 400});
    const CallCounts wide = DrawCounted({0, 0, 1600, 400});
    EXPECT_EQ(wide.state, narrow.state);
    for (RecordedCall::Kind kind :
         {RecordedCall::Kind::Text, RecordedCall::Kind::Fill, RecordedCall::Kind::Blit})
        EXPECT_EQ(wide.drawing.count(kind) ? wide.drawing.at(kind) : 0,
                  narrow.drawing.count(kind) ? narrow.drawing.at(kind) : 0)
            << static_cast<int>(kind);
}

TEST_F(RenderLayoutTest, InvalidateOverflowAddsTheSpansSpillingTextsCanCover) {
    SetText(0, 0, "spills right");
    SetNumber(0, 3, 1);
    SetText(1, 3, "spills left");
    ApplyFormat({1, 3, 1, 3}, [](CWBFormatRequest& r) {
        r.m_mask = CWBFormatRequest::kHAlign;
        r.m_hAlign = 4; // right
    });
    SetText(1, 0, "wrapped"); // stops D2 and spills nowhere
    ApplyFormat({1, 0, 1, 0}, [](CWBFormatRequest& r) {
        r.m_mask = CWBFormatRequest::kHAlign | CWBFormatRequest::kWrap;
        r.m_hAlign = 1;
        r.m_wrap = true;
    });
    SetNumber(2, 0, 5);          // numbers never spill
    SetText(3, 0, "two\nlines"); // nor texts of several lines
    SetText(4, 5, "centred");    // both ways, between E5 and I5
    ApplyFormat({4, 5, 4, 5}, [](CWBFormatRequest& r) {
        r.m_mask = CWBFormatRequest::kHAlign;
        r.m_hAlign = 3; // centre
    });
    SetNumber(4, 4, 2);
    SetNumber(4, 8, 2);
    ASSERT_EQ(Sheet().SetColWidth(2, 2, 0, false), WBERR_NONE);
    Relayout();
    m_view.ListenTo({WBEVENT_INVALIDATE});
    Screen().InvalidateOverflow(false, false, true, 0, 0);

    // Column C is hidden: the spans pass over it.
    auto span = [&](LONG row, LONG from, LONG to) {
        const RECT first = Cell(Screen(), row, from);
        const RECT last = Cell(Screen(), row, to);
        return Describe({first.left, first.top, last.right + 1, last.bottom + 1});
    };
    std::vector<std::string> invalid;
    for (const HeadlessView::Event& event : m_view.Events())
        if (event.code == WBEVENT_INVALIDATE && event.hasRect)
            invalid.push_back(Describe(event.rect));
    EXPECT_EQ(invalid, (std::vector<std::string>{span(0, 0, 1), span(1, 1, 3), span(4, 5, 7)}));
}

TEST_F(RenderLayoutTest, DrawingObjectsArePlacedAndSetTheRowExtent) {
    CWBObjList& objects = Sheet().GetObjList();
    auto add = [&](const CWBObjAnchor& anchor) {
        CWBDrawObj* object = new CWBRectObj(&Sheet());
        object->SetId(objects.NewId());
        object->SetAnchor(anchor);
        objects.AddTail(object);
        return object;
    };
    CWBDrawObj* box = add({1, 1, 3, 3});
    CWBDrawObj* overHidden = add({5, 4, 7, 5});
    ASSERT_EQ(Sheet().SetColWidth(4, 4, 0, false), WBERR_NONE);
    SetNumber(40, 0, 1);
    Relayout();
    const auto& placed = Screen().LaidOutObjects();
    ASSERT_EQ(placed.size(), 2u);
    EXPECT_EQ(placed[0]->object, box);
    const RECT b2 = Cell(Screen(), 1, 1);
    const RECT c3 = Cell(Screen(), 2, 2);
    // From the grid line before B2 to the one after C3.
    EXPECT_EQ(Describe(placed[0]->rect), Describe({b2.left - 1, b2.top - 1, c3.right, c3.bottom}));
    EXPECT_EQ(placed[1]->object, overHidden);
    EXPECT_EQ(placed[1]->rect.left, placed[1]->rect.right);
    // Stored rows 41, plus 19.
    EXPECT_EQ(m_view.GetRowExtent(), 60);

    // An unchanged object keeps its node; a moved one is placed anew.
    const ViewInfo::LaidOutObject* boxNode = placed[0].get();
    overHidden->SetAnchor({5, 6, 90, 7});
    Screen().SetFlag(ViewInfo::kObjectLayoutPending, true);
    Screen().Relayout();
    ASSERT_EQ(Screen().LaidOutObjects().size(), 2u);
    EXPECT_EQ(Screen().LaidOutObjects()[0].get(), boxNode);
    EXPECT_GT(Screen().LaidOutObjects()[1]->rect.right, Screen().LaidOutObjects()[1]->rect.left);
    // The objects' last row raises the extent; it stops at 65,535.
    EXPECT_EQ(m_view.GetRowExtent(), 90);
    SetNumber(65'530, 0, 1);
    Screen().LayoutDrawingObjects();
    EXPECT_EQ(m_view.GetRowExtent(), 65'535);
}

} // namespace
