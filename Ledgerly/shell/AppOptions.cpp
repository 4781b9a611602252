#include "Ledgerly/shell/AppOptions.h"

#include "Ledgerly/Product.h"
#include "Ledgerly/forms/TextNumberDateHelpers.h"
#include "Sundry/Files.h"
#include "Sundry/NumberHelpers.h"
#include "Sundry/Registry.h"
// The autocomplete history is the controls library's; its calls need no
// window.
#include "VexaExt/window/ACEditCtrl.h"

#include <cstdlib>
#include <cstring>
#include <utility>

namespace {

using namespace option_names;

// A rectangle is stored as four 32-bit ints: left, top, right, bottom.
constexpr UINT kRectBytes = 16;
constexpr int kMinimumFolderSize = 100;

int ReadInt(const CAppProfile& profile, const char* entry, int defaultValue) {
    return static_cast<int>(profile.GetProfileInt(kSection, entry, defaultValue));
}

// A flag is an int in the registry and a one-byte truth in memory.
BYTE ReadFlag(const CAppProfile& profile, const char* entry, int defaultValue) {
    return ReadInt(profile, entry, defaultValue) != 0 ? 1 : 0;
}

CString ReadText(const CAppProfile& profile, const char* entry, const char* defaultValue = "") {
    return profile.GetProfileString(kSection, entry, defaultValue);
}

double ReadMargin(const CAppProfile& profile, const char* entry, const char* defaultValue) {
    return AtofC(ReadText(profile, entry, defaultValue));
}

// A stored rectangle shorter than 16 bytes counts as absent (all zero).
RECT ReadRect(const CAppProfile& profile, const char* entry) {
    RECT rect{};
    BYTE* data = nullptr;
    UINT bytes = 0;
    if (profile.GetProfileBinary(kSection, entry, &data, &bytes) && bytes >= kRectBytes) {
        int32_t sides[4];
        std::memcpy(sides, data, kRectBytes);
        rect = RECT{sides[0], sides[1], sides[2], sides[3]};
    }
    delete[] data;
    return rect;
}

void WriteInt(CAppProfile& profile, const char* entry, int value) {
    profile.WriteProfileInt(kSection, entry, value);
}

void WriteText(CAppProfile& profile, const char* entry, const CString& value) {
    profile.WriteProfileString(kSection, entry, value);
}

void WriteRect(CAppProfile& profile, const char* entry, const RECT& rect) {
    const int32_t sides[4] = {static_cast<int32_t>(rect.left), static_cast<int32_t>(rect.top),
                              static_cast<int32_t>(rect.right), static_cast<int32_t>(rect.bottom)};
    profile.WriteProfileBinary(kSection, entry, reinterpret_cast<const BYTE*>(sides), kRectBytes);
}

// The AT1 texts by value name, in the order they are written.
const std::pair<const char*, CString At1FilerInfo::*>* At1Texts(size_t* count) {
    static const std::pair<const char*, CString At1FilerInfo::*> texts[] = {
        {kAt1LegalName, &At1FilerInfo::legalName},
        {kAt1OperatingName, &At1FilerInfo::operatingName},
        {kAt1Address1, &At1FilerInfo::address1},
        {kAt1Address2, &At1FilerInfo::address2},
        {kAt1City, &At1FilerInfo::city},
        {kAt1Province, &At1FilerInfo::province},
        {kAt1Country, &At1FilerInfo::country},
        {kAt1PostalCode, &At1FilerInfo::postalCode},
        {kAt1FirstName, &At1FilerInfo::firstName},
        {kAt1LastName, &At1FilerInfo::lastName},
        {kAt1Position, &At1FilerInfo::position},
        {kAt1Phone, &At1FilerInfo::phone},
        {kAt1Fax, &At1FilerInfo::fax},
        {kAt1Email, &At1FilerInfo::email},
    };
    *count = std::size(texts);
    return texts;
}

void ReadAt1(const CAppProfile& profile, At1FilerInfo& at1) {
    at1.thirdParty = ReadFlag(profile, kAt1ThirdParty, -1);
    at1.orgType = ReadInt(profile, kAt1OrgType, -1);
    size_t count = 0;
    const auto* texts = At1Texts(&count);
    for (size_t i = 0; i < count; ++i)
        at1.*texts[i].second = ReadText(profile, texts[i].first);
}

void WriteAt1(CAppProfile& profile, const At1FilerInfo& at1) {
    size_t count = 0;
    const auto* texts = At1Texts(&count);
    // Third party, the two names, the organisation type, then the rest.
    WriteInt(profile, kAt1ThirdParty, at1.thirdParty);
    WriteText(profile, texts[0].first, at1.*texts[0].second);
    WriteText(profile, texts[1].first, at1.*texts[1].second);
    WriteInt(profile, kAt1OrgType, at1.orgType);
    for (size_t i = 2; i < count; ++i)
        WriteText(profile, texts[i].first, at1.*texts[i].second);
}

} // namespace

CString AppOptions::DocumentControlNumberKey() {
    return CString("Software\\brimwell\\Harbinlow EFILE ") +
           sundry::GetStringFromNumber(product::kTaxYear);
}

