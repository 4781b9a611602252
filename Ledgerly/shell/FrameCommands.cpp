#include "Ledgerly/shell/FrameCommands.h"

#include "Ledgerly/res/ResourceIds.h"
#include "Ledgerly/shell/ProgramSettings.h"
#include "platform/folders.h"
#include "platform/paths.h"
#include "platform/process.h"

namespace {

// The T2 guide's path on the guide's host.
constexpr const char* kTaxGuidePath =
    "/en/revenue-agency/services/forms-publications/publications/t4012/"
    "t2-corporation-income-tax-guide.html";

// The provinces' segments of the provincial pages, in menu order from
// British Columbia (32881) to Yukon (32891).
constexpr const char* kProvinceSegments[] = {"bc", "mb", "nb", "nl", "nt", "ns",
                                             "nu", "on", "pe", "sk", "yk"};
static_assert(std::size(kProvinceSegments) ==
              ID_CRA_HELP_LAST_PROVINCE - ID_CRA_HELP_FIRST_PROVINCE + 1);

// The desktops' calculators, in the order they are looked for.
constexpr const char* kCalculators[] = {"gnome-calculator", "mate-calc", "kcalc", "galculator",
                                        "xcalc"};

struct HistoryCommand {
    UINT command;
    SubmissionHistoryRequest request;
};
constexpr HistoryCommand kHistoryCommands[] = {
    {ID_SUBMISSION_HISTORY, {26, 0}},
    {ID_HISTORY_T1135, {220, 0}},
    {ID_HISTORY_T1134, {271, 0}},
    {ID_HISTORY_T106, {204, 0}},
    {ID_HISTORY_T1134_SUPPLEMENT, {272, 0}},
    {ID_HISTORY_ALL, {-1, 0}},
    {ID_HISTORY_RC59, {212, 0}},
    {ID_HISTORY_EDOCUMENTS_T106, {204, 1}},
    {ID_HISTORY_EDOCUMENTS_T1134, {271, 1}},
    {ID_HISTORY_EDOCUMENTS_T1135, {220, 1}},
    {ID_HISTORY_AT1, {240, 0}},
};

} // namespace

bool IsFrameCommandEnabled(UINT command, const FrameCommandState& state,
                           const FrameDialogs& dialogs) {
    if (SubmissionHistoryOf(command))
        return dialogs.HasSubmissionHistory();
    if (!CraHelpAddress(command).IsEmpty())
        return true;
    switch (command) {
    case ID_VIEW_TOOLBAR:
    case ID_VIEW_TAX_RETURN_BAR:
    case ID_VIEW_MENU_BAR:
    case ID_HELP_CHECK_UPDATES:
    case ID_APP_EXIT:
    case ID_APP_ABOUT:
    case ID_CLIENTS_LIST:
    case ID_OPTIONS:
    case ID_EFILE_INFORMATION:
    case ID_ERROR_CODE_LIST:
    case ID_AUTO_COMPLETE:
    case ID_FORM_COLORS:
    case ID_CURRENT_DCN:
    case ID_PRINT_SETUP:
    case ID_CALCULATOR:
    case ID_SHOW_WIZARD:
    case ID_HELP_BOOK:
    case ID_HELP_SEARCH:
    case ID_TIP_OF_THE_DAY:
    // The tool itself decides whether it shows (DeveloperCheck.h).
    case ID_DEVELOPER_TOOL:
    case ID_FILE_NEW:
    case ID_FILE_OPEN:
    case ID_IMPORT_RETURN:
        return true;
    case ID_SAVE_RETURN:
    case ID_SAVE_AS:
    case ID_SET_PASSWORD:
    case ID_FORM_OVERRIDE:
    case ID_FORM_NOTE_AGAIN:
        return state.activeReturn;
    // With a return the .cor import belongs to the e-filing code: greyed
    // until it is built.
    case ID_IMPORT_COR_FILE:
        return !state.activeReturn;
    case ID_VIEW_START_SCREEN:
        return state.startScreen;
    case ID_SWITCH_RETURN:
        return state.activeReturn;
    case ID_VERIFY_RETURN:
        return state.activeReturn && dialogs.HasVerification();
    case ID_GIFI_CODE_LIST:
    case ID_NAICS_CODE_LIST:
        return dialogs.HasCodeLists();
    default:
        if (command >= ID_FILE_MRU_FIRST && command <= ID_FILE_MRU_LAST)
            return true;
        // A return's Window-menu item exists only while the return is open.
        return command >= ID_WINDOW_RETURN_FIRST && command <= ID_WINDOW_RETURN_LAST;
    }
}

std::optional<SubmissionHistoryRequest> SubmissionHistoryOf(UINT command) {
    for (const HistoryCommand& entry : kHistoryCommands)
        if (entry.command == command)
            return entry.request;
    return std::nullopt;
}

CString CraHelpAddress(UINT command) {
    if (command == ID_CRA_HELP_T2)
        return TaxGuideHost() + kTaxGuidePath;
    if (command < ID_CRA_HELP_FIRST_PROVINCE || command > ID_CRA_HELP_LAST_PROVINCE)
        return CString();
    return ProvincialPagesHost() + "/tx/bsnss/tpcs/crprtns/prv/" +
           kProvinceSegments[command - ID_CRA_HELP_FIRST_PROVINCE] + "/menu-eng.html";
}

std::vector<CString> CalculatorCommandLine() {
    const CString setting = CalculatorSetting();
    if (!setting.IsEmpty())
        return {setting};
    for (const char* name : kCalculators)
        if (!FindProgramOnPath(name).empty())
            return {CString(name)};
    return {};
}

bool StartCalculator() {
    const std::vector<CString> argv = CalculatorCommandLine();
    if (argv.empty())
        return false;
    Process calculator;
    ProcessOptions options;
    options.output = ProcessStream::Null;
    options.error = ProcessStream::Null;
    if (!calculator.Start(argv, options))
        return false;
    // It runs on its own; the frame does not wait for it.
    calculator.Close();
    return true;
}

CString ErrorCodeListPath() {
    return JoinPath(JoinPath(GetInstallFolder(), "T2Data"), "Error Code List.htm");
}

bool IsEfilerInfoComplete(const EfileInfo& info) {
    return !info.efileNumber.IsEmpty() && !info.efilePassword.IsEmpty() && info.ctm != -1 &&
           info.pstCtm != -1;
}
