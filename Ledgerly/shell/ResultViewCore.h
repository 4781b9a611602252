// The rules of a return's Quick View without its window: the rows of key
// amounts (the Alberta rows when the return holds the AT1), their values
// read from the return's worksheets, the caption with the tax year end,
// and the two bars, the balance or refund beside the total tax, with
// their colours. Nothing is computed here; every amount is read. CResultView
// (ResultView.h) hosts it under the forms tree.
#pragma once

#include "platform/cstring.h"
#include "platform/types.h"

#include <array>
#include <vector>

class VexaDocCore;

struct QuickViewRow {
    CString label;
    CString amount;
};

struct QuickViewBar {
    double value = 0;
    CString label;
    COLORREF colour = 0;
};

class ResultViewCore {
public:
    static constexpr COLORREF kOwingColour = RGB(255, 0, 0);
    static constexpr COLORREF kRefundColour = RGB(209, 226, 255);
    static constexpr COLORREF kTaxColour = RGB(190, 220, 190);
    static constexpr COLORREF kListTextColour = RGB(0, 0, 255);
    // The list's font heights: beside another open return, and alone.
    static constexpr int kSmallFontHeight = 14;
    static constexpr int kLargeFontHeight = 16;

    explicit ResultViewCore(VexaDocCore& doc) : m_doc(doc) {}

    // The rows, labelled and empty, and the two bars at 0.
    void InitResultList();
    // Reads every amount again.
    void UpdateResults();

    const std::vector<QuickViewRow>& Rows() const { return m_rows; }
    const std::array<QuickViewBar, 2>& Bars() const { return m_bars; }
    bool HasAlbertaRows() const { return m_alberta; }
    // The rows the list shows before it is cut: seven, eight with Alberta.
    int ShownRows() const { return m_alberta ? 8 : 7; }
    int ListFontHeight() const;
    // "Quick View" and the tax year end.
    CString Caption() const;
    double LastBalance() const { return m_lastBalance; }
    double LastTaxableIncome() const { return m_lastTaxableIncome; }

private:
    VexaDocCore& m_doc;
    std::vector<QuickViewRow> m_rows;
    std::array<QuickViewBar, 2> m_bars{};
    bool m_alberta = false;
    double m_lastBalance = 0;
    double m_lastTaxableIncome = 0;
};
