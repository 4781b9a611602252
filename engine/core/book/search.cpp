#include "engine/core/book/search.h"

#include "engine/core/book/sheet.h"

#include <algorithm>
#include <vector>

namespace {
std::vector<CWBSearch*>& LiveSearches() {
    static std::vector<CWBSearch*> searches;
    return searches;
}
} // namespace

CWBSearch::CWBSearch(const char* text, CWBView* view, CWBSheet* sheet, const CWBRange& range,
                     int options)
    : m_text(text != nullptr ? text : ""), m_view(view), m_sheet(sheet), m_range(range),
      m_options(options | CWBSheet::kFindFromStart), m_row(range.row1), m_col(range.col1) {
    LiveSearches().push_back(this);
}

CWBSearch::~CWBSearch() {
    auto& searches = LiveSearches();
    searches.erase(std::remove(searches.begin(), searches.end(), this), searches.end());
}

void CWBSearch::ForgetSheet(const CWBSheet* sheet) {
    for (CWBSearch* search : LiveSearches())
        if (search->m_sheet == sheet)
            search->m_sheet = nullptr;
}

bool CWBSearch::FindNext() {
    if (m_sheet == nullptr)
        return false;
    if (m_fresh) {
        m_fresh = false;
        if (m_sheet->MatchCell(m_text.c_str(), {m_row, m_col}, m_options) >= 0)
            return true;
    }
    // Each step goes on from the last match and ends at the range's end:
    // a host stepping until nothing is found sees every match once.
    return m_sheet->FindNext(m_text.c_str(), m_row, m_col, m_range.row1, m_range.col1, m_range.row2,
                             m_range.col2, m_options) >= 0;
}
