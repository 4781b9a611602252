// The related-corporations import for the peer script, as the details view
// runs it: the installation's "main" (the script installs the editing
// fixtures) with the ASSOCIATED page shown, the note accepted and FILE
// chosen, then the table read back from the worksheet: "columns\tC\tF\tI"
// with the name, business number and SIN columns, and "ROW\tCOL\tTEXT" for
// every one of those cells that is not empty.
//
//   related_corps_probe FILE
#include "Ledgerly/forms/DetailsViewCore.h"
#include "Ledgerly/forms/RelatedCorporationsCsv.h"
#include "Ledgerly/shell/AppOptions.h"
#include "lines_test_support.h"
#include "platform/responder.h"
#include "platform/window.h"
#include "tests/program/forms/quiet_return_host.h"

#include <cstdio>

namespace {

class AssociatedHost : public QuietReturnHost {
public:
    sundry::FORM_TYPE GetSelectedFormId(int* page) const override {
        if (page)
            *page = 1;
        return forms::ASSOCIATED;
    }
    BOOL HasForm(sundry::FORM_TYPE form) const override { return form == forms::ASSOCIATED; }
};

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: related_corps_probe FILE\n", stderr);
        return 2;
    }
    AppOptions options;
    AssociatedHost host;
    DetailsViewCore core{&host, options};
    WNDCLASS wc{};
    wc.lpfnWndProc = DefWindowProc;
    wc.lpszClassName = "RelatedCorpsProbe";
    RegisterClass(&wc);
    HWND window = CreateWindowEx(0, "RelatedCorpsProbe", "", WS_OVERLAPPEDWINDOW, 0, 0, 640, 480,
                                 nullptr, nullptr, nullptr, nullptr);
    if (!core.CreateWorksheet(window) || !core.LoadMainWorkbook() ||
        !AddFormPages(core, forms::ASSOCIATED) || core.ShowFormPage(forms::ASSOCIATED, 1) < 1) {
        std::puts("failed");
        return 1;
    }
    ScriptedResponder responder;
    ResponderScope scope(responder);
    responder.Answer(IDOK).ChooseFileAnswer(argv[1]);
    if (!core.ImportRelatedCorporationsCsv() || !responder.Failures().empty()) {
        std::puts("failed");
        return 1;
    }
    const related_corps::Columns table = related_corps::TableColumns();
    std::printf("columns\t%d\t%d\t%d\n", table.name, table.businessNumber, table.sin);
    const int sheet = static_cast<int>(core.GetSheet()->GetIndex());
    for (int row = table.firstRow; row <= table.lastRow; ++row)
        for (int col : {table.name, table.businessNumber, table.sin}) {
            const CString text = core.GetCellText(sheet, row, col);
            if (!text.IsEmpty())
                std::printf("%d\t%d\t%s\n", row, col, text.GetString());
        }
    core.ReleaseWorksheet();
    DestroyWindow(window);
    return 0;
}
