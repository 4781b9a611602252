// The in-cell editor's pick lists for the peer scripts. The installation,
// home and registry come from the environment the script sets.
//
//   editor_probe files
//     for every format read on standard input: "list\tFORMAT" and then, per
//     item, "item\tTEXT\tCOMMITTED" (the text the item commits when chosen).
//   editor_probe gifi
//     for every list name read on standard input: "list\tNAME" and, per
//     item, "item\tTEXT\tDATA".
//   editor_probe return OUT.xls
//     "main" of the installation with ASSOCIATED, T1134INFO, T1134SUPP and
//     T1134 added; the texts "SHEET\tA1\tTEXT" read on standard input up to
//     an empty line typed into their cells; the workbook saved as Excel 97;
//     then per request line "FORMAT\tFORM\tPAGE\tVALUE" (the form selected
//     and the page shown): "list\tFORMAT\tFORM\tPAGE" and
//     "item\tTEXT\tDATA" per item, "selected\tN".
#include "Ledgerly/forms/DetailsViewCore.h"
#include "Ledgerly/forms/PickLists.h"
#include "Ledgerly/shell/AppOptions.h"
#include "lines_test_support.h"
#include "platform/window.h"

#include <cstdio>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::vector<std::string> Split(const std::string& line) {
    std::vector<std::string> fields;
    std::stringstream in(line);
    std::string field;
    while (std::getline(in, field, '\t'))
        fields.push_back(field);
    return fields;
}

int Files() {
    std::string format;
    while (std::getline(std::cin, format)) {
        PickListItems list;
        FillPickList(format.c_str(), PickListContext{}, list);
        std::printf("list\t%s\n", format.c_str());
        for (int i = 0; i < list.GetCount(); ++i) {
            PickListItems chosen = list;
            chosen.SetCurSel(i);
            std::printf("item\t%s\t%s\n", list.GetText(i).GetString(),
                        chosen.CommittedText(nullptr, nullptr).GetString());
        }
    }
    return 0;
}

int Gifi() {
    std::string name;
    while (std::getline(std::cin, name)) {
        PickListItems list;
        FillGifiDescriptionList(name.c_str(), &list);
        std::printf("list\t%s\n", name.c_str());
        for (int i = 0; i < list.GetCount(); ++i)
            std::printf("item\t%s\t%lu\n", list.GetText(i).GetString(),
                        static_cast<unsigned long>(list.GetItemData(i)));
    }
    return 0;
}

int Return(const char* out) {
    AppOptions options;
    LinesReturnHost host;
    WNDCLASS wc{};
    wc.lpfnWndProc = DefWindowProc;
    wc.lpszClassName = "EditorProbeView";
    RegisterClass(&wc);
    HWND window = CreateWindowEx(0, "EditorProbeView", "", WS_OVERLAPPEDWINDOW, 0, 0, 640, 480,
                                 nullptr, nullptr, nullptr, nullptr);
    DetailsViewCore view(&host, options);
    host.view = &view;
    if (!view.CreateWorksheet(window) || !view.LoadMainWorkbook()) {
        std::puts("failed");
        return 1;
    }
    for (FORM_TYPE form : {forms::ASSOCIATED, forms::T1134INFO, forms::T1134SUPP, forms::S50})
        if (!AddFormPages(view, form)) {
            std::puts("failed");
            return 1;
        }
    std::string line;
    while (std::getline(std::cin, line) && !line.empty()) {
        const std::vector<std::string> f = Split(line);
        if (f.size() == 3)
            view.SetCellText(f[0].c_str(), f[1].c_str(), f[2].c_str());
    }
    if (view.GetSheet()->SaveDataFile(out, 0) != 0) {
        std::puts("failed");
        return 1;
    }
    std::puts("saved");
    std::fflush(stdout);
    while (std::getline(std::cin, line)) {
        std::vector<std::string> f = Split(line);
        f.resize(4);
        const FORM_TYPE form = GetFormTypeFromName(f[1].c_str());
        host.selected = form;
        view.ShowFormPage(form, std::atoi(f[2].c_str()));
        PickListContext context;
        context.view = &view;
        context.currentForm = form;
        context.value = f[3].c_str();
        PickListItems list;
        FillPickList(f[0].c_str(), context, list);
        std::printf("list\t%s\t%s\t%s\n", f[0].c_str(), f[1].c_str(), f[2].c_str());
        for (int i = 0; i < list.GetCount(); ++i)
            std::printf("item\t%s\t%lu\n", list.GetText(i).GetString(),
                        static_cast<unsigned long>(list.GetItemData(i)));
        std::printf("selected\t%d\n", list.GetCurSel());
    }
    view.ReleaseWorksheet();
    DestroyWindow(window);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const std::string command = argc > 1 ? argv[1] : "";
    if (command == "files")
        return Files();
    if (command == "gifi")
        return Gifi();
    if (command == "return" && argc > 2)
        return Return(argv[2]);
    std::fputs("usage: editor_probe files | gifi | return OUT.xls\n", stderr);
    return 2;
}
