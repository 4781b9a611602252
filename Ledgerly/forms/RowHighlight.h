// CRowHighlight: the pale yellow that marks the row of the cell being
// edited, from column 1 to the first column of the row that holds an
// amount (the line-number columns of a form). It lives from one shown
// editor to the next hidden one. Each highlighted cell's own fill is kept
// and given back, since an input cell without its white fill stops taking
// typing.
#pragma once

#include "platform/types.h"

#include <vector>

class CSheet_main;
class DetailsViewCore;

class CRowHighlight {
public:
    static constexpr COLORREF kHighlight = 0x99FFFF;

    // Highlights the row of the selection's second corner on the displayed
    // sheet, unless the form selected is T2, S100 or S125 (any copy), the
    // row is one of 1 to 5, or no column qualifies.
    void Show(DetailsViewCore* view);
    // Gives the highlighted cells their fills back and forgets the row.
    void Clear();

    // 0 when nothing is highlighted.
    long GetRow() const { return m_row; }
    long GetColumn() const { return m_column; }

private:
    struct Fill {
        int pattern = 0;
        DWORD fg = 0, bg = 0;
    };
    // The last column of the highlight for the row; 0 for none.
    long HighlightColumn(const CSheet_main& sheet, long row) const;

    DetailsViewCore* m_view = nullptr;
    CSheet_main* m_sheet = nullptr;
    long m_row = 0;
    long m_column = 0;
    std::vector<Fill> m_saved;
};
