#include "engine/core/biff/native_writer.h"

#include "engine/core/biff/formula_writer.h"
#include "engine/core/biff/native_ids.h"
#include "engine/core/biff/record_writer.h"
#include "engine/core/book/book.h"
#include "engine/core/book/sheet.h"
#include "engine/core/formats/cell_rule.h"
#include "engine/core/framework/conversions.h"

#include <string>
#include <vector>

namespace {

// Bit `from` of `source` placed at bit `to`.
WORD BitAt(DWORD source, int from, int to) {
    return static_cast<WORD>(((source >> from) & 1u) << to);
}

// `count` bits of `source` from bit `from`, placed at bit `to`.
WORD BitsAt(DWORD source, int from, int to, int count) {
    return static_cast<WORD>(((source >> from) & ((1u << count) - 1)) << to);
}

std::u16string EngineToWide(const char* text) {
    const std::string narrow = text != nullptr ? text : "";
    std::vector<WCHAR> wide(narrow.size() + 1);
    ToWide(1252, wide.data(), static_cast<int>(wide.size()), narrow.c_str());
    std::u16string out;
    for (const WCHAR* p = wide.data(); *p != 0; ++p)
        out.push_back(static_cast<char16_t>(*p));
    return out;
}

// A u16 character count and the string (option byte and characters).
void WriteCountedString(CWBRecordWriter& out, const std::u16string& text) {
    out.U16(static_cast<WORD>(text.size()));
    out.String(text);
}

// A u16 byte count, the bytes and their NUL.
void WriteEngineText(CWBRecordWriter& out, const std::string& text) {
    out.U16(static_cast<WORD>(text.size()));
    out.Bytes(text.c_str(), static_cast<int>(text.size()) + 1);
}

void WriteCellRule(CWBRecordWriter& out, const CWBCellRule* rule, CWBView* view) {
    const std::string message = rule != nullptr ? rule->GetText() : "";
    CWBFileFormula file;
    if (rule != nullptr && rule->HasFormula()) {
        const std::vector<BYTE>& tokens = rule->GetFormulaTokens();
        file = FormulaForFile(tokens.data(), static_cast<int>(tokens.size()), view);
    }
    const std::string& formula = file.tokens;
    const int formulaLength = static_cast<int>(formula.size());

    // Both forms end with the formula: its tokens' data follows them.
    out.Begin(biff::kCellRule);
    WriteCountedString(out, EngineToWide(message.c_str()));
    out.U16(static_cast<WORD>(formulaLength));
    out.Bytes(formula.data(), formulaLength);
    out.Bytes(file.extra.data(), static_cast<int>(file.extra.size()));
    out.Finish();

    // The older form, for readers from before the current one.
    out.Begin(biff::kCellRuleOld);
    out.U16(static_cast<WORD>(message.size()));
    out.U16(static_cast<WORD>(formulaLength));
    out.Bytes(message.c_str(), static_cast<int>(message.size()) + 1);
    out.Bytes(formula.data(), formulaLength);
    out.Bytes(file.extra.data(), static_cast<int>(file.extra.size()));
    out.Finish();
}

// Custom headings from the highest index down.
void WriteHeadings(CWBRecordWriter& out, WORD number, CWBTextTable& headings) {
    for (int index = headings.GetSize() - 1; index >= 0; --index) {
        const CWBTextEntry* entry = headings.GetEntry(index);
        if (entry == nullptr)
            continue;
        out.Begin(number);
        out.U16(static_cast<WORD>(index));
        WriteCountedString(out, EngineToWide(entry->GetText().c_str()));
        out.Finish();
    }
}
} // namespace

void WriteNativeVersion(CWBRecordWriter& out) {
    out.Begin(biff::kNativeVersion);
    out.U32(biff::kNativeVersionWritten);
    out.Finish();
}

