// The loader takes the filler bytes out of any file it is given. A file of
// up to 4 bytes passes unchanged, one too short to hold the positions is
// refused unchanged, and any other loses exactly the five bytes at the
// positions: putting fillers back gives the file again but at them.
#include "Ledgerly/forms/template_fillers.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto check = [](bool ok) {
        if (!ok)
            std::abort();
    };
    const std::vector<unsigned char> file(data, data + size);
    std::vector<unsigned char> block = file;
    switch (template_fillers::RemoveFillers(block)) {
    case template_fillers::RemoveResult::kPlain:
        check(size <= 4 && block == file);
        break;
    case template_fillers::RemoveResult::kTooShort:
        check(size >= 5 && size <= 25 && block == file);
        break;
    case template_fillers::RemoveResult::kRemoved: {
        check(size >= 26 && block.size() == size - 5);
        check(template_fillers::InsertFillers(block));
        std::vector<unsigned char> expected = file;
        for (std::size_t position : template_fillers::kPositions)
            expected[position] = template_fillers::kFillerByte;
        check(block == expected);
        break;
    }
    }
    return 0;
}
