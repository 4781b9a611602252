#include "Ledgerly/shell/DefaultFolderValues.h"

#include "Ledgerly/res/ResourceIds.h"
#include "platform/folders.h"
#include "platform/message_format.h"

DefaultFolderValues DefaultFolderValues::FromOptions(const AppOptions& options) {
    DefaultFolderValues values;
    values.savedFolder = options.savedFolder;
    values.netfileSavedFolder = options.netfileSavedFolder;
    values.gifiReportNote = options.gifiReportNote;
    values.copiesFileFolder = options.copiesFileFolder;
    values.saveCopy = options.saveCopy;
    values.formFontSize = options.formFontSize;
    return values;
}

void DefaultFolderValues::ToOptions(AppOptions& options) const {
    options.savedFolder = savedFolder;
    options.netfileSavedFolder = netfileSavedFolder;
    options.gifiReportNote = gifiReportNote;
    options.copiesFileFolder = copiesFileFolder;
    options.saveCopy = saveCopy;
    options.formFontSize = formFontSize;
}

DefaultFolderCheck CheckDefaultFolderValues(const DefaultFolderValues& values) {
    DefaultFolderCheck check;
    if (!values.savedFolder.IsEmpty() && !IsFolder(values.savedFolder)) {
        AfxFormatString1(check.message, IDS_FILE_NOT_EXIST, values.savedFolder);
        check.focus = IDC_SAVED_FOLDER;
        return check;
    }
    if (values.formFontSize < DefaultFolderValues::kSmallestFontSize ||
        values.formFontSize > DefaultFolderValues::kLargestFontSize) {
        check.message = "Font size should be 25 - 300.";
        check.focus = IDC_FORM_FONT_SIZE;
        return check;
    }
    check.accepted = true;
    return check;
}
