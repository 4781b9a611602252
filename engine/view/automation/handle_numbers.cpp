#include "engine/view/automation/handle_numbers.h"

#include "platform/gdi/objects.h"
#include "platform/globalmem.h"

namespace {
template <class Handle> Handle FromNumber(LONG number) {
    return reinterpret_cast<Handle>(static_cast<std::intptr_t>(static_cast<ULONG>(number)));
}
} // namespace

HGLOBAL BlockFromNumber(LONG number) {
    auto block = FromNumber<HGLOBAL>(number);
    return GlobalSize(block) != 0 ? block : nullptr;
}

HENHMETAFILE PictureFromNumber(LONG number) {
    auto picture = FromNumber<HENHMETAFILE>(number);
    return GetObjectType(picture) == OBJ_ENHMETAFILE ? picture : nullptr;
}
