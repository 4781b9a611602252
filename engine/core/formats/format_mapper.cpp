/*
 * Maps a cell-format index to that of a changed copy; the source keeps its contents, since other
 * cells may use the same index. Marks hold results of one request only, so the constructor clears
 * them, and two mappers must not work on the same table at once.
 */
#include "engine/core/formats/format_mapper.h"

#include "engine/core/formats/cell_format.h"
#include "engine/core/formats/format_request.h"
#include "engine/core/formats/format_tables.h"
#include "engine/core/model/cell.h"
#include "engine/core/model/table.h"

#include <memory>

void ResetChangeMarks(CWBTable& cellFormats) {
    for (int i = 0; i < cellFormats.GetSize(); ++i) {
        if (auto* format = static_cast<CWBCellFormat*>(cellFormats.Get(i)))
            format->SetChangeMark(CWBCellFormat::kNoMark);
    }
}

CWBFormatMapper::CWBFormatMapper(CWBFormatTables& tables, CWBRequestApplier& applier)
    : m_tables(tables), m_applier(applier) {
    ResetChangeMarks(m_tables.GetCellFormatTable());
}

WORD CWBFormatMapper::MapFormat(WORD format) {
    if (m_keepDefault && format == kWBDefaultCellFormat)
        return format;
    CWBTable& formats = m_tables.GetCellFormatTable();
    auto* source =
        format < formats.GetSize() ? static_cast<CWBCellFormat*>(formats.Get(format)) : nullptr;
    if (source == nullptr)
        return format;
    bool positional = m_applier.DependsOnPosition();
    // If format 15 became 21, its mark is 21 and the next call for 15 returns that without a copy.
    // Border changes bypass the marks, since one source can have several results.
    if (!positional && source->GetChangeMark() != CWBCellFormat::kNoMark)
        return source->GetChangeMark();
    auto copy = std::make_unique<CWBCellFormat>();
    copy->Assign(*source);
    m_applier.Apply(*copy, m_row, m_col);
    auto mapped = static_cast<WORD>(formats.AddUniqueOwned(copy.release()));
    if (!positional)
        source->SetChangeMark(mapped);
    return mapped;
}
