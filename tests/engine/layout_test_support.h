// A book shown by a view without a window whose screen layout is real: a
// memory DC at 96 dpi, the pinned fonts, a sheet area the test chooses.
#pragma once

#include "book_test_support.h"
#include "headless_view.h"

#include "engine/core/formats/format_request.h"
#include "engine/core/layout/view_info.h"

#include <memory>

class LayoutTest : public BookTest {
protected:
    static constexpr RECT kArea{0, 0, 600, 400};

    void SetUp() override {
        BookTest::SetUp();
        m_book = NewBook();
        m_book->AddRef();
        m_view.SetBookSheet(m_book, 0, true, 0, false);
        ASSERT_TRUE(m_view.EnsureLayout());
        Screen().SetSheetArea(kArea);
        Screen().Relayout();
    }
    void TearDown() override {
        m_view.SetBookSheet(nullptr, 0, false, 0, false);
        m_book->Release(0);
        BookTest::TearDown();
    }

    CWBSheet& Sheet() { return *m_book->GetSheet(0); }
    ViewInfo& Screen() { return m_view.Screen(); }
    AxisInfo& Rows() { return Screen().Rows(); }
    AxisInfo& Columns() { return Screen().Columns(); }
    void Relayout() {
        ASSERT_TRUE(m_view.EnsureLayout());
        Screen().Relayout();
    }
    // Row heights in twips over first..last.
    void SetRowHeights(LONG first, LONG last, WORD twips) {
        ASSERT_EQ(Sheet().SetRowHeight(first, last, twips, false, false), WBERR_NONE);
    }
    // Rows measured with the pinned fonts, and column A about `pixels`
    // wide.
    void MeasureWithFonts(int pixels) {
        m_view.MeasureRowsWithFonts(true);
        ASSERT_EQ(Sheet().SetColWidth(0, 0, static_cast<WORD>(pixels * 256 / Screen().DigitWidth()),
                                      false),
                  WBERR_NONE);
    }
    // Applies a format change to a cell range.
    void ApplyFormat(const CWBRange& range, const std::function<void(CWBFormatRequest&)>& fill) {
        CWBFormatRequest request(m_book);
        fill(request);
        ASSERT_EQ(Sheet().ApplyFormatToRange(range, request), WBERR_NONE);
    }

    CWBBook* m_book = nullptr;
    HeadlessView m_view;
};
