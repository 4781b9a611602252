#include "VexaExt/splitter/RowColLayout.h"

#include <algorithm>
#include <climits>

namespace vexaext {
namespace {

// Entry `needy` is `deficit` pixels short of its minimum: every other entry,
// from the last backwards, gives what it has above its own minimum until the
// shortfall is met.
void TakeShortfall(std::vector<CRowColInfo>& info, int count, int needy, int deficit) {
    for (int j = count - 1; j >= 0 && deficit > 0; --j) {
        if (j == needy)
            continue;
        CRowColInfo& giver = info[j];
        const int spare = giver.nCurSize - giver.nMinSize;
        if (spare <= 0)
            continue;
        const int given = std::min(spare, deficit);
        giver.nCurSize -= given;
        giver.nIdealSize -= given;
        info[needy].nCurSize += given;
        deficit -= given;
    }
}

} // namespace

void LayoutRowCol(std::vector<CRowColInfo>& info, int count, int size, int gap) {
    count = std::min(count, static_cast<int>(info.size()));
    if (count <= 0)
        return;
    for (int i = 0; i < count - 1; ++i) {
        CRowColInfo& entry = info[i];
        entry.nIdealSize = std::max(entry.nIdealSize, entry.nMinSize);
        entry.nCurSize = entry.nIdealSize;
    }
    info[count - 1].nCurSize = INT_MAX; // the last takes the rest

    int room = std::max(size, 0);
    for (int i = 0; i < count; ++i) {
        CRowColInfo& entry = info[i];
        if (room > 0 && (room >= entry.nMinSize || i == 0)) {
            if (entry.nCurSize == 0) {
                // a collapsed entry stays collapsed
            } else if (room < entry.nCurSize) {
                entry.nCurSize = room;
                room = 0;
            } else {
                room -= entry.nCurSize;
            }
        } else {
            const int deficit = entry.nMinSize - room;
            entry.nCurSize = room;
            room = 0;
            if (deficit <= 0)
                continue;
            TakeShortfall(info, count, i, deficit);
        }
        if (i == count - 1)
            break;
        if (room > gap) {
            room -= gap;
        } else {
            entry.nCurSize += room;
            if (entry.nCurSize > gap - kDoubleBorder)
                entry.nCurSize -= gap - kDoubleBorder;
            room = 0;
        }
    }
    for (int i = 0; i < count; ++i)
        info[i].nCurSize = std::max(info[i].nCurSize, info[i].nMinSize);
}

} // namespace vexaext
