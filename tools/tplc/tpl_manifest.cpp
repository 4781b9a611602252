#include "tools/tplc/tpl_manifest.h"

#include "tools/tplc/tpl_lexer.h"
#include "tools/tplc/tpl_refs.h"

#include "platform/cp1252.h"

#include <algorithm>

namespace tpl {
namespace {

bool SameNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return cp1252::ToUpper(static_cast<unsigned char>(x)) ==
                      cp1252::ToUpper(static_cast<unsigned char>(y));
           });
}

bool IsCodeChar(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

} // namespace

bool Manifest::Load(const std::string& file, std::string_view utf8, Diagnostics& diag) {
    m_forms.clear();
    bool ok = true;
    int number = 0;
    bool header = true;
    std::size_t columns = 7;
    while (!utf8.empty()) {
        ++number;
        const std::string_view line = TakeLine(utf8);
        if (header) {
            header = false;
            if (line == kHeaderWithSources) {
                columns = 10;
            } else if (line != kHeader) {
                diag.Error({file, number, 1}, std::string("the first line must be the header \"") +
                                                  kHeaderWithSources +
                                                  "\" (or its first 7 columns)");
                return false;
            }
            continue;
        }
        if (line.empty())
            continue;
        const std::vector<std::string_view> fields = SplitTabs(line);
        auto fail = [&](std::size_t field, const std::string& message) {
            int column = 1;
            for (std::size_t f = 0; f < field && f < fields.size(); ++f)
                column += static_cast<int>(fields[f].size()) + 1;
            diag.Error({file, number, column}, message);
            ok = false;
        };
        if (fields.size() != columns) {
            fail(0, "a row has " + std::to_string(columns) +
                        " fields separated by tabs, this one " + std::to_string(fields.size()));
            continue;
        }
        FormEntry form;
        form.line = number;
        for (std::size_t f = 0, column = 1; f < fields.size(); column += fields[f].size() + 1, ++f)
            form.columns.push_back(static_cast<int>(column));
        form.code = std::string(fields[1]);
        if (!ParseInt(fields[0], 0, 0xFFFF, &form.number))
            fail(0, "the form number must be a whole number");
        if (form.code.empty() || !std::all_of(form.code.begin(), form.code.end(), IsCodeChar))
            fail(1, "a code is letters, digits and \"_\"");
        if (!ParseInt(fields[2], 1, kMaxPages, &form.pages))
            fail(2, "pages must be a whole number from 1 to " + std::to_string(kMaxPages));
        if (!ParseInt(fields[3], 3, 4, &form.digits))
            fail(3, "digits must be 3 or 4");
        form.status = std::string(fields[4]);
        if (form.status != "no" && form.status != "toy" && form.status != "draft" &&
            form.status != "complete")
            fail(4, "template must be no, toy, draft or complete");
        bool lossy = false;
        form.title = cp1252::FromUtf8(fields[5], &lossy);
        if (lossy)
            fail(5, "the title is not Windows-1252 text");
        lossy = false;
        form.subtitle = cp1252::FromUtf8(fields[6], &lossy);
        if (lossy)
            fail(6, "the subtitle is not Windows-1252 text");
        if (columns == 10) {
            form.efile = std::string(fields[7]);
            form.src = std::string(fields[8]);
            form.sourceStatus = std::string(fields[9]);
            if (!form.efile.empty() && (form.efile.size() != 3 ||
                                        !std::all_of(form.efile.begin(), form.efile.end(),
                                                     [](char c) { return c >= '0' && c <= '9'; })))
                fail(7, "efile is empty or the three digits of the e-file form code");
            if (form.sourceStatus != "confirmed" && form.sourceStatus != "unconfirmed" &&
                form.sourceStatus != "ours")
                fail(9, "status must be confirmed, unconfirmed or ours");
        }
        for (const FormEntry& other : m_forms) {
            if (SameNoCase(other.code, form.code))
                fail(1, "the code " + form.code + " is listed on line " +
                            std::to_string(other.line) + " already");
            if (other.number == form.number)
                fail(0, "the number " + std::to_string(form.number) + " is listed on line " +
                            std::to_string(other.line) + " already");
        }
        m_forms.push_back(std::move(form));
    }
    if (header) {
        diag.Error({file, 0, 0}, "the forms list is empty");
        ok = false;
    }
    return ok;
}

const FormEntry* Manifest::Find(std::string_view code) const {
    for (const FormEntry& form : m_forms)
        if (form.code == code)
            return &form;
    return nullptr;
}

std::string Manifest::SheetName(const FormEntry& form, int page) {
    return form.pages == 1 ? form.code : form.code + "_" + std::to_string(page);
}

std::vector<std::string> Manifest::MainSheetNames() const {
    std::vector<std::string> names{"Ref"};
    for (const FormEntry& form : m_forms)
        for (int page = 1; page <= form.pages; ++page)
            names.push_back(SheetName(form, page));
    return names;
}

bool IsFlaggedForm(std::string_view code) {
    return code == "S5" || code == "S7" || code == "S53";
}

} // namespace tpl
