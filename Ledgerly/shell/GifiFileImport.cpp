#include "Ledgerly/shell/GifiFileImport.h"

#include "Ledgerly/forms/CsvParser.h"
#include "Ledgerly/forms/DetailsViewCore.h"
#include "Ledgerly/forms/GifiImportPlan.h"
#include "Ledgerly/forms/GifiImportSheets.h"
#include "Ledgerly/res/ResourceIds.h"
#include "Ledgerly/shell/FormsPane.h"
#include "Sundry/Files.h"
#include "platform/responder.h"
#include "platform/string_table.h"

#include <vector>

int ImportGifiFile(const GifiImportRequest& request, FormsPane& forms, DetailsViewCore& view) {
    const CString text = sundry::GetFileText(request.path);
    if (text.IsEmpty()) {
        AfxMessageBox("Failed to open file " + request.path + ", make sure the CSV file is closed.");
        return -1;
    }
    GifiImportPlanner planner(request.form, request.part, request.dateFormat);
    if (!planner.IsKnownTarget())
        return -1;
    CsvParser reader;
    if (!reader.Open(text, CsvParser::DelimiterOf(text), true)) {
        AfxMessageBox(reader.ErrorText());
        return -1;
    }
    if (int(reader.Title().size()) < planner.MinColumns()) {
        CString message;
        message.Format("CSV file is invalid. The column number should be %d.",
                       planner.MinColumns());
        AfxMessageBox(message);
        return -1;
    }
    std::vector<CsvParser::Row> rows;
    CsvParser::Row row;
    while (reader.ReadRow(row))
        rows.push_back(row);
    reader.Close();

    // The file is sound: only now does the return change.
    if (!forms.HasForm(request.form) && !forms.AddForm(request.form, TRUE, FALSE, FALSE))
        return -1;
    forms.GoToForm(request.form, 1);
    GifiImportSheets sheets(view, request.form);
    for (const CsvParser::Row& fields : rows)
        if (!planner.AddRow(fields, sheets))
            break;

    if (planner.RowsDropped()) {
        CString pattern, message;
        LoadString(IDS_IMPORT_TOO_MANY_ROWS, pattern);
        message.Format(pattern, GifiImportPlanner::kSchedule8MaxRows,
                       GifiImportPlanner::kSchedule8MaxRows);
        AfxMessageBox(message, MB_OK | MB_ICONEXCLAMATION);
    }
    if (planner.ImportedRows() > 0) {
        if (GifiImportPlanner::IsGifiTarget(request.form))
            view.ShowGifiRows(request.form, -1, -1);
        AfxMessageBox(IDS_IMPORT_DONE, MB_OK | MB_ICONINFORMATION);
    } else {
        AfxMessageBox(IDS_IMPORT_NOTHING, MB_OK);
    }
    return planner.ImportedRows();
}
