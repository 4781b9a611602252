// The filler bytes of a form template file. A template is stored as the
// engine's scrambled memory block with five single bytes inserted at fixed
// positions; the loader takes them out again before the engine reads the
// block. The tools that write templates and the program's loader share
// these positions and both operations, so the two always agree.
#pragma once

#include <array>
#include <cstddef>
#include <vector>

namespace template_fillers {

// Positions in the file as stored, ascending. The last one must exist, so a
// file that carries fillers is at least kPositions.back() + 1 bytes long.
inline constexpr std::array<std::size_t, 5> kPositions = {3, 7, 12, 18, 25};
// The value written at each position (never read back; fixed so that the
// same block always gives the same file).
inline constexpr unsigned char kFillerByte = 0xA5;
// Files up to this length carry no fillers: they reach the engine as they are.
inline constexpr std::size_t kLongestPlainFile = 4;
// The shortest block that can take all five fillers.
inline constexpr std::size_t kShortestFilledBlock = kPositions.back() + 1 - kPositions.size();

// Inserts the fillers in ascending order, so that each lands at its stored
// position. False, and the bytes unchanged, for a block shorter than
// kShortestFilledBlock.
bool InsertFillers(std::vector<unsigned char>& bytes);

enum class RemoveResult {
    kRemoved,  // five bytes taken out
    kPlain,    // at most kLongestPlainFile bytes: left as they are
    kTooShort, // too short to hold the positions: unreadable, left as it is
};
// Removes the fillers, the highest position first, so that each position
// still counts in the file as stored.
RemoveResult RemoveFillers(std::vector<unsigned char>& bytes);

} // namespace template_fillers
