#include "lines_test_support.h"

#include "Ledgerly/forms/FormTemplates.h"
#include "Ledgerly/forms/SmallHelpers.h"
#include "Ledgerly/forms/TextNumberDateHelpers.h"
#include "engine/GRX.h"

#include <filesystem>

void InstallTemplates(const std::string& from, const std::string& to) {
    std::filesystem::create_directories(to);
    for (const auto& entry : std::filesystem::directory_iterator(from))
        if (entry.path().extension() == ".t")
            std::filesystem::copy_file(entry.path(), to + "/" + entry.path().filename().string(),
                                       std::filesystem::copy_options::overwrite_existing);
}

bool AddFormPages(DetailsViewCore& view, FORM_TYPE form) {
    CSheet_main scratch;
    if (!scratch.Create(CSheet_main::kClassName, "GRX", 0, RECT{}, view.GetViewWindow(), 1071))
        return false;
    const bool loaded = LoadFormTemplate(GetFormTemplateName(form), &scratch);
    HWND book = view.GetSheet()->GetSafeHwnd();
    const long pages = loaded ? scratch.GetCount() : 0;
    for (long page = 1; page <= pages; ++page) {
        CString name = GetFormCodeName(form);
        if (pages > 1)
            name.AppendFormat("_%ld", page);
        int index = view.SheetIndexOf(name);
        if (index == -1) {
            index = static_cast<int>(view.GetSheet()->GetCount()) + 1;
            InsertWS(book, index, 1);
            SetWSName(book, index, name);
            view.MapSheet(name, index);
        }
        scratch.SetIndex(page);
        CopyCells(book, index, 1, 1, 1, 1, GetWS(scratch.GetSafeHwnd()), page, 1, 1,
                  scratch.GetEndRow(), scratch.GetEndCol());
    }
    scratch.Release();
    return loaded;
}

void PutItemText(DetailsViewCore& view, int sheet, int row, int col, const char* text) {
    SetCellValue(view.GetSheet()->GetSafeHwnd(), sheet, row, col, 0, text);
}
