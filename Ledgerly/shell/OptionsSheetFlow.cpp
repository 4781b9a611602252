#include "Ledgerly/shell/OptionsSheetFlow.h"

int RunOptionsSheetOk(const std::vector<OptionsSheetPage*>& pages, BYTE& confirmed) {
    for (size_t i = 0; i < pages.size(); ++i) {
        if (pages[i]->PageExists())
            pages[i]->OnPageOk();
        if (!confirmed) {
            confirmed = TRUE;
            return static_cast<int>(i);
        }
    }
    return -1;
}
