#include "tools/mkdata/facts_table.h"

#include "tools/tplc/tpl_file.h"
#include "tools/tplc/tpl_refs.h"

#include "platform/oledatetime.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <set>

namespace mkdata {
namespace {

const std::vector<std::string> kColumns{"name", "value", "from", "to", "src", "status", "note"};

std::string UpperAscii(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

bool AllDecimalDigits(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
        return std::isdigit(static_cast<unsigned char>(c)) != 0;
    });
}

// A1 (up to three letters, as wide spreadsheets go) or R1C1.
bool ReadsAsCell(const std::string& name) {
    std::size_t letters = 0;
    while (letters < name.size() && std::isupper(static_cast<unsigned char>(name[letters])))
        ++letters;
    if (letters >= 1 && letters <= 3 && AllDecimalDigits(std::string_view(name).substr(letters)))
        return true;
    if (name.empty() || (name[0] != 'R' && name[0] != 'C'))
        return false;
    std::size_t at = 1;
    while (at < name.size() && std::isdigit(static_cast<unsigned char>(name[at])))
        ++at;
    if (at == name.size())
        return true;
    if (name[0] != 'R' || name[at] != 'C')
        return false;
    return at + 1 == name.size() || AllDecimalDigits(std::string_view(name).substr(at + 1));
}

// A decimal, or N/D of whole numbers.
bool ReadValue(const std::string& text, double* value) {
    const std::size_t slash = text.find('/');
    if (slash == std::string::npos)
        return tpl::ParseNumber(text, value);
    const std::string n = text.substr(0, slash), d = text.substr(slash + 1);
    if (!AllDecimalDigits(n) || !AllDecimalDigits(d) || n.size() > 9 || d.size() > 9 ||
        std::stod(d) == 0)
        return false;
    *value = std::stod(n) / std::stod(d);
    return true;
}

std::string DateText(int day) {
    const COleDateTime date(static_cast<DATE>(day));
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.GetYear(), date.GetMonth(),
                  date.GetDay());
    return text;
}

} // namespace

std::string FactsReader::CheckName(const std::string& name) const {
    if (name.empty() || !std::isupper(static_cast<unsigned char>(name[0])) ||
        !std::all_of(name.begin(), name.end(), [](char c) {
            return std::isupper(static_cast<unsigned char>(c)) ||
                   std::isdigit(static_cast<unsigned char>(c)) || c == '_';
        }))
        return "a fact's name is capital letters, digits and \"_\", beginning with a letter";
    if (ReadsAsCell(name))
        return name + " reads as a cell reference (a spreadsheet with more columns takes it "
                      "for one); a fact's name is no cell";
    for (const tpl::FormEntry& form : m_forms.Forms())
        if (name.find(UpperAscii(form.code)) != std::string::npos)
            return name + " holds the form code " + form.code +
                   ": the program re-targets a copy's formulas by replacing the code inside them";
    return "";
}

void FactsReader::Read(const std::string& file, std::string_view utf8, tpl::Diagnostics& diag) {
    TsvTable table;
    if (!table.Load(file, utf8, kColumns, diag))
        m_ok = false;
    for (const TsvRow& row : table.Rows()) {
        const std::string& name = row.fields[0];
        bool good = true;
        auto fail = [&](std::size_t field, const std::string& message) {
            diag.Error(table.Pos(row, field), message);
            good = false;
        };
        if (const std::string why = CheckName(name); !why.empty())
            fail(0, why);
        for (const auto& [owner, ownerFile] : m_owners)
            if (owner == name && ownerFile != file)
                fail(0, name + " is a fact of " + ownerFile + " already");
        tpl::FactPeriod period;
        period.valueText = row.fields[1];
        if (!ReadValue(period.valueText, &period.value))
            fail(1, "the value \"" + period.valueText +
                        "\" is not a number: write a decimal (0.19) or N/D (100/28)");
        period.fromText = row.fields[2];
        period.toText = row.fields[3];
        for (std::size_t field : {std::size_t{2}, std::size_t{3}}) {
            const std::string& text = row.fields[field];
            const int day = text.empty() ? 0 : tpl::DayNumber(text);
            if (!text.empty() && day == 0)
                fail(field, "the date \"" + text +
                                "\" is no day: write YYYY-MM-DD, or leave it "
                                "empty for an open end");
            (field == 2 ? period.from : period.to) = day;
        }
        if (period.from != 0 && period.to != 0 && period.to < period.from)
            fail(3, "the period ends before it begins");
        const RowStatus status = m_sources.CheckRow(table, row, 4, 5, true, diag);
        if (status == RowStatus::kBad)
            good = false;
        else if (const Source* source = m_sources.Find(row.fields[4]);
                 source != nullptr && source->address.empty())
            fail(4, "the source " + row.fields[4] +
                        " gives no address; a fact's source says where it can be read");
        period.src = row.fields[4];
        period.status = row.fields[5];
        period.pos = table.Pos(row, 0);
        if (!good) {
            m_ok = false;
            continue;
        }
        if (std::none_of(m_owners.begin(), m_owners.end(),
                         [&](const auto& o) { return o.first == name; }))
            m_owners.emplace_back(name, file);
        m_table.Add(name, period);
        ++m_counts.rows;
        ++(status == RowStatus::kConfirmed ? m_counts.confirmed : m_counts.unconfirmed);
    }
}

