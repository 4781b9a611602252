// The return document's lookups for the peer script: a return made from the
// return fixture (the installation's templates), its document over a details
// view on a headless window, T2, S24 and INFO added as the forms tree adds
// them. Standard input, one request a line:
//   type\tSHEET\tROW\tCOL\tTEXT   enters the text as typed (EnterCellValue)
//   save\tPATH                     saves the workbook as Excel 97 and prints
//     "bn\tREF\tT2" (GetBusinessNumber from Ref and from T2), "year\tSTART\t
//     END" (the tax year as YYYY-MM-DD) and "sheets\tNAME..." in order.
#include "lines_test_support.h"

#include "Ledgerly/forms/DetailsViewCore.h"
#include "Ledgerly/shell/AppState.h"
#include "Ledgerly/shell/VexaDocCore.h"
#include "T2Data/FormCodeTable.h"
#include "platform/window.h"

#include <cstdio>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::vector<std::string> Split(const std::string& line) {
    std::vector<std::string> parts;
    std::stringstream in(line);
    std::string part;
    while (std::getline(in, part, '\t'))
        parts.push_back(part);
    return parts;
}

} // namespace

int main() {
    AppState app;
    app.started = 1;
    VexaDocCore doc(app, nullptr);
    WNDCLASS wc{};
    wc.lpfnWndProc = DefWindowProc;
    wc.lpszClassName = "ReturnProbeView";
    RegisterClass(&wc);
    HWND window = CreateWindowEx(0, "ReturnProbeView", "", WS_OVERLAPPEDWINDOW, 0, 0, 640, 480,
                                 nullptr, nullptr, nullptr, nullptr);
    DetailsViewCore view(&doc, app.options);
    if (!view.CreateWorksheet(window) || !view.LoadMainWorkbook()) {
        std::puts("failed");
        return 1;
    }
    for (FORM_TYPE form : {forms::T2, forms::S24, forms::INFO})
        if (!AddFormPages(view, form)) {
            std::puts("failed");
            return 1;
        }
    doc.AttachPanes(nullptr, &view);
    std::string line;
    while (std::getline(std::cin, line)) {
        const std::vector<std::string> parts = Split(line);
        if (parts.size() == 5 && parts[0] == "type") {
            const int sheet = view.SheetIndexOf(parts[1].c_str());
            if (view.EnterCellValue(sheet, std::stoi(parts[2]), std::stoi(parts[3]),
                                    parts[4].c_str(), DetailsViewCore::kEntryText) != 0)
                std::printf("refused\t%s\n", line.c_str());
        } else if (parts.size() == 2 && parts[0] == "save") {
            if (view.GetSheet()->SaveDataFile(parts[1].c_str(), 0) != 0) {
                std::puts("failed");
                return 1;
            }
            std::printf("bn\t%s\t%s\n", doc.GetBusinessNumber(TRUE).GetString(),
                        doc.GetBusinessNumber(FALSE).GetString());
            std::printf("year\t%s\t%s\n", doc.GetTaxYearStart().Format("%Y-%m-%d").GetString(),
                        doc.GetTaxYearEnd().Format("%Y-%m-%d").GetString());
            std::printf("sheets");
            for (long index = 1; index <= view.GetSheet()->GetCount(); ++index)
                std::printf("\t%s", view.GetSheet()->GetWSName(index).GetString());
            std::printf("\n");
            std::fflush(stdout);
        }
    }
    doc.AttachPanes(nullptr, nullptr);
    view.ReleaseWorksheet();
    DestroyWindow(window);
    return 0;
}
