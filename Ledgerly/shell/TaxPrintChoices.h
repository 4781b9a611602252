// The print dialogs' rules without a toolkit: what the print dialog
// proposes as the PDF file, which of its controls are live for a choice,
// checking every form or none, what OK accepts, and the values it keeps for
// the rest of the run; the page setup's six values.
#pragma once

#include "Sundry/FormKinds.h"
#include "platform/cstring.h"
#include "platform/oledatetime.h"
#include "platform/types.h"

#include <functional>
#include <vector>

struct AppOptions;

// What the print dialog keeps between its uses in one run (never saved).
struct PrintDialogMemory {
    int choice = 0;
    CString disclaimer;
    CString watermark;
    int bookmarks = 0;
    int maskSin = 0;
    // The one memory of the running program.
    static PrintDialogMemory& Run();
};

class TaxPrintChoices {
public:
    // Texts are kept to this many characters.
    static constexpr int kMaxText = 200;
    static constexpr int kMaxName = 100;

    // folder + the business name made a valid file name (a date-and-time
    // name when that is empty, at most 100 characters) + ".pdf", with "-1",
    // "-2", ... before ".pdf" while such a file exists.
    static CString ProposePdfPath(const CString& folder, CString businessName,
                                  const COleDateTime& now,
                                  const std::function<bool(const CString&)>& exists);

    // The list is live only for "Selected Forms"; the disclaimer and
    // watermark controls for every choice but the bar-coded return.
    static bool IsListEnabled(int choice) { return choice == 2; }
    static bool AreFooterControlsEnabled(int choice) { return choice != 5; }
    // The AT1 listing and the bar-coded return are other work; their
    // buttons stay greyed until it lands.
    static bool IsChoiceAvailable(int choice, bool at1Allowed);

    // A double click: all checked when the first is unchecked, else none.
    static void ToggleAll(std::vector<bool>& checks);

    // OK: 0 when accepted, else the message that keeps the dialog open
    // (422, no form ticked for "Selected Forms").
    static UINT Validate(int choice, const std::vector<sundry::FORM_TYPE>& checked);
    // Keeps the accepted values for the run, the texts cut to 200.
    static void Remember(PrintDialogMemory& memory, int choice, const CString& disclaimer,
                         const CString& watermark, int bookmarks, int maskSin);

    // The bookmarks dialog's text: message 745 with the version, the PDF
    // file's name and the documents folder.
    static CString BookmarksText(const CString& pdfPath, const CString& documentsFolder);
};

// What the print dialog is given and gives back.
struct TaxPrintDialogData {
    int choice = 0;
    bool at1Allowed = false;
    std::vector<sundry::FORM_TYPE> forms;   // listed, in print order
    std::vector<CString> titles;            // each listed form's display title
    std::vector<sundry::FORM_TYPE> checked; // in: ticked at start; out: ticked
    CString pdfPath;
    int disclaimerOn = 0;
    CString disclaimer;
    int watermarkOn = 0;
    CString watermark;
    int bookmarks = 0;
    int maskSin = 0;
};

// The page setup's values (dialog 220).
struct PrintSetupValues {
    double top = 0, bottom = 0, left = 0, right = 0;
    int orientation = 0;
    int color = 1;
    static PrintSetupValues FromOptions(const AppOptions& options);
    // A margin as its edit shows it, and read back: FALSE when the text is
    // not a number (the dialog then stays open).
    static CString FormatMargin(double inches);
    static BOOL ParseMargin(const CString& text, double* inches);
    // Only after OK.
    void ToOptions(AppOptions& options) const;
};