void WriteBookSettings(CWBRecordWriter& out, const CWBBook& book) {
    const CWBBookWindow& window = book.GetBookWindow();
    const CWBArea3D& area = window.area;
    out.Begin(biff::kBookSettings);
    out.U8(static_cast<BYTE>(area.sheet1));
    out.U8(static_cast<BYTE>(area.sheet2));
    out.U8(static_cast<BYTE>(area.col1));
    out.U8(static_cast<BYTE>(area.col2));
    out.U16(static_cast<WORD>(area.row1));
    out.U16(static_cast<WORD>(area.row2));
    const WORD flags = window.flags;
    out.U16(static_cast<WORD>(((book.GetFlags() & CWBBook::kCharUnits) != 0 ? 1 : 0) |
                              BitAt(flags, 3, 1) | BitAt(flags, 4, 2) | BitAt(flags, 7, 3)));
    for (int i = 0; i < 4; ++i)
        out.U16(0xFFFF);
    out.U16(static_cast<WORD>(BitAt(flags, 2, 0) | BitsAt(window.tabMode, 0, 1, 3) |
                              BitAt(flags, 5, 4) | BitAt(flags, 6, 5) | 0xFFC0));
    out.Finish();
}

void WriteCellRules(CWBRecordWriter& out, const CWBBook& book, CWBView* view) {
    // The book's table getters are not const; nothing here changes it.
    auto& tables = const_cast<CWBBook&>(book);
    const CWBTable& rules = tables.GetCellRuleTable();
    for (int i = 0; i < rules.GetSize(); ++i)
        WriteCellRule(out, static_cast<const CWBCellRule*>(rules.Get(i)), view);
    const CWBTable& texts = tables.GetRuleTextTable();
    for (int i = 0; i < texts.GetSize(); ++i) {
        const auto* text = static_cast<const CWBRuleText*>(texts.Get(i));
        out.Begin(biff::kRuleText);
        WriteEngineText(out, text != nullptr ? text->GetText() : "");
        out.Finish();
    }
}

void WriteSheetSettings(CWBRecordWriter& out, const CWBSheet& constSheet) {
    // The sheet's getters are not const; nothing here changes it.
    auto& sheet = const_cast<CWBSheet&>(constSheet);
    const CWBSheetWindow& window = sheet.GetSheetWindow();
    const WORD flags = window.optionsA;
    const WORD flags2 = window.optionsB;
    const WORD print = sheet.GetPrintInfo().flags;

    out.Begin(biff::kSheetSettings);
    out.U16(static_cast<WORD>(BitsAt(flags2, 12, 0, 3) | BitsAt(window.hScrollMode, 0, 3, 3) |
                              BitsAt(window.vScrollMode, 0, 6, 3) | BitAt(~flags2, 5, 9) |
                              BitAt(~flags2, 6, 10)));
    out.U16(static_cast<WORD>(BitsAt(flags, 9, 0, 6) | BitsAt(flags, 2, 6, 2) |
                              BitsAt(print, 1, 8, 2) | BitAt(flags, 15, 10) | BitAt(flags2, 0, 11) |
                              BitAt(flags2, 7, 12) | (sheet.IsProtected() ? 0x2000 : 0) |
                              BitAt(flags2, 1, 14) | BitAt(flags2, 8, 15)));
    out.U32(window.background);
    out.U32(window.outside);
    out.U16(window.lastCol);
    out.U16(window.lastRow);
    out.U16(window.frozenFirstCol);
    out.U16(window.frozenCols);
    out.U16(window.frozenFirstRow);
    out.U16(window.frozenRows);
    out.Finish();

    out.Begin(biff::kSheetWords);
    out.U16(window.firstCol);
    out.U16(window.firstRow);
    for (int i = 0; i < 4; ++i)
        out.U16(0);
    out.U16(BitsAt(flags2, 10, 0, 2));
    out.U16(static_cast<WORD>(BitsAt(flags2, 2, 0, 3) | 0xFFF8));
    out.Finish();

    out.Begin(biff::kSheetFormats);
    for (int slot = 0; slot < 3; ++slot)
        out.U16(sheet.GetDefaultFormat(slot));
    out.U16(sheet.GetRowInfo().GetAuxValue());
    out.U16(sheet.GetColInfo().GetAuxValue());
    out.Finish();

    if (!sheet.GetSheetText().empty()) {
        out.Begin(biff::kSheetText);
        WriteCountedString(out, EngineToWide(sheet.GetSheetText().c_str()));
        out.Finish();
    }
    WriteHeadings(out, biff::kRowHeading, sheet.RowHeadings());
    WriteHeadings(out, biff::kColHeading, sheet.ColHeadings());
}
