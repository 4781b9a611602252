// The program's dialog layouts (platform/wx/controls/dialog_layouts.h) by
// template number: the details view (131), the one-line value dialog
// (1021) and the wait notice shown while a return opens (279). Registering
// is idempotent; the windows that need a layout register them first.
#pragma once

void RegisterProgramDialogLayouts();
