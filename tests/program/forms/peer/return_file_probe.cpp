// A headless return of the return fixture for the return file's peer
// script: T2 and INFO added as the forms tree adds them, saved through the
// document's save. Standard input, one request a line (tab-separated):
//   cells                       prints "cell\tNAME\tSHEET\tROW\tCOL" for the
//                               cells the script types into
//   form\tNUMBER                adds the form (copy numbers in the high word)
//   type\tSHEET\tROW\tCOL\tTEXT enters the text as typed
//   treecomment\tNUMBER\tTEXT   the forms tree's comment of a form
//   password\tTEXT              the return's password
//   save\tPATH                  saves; prints "saved\tPATH" and
//                               "clients\tPATH" (the client list file)
#include "headless_return.h"

#include "Ledgerly/forms/DetailsViewCore.h"
#include "Ledgerly/forms/FormCodes.h"
#include "Ledgerly/shell/AppState.h"
#include "Ledgerly/shell/ClientsList.h"
#include "T2Data/ContractCells.h"
#include "T2Data/FormCodeTable.h"
#include "platform/window.h"

#include <cstdio>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::vector<std::string> SplitRequest(const std::string& line) {
    std::vector<std::string> parts;
    std::stringstream in(line);
    std::string part;
    while (std::getline(in, part, '\t'))
        parts.push_back(part);
    return parts;
}

void PrintCell(DetailsViewCore& view, const char* name, const cells::Address& cell) {
    const CString sheet =
        cell.sheet ? CString(cell.sheet)
                   : view.GetSheet()->GetWSName(view.SheetIndexOf(cell.form, cell.page));
    std::printf("cell\t%s\t%s\t%d\t%d\n", name, sheet.GetString(), cell.firstRow, cell.firstCol);
}

} // namespace

int main() {
    AppState app;
    app.started = 1;
    WNDCLASS wc{};
    wc.lpfnWndProc = DefWindowProc;
    wc.lpszClassName = "ReturnFileProbeView";
    RegisterClass(&wc);
    HWND window = CreateWindowEx(0, "ReturnFileProbeView", "", WS_OVERLAPPEDWINDOW, 0, 0, 640, 480,
                                 nullptr, nullptr, nullptr, nullptr);
    CSheet_main templates;
    if (!templates.Create(CSheet_main::kClassName, "GRX", 0, RECT{}, window, 1071)) {
        std::puts("failed");
        return 1;
    }
    int status = 0;
    {
        FileReturn ret(app, templates, window);
        if (!ret.ok)
            status = 1;
        for (FORM_TYPE form : {forms::T2, forms::INFO})
            if (status == 0 && !ret.pane->AddForm(form, TRUE, FALSE, FALSE))
                status = 1;
        DetailsViewCore& view = *ret.view;
        std::string line;
        while (status == 0 && std::getline(std::cin, line)) {
            const std::vector<std::string> parts = SplitRequest(line);
            if (parts.size() == 1 && parts[0] == "cells") {
                PrintCell(view, "name", cells::RefBusinessName);
                PrintCell(view, "memo", cells::RefMemo);
                PrintCell(view, "start", cells::T2TaxYearStart);
                PrintCell(view, "end", cells::T2TaxYearEnd);
                PrintCell(view, "first", cells::T2SignerFirstName);
                PrintCell(view, "last", cells::T2SignerLastName);
                PrintCell(view, "telephone", cells::SigningOfficerTelephone);
            } else if (parts.size() == 2 && parts[0] == "form") {
                const auto form = static_cast<FORM_TYPE>(std::stoul(parts[1]));
                if (!ret.pane->AddForm(form, TRUE, FALSE, FALSE))
                    std::printf("refused\t%s\n", line.c_str());
                if (CopyNumberOf(form) > ret.doc.GetMaxCopyNumber())
                    ret.doc.SetMaxCopyNumber(CopyNumberOf(form));
            } else if (parts.size() >= 4 && parts[0] == "type") {
                const int sheet = view.SheetIndexOf(parts[1].c_str());
                const std::string text = parts.size() == 5 ? parts[4] : std::string();
                if (view.EnterCellValue(sheet, std::stoi(parts[2]), std::stoi(parts[3]),
                                        text.c_str(), DetailsViewCore::kEntryText) != 0)
                    std::printf("refused\t%s\n", line.c_str());
            } else if (parts.size() == 3 && parts[0] == "treecomment") {
                ret.pane->tree.Comments()[static_cast<DWORD>(std::stoul(parts[1]))] =
                    parts[2].c_str();
            } else if (parts[0] == "password") {
                ret.doc.m_strPassword = parts.size() == 2 ? parts[1].c_str() : "";
            } else if (parts.size() == 2 && parts[0] == "save") {
                if (!ret.doc.OnSaveDocument(parts[1].c_str())) {
                    std::printf("failed\t%s\n", parts[1].c_str());
                } else {
                    std::printf("saved\t%s\n", parts[1].c_str());
                    std::printf("clients\t%s\n", ClientsFilePath().GetString());
                }
            } else {
                std::printf("unknown\t%s\n", line.c_str());
            }
            std::fflush(stdout);
        }
    }
    templates.Release();
    DestroyWindow(window);
    return status;
}
