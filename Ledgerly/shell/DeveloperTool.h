// The developer tool's rules without its window: reading a cell's formula
// and value, breaking the formula into its parts with their values, setting
// a cell, showing hidden rows and columns, and the batch job that opens and
// saves every test return of a folder. It works on the active return's
// workbook, which the host gives it; the tool's window (CUT_CreateReturnsDlg)
// keeps the fields in its controls and hands them over for each command.
#pragma once

#include "platform/cstring.h"

#include <vector>

class CSheet_main;
class DetailsViewCore;

// What the tool's controls hold.
struct DeveloperToolFields {
    CString cell;     // A1 form
    CString formName; // empty: the displayed sheet
    CString value;
    bool setAsText = false;
    CString formula;
    // The selection in the formula's edit (character positions); equal
    // positions select nothing, and -1 means the edit has no selection at all.
    int formulaSelStart = -1;
    int formulaSelEnd = -1;
    CString parts; // one part and its value a line
    CString returnsFolder;
    CString outputFolder;
    std::vector<CString> errors; // the error lines of the last batch
    int row = 0;
    CString col;
    double colWidth = 2342;
    double rowHeight = 255;
};

class DeveloperToolHost {
public:
    virtual ~DeveloperToolHost() = default;
    // The active return's details view; null without one.
    virtual DetailsViewCore* GetActiveDetails() = 0;
    // Opens a return file as the frame's Open does; false when it did not.
    virtual bool OpenTestReturn(const CString& path) = 0;
    // Whether the active return has finished loading (the view's post-load
    // step has run).
    virtual bool IsActiveReturnLoaded() = 0;
    // Saves the active return as the frame's Save command does.
    virtual void SaveActiveReturn() = 0;
    // Waits while the window messages are still handled.
    virtual void Wait(unsigned milliseconds) = 0;
};

// The two batch jobs.
enum class DeveloperBatch { Create = 0, Save = 1 };

// The output file name a test return gets from the Create job ("2.t252"
// gives "2.cor", "101.t252" "101.xml"); empty when Create skips it (a name
// without a leading digit, a number above 1000, a path without a folder).
CString BatchOutputName(const CString& path);

// The default folders: the test returns under the developer's project
// folder, the output under "Tax Files" by the program's version.
CString DefaultTestReturnsFolder();
CString DefaultOutputFolder();
// The "Program" settings that hold them, with those defaults.
CString TestReturnsFolderSetting();
CString OutputFolderSetting();

class DeveloperTool {
public:
    explicit DeveloperTool(DeveloperToolHost& host) : m_host(host) {}

    // Get Current: the displayed sheet's name and active cell, its formula,
    // its value and the formula's parts aligned in a column.
    void GetCurrent(DeveloperToolFields& fields);
    // Get Formula: the formula and value of the cell named by the fields.
    void GetFormula(DeveloperToolFields& fields);
    // Go Form && Formula: follows the reference selected in the formula.
    void GoFormAndFormula(DeveloperToolFields& fields);
    // Open: shows the sheet named (or that name with "_1").
    void OpenSheet(const DeveloperToolFields& fields);
    // Get Value: the value of the selected part of the formula, or of the
    // cell without a selection.
    void GetValue(DeveloperToolFields& fields);
    // Set: the value into the cell, as a text or as a number without "$"
    // and ",".
    void Set(DeveloperToolFields& fields);
    // Show Col and Show Row.
    void ShowCol(const DeveloperToolFields& fields);
    void ShowRow(const DeveloperToolFields& fields);
    // "=> " and the value of an expression evaluated on the chosen sheet;
    // the spare cell used keeps what it held.
    CString EvaluatePart(const CString& expression, const DeveloperToolFields& fields);
    // The Save batch over the test-return folder; Create needs the
    // verification and the e-file data, which do not exist yet, and does
    // nothing. Error lines go into fields.errors.
    void RunBatch(DeveloperBatch mode, DeveloperToolFields& fields);

private:
    // The sheet the fields name (the displayed one when no name is given).
    int ChosenSheet(const DeveloperToolFields& fields) const;
    CString PartsText(const CString& formula, bool aligned, const DeveloperToolFields& fields);
    void ReadCell(DeveloperToolFields& fields, bool aligned);

    DeveloperToolHost& m_host;
};
