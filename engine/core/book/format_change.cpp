#include "engine/core/book/format_change.h"

#include "engine/core/formats/cell_format.h"
#include "engine/core/formats/format_mapper.h"
#include "engine/core/model/cell.h"
#include "engine/core/model/table.h"

#include <memory>

namespace {
// Where x lies against the lines first..last: far before, just before, on
// the first, between, on the last, just after, far after.
DWORD PlaceOn(LONG x, LONG first, LONG last) {
    if (x < first - 1)
        return 0;
    if (x == first - 1)
        return 1;
    if (x == first)
        return 2;
    if (x < last)
        return 3;
    if (x == last)
        return 4;
    return x == last + 1 ? 5 : 6;
}
} // namespace

CWBFormatChange::CWBFormatChange(CWBTable& formats, Change change, bool positional)
    : m_formats(formats), m_change(std::move(change)), m_positional(positional) {
    ResetChangeMarks(formats);
}

WORD CWBFormatChange::MapFormat(WORD format) {
    if (m_keepDefault && format == kWBDefaultCellFormat)
        return format;
    auto* source =
        format < m_formats.GetSize() ? static_cast<CWBCellFormat*>(m_formats.Get(format)) : nullptr;
    if (source == nullptr)
        return format;
    if (!m_positional && source->GetChangeMark() != CWBCellFormat::kNoMark)
        return source->GetChangeMark();
    DWORD place = 0;
    if (m_positional && m_lines) {
        place = format | PlaceOn(m_row, m_lines->row1, m_lines->row2) << 16 |
                PlaceOn(m_col, m_lines->col1, m_lines->col2) << 20;
        if (const auto found = m_byPlace.find(place); found != m_byPlace.end())
            return found->second;
    }
    auto copy = std::make_unique<CWBCellFormat>();
    copy->Assign(*source);
    m_change(*copy, m_row, m_col);
    const auto mapped = static_cast<WORD>(m_formats.AddUniqueOwned(copy.release()));
    if (!m_positional)
        source->SetChangeMark(mapped);
    if (m_positional && m_lines)
        m_byPlace.emplace(place, mapped);
    return mapped;
}
