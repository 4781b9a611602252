#include "engine/core/layout/axis_metrics.h"

#include "engine/core/layout/view_info.h"
#include "engine/core/model/rowcol_runs.h"

#include <limits>

namespace {
constexpr LONG kSizeRunFarEnd = std::numeric_limits<LONG>::max();

// The run of `runs` holding index, measured by `toPixels`.
template <class ToPixels>
CWBSizeRun MeasureSizeRun(CWBRowColInfo* runs, LONG index, ToPixels toPixels) {
    if (runs == nullptr || index < 0 || index > runs->GetMaxIndex())
        return {index, kSizeRunFarEnd, 0};
    const CWBRowColRun* run = runs->FindRun(index);
    if (run == nullptr)
        return {index, index, 0};
    return {run->first, run->last, run->IsHidden() ? 0 : toPixels(run->size)};
}

int TwipsAtResolution(WORD twips, int resolution) {
    return static_cast<int>((static_cast<long long>(twips) * resolution + 720) / 1'440);
}
} // namespace

int CWBColumnMetrics::ToPixels(WORD width) const {
    const int pixels =
        m_info.ColumnsInTwips()
            ? TwipsAtResolution(width, m_info.ScaledResolutionX())
            : static_cast<int>((static_cast<long long>(width) * m_info.DigitWidth() + 128) / 256);
    return m_info.ShowsFormulas() ? 2 * pixels : pixels;
}

CWBSizeRun CWBColumnMetrics::RunAt(LONG index) const {
    return MeasureSizeRun(m_info.ColumnRuns(), index,
                          [this](WORD width) { return ToPixels(width); });
}

int CWBRowMetrics::ToPixels(WORD height) const {
    return TwipsAtResolution(height, m_info.ScaledResolutionY());
}

CWBSizeRun CWBRowMetrics::RunAt(LONG index) const {
    return MeasureSizeRun(m_info.RowRuns(), index,
                          [this](WORD height) { return ToPixels(height); });
}
