// The client letter's functions for the peer script. The installation,
// home and registry come from the environment the script sets.
//
//   letter_probe duedates
//     "due\tYYYY-MM-DD\tMONTHS\tYYYY-MM-DD\tTEXT" for the year ends June
//     30, August 31 of a leap and a common year, November 30 and December
//     31 (2023 to 2026) and 2, 3 and 6 months: AddMonths and the letter's
//     "%b %d, %Y" text.
//   letter_probe letter OUT.xls
//     the letter fixture's return with its cells filled, the letter built
//     from the template read on standard input and recalculated; then
//     "sheet\tINDEX" (the letter's, 1-based), "row\tROW\tTEXT" per row of
//     column B from 5 to the last line, and the workbook saved.
//   letter_probe save OUT.tpl
//     the text read on standard input saved as a template.
#include "Ledgerly/forms/ClientLetterFields.h"
#include "Ledgerly/forms/ClientLetterTemplates.h"
#include "Ledgerly/forms/DetailsViewCore.h"
#include "Ledgerly/forms/TextNumberDateHelpers.h"
#include "Ledgerly/shell/AppOptions.h"
#include "lines_test_support.h"
#include "platform/window.h"

#include <cstdio>
#include <iostream>
#include <iterator>
#include <string>

namespace {

int DueDates() {
    const int ends[][2] = {{6, 30}, {8, 31}, {11, 30}, {12, 31}};
    for (int year = 2023; year <= 2026; ++year)
        for (const auto& end : ends)
            for (int months : {2, 3, 6}) {
                const COleDateTime date(year, end[0], end[1], 0, 0, 0);
                std::printf("due\t%s\t%d\t%s\t%s\n", date.Format("%Y-%m-%d").GetString(), months,
                            AddMonths(date, months).Format("%Y-%m-%d").GetString(),
                            LetterDueDate(date, months).GetString());
            }
    return 0;
}

int Letter(const char* out) {
    const std::string text(std::istreambuf_iterator<char>(std::cin), {});
    AppOptions options;
    LinesReturnHost host;
    LineCellLookup lookup;
    DetailsViewCore view(&host, options);
    WNDCLASS wc{};
    wc.lpfnWndProc = DefWindowProc;
    wc.lpszClassName = "LetterProbe";
    RegisterClass(&wc);
    HWND window = CreateWindowEx(0, "LetterProbe", "", WS_OVERLAPPEDWINDOW, 0, 0, 640, 480,
                                 nullptr, nullptr, nullptr, nullptr);
    host.view = &view;
    host.lookup = &lookup;
    if (!view.CreateWorksheet(window) || !view.LoadMainWorkbook())
        return 1;
    for (FORM_TYPE form : {forms::T2, forms::CLIENTLETTER, forms::SUMMARY}) {
        if (!AddFormPages(view, form))
            return 1;
        host.held.insert(form);
    }
    // The return's cells the fields read.
    view.SetCellText("Ref", "B2", "Maple \"North\" Widgets Ltd");
    view.SetCellText("Ref", "B3", "123456789RC0001");
    view.SetCellValue("Ref", "B6", COleDateTime(2025, 12, 31, 0, 0, 0).m_dt);
    view.SetCellValue("Ref", "B19", 1);
    view.SetCellValue("Ref", "B96", 12345.5);
    view.SetCellValue("Ref", "B116", -2500.49);
    const char* preparer[][2] = {{"H3", "Ledger & Sons"}, {"H4", "5 King St"}, {"H5", "Toronto"},
                                 {"H6", "ON"},            {"H7", "M5H1A1"},    {"H9", "PO Box 9"}};
    for (const auto& [ref, value] : preparer)
        view.SetCellText("Ref", ref, value);
    const char* t2Page1[][2] = {{"C28", "12 Main St"}, {"C29", "Unit 4"}, {"C31", "Calgary"},
                                {"G31", "AB"},         {"G33", "T2P1J9"}};
    for (const auto& [ref, value] : t2Page1)
        view.SetFormText(forms::T2, 1, ref, value);
    view.SetFormText(forms::T2, 9, "I77", "Ann");
    view.SetFormText(forms::T2, 9, "D77", "Lee");
    view.SetFormValue(forms::T2, 9, "O23", 7654.4);
    view.EnterFormText(forms::T2, 8, "G10", "AB", TRUE);
    view.EnterFormAmount(forms::T2, 8, "G12", 3210, TRUE);
    view.EnterFormInt(forms::T2, 8, "G14", 1, TRUE);
    view.SetFormText(forms::SUMMARY, 1, "E6", "CONF123");
    view.SetFormText(forms::CLIENTLETTER, 1, "L3", text.c_str());
    view.BuildClientLetter(0);
    view.GetSheet()->Recal();

    const int letter = view.SheetIndexOf("CLIENTLETTER");
    std::printf("sheet\t%d\n", letter);
    // The letter's last row shown is read with the letter displayed.
    const long shown = view.GetSheet()->GetIndex();
    view.SelectSheet(letter);
    const long last = view.GetSheet()->GetMxRow();
    view.SelectSheet(static_cast<int>(shown));
    for (long row = 5; row < last; ++row)
        std::printf("row\t%ld\t%s\n", row, view.GetCellText(letter, row, 2).GetString());
    return view.GetSheet()->SaveDataFile(out, 0) == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    const std::string command = argc > 1 ? argv[1] : "";
    if (command == "duedates")
        return DueDates();
    if (command == "letter" && argc > 2)
        return Letter(argv[2]);
    if (command == "save" && argc > 2) {
        const std::string text(std::istreambuf_iterator<char>(std::cin), {});
        return SaveClientLetterTemplate(argv[2], text.c_str()) ? 0 : 1;
    }
    std::fputs("usage: letter_probe duedates | letter OUT.xls | save OUT.tpl\n", stderr);
    return 2;
}
