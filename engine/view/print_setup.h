// The view's printer: the default printer the engine keeps for the whole
// process, found on the first need, the page setups that take its device
// mode, the print dialogs that change it, and its number of copies.
#pragma once

#include "engine/core/framework/errors.h"
#include "platform/printing.h"

class CWBView;
class CWBWindowView;

// With err 0: asks the platform for its default printer when the engine
// has none yet (24 when it gives none), then every sheet's page setup
// takes a copy of the default device mode. Any other err is returned as
// it is.
WBError CheckPrinter(CWBView& view, WBError err = WBERR_NONE);

// A DC on the default printer (the caller deletes it); null when none can
// be made.
HDC CreateDefaultPrinterDC();

// Fills the dialog with copies of the default printer's blocks (asking
// the platform for them when the engine has none) and, once the current
// sheet's page setup has taken the printer's settings, writes the setup's
// orientation, paper, quality and resolution into its device mode.
// Always 1.
int PrepareDefaultPrinter(CWBWindowView& view, PRINTDLGA& dialog);
// Frees the dialog's blocks and forgets the default printer; whether any
// block was freed.
bool ForgetDefaultPrinter(PRINTDLGA& dialog);

// Runs the print (or, with PD_PRINTSETUP, the setup) dialog as a question
// of the view, with the caller's own choices and buttons. A dialog that fails (not one the user
// cancelled) is tried once more with the printer asked for again. On OK
// the chosen printer becomes the engine's default, every sheet prints at
// its quality and resolution and every selected sheet takes its device
// mode; the dialog's blocks then belong to the engine. False when
// cancelled or failed twice (the blocks are freed).
bool RunPrintDialog(CWBWindowView& view, PRINTDLGA& dialog, PrintDlgExtras* extras = nullptr);

// The copies the default printer makes of each job (after CheckPrinter);
// 24 when its device mode is unusable. The setter takes 1 to 32,767
// (2 otherwise).
WBError GetPrinterCopies(CWBView& view, int* copies);
WBError SetPrinterCopies(CWBView& view, int copies);