void AppOptions::Load(const CAppProfile& profile) {
    const CString defaultFolder = GetDefaultReturnFolder();

    folderHeight = ReadInt(profile, kFolderHeight, 300);
    if (folderHeight <= kMinimumFolderSize)
        folderHeight = kMinimumFolderSize;
    folderWidth = ReadInt(profile, kFolderWidth, 230);
    if (folderWidth < kMinimumFolderSize)
        folderWidth = kMinimumFolderSize;
    savedFolder = ReadText(profile, kSavedFolder, defaultFolder);
    netfileSavedFolder = ReadText(profile, kNetfileSavedFolder, defaultFolder);
    importSavedFolder = ReadText(profile, kImportSavedFolder, defaultFolder);
    copiesFileFolder = ReadText(profile, kCopiesFileFolder,
                                sundry::SetDirectorySlashTail(defaultFolder) + "Copies");
    saveCopy = ReadInt(profile, kSaveCopy, 0);
    summaryShowAll = ReadInt(profile, kSummaryShowAll, 0);
    printAcknowledgement = ReadInt(profile, kPrintAcknowledgement, 0);
    maskSinNumber = ReadInt(profile, kMaskSinNumber, 0);
    frameMaximized = ReadInt(profile, kFrameMaximized, 0);
    printOrientation = ReadInt(profile, kPrintOrientation, 0);
    leftMargin = ReadMargin(profile, kLeftMargin, "0.2");
    rightMargin = ReadMargin(profile, kRightMargin, "0.1");
    topMargin = ReadMargin(profile, kTopMargin, "0.25");
    bottomMargin = ReadMargin(profile, kBottomMargin, "0.2");
    recentReturns = recent_returns::Load(ReadText(profile, kRecentTaxReturns));
    printColor = ReadInt(profile, kPrintColor, 1);
    hideWizard = ReadFlag(profile, kHideWizard, 0);
    folderViewType = ReadInt(profile, kFolderViewType, 1);
    frameRect = ReadRect(profile, kFrameRect);
    validationDialogRect = ReadRect(profile, kValidationDialogRect);
    efileInfo.FromText(ReadText(profile, kEfileInfo));
    CString controlText;
    documentControlNumber =
        sundry::GetRegString(DocumentControlNumberKey(), kDocumentControlNumber, controlText, 1)
            ? std::atoi(controlText)
            : 0;
    controlNumber = ReadInt(profile, kControlNumber, 1);
    CACEditCtrl::LoadFromString(ReadText(profile, kAutoComplete));
    notShowBeforeReadyFile = ReadFlag(profile, kNotShowBeforeReadyFile, 0);
    disableAutoComplete = ReadFlag(profile, kDisableAutoComplete, 1);
    currentClientLetter = ReadInt(profile, kCurrentClientLetter, 0);
    saveToolbarPosition = ReadFlag(profile, kSaveToolbarPosition, 0);
    beginningColumn1 = ReadInt(profile, kBeginningColumn1, 0);
    defaultClientLetterTemplate = ReadText(profile, kDefaultClientLetterTemplate);
    defaultDisclaimer = ReadText(profile, kDefaultDisclaimer,
                                 "Disclaimer*** the information is prepared for tax purposes only");
    defaultWatermark = ReadText(profile, kDefaultWatermark);
    formFontSize = ReadInt(profile, kFormFontSize, 100);
    federalFormColor = ReadInt(profile, kFederalFormColor, 16769745);
    provincialFormColor = ReadInt(profile, kProvincialFormColor, 15004132);
    worksheetColor = ReadInt(profile, kWorksheetColor, 16708583);
    lastUpdateDate = ReadText(profile, kLastUpdateDate);
    at1SaveInfo = ReadFlag(profile, kAt1SaveInfo, 0);
    // Without "AT1SaveInfo" the details are not read: they keep the values
    // they start with.
    if (at1SaveInfo)
        ReadAt1(profile, at1);
    gifiReportNote = ReadText(profile, kGifiReportNote);
    showSaveAsCorFile = ReadInt(profile, kShowSaveAsCorFile, 0);
    // The start screen's position is written but never read: every start
    // centres it.
    beginWindowX = -1;
    beginWindowY = -1;
    beginWindowWidth = ReadInt(profile, kBeginWindowWidth, 0);
    beginWindowHeight = ReadInt(profile, kBeginWindowHeight, 0);
    beginMinWindowLeft = -1;
    beginMinWindowTop = -1;
    returnSortItem = ReadInt(profile, kReturnSortItem, 0);
    returnSortAscend = ReadInt(profile, kReturnSortAscend, 1);
    historySortColumn = ReadInt(profile, kHistorySortColumn, 0);
    historySortOrder = ReadInt(profile, kHistorySortOrder, 1);
    addBookmarks = ReadInt(profile, kAddBookmarks, 0);
    verifyWindowX = -1;
    verifyWindowY = -1;
    verifyWindowWidth = 600;
    verifyWindowHeight = 600;
}

