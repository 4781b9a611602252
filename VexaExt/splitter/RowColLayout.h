// Lays out the rows or the columns of a splitter so that no entry ends below
// its minimum size.
#pragma once

#include "VexaExt/splitter/SplitterTypes.h"

namespace vexaext {

// Gives the first `count` entries of `info` their current sizes in `size`
// pixels (a negative size counts as none), with `gap` pixels between two
// entries. An ideal size below the minimum is raised to it; the last entry
// takes what is left; an entry that does not get its minimum takes the
// shortfall from the others, the last first (their ideal sizes drop with
// it); leftover room no larger than the gap goes to the entry before it, cut
// back by the gap less the double border. Finally every entry is raised to
// its minimum, even if the whole no longer fits.
void LayoutRowCol(std::vector<CRowColInfo>& info, int count, int size, int gap);

} // namespace vexaext
