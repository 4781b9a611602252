#include "engine/core/book/format_change.h"

#include "engine/core/formats/cell_format.h"
#include "engine/core/formats/format_mapper.h"
#include "engine/core/model/cell.h"
#include "engine/core/model/table.h"

#include <memory>

CWBFormatChange::CWBFormatChange(CWBTable& formats, Change change, bool positional)
    : m_formats(formats), m_change(std::move(change)), m_positional(positional) {
    ResetChangeMarks(formats);
}

WORD CWBFormatChange::MapFormat(WORD format) {
    if (m_keepDefault && format == kWBDefaultCellFormat) return format;
    auto* source = format < m_formats.GetSize() ? static_cast<CWBCellFormat*>(m_formats.Get(format)) : nullptr;
    if (source == nullptr) return format;
    if (!m_positional && source->GetChangeMark() != CWBCellFormat::kNoMark) return source->GetChangeMark();
    auto copy = std::make_unique<CWBCellFormat>();
    copy->Assign(*source);
    m_change(*copy, m_row, m_col);
    const auto mapped = static_cast<WORD>(m_formats.AddUniqueOwned(copy.release()));
    if (!m_positional) source->SetChangeMark(mapped);
    return mapped;
}
