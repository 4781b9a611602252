// The related-corporations import of the details view: the note, the file
// dialog and the remembered folder around the rules of
// RelatedCorporationsCsv.h, which write into the displayed page as entries
// the return file keeps.
#include "Ledgerly/efile/TempValue.h"
#include "Ledgerly/forms/DetailsViewCore.h"
#include "Ledgerly/forms/RelatedCorporationsCsv.h"
#include "Ledgerly/res/ResourceIds.h"
#include "Ledgerly/shell/AppOptions.h"
#include "Sundry/Files.h"
#include "VexaExt/lists/FileText.h"
#include "platform/message_format.h"
#include "platform/responder.h"
#include "platform/string_table.h"

namespace {

constexpr const char* kTableFullText =
    "The related corporations table is full. %1 lines of the file were not imported.";
constexpr const char* kCsvExtension = "csv";

// The folder of the last file chosen, for the life of the program; empty
// until the first choice.
CString& ChosenCsvFolder() {
    static CString folder;
    return folder;
}

// The rows go into the displayed sheet as a user's entries, each applied.
class WorksheetRowSink : public related_corps::RowSink {
public:
    WorksheetRowSink(DetailsViewCore& view, int sheet, int nameCol)
        : m_view(view), m_sheet(sheet), m_nameCol(nameCol) {}
    bool IsRowFilled(int row) override {
        return !m_view.GetCellText(m_sheet, row, m_nameCol).IsEmpty();
    }
    void WriteText(int row, int col, const CString& text) override {
        m_view.EnterCellText(m_sheet, row, col, text, TRUE);
    }
    void WriteDate(int row, int col, double day) override {
        m_view.EnterCellAmount(m_sheet, row, col, day, TRUE, FALSE);
    }

private:
    DetailsViewCore& m_view;
    int m_sheet;
    int m_nameCol;
};

} // namespace

CString DetailsViewCore::RelatedCorporationsCsvFolder() const {
    return ChosenCsvFolder().IsEmpty() ? m_options.savedFolder : ChosenCsvFolder();
}

BOOL DetailsViewCore::ImportRelatedCorporationsCsv() {
    CString note;
    LoadString(IDS_RELATED_CORPS_CSV_NOTE, note);
    if (ShowMessage(note, MB_OKCANCEL | MB_ICONINFORMATION) != IDOK)
        return TRUE;

    CString extension(kCsvExtension);
    CString upper = extension;
    upper.MakeUpper();
    FileChoiceRequest request;
    request.owner = m_hWndView;
    request.open = true;
    request.filter = upper + " (*." + extension + ")|*." + extension + "||";
    request.defaultExtension = extension;
    request.initialFolder = RelatedCorporationsCsvFolder();
    request.flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT;
    FileChoice choice;
    if (!ChooseFile(request, choice) || choice.paths.empty())
        return FALSE;

    CTempValue events(m_bHandleEvents);
    const CString& path = choice.paths.front();
    ChosenCsvFolder() = sundry::GetFileDirectory(path);
    const CString text = GetFileText(path);
    if (text.IsEmpty())
        return FALSE;

    const related_corps::Columns table = related_corps::TableColumns();
    WorksheetRowSink sink(*this, static_cast<int>(m_sheet.GetIndex()), table.name);
    const related_corps::ImportResult result = related_corps::ImportLines(text, table, sink);
    if (result.linesLeft > 0)
        ShowMessage(FormatMessageText(kTableFullText, {result.linesLeft}),
                    MB_OK | MB_ICONINFORMATION);
    return TRUE;
}
