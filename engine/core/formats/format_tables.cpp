#include "engine/core/formats/format_tables.h"

#include "engine/core/model/copy_context.h"

CWBCopyTables CopyTablesBetweenBooks() {
    const CWBCopyContext& context = CopyContext();
    if (context.IsSameBook())
        return {};
    CWBCopyTables tables{context.Source().tables, context.Target().tables};
    return tables.Active() ? tables : CWBCopyTables{};
}
