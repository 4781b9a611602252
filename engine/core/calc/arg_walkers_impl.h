// Template bodies of arg_walkers.h.
#pragma once

#include "engine/core/calc/stored_cells.h"
#include "engine/core/model/range_list.h"

template <class Fn> int ForEachRefArea(const CWBValue& ref, Fn&& fn) {
    switch (ref.GetType()) {
    case WBV_CELL_REF:
    case WBV_AREA_REF: {
        CWBSheet* sheet = ref.GetSheet();
        if (sheet == nullptr)
            return WBVAL_REF;
        return fn(static_cast<const CWBSheet*>(sheet), ref.GetArea());
    }
    case WBV_MULTI_AREA: {
        CWBSheet* sheet = ref.GetSheet();
        const CWBRangeList* list = ref.GetAreaList();
        if (sheet == nullptr || list == nullptr)
            return WBVAL_REF;
        for (int i = 0; i < list->GetCount(); ++i)
            if (int code = fn(static_cast<const CWBSheet*>(sheet), (*list)[i]))
                return code;
        return 0;
    }
    case WBV_AREA_3D: {
        CWBArea3D area = ref.GetArea3D();
        for (LONG index = area.sheet1; index <= area.sheet2; ++index) {
            CWBSheet* sheet = BookSheetAt(ref.GetBook(), static_cast<int>(index));
            if (sheet == nullptr)
                return WBVAL_REF;
            if (int code = fn(static_cast<const CWBSheet*>(sheet), area.Range()))
                return code;
        }
        return 0;
    }
    default:
        return WBVAL_VALUE;
    }
}

template <class Fn> int ForEachRefCell(const CWBValue& ref, Fn&& fn) {
    return ForEachRefArea(ref, [&fn](const CWBSheet* sheet, const CWBRange& range) {
        int code = 0;
        ForEachStoredCell(sheet, range, [&](LONG row, LONG col, const CWBValue& value) {
            code = fn(row, col, value);
            return code == 0;
        });
        return code;
    });
}
