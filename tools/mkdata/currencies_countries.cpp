#include "tools/mkdata/currencies_countries.h"

#include "tools/mkdata/data_tsv.h"
#include "tools/tplc/tpl_file.h"
#include "tools/tplc/tpl_lexer.h"

#include "Sundry/ReferenceLists.h"

#include <json/json.h>

#include <algorithm>
#include <memory>

namespace mkdata {
namespace {

// Collects what the library's list filler adds.
class CollectingBox : public CComboBox {
public:
    void ResetContent() override { m_items.clear(); }
    int AddString(LPCSTR text) override {
        m_items.emplace_back(text);
        return static_cast<int>(m_items.size()) - 1;
    }
    int SetItemData(int index, DWORD_PTR) override {
        return index >= 0 && index < GetCount() ? 0 : CB_ERR;
    }
    DWORD_PTR GetItemData(int) const override { return 0; }
    int GetCount() const override { return static_cast<int>(m_items.size()); }
    const std::vector<std::string>& Items() const { return m_items; }

private:
    std::vector<std::string> m_items;
};

int Rank(const std::string& code) {
    return code == "CAD" ? 0 : code == "USD" ? 1 : 2;
}

} // namespace

bool ReadCurrencies(const std::string& isoCodesDir, std::vector<std::string>* values,
                    tpl::Diagnostics& diag) {
    const std::string path = isoCodesDir + "/" + kIso4217File;
    std::string text;
    if (!tpl::ReadWholeFile(path, text)) {
        diag.Error({path, 0, 0}, "cannot read Debian's iso-codes currency list");
        return false;
    }
    Json::CharReaderBuilder builder;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value root;
    std::string errors;
    if (!reader->parse(text.data(), text.data() + text.size(), &root, &errors) ||
        !root.isObject() || !root["4217"].isArray()) {
        diag.Error({path, 0, 0}, "not an iso-codes ISO 4217 list: " + errors);
        return false;
    }
    std::vector<std::pair<std::string, std::string>> entries;
    for (const Json::Value& entry : root["4217"]) {
        const std::string code = entry.get("alpha_3", "").asString();
        const std::string name = entry.get("name", "").asString();
        std::u32string cps;
        int bad = 0;
        std::string converted;
        std::size_t at = 0;
        std::string reason;
        if (code.size() != 3 || name.empty() || !tpl::DecodeLine(name, cps, &bad) ||
            !ToWindows1252(cps, &converted, &at, &reason)) {
            diag.Error({path, 0, 0}, "the currency " + code + " \"" + name +
                                         "\" cannot be written: " +
                                         (reason.empty() ? "no code or name" : reason));
            continue;
        }
        entries.emplace_back(code, converted);
    }
    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
        return Rank(a.first) != Rank(b.first) ? Rank(a.first) < Rank(b.first) : a.first < b.first;
    });
    if (entries.size() < 2 || entries[0].first != "CAD" || entries[1].first != "USD") {
        diag.Error({path, 0, 0}, "the currency list lacks CAD or USD");
        return false;
    }
    for (const auto& [code, name] : entries)
        values->push_back(code + ": " + name);
    return !diag.HasErrors();
}

void WriteCurrencies(const std::vector<std::string>& values, ProfileWriter& out, PartCounts& counts,
                     tpl::Diagnostics& diag) {
    const tpl::SourcePos origin{kIso4217File, 0, 0};
    out.Section("CURRENCYCODE", origin, diag);
    for (const std::string& value : values) {
        out.ListValue(value, origin, diag);
        ++counts.builtIn;
    }
    out.Section("CURRENCYCODE_FOREIGN", origin, diag);
    for (const std::string& value : values)
        if (value.rfind("CAD:", 0) != 0)
            out.ListValue(value, origin, diag);
}

void WriteCountryCodes(ProfileWriter& out, PartCounts& counts, tpl::Diagnostics& diag) {
    const tpl::SourcePos origin{"Sundry COUNTRYCODE", 0, 0};
    CollectingBox box;
    sundry::FillComboBox("COUNTRYCODE", &box);
    out.Section("COUNTRYCODE1", origin, diag);
    for (const std::string& value : box.Items()) {
        out.ListValue(value, origin, diag);
        ++counts.builtIn;
    }
    if (box.Items().empty())
        diag.Error(origin, "the library's COUNTRYCODE list is empty");
}

} // namespace mkdata