void AppOptions::Save(CAppProfile& profile) {
    WriteInt(profile, kFolderHeight, folderHeight);
    WriteInt(profile, kFolderWidth, folderWidth);
    // "Saved Folder" twice: the order the program always wrote them in.
    WriteText(profile, kSavedFolder, savedFolder);
    WriteText(profile, kNetfileSavedFolder, netfileSavedFolder);
    WriteText(profile, kImportSavedFolder, importSavedFolder);
    WriteText(profile, kSavedFolder, savedFolder);
    WriteText(profile, kCopiesFileFolder, copiesFileFolder);
    WriteInt(profile, kSaveCopy, saveCopy);
    WriteInt(profile, kSummaryShowAll, summaryShowAll);
    WriteInt(profile, kPrintAcknowledgement, printAcknowledgement);
    WriteInt(profile, kMaskSinNumber, maskSinNumber);
    WriteInt(profile, kFrameMaximized, frameMaximized);
    WriteInt(profile, kPrintOrientation, printOrientation);
    WriteText(profile, kLeftMargin, FormatFixedC(leftMargin, 2));
    WriteText(profile, kRightMargin, FormatFixedC(rightMargin, 2));
    WriteText(profile, kTopMargin, FormatFixedC(topMargin, 2));
    WriteText(profile, kBottomMargin, FormatFixedC(bottomMargin, 2));
    WriteInt(profile, kPrintColor, printColor);
    WriteInt(profile, kHideWizard, hideWizard);
    WriteInt(profile, kAboutUpdateShowingOnce, aboutUpdateShowingOnce);
    WriteInt(profile, kFolderViewType, folderViewType);
    WriteText(profile, kRecentTaxReturns, recent_returns::ToText(recentReturns));
    WriteRect(profile, kFrameRect, frameRect);
    WriteRect(profile, kValidationDialogRect, validationDialogRect);
    WriteText(profile, kEfileInfo, efileInfo.ToText());
    sundry::SetRegString(DocumentControlNumberKey(), kDocumentControlNumber,
                         sundry::GetStringFromNumber(documentControlNumber), 1);
    WriteInt(profile, kControlNumber, controlNumber);
    // The history lives in the registry only between runs.
    CString history;
    CACEditCtrl::SaveInString(history);
    WriteText(profile, kAutoComplete, history);
    CACEditCtrl::ClearAllEntries();
    WriteInt(profile, kNotShowBeforeReadyFile, notShowBeforeReadyFile);
    WriteInt(profile, kDisableAutoComplete, disableAutoComplete);
    WriteInt(profile, kCurrentClientLetter, currentClientLetter);
    WriteInt(profile, kSaveToolbarPosition, saveToolbarPosition);
    WriteInt(profile, kBeginningColumn1, beginningColumn1);
    WriteText(profile, kDefaultClientLetterTemplate, defaultClientLetterTemplate);
    WriteText(profile, kDefaultDisclaimer, defaultDisclaimer);
    WriteText(profile, kDefaultWatermark, defaultWatermark);
    WriteInt(profile, kFormFontSize, formFontSize);
    WriteInt(profile, kFederalFormColor, federalFormColor);
    WriteInt(profile, kProvincialFormColor, provincialFormColor);
    WriteInt(profile, kWorksheetColor, worksheetColor);
    WriteText(profile, kLastUpdateDate, lastUpdateDate);
    WriteInt(profile, kAt1SaveInfo, at1SaveInfo);
    // Details that are not to be kept are written neutral.
    if (!at1SaveInfo) {
        at1 = At1FilerInfo{};
        at1.thirdParty = 1;
        at1.orgType = -1;
    }
    WriteAt1(profile, at1);
    WriteText(profile, kGifiReportNote, gifiReportNote);
    WriteInt(profile, kShowSaveAsCorFile, showSaveAsCorFile);
    WriteInt(profile, kBeginWindowX, beginWindowX);
    WriteInt(profile, kBeginWindowY, beginWindowY);
    WriteInt(profile, kBeginWindowWidth, beginWindowWidth);
    WriteInt(profile, kBeginWindowHeight, beginWindowHeight);
    WriteInt(profile, kBeginMinWindowLeft, beginMinWindowLeft);
    WriteInt(profile, kBeginMinWindowTop, beginMinWindowTop);
    WriteInt(profile, kReturnSortItem, returnSortItem);
    WriteInt(profile, kReturnSortAscend, returnSortAscend);
    WriteInt(profile, kHistorySortColumn, historySortColumn);
    WriteInt(profile, kHistorySortOrder, historySortOrder);
    WriteInt(profile, kAddBookmarks, addBookmarks);
    WriteInt(profile, kVerifyWindowX, verifyWindowX);
    WriteInt(profile, kVerifyWindowY, verifyWindowY);
    WriteInt(profile, kVerifyWindowWidth, verifyWindowWidth);
    WriteInt(profile, kVerifyWindowHeight, verifyWindowHeight);
}

BYTE AppOptions::ReadAboutUpdateShowingOnce(const CAppProfile& profile) {
    return ReadFlag(profile, kAboutUpdateShowingOnce, 0);
}
