// The choices of the Import CSV/GFI File dialog without a window: the
// targets the return offers, the preset the forms tree's selection gives,
// what each target shows (the sample picture, or the date format and the
// schedule's instructions), the browse filters and the checks of the path.
// CImportGIFIDlg (ImportGIFIDlg.h) shows them.
#pragma once

#include "Sundry/FormKinds.h"
#include "platform/cstring.h"

#include <vector>

class FormsPane;
class VexaDocCore;

struct ImportGifiTarget {
    sundry::FORM_TYPE form;
    CString label;
};

// S100, S101, each S125 copy the tree holds, Schedule 3 Part 1 and Part 3,
// Schedule 6 Part 1 and Schedule 8 Part 2, labelled with display titles.
std::vector<ImportGifiTarget> BuildImportTargets(const VexaDocCore& doc, const FormsPane& forms);

class ImportGifiChoices {
public:
    // The date formats as the sorted box lists them; the index is the order
    // of ConvertToStandardDate (0 day first, 1 month first, 2 year first).
    static constexpr const char* kDateFormats[] = {"DD/MM/YYYY", "MM/DD/YYYY", "YYYY/MM/DD"};

    std::vector<ImportGifiTarget> targets;
    // Set by the caller to the tree's form; the chosen target's after OK.
    sundry::FORM_TYPE form = sundry::FORM_TYPE(-1);
    int part = 1;
    int dateFormat = 0;
    CString path;

    // The entry selected when the dialog opens: the last one of the preset
    // form, else S100's, else the first (-1 for an empty list). Selects it.
    int SelectInitial();
    // A target chosen: its form and, for Schedule 3, the part number the
    // label ends with.
    void SelectTarget(int index);
    int Selected() const { return m_selected; }

    struct View {
        bool picture = false;      // picture 1310 and note 1400
        bool dateFormats = false;  // box 1364
        bool sampleLabel = false;  // label 1360
        CString sampleLabelText;
        bool instructions = false; // edit 1363
        CString instructionText;
    };
    View TargetView() const;

    // The Open dialog's filter: CSV, and GFI for the GIFI targets.
    CString BrowseFilter() const;
    // The message that keeps the dialog open, "" when the path will do.
    static CString CheckPath(const CString& path);

private:
    int m_selected = -1;
};
