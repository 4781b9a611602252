// The background colours of the forms as their dialog edits them, without
// its window: federal forms, provincial forms, GIFI and worksheets. White is
// reserved (the worksheets' own background) and refused.
#pragma once

#include "Ledgerly/shell/AppOptions.h"
#include "platform/types.h"

#include <array>

class FormColors {
public:
    enum Row { kFederal, kProvincial, kWorksheets, kRowCount };
    static constexpr COLORREF kWhite = 0xFFFFFF;
    explicit FormColors(const AppOptions& options);

    COLORREF Color(Row row) const { return m_colors[row]; }
    // A colour chosen for a row: white is refused with string 724 and the
    // row keeps its colour (false).
    bool Choose(Row row, COLORREF color);
    // The options' own defaults.
    void Reset();
    // The colours back into the options (OK).
    void Store(AppOptions& options) const;

private:
    std::array<COLORREF, kRowCount> m_colors;
};
