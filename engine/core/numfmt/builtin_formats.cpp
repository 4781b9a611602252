#include "engine/core/numfmt/builtin_formats.h"

#include "engine/core/framework/res_string.h"
#include "platform/cstring.h"

namespace {
constexpr UINT kOverrideStrings = 12146;
constexpr UINT kDollarString = 12143;
using B = FormatBuilder;

struct RowSource {
    int index;
    B builder;
    const char* text;
    int alias; // -1 none
};

// Rows not listed have no template of their own and stand for General.
constexpr RowSource kRows[] = {
    {0, B::None, "General", -1},
    {1, B::None, "0", -1},
    {2, B::None, "0.00", -1},
    {3, B::None, "#,##0", -1},
    {4, B::None, "#,##0.00", -1},
    {5, B::Currency, "%s#,##0%s;%s#,##0%s", -1},
    {6, B::Currency, "%s#,##0%s;[Red]%s#,##0%s", -1},
    {7, B::Currency, "%s#,##0.00%s;%s#,##0.00%s", -1},
    {8, B::Currency, "%s#,##0.00%s;[Red]%s#,##0.00%s", -1},
    {9, B::None, "0%", -1},
    {10, B::None, "0.00%", -1},
    {11, B::None, "0.00E+00", -1},
    {12, B::None, "# ?/?", -1},
    {13, B::None, "# ?\?/??", -1},
    {14, B::Date, "%s/%s/%s", -1},
    {15, B::None, "d\\-mmm\\-yy", -1},
    {16, B::None, "d\\-mmm", -1},
    {17, B::None, "mmm\\-yy", -1},
    {18, B::Time, "%sh:mm%s", -1},
    {19, B::Time, "%sh:mm:ws%s", -1},
    {20, B::None, "h:mm", -1},
    {21, B::None, "h:mm:ws", -1},
    {22, B::Date, "%s/%s/%s h:mm", -1},
    {23, B::None, "\\$#,##0_);\\(\\$#,##0\\)", 5},
    {24, B::None, "\\$#,##0_);[Red]\\(\\$#,##0\\)", 6},
    {25, B::None, "\\$#,##0.00_);\\(\\$#,##0.00\\)", 7},
    {26, B::None, "\\$#,##0.00_);[Red]\\(\\$#,##0.00\\)", 8},
    {27, B::None, nullptr, 0},
    {28, B::None, nullptr, 0},
    {29, B::None, nullptr, 0},
    {30, B::None, "m\\/d\\/yy", 14},
    {31, B::None, nullptr, 14},
    {32, B::None, nullptr, 20},
    {33, B::None, nullptr, 21},
    {34, B::None, nullptr, 0},
    {35, B::None, nullptr, 0},
    {36, B::None, nullptr, 0},
    {37, B::SignedNumber, "#,##0%s;%s#,##0%s", -1},
    {38, B::SignedNumber, "#,##0%s;[Red]%s#,##0%s", -1},
    {39, B::SignedNumber, "#,##0.00%s;%s#,##0.00%s", -1},
    {40, B::SignedNumber, "#,##0.00%s;[Red]%s#,##0.00%s", -1},
    {41, B::Accounting, "%s* #,##0%s;%s* %s#,##0%s;%s* \"-\"%s;%s@%s", -1},
    {42, B::AccountingSymbol, "%s* %s#,##0%s;%s* %s#,##0%s;%s* %s\"-\"%s;%s@%s", -1},
    {43, B::Accounting, "%s* #,##0.00%s;%s* %s#,##0.00%s;%s* \"-\"?\?%s;%s@%s", -1},
    {44, B::AccountingSymbol, "%s* %s#,##0.00%s;%s* %s#,##0.00%s;%s* %s\"-\"?\?%s;%s@%s", -1},
    {45, B::None, "mm:ws", -1},
    {46, B::None, "[h]:mm:ws", -1},
    {47, B::None, "mm:ws.0", -1},
    {48, B::None, "##0.0E+0", -1},
    {49, B::None, "@", -1},
};

// Rows whose alias flag holds only while they mean the same as their alias.
constexpr int kCheckedAliases[] = {23, 24, 25, 26, 30};

std::string MeaningOf(const std::string& code) {
    CWBNumFmt format;
    format.Compile(code.c_str(), nullptr, 2);
    return format.ToText(2).str();
}

std::array<BuiltinFormatRow, kBuiltinFormatCount> Resolve() {
    std::array<BuiltinFormatRow, kBuiltinFormatCount> rows;
    for (int i = 0; i < kBuiltinFormatCount; ++i) {
        BuiltinFormatRow& row = rows[static_cast<std::size_t>(i)];
        const RowSource* source = nullptr;
        for (const RowSource& r : kRows)
            if (r.index == i)
                source = &r;
        if (source == nullptr) {
            // 50-54 and 59-63 stand for General, 55-58 for the date.
            row.alias = true;
            row.aliasIndex = (i >= 55 && i <= 58) ? 14 : 0;
        } else {
            row.builder = source->builder;
            row.alias = source->alias >= 0;
            row.aliasIndex = source->alias;
            if (source->text != nullptr)
                row.templateText = source->text;
        }
        CString override;
        LoadEngineString(kOverrideStrings + static_cast<UINT>(i), override);
        if (!override.IsEmpty() && override.Compare(";") != 0) {
            const FormatTemplate t = ParseFormatTemplate(override.str());
            row.builder = BuilderOfKind(t.kind);
            row.alias = false;
            row.aliasIndex = -1;
            row.templateText = override.str();
        }
    }
    for (BuiltinFormatRow& row : rows) {
        if (row.templateText.empty() && row.aliasIndex >= 0) {
            const BuiltinFormatRow& alias = rows[static_cast<std::size_t>(row.aliasIndex)];
            row.templateText = alias.templateText;
            row.builder = alias.builder;
        }
    }
    for (BuiltinFormatRow& row : rows) {
        const FormatTemplate t = ParseFormatTemplate(row.templateText);
        if (t.kind != 0)
            row.finalText = BuildFromTemplate(row.templateText);
        else
            row.finalText = RunBuilder(row.builder, row.templateText);
    }
    for (int i : kCheckedAliases) {
        BuiltinFormatRow& row = rows[static_cast<std::size_t>(i)];
        const BuiltinFormatRow& alias = rows[static_cast<std::size_t>(row.aliasIndex)];
        if (MeaningOf(row.finalText) != MeaningOf(alias.finalText))
            row.alias = false;
    }
    return rows;
}

std::string& DollarText() {
    static std::string text;
    return text;
}
} // namespace

