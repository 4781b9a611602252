#include "Ledgerly/shell/FormColors.h"

#include "Ledgerly/res/ResourceIds.h"
#include "platform/responder.h"

namespace {

std::array<COLORREF, FormColors::kRowCount> ColorsOf(const AppOptions& options) {
    return {static_cast<COLORREF>(options.federalFormColor),
            static_cast<COLORREF>(options.provincialFormColor),
            static_cast<COLORREF>(options.worksheetColor)};
}

} // namespace

FormColors::FormColors(const AppOptions& options) : m_colors(ColorsOf(options)) {}

bool FormColors::Choose(Row row, COLORREF color) {
    if ((color & 0xFFFFFF) == kWhite) {
        AfxMessageBox(IDS_WHITE_RESERVED, MB_OK);
        return false;
    }
    m_colors[row] = color & 0xFFFFFF;
    return true;
}

void FormColors::Reset() {
    m_colors = ColorsOf(AppOptions{});
}

void FormColors::Store(AppOptions& options) const {
    options.federalFormColor = static_cast<int>(m_colors[kFederal]);
    options.provincialFormColor = static_cast<int>(m_colors[kProvincial]);
    options.worksheetColor = static_cast<int>(m_colors[kWorksheets]);
}
