// One finding of a verification: where it points and what it says. Copied
// member by member; every copy owns its texts.
#pragma once

#include "platform/cstring.h"

struct VerifyErrorRecord {
    // The text; may hold the small HTML subset the verification page shows.
    CString message;
    // 1-based page of the form that holds the cell; below 1: no page.
    int page = 0;
    // Above 0 a form copy's number; 0 none; -1 the text stands alone; -2 the
    // form is named without a page; -100 (page 0, complete sentence) opens
    // the EFILE information of the options.
    int copyOrKind = 0;
    // The form (FORM_TYPE, a copy number in the high 16 bits); -1 none.
    int form = -1;
    // 1: a whole sentence shown without location that moves to no cell.
    int completeSentence = 0;
    // The cell to select on the page (A1 reference), "" none.
    CString cell;
    // 0 for verification findings; the review pages' own value otherwise.
    int reviewAction = 0;
    int reserved = 0;
    // A second cell the arrow popup points at instead of the cell.
    CString arrowCell;
};
