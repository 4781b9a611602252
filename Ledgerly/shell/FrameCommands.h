// The main frame's commands that make sense with or without an open return,
// without a toolkit: which of them can run now, the submission history each
// asks for, the tax authority's pages, the calculator and the error code
// list. MainFrameCore routes them; CMainFrame greys what cannot run.
#pragma once

#include "Ledgerly/efile/EfileInfo.h"
#include "platform/cstring.h"
#include "platform/types.h"

#include <optional>
#include <vector>

// The dialogs of the frame's commands that come with the verification, the
// submission history and the code lists. Until those are built the frame
// holds this base, which has none of them, and their commands stay greyed;
// the later code (and the tests) hand the frame one that has.
class FrameDialogs {
public:
    virtual ~FrameDialogs() = default;
    // The verification driver of every open return (Verify, F5).
    virtual bool HasVerification() const { return false; }
    virtual void VerifyAllTaxReturns() {}
    // The submission history, modal, with its kind filter and eDocuments
    // flag; answers the kind the dialog showed when it was closed.
    virtual bool HasSubmissionHistory() const { return false; }
    virtual int RunSubmissionHistory(int kind, int /*eDocuments*/) { return kind; }
    // The GIFI code list and the industry classification codes, modal.
    virtual bool HasCodeLists() const { return false; }
    virtual void ShowGifiCodeList() {}
    virtual void ShowIndustryCodes() {}
};

// What decides whether a frame command can run besides its dialogs.
struct FrameCommandState {
    bool activeReturn = false;
    bool startScreen = false;
};

// Whether the frame runs the command now; a command it does not answer is
// greyed (and ignored when chosen by key).
bool IsFrameCommandEnabled(UINT command, const FrameCommandState& state,
                           const FrameDialogs& dialogs);

// The submission history a command asks for: the kind filter (a form
// number, -1 for every kind) and the eDocuments flag.
struct SubmissionHistoryRequest {
    int kind;
    int eDocuments;
};
std::optional<SubmissionHistoryRequest> SubmissionHistoryOf(UINT command);

// The tax authority's page of a Help From CRA command ("" for another
// command): the T2 guide on the guide's host, a province's page on the
// provincial pages' host.
CString CraHelpAddress(UINT command);

// The calculator's argument vector: the "Calculator" setting, else the
// first of the usual desktop calculators found on PATH; empty when none.
std::vector<CString> CalculatorCommandLine();
// Starts it without arguments and without a shell; false when there is
// none or it cannot start (the command tells nobody, as it never did).
bool StartCalculator();

// "Error Code List.htm" in the installation's T2Data folder.
CString ErrorCodeListPath();

// The EFILE number and password are there and neither numeric choice is
// -1.
bool IsEfilerInfoComplete(const EfileInfo& info);
