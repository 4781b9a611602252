// The line columns' grammar on any text: the "N" column's mapping items and
// the "R" column's row text, as a template from outside would hold them.
#include "template_items.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (const template_items::MapEntry& entry : template_items::ParseMappingCell(text))
        if (entry.error.empty() && entry.item.cell.col == 0)
            __builtin_trap(); // a parsed item always names a column
    const template_items::RowText row = template_items::ParseRowText(text);
    for (const template_items::RowItem& item : row.items)
        if (item.error.empty() && item.kind == template_items::RowItemKind::kFormula &&
            item.col == 0)
            __builtin_trap();
    template_items::FormatCodeLength(text);
    return 0;
}
