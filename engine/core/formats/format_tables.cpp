#include "engine/core/formats/format_tables.h"

#include "engine/core/model/copy_context.h"

namespace {
CWBFormatTables* NoTables(CWBBook*) {
    return nullptr;
}
FormatTablesLookup g_lookup = &NoTables;
} // namespace

FormatTablesLookup SetFormatTablesLookup(FormatTablesLookup lookup) {
    FormatTablesLookup previous = g_lookup;
    g_lookup = lookup != nullptr ? lookup : &NoTables;
    return previous;
}

CWBFormatTables* FormatTablesOf(CWBBook* book) {
    return book != nullptr ? g_lookup(book) : nullptr;
}

CWBCopyTables CopyTablesBetweenBooks() {
    const CWBCopyContext& context = CopyContext();
    if (context.IsSameBook())
        return {};
    CWBCopyTables tables{FormatTablesOf(context.SourceBook()),
                         FormatTablesOf(context.TargetBook())};
    return tables.Active() ? tables : CWBCopyTables{};
}
