// The tree's tips come from a data file and from item texts: any bytes in
// either must give a tip that is a piece of the file ending before a
// carriage return, at most 79 characters once cut.
#include "VexaExt/lists/TipText.h"
#include "VexaExt/lists/TreeTips.h"

#include <cstdint>
#include <cstdlib>

using namespace vexaext;

namespace {

void Require(bool condition) {
    if (!condition)
        std::abort();
}

} // namespace

// The first byte tells how many of the next bytes are the item's text; the
// rest is the tip file.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    const size_t itemLength = std::min<size_t>(data[0], size - 1);
    const auto* bytes = reinterpret_cast<const char*>(data + 1);
    const CString item(bytes, static_cast<int>(itemLength));
    const CString fileText(bytes + itemLength, static_cast<int>(size - 1 - itemLength));

    const CString key = TreeTipKey(item);
    Require(key.str().find('-') == std::string::npos);
    Require(item.str().compare(0, key.str().size(), key.str()) == 0);

    const TreeTipFile file(fileText);
    const CString tip = file.Find(key);
    Require(tip.str().find('\r') == std::string::npos);
    if (!tip.IsEmpty())
        Require(fileText.str().find(tip.str()) != std::string::npos);
    Require(AnsiTipText(tip).GetLength() <= 79);

    const CString mapTip = MapTipText(fileText);
    Require(mapTip.str().find("\r\n") == std::string::npos);
    Require(mapTip.GetLength() <= fileText.GetLength());
    return 0;
}
