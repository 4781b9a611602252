// The checker's reading of the line columns: mapping items with every mark
// of the e-file, and row texts with each directive, picture, carry-forward
// link and formula item; what does not parse says why.
#include "template_items.h"

#include <gtest/gtest.h>

namespace {

using namespace template_items;

TEST(TemplateItems, MappingItemsReadTheirCellLineAndMarks) {
    struct Case {
        const char* text;
        std::string sheet;
        int col, row;
        std::string code;     // empty: the line is a cell
        int lineCol, lineRow; // the line's cell
        std::string lineSheet;
        int decimals;
        bool zero, textFlag, asis, multiline;
        std::string occurrence;
    };
    const Case cases[] = {
        {"D12,100", "", 4, 12, "100", 0, 0, "", 0, false, false, false, false, ""},
        {"D,100", "", 4, 0, "100", 0, 0, "", 0, false, false, false, false, ""},
        {"Sched2!F5,210#**", "Sched2", 6, 5, "210", 0, 0, "", 2, true, false, false, false, ""},
        {"C20,A20", "", 3, 20, "", 1, 20, "", 0, false, false, false, false, ""},
        {"C20,Ref!A3", "", 3, 20, "", 1, 3, "Ref", 0, false, false, false, false, ""},
        {"E30,350+B30", "", 5, 30, "350", 0, 0, "", 0, false, false, false, false, "B30"},
        {"B7,460~@", "", 2, 7, "460", 0, 0, "", 0, false, true, false, true, ""},
        {"D,c", "", 4, 0, "", 3, 0, "", 0, false, false, false, false, ""},
        {"AB22,060^", "", 28, 22, "060", 0, 0, "", 0, false, false, true, false, ""},
    };
    for (const Case& c : cases) {
        const std::vector<MapEntry> entries = ParseMappingCell(c.text);
        ASSERT_EQ(entries.size(), 1u) << c.text;
        const MapEntry& e = entries[0];
        EXPECT_EQ(e.error, "") << c.text;
        EXPECT_EQ(e.item.cell.sheet, c.sheet) << c.text;
        EXPECT_EQ(e.item.cell.col, c.col) << c.text;
        EXPECT_EQ(e.item.cell.row, c.row) << c.text;
        EXPECT_EQ(e.item.lineIsCell, c.code.empty()) << c.text;
        EXPECT_EQ(e.item.code, c.code) << c.text;
        EXPECT_EQ(e.item.lineCell.col, c.lineCol) << c.text;
        EXPECT_EQ(e.item.lineCell.row, c.lineRow) << c.text;
        EXPECT_EQ(e.item.lineCell.sheet, c.lineSheet) << c.text;
        EXPECT_EQ(e.item.decimals, c.decimals) << c.text;
        EXPECT_EQ(e.item.zero, c.zero) << c.text;
        EXPECT_EQ(e.item.text, c.textFlag) << c.text;
        EXPECT_EQ(e.item.asis, c.asis) << c.text;
        EXPECT_EQ(e.item.multiline, c.multiline) << c.text;
        EXPECT_EQ(e.item.occurrence, c.occurrence) << c.text;
    }
    EXPECT_EQ(ParseMappingCell("D,100|E,101#").size(), 2u);
}

TEST(TemplateItems, MappingItemsThatDoNotParseSayWhy) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"D100", "an item is a cell, \",\" and a line; the program passes over it"},
        {"", "an empty item between \"|\""},
        {"D0,100", "the item's cell is no Sheet!cell or cell"},
        {"4D,100", "the item's cell is no Sheet!cell or cell"},
        {"D,10x", "the line \"10X\" is neither a code of digits nor a cell"},
        {"D,", "the line \"\" is neither a code of digits nor a cell"},
        {"D,100+", "the occurrence after \"+\" is no cell"},
        {"D,S1!100", "a line code takes no sheet; a sheet names the cell that reads the code"},
        {"D,A0", "the line's cell \"A0\" is no cell"},
    };
    for (const Case& c : cases) {
        const std::vector<MapEntry> entries = ParseMappingCell(c.text);
        ASSERT_EQ(entries.size(), 1u) << c.text;
        EXPECT_EQ(entries[0].error, c.error) << c.text;
    }
}

