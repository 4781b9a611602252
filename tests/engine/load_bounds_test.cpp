// Every number a stream gives is held against what it indexes or sizes
// before it is used: past a table's end, a sheet's edge or a table's
// maximum, the stream is a wrong file and the book is left empty.
#include "biff_test_support.h"
#include "engine/core/book/sheet.h"

// Inside the helpers' namespace rather than a using-directive, which
// would reach the files compiled after this one in a unity batch.
namespace biff_test {

namespace {
std::string Repeat(const std::string& record, int count) {
    std::string out;
    for (int i = 0; i < count; ++i)
        out += record;
    return out;
}
// A NAME record of one sheet-scoped or global name with its file tokens.
std::string Name(const std::string& text, int sheet, const std::string& tokens) {
    return Rec(0x0018, U16(0) + U8(0) + U8(static_cast<int>(text.size())) +
                           U16(static_cast<int>(tokens.size())) + U16(0) + U16(sheet) + U32(0) +
                           Chars(std::u16string(text.begin(), text.end()), false) + tokens);
}
std::string FormulaCell(const std::string& tokens, int option = 0) {
    return Rec(0x0006, U16(0) + U16(0) + U16(15) + F64(0) + U16(option) + U32(0) +
                           U16(static_cast<int>(tokens.size())) + tokens);
}
std::vector<SheetSpec> Sheets(int count) {
    std::vector<SheetSpec> sheets;
    for (int i = 0; i < count; ++i)
        sheets.push_back({"S" + std::to_string(i), ""});
    return sheets;
}
// =IF(TRUE,1,2) with the if-jump moved `shift` bytes further.
std::string IfTokens(int shift) {
    return U8(0x1D) + U8(1) + U8(0x19) + U8(0x02) + U16(7 + shift) + U8(0x1E) + U16(1) + U8(0x19) +
           U8(0x08) + U16(2) + U8(0x1E) + U16(2) + U8(0x42) + U8(3) + U16(1);
}
const std::string kFont = Font(200, 400, 0, u"Arial");
const std::string kXf = Xf(0, 0);
} // namespace

class LoadBoundsTest : public LoadTestBase {};

TEST_F(LoadBoundsTest, NumbersOutsideTheirRangesMakeWrongFiles) {
    const std::string shared = U8(0x01) + U16(0) + U16(0);
    struct Case {
        const char* what;
        std::string bytes;
        WBError error;
    };
    const Case cases[] = {
        // Sheet records.
        {"DIMENSIONS past the last row",
         Book("", {{"S", Rec(0x0200, U32(0) + U32(65'537) + U16(0) + U16(1) + U16(0))}}),
         WBERR_FILE_WRONG},
        {"DIMENSIONS of every row",
         Book("", {{"S", Rec(0x0200, U32(0) + U32(65'536) + U16(0) + U16(1) + U16(0))}}),
         WBERR_NONE},
        {"COLINFO past the last column",
         Book("",
              {{"S", Rec(0x007D, U16(256) + U16(256) + U16(3000) + U16(15) + U16(0) + U16(0))}}),
         WBERR_FILE_WRONG},
        {"MERGEDCELLS past the last column",
         Book("", {{"S", Rec(0x00E5, U16(1) + U16(0) + U16(1) + U16(0) + U16(256))}}),
         WBERR_FILE_WRONG},
        // A pane of a sheet that is not frozen is never read.
        {"PANE past the last column",
         Book("", {{"S", Rec(0x0041, U16(1) + U16(1) + U16(0) + U16(256) + U16(0))}}), WBERR_NONE},
        {"SELECTION past the last column",
         Book("", {{"S", Rec(0x001D, U8(3) + U16(0) + U16(256) + U16(0) + U16(0))}}),
         WBERR_FILE_WRONG},
        {"cell format past the table",
         Book("", {{"S", Rec(0x0203, U16(0) + U16(0) + U16(400) + F64(1))}}), WBERR_FILE_WRONG},
        // Globals: indexes into tables.
        {"XF naming a number format that is not there", Book(Xf(0, 200), {{"S", ""}}),
         WBERR_FILE_WRONG},
        {"XF naming a number format that is there",
         Book(Format(200, "0.000") + Xf(0, 200), {{"S", ""}}), WBERR_NONE},
        {"FORMAT past the last index", Book(Format(513, "0.0"), {{"S", ""}}), WBERR_FILE_WRONG},
        {"EXTERNSHEET naming no external book",
         Book(Rec(0x0017, U16(1) + U16(0) + U16(0) + U16(0)), {{"S", ""}}), WBERR_FILE_WRONG},
        {"NAME scoped to a sheet that is not there",
         Book(Name("N", 3, U8(0x1E) + U16(1)), {{"S", ""}}), WBERR_FILE_WRONG},
        {"NAME scoped to its sheet", Book(Name("N", 1, U8(0x1E) + U16(1)), {{"S", ""}}),
         WBERR_NONE},
        // Table maxima: the book makes five fonts (0-3 and 5) and 21 cell
        // formats itself.
        {"fonts up to index 255", Book(Repeat(kFont, 250), {{"S", ""}}), WBERR_NONE},
        {"a font at index 256", Book(Repeat(kFont, 251), {{"S", ""}}), WBERR_FILE_WRONG},
        // The sheets' default format takes the last slot.
        {"cell formats up to index 8189", Book(Repeat(kXf, 8'169), {{"S", ""}}), WBERR_NONE},
        {"a cell format at index 8191", Book(Repeat(kXf, 8'171), {{"S", ""}}), WBERR_FILE_WRONG},
        {"1,024 sheets", Book("", Sheets(1'024)), WBERR_NONE},
        {"1,025 sheets", Book("", Sheets(1'025)), WBERR_FILE_WRONG},
        // Formula tokens of names, shared formulas and cells must walk.
        {"a jump that lands on a token", Book("", {{"S", FormulaCell(IfTokens(0))}}), WBERR_NONE},
        {"a cell's jump inside a token", Book("", {{"S", FormulaCell(IfTokens(1))}}),
         WBERR_FILE_WRONG},
        {"a name's jump past its end", Book(Name("N", 0, IfTokens(40)), {{"S", ""}}),
         WBERR_FILE_WRONG},
        {"shared tokens that do not walk",
         Book("", {{"S", FormulaCell(shared, 0x08) +
                             Rec(0x04BC, U16(0) + U16(0) + U8(0) + U8(0) + U16(0) + U16(4) +
                                             U8(0x1E) + U16(1) + U8(0xFF))}}),
         WBERR_FILE_WRONG},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(LoadBytes(c.bytes), c.error);
        if (c.error != WBERR_NONE) {
            EXPECT_TRUE(IsEmptyBook());
        }
    }
}

} // namespace biff_test
