#include "tools/mkdata/titles.h"

#include "platform/cp1252.h"

#include <algorithm>
#include <map>

namespace mkdata {
namespace {

constexpr const char* kFormsFile = "forms.tsv";
// The fields of the forms list, for positions in messages.
constexpr std::size_t kTitleField = 5;
constexpr std::size_t kSubtitleField = 6;
constexpr std::size_t kEfileField = 7;
constexpr std::size_t kSrcField = 8;
constexpr std::size_t kStatusField = 9;

tpl::SourcePos At(const tpl::FormEntry& form, std::size_t field) {
    return {kFormsFile, form.line, field < form.columns.size() ? form.columns[field] : 0};
}

std::string Lower(std::string text) {
    for (char& c : text)
        c = static_cast<char>(cp1252::ToLower(static_cast<unsigned char>(c)));
    return text;
}

} // namespace

std::string DerivedEfileCode(int number, const std::string& title) {
    for (const FixedEfileCode& fixed : kFixedEfileCodes)
        if (fixed.number == (number & 0xFFFF))
            return fixed.code;
    std::string code = title.empty() ? "" : title.substr(1);
    while (code.size() < 3)
        code.insert(code.begin(), '0');
    return code;
}

void WriteTitles(const tpl::Manifest& forms, const SourceList& sources, ProfileWriter& out,
                 PartCounts& counts, tpl::Diagnostics& diag) {
    std::map<std::string, const tpl::FormEntry*> byTitle;
    std::map<std::string, const tpl::FormEntry*> byEfile;
    out.Section("TITLES", {kFormsFile, 1, 1}, diag);
    for (const tpl::FormEntry& form : forms.Forms()) {
        const bool filed = !form.efile.empty();
        const RowStatus status = sources.Check(
            At(form, kSrcField), form.src, At(form, kStatusField), form.sourceStatus, filed, diag);
        if (status == RowStatus::kConfirmed)
            ++counts.confirmed;
        else if (status == RowStatus::kUnconfirmed)
            ++counts.unconfirmed;
        else if (status == RowStatus::kOurs)
            ++counts.ours;
        if (form.subtitle.empty())
            ++counts.emptyDescriptions;
        if (form.title.empty()) {
            diag.Error(At(form, kTitleField), form.code + " has no title; every form needs one");
            continue;
        }
        if (form.title.find(',') != std::string::npos)
            diag.Error(At(form, kTitleField),
                       "the title \"" + form.title + "\" holds \",\", which starts the subtitle");
        if (form.title.find('-') != std::string::npos)
            diag.Error(At(form, kTitleField),
                       "the title \"" + form.title +
                           "\" holds \"-\", where the tree's tooltip key ends (copies append -#n)");
        if (form.title.find('=') != std::string::npos ||
            form.subtitle.find('=') != std::string::npos)
            diag.Error(
                At(form, form.title.find('=') != std::string::npos ? kTitleField : kSubtitleField),
                "a title or subtitle holds \"=\", which the tooltip lookup searches for");
        const std::string folded = Lower(form.title);
        if (const auto it = byTitle.find(folded); it != byTitle.end())
            diag.Error(At(form, kTitleField),
                       "the title \"" + form.title + "\" is the title of " + it->second->code +
                           " on line " + std::to_string(it->second->line) +
                           " too; the tree's tooltip lookup finds only the first");
        else
            byTitle.emplace(folded, &form);
        if (filed) {
            const std::string derived = DerivedEfileCode(form.number, form.title);
            if (derived != form.efile)
                diag.Error(At(form, kEfileField),
                           form.code + " is filed as form " + form.efile + ", yet its title \"" +
                               form.title + "\" gives the code " + derived +
                               "; a filed form is titled S and its schedule number");
            if (const auto it = byEfile.find(form.efile); it != byEfile.end())
                diag.Error(At(form, kEfileField), "the e-file code " + form.efile + " is " +
                                                      it->second->code + "'s on line " +
                                                      std::to_string(it->second->line) + " too");
            else
                byEfile.emplace(form.efile, &form);
        } else {
            for (const FixedEfileCode& fixed : kFixedEfileCodes)
                if (fixed.number == form.number)
                    diag.Error(At(form, kEfileField), form.code + " is filed with the fixed code " +
                                                          fixed.code + "; efile must say so");
        }
        const std::string value =
            form.subtitle.empty() ? form.title : form.title + "," + form.subtitle;
        out.Value(form.code, value, At(form, kTitleField), diag);
    }
}

void CheckTooltips(const tpl::Manifest& forms, const std::string& vexaDat, tpl::Diagnostics& diag) {
    const std::string text = Lower(vexaDat);
    for (const tpl::FormEntry& form : forms.Forms()) {
        if (form.title.empty())
            continue;
        const std::size_t at = text.find("=" + Lower(form.title) + ",");
        std::string tip;
        if (at != std::string::npos) {
            const std::size_t start = at + form.title.size() + 2;
            const std::size_t end = vexaDat.find('\r', start);
            tip = vexaDat.substr(start, end == std::string::npos ? std::string::npos : end - start);
        }
        if (tip != form.subtitle)
            diag.Error(At(form, kSubtitleField), "the tree's tooltip of \"" + form.title +
                                                     "\" would read \"" + tip +
                                                     "\", not its subtitle");
    }
}

} // namespace mkdata
