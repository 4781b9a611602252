// A range as tab-separated text: the form the "Tabbed Text" saves and the
// clipboard copy share.
#include "engine/core/book/sheet.h"
#include "engine/core/exchange/export_range.h"
#include "engine/core/files/ws_global_file.h"

#include <string>

namespace {
void WriteText(CWSFile& stream, const std::string& text) {
    if (!text.empty())
        stream.Write(text.data(), static_cast<UINT>(text.size()));
}
} // namespace

// quoted decides first: truth values become 1 or 0, numbers stay bare, and everything else goes
// between quotes. Without it, valuesOnly chooses the value text over the display text.
void CWBSheet::ExportText(const CWBRange& range, bool valuesOnly, CWSFile& stream, bool quoted) {
    CWBRange part = ExportedPart(*this, range);
    for (LONG r = part.row1; r <= part.row2; ++r) {
        std::string line;
        for (LONG c = part.col1; c <= part.col2; ++c) {
            // The tab is added before the test for a missing cell, so that cell keeps its place:
            // stored cells in columns 0 and 2 have two tabs between them.
            if (c > part.col1)
                line += '\t';
            const CWBCell* cell = GetCell(r, c);
            if (cell == nullptr)
                continue;
            const CWBValue& value = cell->Value();
            if (quoted && value.IsBool())
                line += value.GetBool() ? "1" : "0";
            else if (quoted && !value.IsNumber())
                line += '"' + GetCellValueText(r, c) + '"';
            else if (quoted || valuesOnly)
                line += GetCellValueText(r, c);
            else
                line += GetCellDisplayText(r, c);
        }
        WriteText(stream, line + "\r\n");
    }
}

// The caller owns the returned block. Null means that the export threw, in which case the
// destructor of file frees the block, or that Detach failed.
HGLOBAL CWBSheet::ExportTextToGlobal(const CWBRange& range, bool valuesOnly, bool quoted) {
    try {
        CWSGlobalFile file;
        ExportText(range, valuesOnly, file, quoted);
        return file.Detach();
    } catch (CWSException&) {
        return nullptr;
    }
}
