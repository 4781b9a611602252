// What "Find" of the help details does with an entry's place: a form and
// cell of the active return, a command of the main window, a web page or a
// page of the help book. The details window hands it a host that reaches
// the frame; tests hand it a recording one.
#pragma once

#include "Ledgerly/shell/HelpEntries.h"

class HelpFindHost {
public:
    enum class ActiveChild { None, Return, Other };
    virtual ~HelpFindHost() = default;
    // The main frame's active MDI child, and what it is.
    virtual ActiveChild GetActiveChild() const = 0;
    // On the active return: show the sheet's form page, then select a cell.
    virtual void GoToSheet(const CString& sheetName) = 0;
    virtual void SelectCell(int row, int col) = 0;
    // Sends a command to the main window; false when nothing handled it.
    virtual bool SendCommand(UINT command) = 0;
    // Opens an address with the desktop's opener (http, https, mailto and
    // files only).
    virtual void OpenLink(const CString& address) = 0;
    // Shows a page of the help book.
    virtual void ShowHelpTopic(const CString& page) = 0;
};

// "Please create or open a tax return." and "No location was found!" are
// told through the message handler.
void FindHelpLocation(const HelpEntry& entry, HelpFindHost& host);
