#include "Ledgerly/shell/HelpFind.h"

#include "Ledgerly/forms/items/CellAddress.h"
#include "platform/responder.h"

#include <cstdlib>

namespace {

void TellNoReturn() {
    AfxMessageBox("Please create or open a tax return.", MB_OK | MB_ICONEXCLAMATION);
}

} // namespace

void FindHelpLocation(const HelpEntry& entry, HelpFindHost& host) {
    if (entry.kind.CompareNoCase("Form") == 0) {
        const auto child = host.GetActiveChild();
        if (child == HelpFindHost::ActiveChild::None) {
            TellNoReturn();
            return;
        }
        if (child != HelpFindHost::ActiveChild::Return)
            return;
        host.GoToSheet(entry.target);
        if (entry.cell.IsEmpty())
            return;
        int row = 0;
        int col = 0;
        SplitCellAddress(entry.cell, &row, &col);
        if (row > 0 && col > 0)
            host.SelectCell(row, col);
    } else if (entry.kind.CompareNoCase("Menu") == 0) {
        if (!host.SendCommand(static_cast<UINT>(std::atoi(entry.target.GetString()))))
            TellNoReturn();
    } else if (entry.kind.CompareNoCase("Link") == 0) {
        host.OpenLink(entry.target);
    } else if (entry.kind.CompareNoCase("Help") == 0) {
        host.ShowHelpTopic(entry.target);
    } else {
        AfxMessageBox("No location was found!", MB_OK);
    }
}
