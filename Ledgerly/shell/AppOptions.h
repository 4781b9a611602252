// The options the application object reads from the registry once at
// start-up and writes back once at a normal exit: section "Options" of the
// user's application profile, plus the machine-wide "Docuemnt Control
// Number". Value names are stored exactly as written, misspellings
// included. Dialogs and windows change the values in memory in between.
//
// Each value has its default when absent and its rule at load (in the
// comments below); Save writes them in one fixed order. Flags are ints in
// the registry and one-byte truths in memory (any non-zero value is set).
#pragma once

#include "Ledgerly/efile/EfileInfo.h"
#include "Ledgerly/shell/RecentReturns.h"
#include "platform/app_profile.h"
#include "platform/cstring.h"
#include "platform/types.h"

// The Alberta AT1 filer's details, kept between runs only while
// "AT1SaveInfo" is set.
struct At1FilerInfo {
    BYTE thirdParty = 0;
    CString legalName;
    CString operatingName;
    int orgType = 0;
    CString address1;
    CString address2;
    CString city;
    CString province;
    CString country;
    CString postalCode;
    CString firstName;
    CString lastName;
    CString position;
    CString phone;
    CString fax;
    CString email;
};

struct AppOptions {
    // Forms pane: height of its upper part (100 at least) and width of its
    // column (100 at least).
    int folderHeight = 300;
    int folderWidth = 230;
    // Folders for saving returns and .cor files, the netfile wizard's files
    // and import; the automatic copies' folder. Default: the default return
    // folder (and its "Copies").
    CString savedFolder;
    CString netfileSavedFolder;
    CString importSavedFolder;
    CString copiesFileFolder;
    int saveCopy = 0;
    int summaryShowAll = 0;
    int printAcknowledgement = 0;
    int maskSinNumber = 0;
    // The main frame starts maximised.
    int frameMaximized = 0;
    int printOrientation = 0;
    // Print margins in inches: texts read as atof reads, written "%.2f".
    double leftMargin = 0.2;
    double rightMargin = 0.1;
    double topMargin = 0.25;
    double bottomMargin = 0.2;
    // "Recent Tax Returns": entries of missing files drop at load.
    RecentReturnList recentReturns;
    int printColor = 1;
    BYTE hideWizard = 0;
    // 1: the about-update box is not shown at start-up. Read by the start-up
    // itself, before the other options.
    BYTE aboutUpdateShowingOnce = 0;
    int folderViewType = 1;
    // The main frame's place and the validation dialog's; all zero when none
    // was stored (a value shorter than 16 bytes counts as none).
    RECT frameRect{};
    RECT validationDialogRect{};
    // "EFile Info".
    EfileInfo efileInfo;
    // "Docuemnt Control Number", machine-wide.
    int documentControlNumber = 0;
    // A further control number, kept from one run to the next unchanged.
    int controlNumber = 1;
    BYTE notShowBeforeReadyFile = 0;
    BYTE disableAutoComplete = 1;
    int currentClientLetter = 0;
    // The main frame keeps the bars' layout between runs.
    BYTE saveToolbarPosition = 0;
    // Width of the start screen's first list column (0: not yet chosen).
    int beginningColumn1 = 0;
    CString defaultClientLetterTemplate;
    CString defaultDisclaimer = "Disclaimer*** the information is prepared for tax purposes only";
    CString defaultWatermark;
    // Zoom of the forms in percent.
    int formFontSize = 100;
    // Background colours of the form sheets (COLORREF).
    int federalFormColor = 16769745;    // red 209, green 226, blue 255
    int provincialFormColor = 15004132; // red 228, green 241, blue 228
    int worksheetColor = 16708583;      // red 231, green 243, blue 254
    CString lastUpdateDate;
    BYTE at1SaveInfo = 0;
    At1FilerInfo at1;
    CString gifiReportNote;
    int showSaveAsCorFile = 0;
    // The start screen's place: position -1 after every load (the next start
    // centres it), size 0 until chosen; the collapsed strip's position.
    int beginWindowX = -1;
    int beginWindowY = -1;
    int beginWindowWidth = 0;
    int beginWindowHeight = 0;
    int beginMinWindowLeft = -1;
    int beginMinWindowTop = -1;
    // The start screen's sort column and direction.
    int returnSortItem = 0;
    int returnSortAscend = 1;
    // The submission history's sort.
    int historySortColumn = 0;
    int historySortOrder = 1;
    int addBookmarks = 0;
    // The verification window's place: -1, -1, 600, 600 after every load.
    int verifyWindowX = -1;
    int verifyWindowY = -1;
    int verifyWindowWidth = 600;
    int verifyWindowHeight = 600;

    // Reads every value (but the about-update flag) with its default, and
    // hands "Auto Complete" to the autocomplete edits' history.
    void Load(const CAppProfile& profile);
    // Writes every value in the fixed order. On the way it moves the
    // autocomplete history into "Auto Complete" (the history is empty
    // afterwards) and, while "AT1SaveInfo" is 0, resets the AT1 details to
    // their neutral values before writing them.
    void Save(CAppProfile& profile);
    // Reads the about-update flag alone.
    static BYTE ReadAboutUpdateShowingOnce(const CAppProfile& profile);
    // The machine-wide key of "Docuemnt Control Number".
    static CString DocumentControlNumberKey();
};

