// CWBSearch: a find command's state, repeated by "find next": the text,
// the view and sheet, the range, the options and the current position.
#pragma once

#include "engine/core/model/ranges.h"
#include "platform/types.h"

#include <string>

class CWBSheet;
class CWBView;

class CWBSearch {
public:
    // Starts at the range's first cell, as a new search.
    CWBSearch(const char* text, CWBView* view, CWBSheet* sheet, const CWBRange& range, int options);
    ~CWBSearch();
    CWBSearch(const CWBSearch&) = delete;
    CWBSearch& operator=(const CWBSearch&) = delete;

    // Whether a cell was found; the position then holds it. The first call
    // tries the start cell itself; each later one goes on after the last
    // match, and once the range's end is passed nothing more is found.
    bool FindNext();
    // The current position, 1-based.
    LONG GetRow() const { return m_row + 1; }
    LONG GetCol() const { return m_col + 1; }
    CWBSheet* GetSheet() const { return m_sheet; }
    CWBView* GetView() const { return m_view; }

    // A sheet going away: searches over it forget it and find nothing.
    static void ForgetSheet(const CWBSheet* sheet);

private:
    std::string m_text;
    CWBView* m_view;
    CWBSheet* m_sheet;
    CWBRange m_range;
    int m_options;
    LONG m_row;
    LONG m_col;
    bool m_fresh = true;
};
