#include "Ledgerly/forms/template_fillers.h"

namespace template_fillers {

bool InsertFillers(std::vector<unsigned char>& bytes) {
    if (bytes.size() < kShortestFilledBlock)
        return false;
    for (std::size_t position : kPositions)
        bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(position), kFillerByte);
    return true;
}

RemoveResult RemoveFillers(std::vector<unsigned char>& bytes) {
    if (bytes.size() <= kLongestPlainFile)
        return RemoveResult::kPlain;
    if (bytes.size() <= kPositions.back())
        return RemoveResult::kTooShort;
    for (auto it = kPositions.rbegin(); it != kPositions.rend(); ++it)
        bytes.erase(bytes.begin() + static_cast<std::ptrdiff_t>(*it));
    return RemoveResult::kRemoved;
}

} // namespace template_fillers