namespace option_names {
inline constexpr const char* kSection = "Options";
inline constexpr const char* kFolderHeight = "Folder Height";
inline constexpr const char* kFolderWidth = "Folder Width";
inline constexpr const char* kSavedFolder = "Saved Folder";
inline constexpr const char* kNetfileSavedFolder = "NETFILE Saved Folder";
inline constexpr const char* kImportSavedFolder = "Import Saved Folder";
inline constexpr const char* kCopiesFileFolder = "COPIES FILE FOLDER";
inline constexpr const char* kSaveCopy = "SAVE COPY";
inline constexpr const char* kSummaryShowAll = "Summary Show All";
inline constexpr const char* kPrintAcknowledgement = "Print Acknowledgement";
inline constexpr const char* kMaskSinNumber = "Mask SIN Number";
inline constexpr const char* kFrameMaximized = "Frame Maximized";
inline constexpr const char* kPrintOrientation = "Print Orientation";
inline constexpr const char* kLeftMargin = "Left Margin";
inline constexpr const char* kRightMargin = "Right Margin";
inline constexpr const char* kTopMargin = "Top Margin";
inline constexpr const char* kBottomMargin = "Bottom Margin";
inline constexpr const char* kRecentTaxReturns = "Recent Tax Returns";
inline constexpr const char* kPrintColor = "PRINT COLOR";
inline constexpr const char* kHideWizard = "Hide Wizard";
inline constexpr const char* kAboutUpdateShowingOnce = "About Update Dialog Showing Once";
inline constexpr const char* kFolderViewType = "FolderView Type";
inline constexpr const char* kFrameRect = "Frame Rect";
inline constexpr const char* kValidationDialogRect = "Validation Dialog Rect";
inline constexpr const char* kEfileInfo = "EFile Info";
inline constexpr const char* kDocumentControlNumber = "Docuemnt Control Number";
inline constexpr const char* kControlNumber = "Control Number";
inline constexpr const char* kAutoComplete = "Auto Complete";
inline constexpr const char* kNotShowBeforeReadyFile = "Not Show Before Ready File";
inline constexpr const char* kDisableAutoComplete = "Disable Auto Complete";
inline constexpr const char* kCurrentClientLetter = "Current Client Letter";
inline constexpr const char* kSaveToolbarPosition = "Save Toolbar Position";
inline constexpr const char* kBeginningColumn1 = "Beginning Column 1";
inline constexpr const char* kDefaultClientLetterTemplate = "Default ClientLetter Template";
inline constexpr const char* kDefaultDisclaimer = "Default DISCLAIMER";
inline constexpr const char* kDefaultWatermark = "Default WATERMARK";
inline constexpr const char* kFormFontSize = "Form Font Size";
inline constexpr const char* kFederalFormColor = "Federal Form Color";
inline constexpr const char* kProvincialFormColor = "Provinical Form Color";
inline constexpr const char* kWorksheetColor = "Worksheet Color";
inline constexpr const char* kLastUpdateDate = "Last Update Date";
inline constexpr const char* kAt1SaveInfo = "AT1SaveInfo";
inline constexpr const char* kAt1ThirdParty = "AT1ThirdParty";
inline constexpr const char* kAt1LegalName = "AT1LegalName";
inline constexpr const char* kAt1OperatingName = "AT1OperatingName";
inline constexpr const char* kAt1OrgType = "AT1OrgType";
inline constexpr const char* kAt1Address1 = "AT1Address1";
inline constexpr const char* kAt1Address2 = "AT1Address2";
inline constexpr const char* kAt1City = "AT1City";
inline constexpr const char* kAt1Province = "AT1Province";
inline constexpr const char* kAt1Country = "AT1Country";
inline constexpr const char* kAt1PostalCode = "AT1PostalCode";
inline constexpr const char* kAt1FirstName = "AT1FirstName";
inline constexpr const char* kAt1LastName = "AT1LastName";
inline constexpr const char* kAt1Position = "AT1Position";
inline constexpr const char* kAt1Phone = "AT1Phone";
inline constexpr const char* kAt1Fax = "AT1Fax";
inline constexpr const char* kAt1Email = "AT1Email";
inline constexpr const char* kGifiReportNote = "GIFI Report Note";
inline constexpr const char* kShowSaveAsCorFile = "Show Save as COR file";
inline constexpr const char* kBeginWindowX = "Begin Window X";
inline constexpr const char* kBeginWindowY = "Begin Window Y";
inline constexpr const char* kBeginWindowWidth = "Begin Window Width";
inline constexpr const char* kBeginWindowHeight = "Begin Window Height";
inline constexpr const char* kBeginMinWindowLeft = "Begin Min Window Left";
inline constexpr const char* kBeginMinWindowTop = "Begin Min Window Top";
inline constexpr const char* kReturnSortItem = "Return Sort Item";
inline constexpr const char* kReturnSortAscend = "Return Sort Ascend";
inline constexpr const char* kHistorySortColumn = "Histroy Sort Column";
inline constexpr const char* kHistorySortOrder = "Histroy Sort Order";
inline constexpr const char* kAddBookmarks = "Add Bookmarks";
inline constexpr const char* kVerifyWindowX = "Verify Window X";
inline constexpr const char* kVerifyWindowY = "Verify Window Y";
inline constexpr const char* kVerifyWindowWidth = "Verify Window Width";
inline constexpr const char* kVerifyWindowHeight = "Verify Window Height";
} // namespace option_names