bool FactsReader::Finish(tpl::Diagnostics& diag) {
    m_table.SortPeriods();
    for (const tpl::Fact& fact : m_table.Facts()) {
        ++m_counts.facts;
        if (std::any_of(fact.periods.begin(), fact.periods.end(),
                        [](const tpl::FactPeriod& p) { return p.status == "unconfirmed"; }))
            ++m_counts.unconfirmedFacts;
        // Sorted by their first day (an open start first): each period
        // must end before the next begins, and together they reach over
        // every supported day.
        int need = tpl::kFirstSupportedDay;
        for (std::size_t i = 0; i < fact.periods.size(); ++i) {
            const tpl::FactPeriod& p = fact.periods[i];
            if (i > 0) {
                const tpl::FactPeriod& before = fact.periods[i - 1];
                if (before.to == 0 || p.from == 0 || p.from <= before.to) {
                    diag.Error(p.pos, "this period of " + fact.name + " overlaps the one of line " +
                                          std::to_string(before.pos.line));
                    m_ok = false;
                }
            }
            if (p.from > need && need <= tpl::kLastSupportedDay) {
                diag.Error(p.pos, "no period of " + fact.name + " covers " + DateText(need) +
                                      " to " +
                                      DateText(std::min(p.from - 1, tpl::kLastSupportedDay)) +
                                      ", inside the supported tax years (" +
                                      DateText(tpl::kFirstSupportedDay) + " to " +
                                      DateText(tpl::kLastSupportedDay) + ")");
                m_ok = false;
            }
            need = std::max(need, p.to == 0 ? tpl::kLastSupportedDay + 1 : p.to + 1);
        }
        if (need <= tpl::kLastSupportedDay) {
            diag.Error(fact.periods.back().pos,
                       "no period of " + fact.name + " covers " + DateText(need) + " to " +
                           DateText(tpl::kLastSupportedDay) + ", inside the supported tax years");
            m_ok = false;
        }
    }
    return m_ok;
}

bool LoadFacts(const std::string& sourceDir, const tpl::Manifest& forms, tpl::FactTable* table,
               FactCounts* counts, tpl::Diagnostics& diag) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::path(sourceDir) / FactsReader::kFolder;
    std::error_code ignored;
    if (!fs::is_directory(folder, ignored))
        return true;
    std::vector<std::string> files;
    for (const auto& entry : fs::directory_iterator(folder, ignored))
        if (entry.is_regular_file() && entry.path().extension() == ".tsv")
            files.push_back(entry.path().filename().string());
    std::sort(files.begin(), files.end());
    std::string text;
    SourceList sources;
    if (!tpl::ReadWholeFile((fs::path(sourceDir) / SourceList::kFile).string(), text)) {
        diag.Error({SourceList::kFile, 0, 0}, "cannot read the sources the facts name");
        return false;
    }
    if (!sources.Load(text, diag))
        return false;
    FactsReader reader(forms, sources);
    for (const std::string& name : files) {
        const std::string path = std::string(FactsReader::kFolder) + "/" + name;
        if (!tpl::ReadWholeFile((folder / name).string(), text)) {
            diag.Error({path, 0, 0}, "cannot read the facts table");
            return false;
        }
        reader.Read(path, text, diag);
    }
    const bool ok = reader.Finish(diag);
    if (ok) {
        *table = reader.Table();
        if (counts != nullptr)
            *counts = reader.Counts();
    }
    return ok;
}

} // namespace mkdata