TEST(TemplateItems, RowTextsReadLineNumberDirectivesAndItems) {
    const RowText row =
        ParseRowText("%2C|~~*D,S8_2!E|!S8,S9|*|/F|<,G|^H,YN|?&C-D,E|??F;Yes,No|{,S60!B12|"
                     "{C,S8_1!A1;S8_2!B4|B,=S1!A1+2|[C,=]S1!A1|}B,S8_2!B3|}X-D4,E4|"
                     "$CAFLAG,1.2-0.5-2.8-1.5");
    EXPECT_TRUE(row.errors.empty());
    const DirectiveKind kinds[] = {
        DirectiveKind::kFormatCode, DirectiveKind::kCheckBoxes, DirectiveKind::kAddForms,
        DirectiveKind::kStar,       DirectiveKind::kHideRow,    DirectiveKind::kLimit,
        DirectiveKind::kOneOf,      DirectiveKind::kAddress,    DirectiveKind::kKeyPick,
        DirectiveKind::kGoTo,       DirectiveKind::kGoTo};
    ASSERT_EQ(row.directives.size(), std::size(kinds));
    for (std::size_t i = 0; i < row.directives.size(); ++i) {
        EXPECT_EQ(row.directives[i].kind, kinds[i]) << row.directives[i].text;
        EXPECT_EQ(row.directives[i].error, "") << row.directives[i].text;
    }
    EXPECT_EQ(row.directives[1].cells.size(), 2u);
    EXPECT_EQ(row.directives[1].cells[1].sheet, "S8_2");
    EXPECT_EQ(row.directives[2].forms, (std::vector<std::string>{"S8", "S9"}));
    EXPECT_EQ(row.directives[10].forms, (std::vector<std::string>{"S8_1", "S8_2"}));
    const RowItemKind items[] = {RowItemKind::kFormula, RowItemKind::kOtherReturn,
                                 RowItemKind::kCarry, RowItemKind::kCarry, RowItemKind::kPicture};
    ASSERT_EQ(row.items.size(), std::size(items));
    for (std::size_t i = 0; i < row.items.size(); ++i) {
        EXPECT_EQ(row.items[i].kind, items[i]) << row.items[i].text;
        EXPECT_EQ(row.items[i].error, "") << row.items[i].text;
    }
    EXPECT_EQ(row.items[0].col, 2);
    EXPECT_EQ(row.items[0].formula, "=S1!A1+2");
    EXPECT_EQ(row.items[2].target.sheet, "S8_2");
    EXPECT_EQ(row.items[4].picture, "CAFLAG");

    const RowText numbered = ParseRowText("210|/C");
    EXPECT_EQ(numbered.lineNumber, "210");
    EXPECT_EQ(numbered.directives.size(), 1u);
    EXPECT_TRUE(numbered.errors.empty());
    EXPECT_EQ(ParseRowText("100").lineNumber, "100");
}

TEST(TemplateItems, RowTextsThatDoNotParseSayWhy) {
    struct Case {
        const char* text;
        const char* error; // of the text, its first directive or its first item
    };
    const Case cases[] = {
        {"210|B,=1", "a line number stands alone or before directives; the program would take it "
                     "for a formula item"},
        {"B,=1|/C", "the directive \"/C\" follows an item; the program reads directives first"},
        {"/C||B,=1", "an empty item between \"|\""},
        {"%9", "\"%\" is followed by no format code"},
        {"%2C1", "the column \"C1\" after the format code is no column"},
        {"%?C", "a custom list is \"%?\", a column, \",\" and its items"},
        {"~D,1", "the check box \"1\" is no cell"},
        {"!S8,", "\"\" is no form code"},
        {"*F", "\"*\" stands alone"},
        {"/F2", "\"/\" takes column letters or nothing"},
        {"<C", "a limit is \"<\", a column, \",\" and the limit"},
        {"<C,0.5", "the limit \"0.5\" is neither a number from 1 up nor a cell of the page"},
        {"<C,1x", "the limit \"1x\" is no number"},
        {"^F", "\"^\" takes a column, \",\" and the letters allowed"},
        {"?&C-,E", "an address directive is \"?&\", a column or two, \",\" and the target column"},
        {"??F,Yes", "\"??\" takes a column, \";\" and the items"},
        {"?F", "\"?F\" is no directive the program reads"},
        {"&F", "\"&F\" is no directive the program reads"},
        {"{C", "\"{\" takes a column, \",\" and the target"},
        {"{,S8;S9", "a choice of \"{\" is sheet!cell, not \"S8\""},
        {"B", "an item after the directives holds \",\""},
        {"1B,=1", "\"1B\" before the formula is no column"},
        {"B,", "the formula is empty"},
        {"$CAN,1-2-3", "a picture's area is four numbers x1-y1-x2-y2"},
        {"}B,S8!", "the target of a carry-forward link is a cell, perhaps Sheet!cell"},
        {"}2,B4", "the source of a carry-forward link is a column or text, \"-\" and a cell"},
    };
    for (const Case& c : cases) {
        const RowText row = ParseRowText(c.text);
        std::string error;
        if (!row.errors.empty())
            error = row.errors.front();
        else if (!row.directives.empty() && !row.directives.front().error.empty())
            error = row.directives.front().error;
        else if (!row.items.empty())
            error = row.items.front().error;
        EXPECT_EQ(error, c.error) << c.text;
    }
}

TEST(TemplateItems, FormatCodesTakeOneOrTwoCharacters) {
    const std::pair<const char*, int> cases[] = {
        {"10", 2}, {"18", 2}, {"19", 1}, {"1", 1},  {"23", 2}, {"24", 1}, {"38", 2}, {"41", 2},
        {"42", 1}, {"53", 2}, {"68", 2}, {"69", 1}, {"71", 2}, {"7A", 1}, {"82", 2}, {"83", 0},
        {"8", 0},  {"?", 1},  {"%", 1},  {"9", 0},  {"", 0},   {"A", 0}};
    for (const auto& [text, length] : cases)
        EXPECT_EQ(FormatCodeLength(text), length) << text;
}

} // namespace
