// A new return's starting content: the forms every return starts with, in
// their order, the flagged forms' sheets, the folders opened, the four
// answers of the "New T2 Tax Return" dialog entered as typed entries (so
// that they are saved with the return), and T2 page 1 shown. The main
// frame calls it on the return its document template made.
#pragma once

#include "Ledgerly/shell/NewReturnRules.h"
#include "Sundry/FormKinds.h"

#include <span>

class VexaDocCore;

// The forms of every new return, in the order they are added.
std::span<const sundry::FORM_TYPE> NewReturnForms();

// FALSE when the return has no forms pane or no details view.
BOOL FillNewReturn(VexaDocCore& doc, const NewReturnAnswers& answers);
