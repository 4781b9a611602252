#include "pick_list_lints.h"
#include "template_cells.h"

#include "tools/mkdata/data_sections.h"
#include "tools/tplc/tpl_file.h"

#include "engine/core/book/book.h"
#include "engine/core/book/sheet.h"
#include "engine/core/formats/cell_format.h"
#include "engine/core/formats/num_fmt_element.h"
#include "platform/profile.h"

#include <map>
#include <sstream>

namespace template_check {
namespace {

// Why the list behind a format would be empty; "" when it holds something.
std::string EmptyListReason(const mkdata::PickListFormat& list, const std::string& dataDir) {
    const std::string path = dataDir + "/" + list.file;
    if (list.source == mkdata::ListSource::kDataFile ||
        list.source == mkdata::ListSource::kGifiDescriptions) {
        char value[512] = {};
        GetPrivateProfileStringA(list.section, "0", "", value, sizeof value, path.c_str());
        return value[0] != '\0' ? ""
                                : std::string("its list [") + list.section + "] of " + list.file +
                                      " has no row yet";
    }
    if (list.source != mkdata::ListSource::kDialog)
        return "";
    std::string text;
    tpl::ReadWholeFile(path, text);
    std::istringstream lines(text);
    bool any = false;
    for (std::string line; !any && std::getline(lines, line);) {
        if (std::string(list.format) == "SIC")
            any = line.find('\t') != std::string::npos;
        else
            any = line.size() > 7 && line.find_first_not_of("0123456789") == 6 && line[6] == ',';
    }
    if (any)
        return "";
    return std::string(list.file) + (std::string(list.format) == "SIC"
                                         ? " has no code line yet"
                                         : " has no six-digit code yet");
}

} // namespace

std::string NumberFormatText(CWBBook& book, CWBSheet& sheet, int row, int col) {
    const CWBCell* cell = sheet.GetCell(row - 1, col - 1);
    if (cell == nullptr)
        return "";
    const CWBCellFormat* format = book.GetCellFormat(cell);
    if (format == nullptr)
        return "";
    const auto* code =
        static_cast<const CWBNumFmtElement*>(book.GetNumFmtTable().Get(format->GetNumFmt()));
    return code != nullptr ? std::string(code->m_entry.format.CodeText(2).str()) : "";
}

void LintPickLists(const std::string& file, CWBBook& book, const std::string& dataDir,
                   std::vector<Finding>* findings) {
    std::map<std::string, std::string> reasons; // by format text, read once
    for (int i = 0; i < book.GetSheetCount(); ++i) {
        CWBSheet& sheet = *book.GetSheet(i);
        for (int row = 1; row <= LastRow(sheet); ++row)
            for (int col = 1; col <= LastCol(sheet); ++col) {
                const std::string text = NumberFormatText(book, sheet, row, col);
                const mkdata::PickListFormat* list = mkdata::FindPickListFormat(text);
                if (list == nullptr)
                    continue;
                auto it = reasons.find(text);
                if (it == reasons.end())
                    it = reasons.emplace(text, EmptyListReason(*list, dataDir)).first;
                if (!it->second.empty())
                    findings->push_back(
                        {file, sheet.GetName(), CellName(row, col),
                         "the cell's list \"" + text + "\" is empty: " + it->second});
            }
    }
}

} // namespace template_check
