// Importing a CSV or GFI file into one form of an open return: the file is
// read, split and its title line checked whole before the return changes,
// so that a refused file leaves no form added and no cell written; then the
// form is added when missing, its page 1 shown and the rows entered as the
// user would type them. The user is told the outcome.
#pragma once

#include "Sundry/FormKinds.h"
#include "platform/cstring.h"

class DetailsViewCore;
class FormsPane;

struct GifiImportRequest {
    sundry::FORM_TYPE form;
    int part;       // Schedule 3: 1 or 3
    int dateFormat; // 0 DD/MM/YYYY, 1 MM/DD/YYYY, 2 YYYY/MM/DD
    CString path;
};

// The rows imported, or -1 when the file was refused (nothing changed).
int ImportGifiFile(const GifiImportRequest& request, FormsPane& forms, DetailsViewCore& view);