const std::array<BuiltinFormatRow, kBuiltinFormatCount>& BuiltinFormats() {
    static const std::array<BuiltinFormatRow, kBuiltinFormatCount> rows = Resolve();
    return rows;
}

std::string ResolveBuiltinFormat(UINT stringId) {
    CString text;
    LoadEngineString(stringId, text);
    if (text.IsEmpty() || text.Compare(";") == 0)
        return std::string();
    return BuildFromTemplate(text.str());
}

void MakeBuiltinEntries(std::array<CWBNumFmtEntry, kBuiltinFormatCount>& entries) {
    const auto& rows = BuiltinFormats();
    for (int i = 0; i < kBuiltinFormatCount; ++i) {
        CWBNumFmtEntry& entry = entries[static_cast<std::size_t>(i)];
        const BuiltinFormatRow& row = rows[static_cast<std::size_t>(i)];
        entry.builtin = row.alias ? 1 : 0;
        entry.format.Compile(row.finalText.c_str(), nullptr, 2);
    }
}

void MakeDefaultFormats(CWBNumFmt& dateTime, CWBNumFmt& date, CWBNumFmt& time) {
    dateTime.Compile(BuildFromTemplate("9:yyyy;m;d;/; %sh:mm:ws%s").c_str(), nullptr, 2);
    date.Compile(BuildFromTemplate("5:yyyy;m;d;/").c_str(), nullptr, 2);
    time.Compile(BuildFromTemplate("6:%sh:mm:ws%s").c_str(), nullptr, 2);
    dateTime.SetAutoSecondsDecimals();
    date.SetAutoSecondsDecimals();
    time.SetAutoSecondsDecimals();
}

bool PrepareCurrencyTemplate() {
    std::string text = ResolveBuiltinFormat(kDollarString);
    std::string single;
    for (std::size_t i = 0; i < text.size(); ++i) {
        single += text[i];
        if (text[i] == '%' && i + 1 < text.size() && text[i + 1] == '%')
            ++i;
    }
    DollarText() = single;
    return true;
}

const std::string& DollarTemplate() {
    return DollarText();
}
