#include "Ledgerly/forms/TempSheetItems.h"

#include "Ledgerly/forms/Sheet_main.h"

CTempSheetItems::CTempSheetItems(CSheet_main* sheet, int sheetToRestore)
    : m_sheet(sheet), m_sheetToRestore(sheetToRestore) {}

CTempSheetItems::~CTempSheetItems() {
    for (std::size_t i = 0; i < m_objects.size(); ++i) {
        m_sheet->SetIndex(static_cast<long>(m_sheets[i]));
        m_sheet->SelItem(static_cast<long>(m_objects[i]));
        m_sheet->DelItem(1);
    }
    m_sheet->SetIndex(m_sheetToRestore);
}

void CTempSheetItems::Add(int sheet, int objectId) {
    m_sheets.push_back(static_cast<UINT>(sheet));
    m_objects.push_back(static_cast<UINT>(objectId));
}
