// CTempSheetItems: the drawing objects a print run places on form sheets
// (bar codes and other pictures), recorded as they are placed and removed
// again when the guard goes out of scope, however the run ends; then the
// sheet shown before the run is shown again.
#pragma once

#include "platform/types.h"

#include <vector>

class CSheet_main;

class CTempSheetItems {
public:
    CTempSheetItems(CSheet_main* sheet, int sheetToRestore);
    ~CTempSheetItems();
    CTempSheetItems(const CTempSheetItems&) = delete;
    CTempSheetItems& operator=(const CTempSheetItems&) = delete;

    // Records an object placed on a sheet (1-based sheet index).
    void Add(int sheet, int objectId);

private:
    CSheet_main* m_sheet;
    int m_sheetToRestore;
    std::vector<UINT> m_sheets;
    std::vector<UINT> m_objects;
};
