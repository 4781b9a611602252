#include "tools/mkdata/line_list.h"

#include "tools/tplc/tpl_file.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <set>

namespace mkdata {
namespace {

const std::vector<std::string> kLineColumns{"line", "page", "label", "typed", "filed", "src",
                                            "status"};
enum LineField {
    kLineNumberField,
    kLinePageField,
    kLineLabelField,
    kLineTypedField,
    kLineFiledField,
    kLineSrcField,
    kLineStatusField
};

bool AllDigitsOfLine(const std::string& text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
        return std::isdigit(static_cast<unsigned char>(c)) != 0;
    });
}

} // namespace

bool LineList::Load(const std::string& file, std::string_view utf8, const tpl::Manifest& forms,
                    const SourceList& sources, tpl::Diagnostics& diag) {
    const std::size_t errorsBefore = diag.Items().size();
    m_form = std::filesystem::path(file).stem().string();
    m_lines.clear();
    const tpl::FormEntry* form = forms.Find(m_form);
    if (form == nullptr) {
        diag.Error({file, 0, 0}, "no form " + m_form + " in the forms list");
        return false;
    }
    TsvTable table;
    table.Load(file, utf8, kLineColumns, diag);
    std::set<std::string> seen;
    for (const TsvRow& row : table.Rows()) {
        PrintedLine line;
        line.pos = table.Pos(row, kLineNumberField);
        line.line = row.fields[kLineNumberField];
        bool good = true;
        if (!AllDigitsOfLine(line.line) || static_cast<int>(line.line.size()) != form->digits) {
            diag.Error(table.Pos(row, kLineNumberField), "a line of " + m_form + " is " +
                                                  std::to_string(form->digits) + " digits");
            good = false;
        } else if (!seen.insert(line.line).second) {
            diag.Error(table.Pos(row, kLineNumberField), "line " + line.line + " is listed twice");
            good = false;
        }
        const std::string& page = row.fields[kLinePageField];
        if (!AllDigitsOfLine(page) || page.size() > 3 || std::stoi(page) < 1 ||
            std::stoi(page) > form->pages) {
            diag.Error(table.Pos(row, kLinePageField), "the page is a number from 1 to " +
                                                  std::to_string(form->pages));
            good = false;
        } else {
            line.page = std::stoi(page);
        }
        line.label = row.fields[kLineLabelField];
        line.typed = row.fields[kLineTypedField];
        if (line.typed != m_form && line.typed != kInfoForm) {
            diag.Error(table.Pos(row, kLineTypedField),
                       "typed is " + m_form + " or " + kInfoForm + " (where the line is entered)");
            good = false;
        }
        const std::string& filed = row.fields[kLineFiledField];
        if (filed != "yes" && filed != "no") {
            diag.Error(table.Pos(row, kLineFiledField), "filed is yes or no");
            good = false;
        }
        line.filed = filed == "yes";
        line.src = row.fields[kLineSrcField];
        const RowStatus status = sources.CheckRow(table, row, kLineSrcField, kLineStatusField, true, diag);
        if (status == RowStatus::kBad)
            good = false;
        line.confirmed = status == RowStatus::kConfirmed;
        if (line.confirmed && line.label.empty()) {
            diag.Error(table.Pos(row, kLineLabelField), "a confirmed line gives the label its source prints");
            good = false;
        }
        if (good)
            m_lines.push_back(std::move(line));
    }
    return diag.Items().size() == errorsBefore;
}

LineCounts LineList::Counts() const {
    LineCounts counts;
    for (const PrintedLine& line : m_lines) {
        ++counts.lines;
        ++(line.confirmed ? counts.confirmed : counts.unconfirmed);
    }
    return counts;
}

bool LoadLineList(const std::string& sourceDir, const std::string& form, LineList* list,
                  tpl::Diagnostics& diag) {
    namespace fs = std::filesystem;
    std::string text;
    tpl::Manifest forms;
    if (!tpl::ReadWholeFile((fs::path(sourceDir) / "forms.tsv").string(), text)) {
        diag.Error({"forms.tsv", 0, 0}, "cannot read the forms list");
        return false;
    }
    if (!forms.Load("forms.tsv", text, diag))
        return false;
    SourceList sources;
    if (!tpl::ReadWholeFile((fs::path(sourceDir) / SourceList::kFile).string(), text)) {
        diag.Error({SourceList::kFile, 0, 0}, "cannot read the sources the lines name");
        return false;
    }
    if (!sources.Load(text, diag))
        return false;
    const std::string file = std::string(LineList::kFolder) + "/" + form + ".tsv";
    if (!tpl::ReadWholeFile((fs::path(sourceDir) / file).string(), text)) {
        diag.Error({file, 0, 0}, "cannot read the line list");
        return false;
    }
    return list->Load(file, text, forms, sources, diag);
}

} // namespace mkdata
