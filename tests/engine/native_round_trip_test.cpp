// A native save read back gives the same book: cells and formula texts, the
// cell rules and rule texts a format points at, the book's settings and
// each sheet's window, default formats, sheet text and headings. Both the
// file and the memory block are held against the book before the save.
#include "book_writer_support.h"

#include "engine/core/formats/cell_format.h"
#include "engine/core/formats/cell_rule.h"
#include "engine/core/formats/num_fmt_element.h"
#include "engine/core/formula/tokens.h"
#include "platform/globalmem.h"

#include <algorithm>
#include <memory>
#include <sstream>

namespace {

// What the native records carry, as lines, so two books compare at once.
std::vector<std::string> DescribeNative(CWBBook& book) {
    std::vector<std::string> lines;
    const CWBBookWindow& bookWindow = book.GetBookWindow();
    std::ostringstream head;
    // Only bits 2 to 7 of the window flags (mask 0xFC) are compared, so a difference in the two
    // lowest bits does not show. FillBook sets its flags through the same mask.
    head << "area " << bookWindow.area.sheet1 << "-" << bookWindow.area.sheet2 << " "
         << bookWindow.area.row1 << "," << bookWindow.area.col1 << ":" << bookWindow.area.row2
         << "," << bookWindow.area.col2 << " flags " << (bookWindow.flags & 0xFC) << " tabs "
         << bookWindow.tabMode << " char units " << ((book.GetFlags() & CWBBook::kCharUnits) != 0);
    lines.push_back(head.str());
    const CWBTable& rules = book.GetCellRuleTable();
    // Every slot gets a line, and an empty one shows as "-", so the comparison covers the table's
    // size and the position of each entry, not just the contents. The slot number matters because
    // cell formats refer to rules by index.
    for (int i = 0; i < rules.GetSize(); ++i) {
        const auto* rule = static_cast<const CWBCellRule*>(rules.Get(i));
        std::ostringstream line;
        line << "rule " << i << " [" << (rule != nullptr ? rule->GetText() : "-") << "]";
        // The cast to int makes each token byte print as a number; a BYTE streamed directly would
        // come out as a character. A rule with no formula adds nothing after its closing bracket.
        if (rule != nullptr)
            for (BYTE b : rule->GetFormulaTokens())
                line << " " << int(b);
        lines.push_back(line.str());
    }
    const CWBTable& texts = book.GetRuleTextTable();
    for (int i = 0; i < texts.GetSize(); ++i) {
        const auto* text = static_cast<const CWBRuleText*>(texts.Get(i));
        lines.push_back("rule text " + std::to_string(i) + " [" +
                        (text != nullptr ? text->GetText() : "-") + "]");
    }
    for (int s = 0; s < book.GetSheetCount(); ++s) {
        CWBSheet& sheet = *book.GetSheet(s);
        const CWBSheetWindow& w = sheet.GetSheetWindow();
        std::ostringstream line;
        // The two scroll modes are printed with no separator, so the modes 2 and 0 set by FillBook
        // read "scroll 20". Print flags are cut down to the two bits in 0x06, and the other print
        // bits are not compared.
        line << "sheet " << sheet.GetName() << " flags " << w.optionsA << "/" << w.optionsB
             << " scroll " << w.hScrollMode << w.vScrollMode << " limits " << w.firstCol << ","
             << w.firstRow << "," << w.lastCol << "," << w.lastRow << " frozen " << w.frozenFirstCol
             << "+" << w.frozenCols << "," << w.frozenFirstRow << "+" << w.frozenRows << " colours "
             << w.background << "/" << w.outside << " print " << (sheet.GetPrintInfo().flags & 0x06)
             << " protected " << sheet.IsProtected() << " defaults " << sheet.GetDefaultFormat(0)
             << "," << sheet.GetDefaultFormat(1) << "," << sheet.GetDefaultFormat(2) << " aux "
             << sheet.GetRowInfo().GetAuxValue() << "," << sheet.GetColInfo().GetAuxValue()
             << " text [" << sheet.GetSheetText() << "]";
        lines.push_back(line.str());
        // Unlike the rule tables, headings skip their empty slots. Two heading tables that differ
        // only in unused slots therefore describe alike, while each heading present still carries
        // its index.
        for (int row = 0; row < sheet.RowHeadings().GetSize(); ++row)
            if (sheet.RowHeadings().GetEntry(row) != nullptr)
                lines.push_back("row heading " + std::to_string(row) + " [" +
                                sheet.GetRowHeading(row) + "]");
        for (int col = 0; col < sheet.ColHeadings().GetSize(); ++col)
            if (sheet.ColHeadings().GetEntry(col) != nullptr)
                lines.push_back("column heading " + std::to_string(col) + " [" +
                                sheet.GetColHeading(col) + "]");
        // Only the top left 3 by 3 cells of each sheet are described. A cell entered by FillBook
        // outside that corner would be saved but never compared; the one at 2,2 on the second
        // sheet is the furthest that counts.
        for (LONG row = 0; row < 3; ++row)
            for (LONG col = 0; col < 3; ++col) {
                const CWBCell* cell = sheet.GetCell(row, col);
                if (cell == nullptr)
                    continue;
                const CWBCellFormat* format = book.GetCellFormat(cell);
                std::ostringstream c;
                // The format's own index is left out and only the rule and rule text it names are
                // printed, so renumbered formats do not count as a difference. Constants show an
                // empty formula, and formula text comes without the leading equals sign: =A1*2&"x"
                // with A1 at 3 gives value 6x and formula A1*2&"x".
                c << "cell " << row << "," << col << " [" << sheet.GetCellValueText(row, col)
                  << "] formula ["
                  << (cell->IsFormula() ? sheet.GetCellFormulaText(row, col, false) : "")
                  << "] rule " << format->GetRule() << " text " << format->GetRuleText();
                lines.push_back(c.str());
            }
    }
    return lines;
}

class NativeRoundTripTest : public BookWriterBase {
protected:
    // The function must return void because ASSERT_EQ leaves through a plain return. A failure
    // ends this call only, and the caller carries on with its next line.
    void Enter(int sheet, LONG row, LONG col, const char* text) {
        ASSERT_EQ(book->GetSheet(sheet)->EnterCellText(nullptr, row, col, text), WBERR_NONE)
            << text;
    }
    // Puts the entry in a new slot at the end and returns that slot's index, which is what a
    // format stores to name a rule or rule text. Callers pass objects made with new and do not
    // delete them afterwards.
    template <class Entry> static int Append(CWBTable& table, Entry* entry) {
        const int slot = table.AppendSlot();
        table.Put(slot, entry);
        return slot;
    }
    // Rules and texts, a format that names them, settings everywhere.
    void FillBook() {
        Enter(0, 0, 0, "3");
        Enter(0, 0, 1, "caf\xE9");
        Enter(0, 1, 0, "=A1*2&\"x\"");
        Enter(1, 2, 2, "4.5");

        auto* rule = new CWBCellRule;
        rule->SetText("Type \"ok\" or \xE9");
        // ="ok"="ok": a string constant in the rule's formula.
        const std::vector<BYTE> tokens{ptgStr, 2, 'o', 'k', ptgStr, 2, 'o', 'k', ptgEQ};
        rule->SetFormula(tokens.data(), static_cast<int>(tokens.size()));
        const int ruleIndex = Append(book->GetCellRuleTable(), rule);
        // No format names this rule, so it is an entry the save may drop. That is harmless, since
        // the expected description is taken after the save.
        auto* plain = new CWBCellRule;
        plain->SetText("no formula");
        Append(book->GetCellRuleTable(), plain);
        auto* text = new CWBRuleText;
        text->SetText("Hint");
        const int textIndex = Append(book->GetRuleTextTable(), text);
        CWBSheet& first = *book->GetSheet(0);
        CWBCellFormat format;
        // Starting from a copy of the cell's present format keeps its other properties, so only
        // the rule and rule text change. The cell then stores the index that AddCellFormat
        // returns.
        format.Assign(*book->GetCellFormat(first.GetCell(0, 0)));
        format.SetRule(static_cast<WORD>(ruleIndex));
        format.SetRuleText(static_cast<WORD>(textIndex));
        first.GetCell(0, 0)->SetFormat(static_cast<WORD>(book->AddCellFormat(format)));

        CWBBookWindow& bookWindow = book->GetBookWindow();
        bookWindow.area.Set(0, 2, 1, 1, 30, 6);
        // Clears bits 2 to 7, then sets 0x98 (bits 3, 4 and 7), leaving the two lowest bits as
        // they were.
        bookWindow.flags = static_cast<WORD>((bookWindow.flags & ~0xFC) | 0x98);
        bookWindow.tabMode = 2;
        book->SetFlags(CWBBook::kCharUnits);

        CWBSheetWindow& window = first.GetSheetWindow();
        // Flipping the three bits with XOR guarantees a value different from the one the sheet
        // had, so a reader that merely kept that earlier value would be caught.
        window.optionsB = static_cast<WORD>(window.optionsB ^ 0x7000);
        window.hScrollMode = 2;
        window.vScrollMode = 0;
        // The four limits all differ, so swapping any two of them while saving or reading would
        // change the description.
        window.firstCol = 1;
        window.firstRow = 2;
        window.lastCol = 50;
        window.lastRow = 900;
        window.background = 0x00102030;
        window.outside = 0x00405060;
        first.SetDefaultFormat(0, 15);
        first.SetDefaultFormat(1, 15);
        first.SetDefaultFormat(2, 15);
        first.SetRowAux(7, false);
        first.SetColAux(8, false);
        first.SetSheetText("Sheet text");
        ASSERT_EQ(first.SetRowHeading(3, "three"), WBERR_NONE);
        // Leaves a gap after heading 3, so the headings must come back at their own indexes and
        // not packed together.
        ASSERT_EQ(first.SetRowHeading(10, "ten \xE9"), WBERR_NONE);
        ASSERT_EQ(first.SetColHeading(2, "Amount"), WBERR_NONE);
        CWBSheet& second = *book->GetSheet(1);
        second.GetPrintInfo().flags |= PrintInfo::kRowHeadings;
        second.SetProtected(true);
        ASSERT_EQ(second.SetColHeading(255, "last"), WBERR_NONE);
        book->Recalc(-1);
    }
};

TEST_F(NativeRoundTripTest, FileAndMemoryBlockGiveTheBookBack) {
    FillBook();
    // The save may tidy the book (unused entries go); the book as saved is
    // what must come back.
    ASSERT_EQ(book->SaveFile(nullptr, nullptr, "round.vwb", CWBBook::kFileTypeNative), WBERR_NONE);
    const std::vector<std::string> before = DescribeNative(*book);
    // Two descriptions that both missed a setting would still be equal, so the saved book's text
    // is first searched for the values FillBook put in. A failed search prints the whole
    // description.
    std::string all;
    for (const std::string& line : before)
        all += line + "\n";
    // The description sees what the comparison is about.
    for (const char* seen :
         {"[Type \"ok\" or \xE9] 23 2 111 107 23 2 111 107 11", "rule text 1 [Hint]",
          "formula [A1*2&\"x\"]", "[6x]", "rule 1 text 1", "row heading 10 [ten \xE9]",
          "column heading 255 [last]", "tabs 2", "text [Sheet text]", "protected 1"})
        EXPECT_NE(all.find(seen), std::string::npos) << seen << "\n" << all;

    CWBBook* back = NewBook(false);
    back->AddRef();
    // Starts at a value that is not expected back, so the check below proves that ReadFile filled
    // it in.
    int type = -1;
    ASSERT_EQ(back->ReadFile("round.vwb", &type), WBERR_NONE);
    EXPECT_EQ(type, CWBBook::kFileTypeNative);
    EXPECT_EQ(DescribeNative(*back), before);
    back->Release(0);

    // SaveData hands back a global memory block through this handle, and the test frees it with
    // GlobalFree once the book read from it has been released.
    HGLOBAL block = nullptr;
    ASSERT_EQ(book->SaveData(nullptr, &block, 0), WBERR_NONE);
    CWBBook* fromBlock = NewBook(false);
    fromBlock->AddRef();
    // EXPECT_EQ instead of ASSERT_EQ lets the test go on to the Release and GlobalFree calls even
    // when reading fails.
    EXPECT_EQ(fromBlock->ReadBinaryFile(block, 0), WBERR_NONE);
    EXPECT_EQ(DescribeNative(*fromBlock), before);
    fromBlock->Release(0);
    GlobalFree(block);
}

// Number-format codes reach the file as they were written, so a host's
// editor-choosing texts come back byte for byte from both file types.
TEST_F(NativeRoundTripTest, NumberFormatTextsComeBackAsWritten) {
    const char* codes[] = {"CELL_FORMAT_PROVINCES_ABBR", "L0L 0L0", "YYYY/MM/DD", "CCA"};
    CWBSheet& sheet = *book->GetSheet(0);
    CWBTable& table = book->GetNumFmtTable();
    for (LONG row = 0; row < 4; ++row) {
        auto* element = new CWBNumFmtElement;
        ASSERT_TRUE(element->m_entry.format.Compile(codes[row], nullptr, 2));
        // Places the code past the current end of the table and never below slot 64. With 50
        // entries the first code goes to 64 and the table grows to 65, so the next goes to 65. The
        // table must be resized before Put can use the slot.
        const int index = std::max(table.GetSize(), 64);
        table.SetSize(index + 1);
        table.Put(index, element);
        CWBCellFormat format;
        // No cell is given here, so the book supplies a format to copy; the result is dereferenced
        // at once and must not be null.
        format.Assign(*book->GetCellFormat(nullptr));
        format.SetNumFmt(static_cast<WORD>(index));
        // The cell gets a format but no value, so a blank formatted cell has to survive the save
        // for the lookup below to find its code.
        sheet.CreateCell(row, 0)->SetFormat(static_cast<WORD>(book->AddCellFormat(format)));
    }
    // Both types are written to the same file name, the second save replacing the first, and
    // ReadFile is not told which type to expect.
    for (int type : {CWBBook::kFileTypeNative, CWBBook::kFileTypeExcel97}) {
        ASSERT_EQ(book->SaveFile(nullptr, nullptr, "codes.xls", type), WBERR_NONE);
        CWBBook* back = NewBook(false);
        back->AddRef();
        ASSERT_EQ(back->ReadFile("codes.xls", nullptr), WBERR_NONE);
        for (LONG row = 0; row < 4; ++row) {
            // Goes from the cell to its format and on to the number-format table, without relying
            // on the slot used when saving, so the code may come back under another index.
            const CWBCellFormat* format = back->GetCellFormat(back->GetSheet(0)->GetCell(row, 0));
            const auto* code = static_cast<const CWBNumFmtElement*>(
                back->GetNumFmtTable().Get(format->GetNumFmt()));
            ASSERT_NE(code, nullptr) << codes[row];
            EXPECT_EQ(code->m_entry.format.CodeText(2).str(), codes[row]) << type;
        }
        back->Release(0);
    }
}

} // namespace
