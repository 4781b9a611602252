// Formula tokens of old native streams: the obsolete sheet spans and the
// string tokens that are already in the engine's form.
#include "biff_test_support.h"
#include "engine/core/book/ext_book.h"
#include "engine/core/book/name.h"
#include "engine/core/book/sheet.h"
#include "engine/core/formula/token_walk.h"
#include "engine/core/formula/tokens.h"
#include "engine/core/model/fmla_cell.h"

// Inside the helpers' namespace rather than a using-directive, which
// would reach the files compiled after this one in a unity batch.
namespace biff_test {

namespace {
// A native record: its one-byte code, the length byte of a variable
// record, then the body.
std::string NativeRec(int code, const std::string& body, bool variable = true) {
    return U8(code) + (variable ? U8(static_cast<int>(body.size())) : std::string()) + body;
}
std::string NativeBof(int type) {
    return NativeRec(9, U16(0x0600) + U16(type) + U32(6), false);
}
std::string NativeEof() {
    return NativeRec(10, "", false);
}

// A native book of one sheet "S" with the formula cells A1, A2, ... and
// the given globals.
std::string NativeBook(const std::vector<std::string>& formulas, const std::string& globals = "") {
    std::string book = NativeBof(5) + globals + NativeRec(133, U16(0) + U8(1) + "S") + NativeEof();
    book += NativeBof(0x10);
    for (size_t row = 0; row < formulas.size(); ++row) {
        const std::string& tokens = formulas[row];
        book += NativeRec(6, U16(static_cast<int>(row)) + U16(0) + U16(15) + F64(0) + U16(0) +
                                 U32(0) + U16(static_cast<int>(tokens.size())) + tokens);
    }
    return book + NativeEof();
}

const std::string kSheetStart = U8(0x1A) + std::string(10, '\x01');
const std::string kSheetEnd = U8(0x1B) + std::string(4, '\x02');
const std::string kRefB3 = U16(2) + U16(0xC001); // row 2, column 1, both relative
const std::string kAreaA1B2 = U16(0) + U16(1) + U16(0) + U16(1);
// Where a converted 3-D token's external-sheet index goes.
constexpr char kExt = '\xEE';
} // namespace

class LoadNativeTokensTest : public LoadTestBase {
protected:
    std::string TokensAt(LONG row) {
        const CWBCell* cell = m_book->GetSheet(0)->GetCell(row, 0);
        if (cell == nullptr || !cell->IsFormula())
            return "(no formula)";
        const CWBFormula& formula = static_cast<const CWBFmlaCell*>(cell)->Formula();
        return std::string(reinterpret_cast<const char*>(formula.Tokens()), formula.length);
    }
    // The expected bytes with every kExt pair replaced by the index.
    static std::string WithIndex(std::string bytes, int index) {
        for (size_t at = bytes.find(kExt); at != std::string::npos; at = bytes.find(kExt, at))
            bytes.replace(at, 2, U16(index));
        return bytes;
    }
};

TEST_F(LoadNativeTokensTest, SheetSpansTurnReferencesIntoLostThreeDimensionalOnes) {
    const std::string ext(2, kExt);
    struct Case {
        const char* what;
        std::string file;
        std::string engine;
    };
    const Case cases[] = {
        {"reference, value class", kSheetStart + U8(0x44) + kRefB3 + kSheetEnd,
         U8(0x5A) + ext + kRefB3},
        {"reference, reference class", kSheetStart + U8(0x24) + kRefB3 + kSheetEnd,
         U8(0x3A) + ext + kRefB3},
        {"area, array class", kSheetStart + U8(0x65) + kAreaA1B2 + kSheetEnd,
         U8(0x7B) + ext + kAreaA1B2},
        {"relative reference", kSheetStart + U8(0x4C) + kRefB3 + kSheetEnd,
         U8(0x5A) + ext + kRefB3},
        {"relative area", kSheetStart + U8(0x2D) + kAreaA1B2 + kSheetEnd,
         U8(0x3B) + ext + kAreaA1B2},
        {"reference error", kSheetStart + U8(0x4A) + kRefB3 + kSheetEnd, U8(0x5C) + ext + kRefB3},
        {"area error", kSheetStart + U8(0x2B) + kAreaA1B2 + kSheetEnd, U8(0x3D) + ext + kAreaA1B2},
        {"names lose their target",
         kSheetStart + U8(0x23) + U16(1) + U16(0) + U8(0x43) + U16(1) + U16(0) + U8(0x03) +
             kSheetEnd,
         U8(0x2A) + U32(0) + U8(0x6A) + U32(0) + U8(0x03)},
        {"outside a span nothing changes",
         U8(0x44) + kRefB3 + kSheetStart + kSheetEnd + U8(0x23) + U16(1) + U16(0) + U8(0x03),
         U8(0x44) + kRefB3 + U8(0x23) + U16(1) + U16(0) + U8(0x03)},
        {"a span without its end runs to the end",
         kSheetStart + U8(0x44) + kRefB3 + U8(0x44) + kRefB3 + U8(0x03),
         U8(0x5A) + ext + kRefB3 + U8(0x5A) + ext + kRefB3 + U8(0x03)},
        // =IF(TRUE, <span reference>, 1): the if-jump shrinks with the span
        // (25 -> 11); the skip after the true branch keeps its value.
        {"jumps over a span",
         U8(0x1D) + U8(1) + U8(0x19) + U8(0x02) + U16(25) + kSheetStart + U8(0x44) + kRefB3 +
             kSheetEnd + U8(0x19) + U8(0x08) + U16(2) + U8(0x1E) + U16(1) + U8(0x42) + U8(3) +
             U16(1),
         U8(0x1D) + U8(1) + U8(0x19) + U8(0x02) + U16(11) + U8(0x5A) + ext + kRefB3 + U8(0x19) +
             U8(0x08) + U16(2) + U8(0x1E) + U16(1) + U8(0x42) + U8(3) + U16(1)},
        // Old native streams store string tokens as the engine does.
        {"string token kept", U8(0x17) + U8(2) + "hi", U8(0x17) + U8(2) + "hi"},
    };
    std::vector<std::string> formulas;
    for (const Case& c : cases)
        formulas.push_back(c.file);
    // A defined name's formula goes through the same conversion.
    const std::string nameTokens = kSheetStart + U8(0x24) + kRefB3 + kSheetEnd;
    const std::string name =
        NativeRec(24, U16(0) + U8(0) + U8(4) + U16(static_cast<int>(nameTokens.size())) + U16(0) +
                          U16(0) + U32(0) + "Rate" + nameTokens);
    int type = 0;
    ASSERT_EQ(LoadCompound({{"Workbook", NativeBook(formulas, name)}}, &type), WBERR_NONE);
    EXPECT_EQ(type, 12);

    // Every span shares one entry: this book, no sheets.
    ASSERT_EQ(m_book->GetExtSheetTable().GetSize(), 1);
    const CWBExtSheet* entry = m_book->GetExtSheet(0);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->GetFirst(), CWBExtSheet::kLostSheet);
    EXPECT_EQ(entry->GetLast(), CWBExtSheet::kLostSheet);
    ASSERT_NE(m_book->GetExtBook(entry->GetBook()), nullptr);
    EXPECT_TRUE(m_book->GetExtBook(entry->GetBook())->IsOwnBook());

    for (size_t row = 0; row < std::size(cases); ++row) {
        SCOPED_TRACE(cases[row].what);
        const std::string tokens = TokensAt(static_cast<LONG>(row));
        EXPECT_EQ(tokens, WithIndex(cases[row].engine, 0));
        EXPECT_TRUE(ValidateTokens(reinterpret_cast<const BYTE*>(tokens.data()),
                                   static_cast<int>(tokens.size())));
    }
    ASSERT_EQ(m_book->GetNameCount(), 1);
    const CWBFormula* nameFormula = m_book->GetName(1)->GetFormula();
    ASSERT_NE(nameFormula, nullptr);
    EXPECT_EQ(
        std::string(reinterpret_cast<const char*>(nameFormula->Tokens()), nameFormula->length),
        U8(0x3A) + U16(0) + kRefB3);
}

TEST_F(LoadNativeTokensTest, ExcelStreamsConvertTheirStringTokens) {
    // The same characters in the file's form: count, option byte, text.
    const std::string records = Rec(0x0006, U16(0) + U16(0) + U16(15) + F64(0) + U16(0) + U32(0) +
                                                U16(5) + U8(0x17) + U8(2) + U8(0) + "hi");
    ASSERT_EQ(LoadBytes(Book("", {{"S", records}})), WBERR_NONE);
    EXPECT_EQ(TokensAt(0), U8(0x17) + U8(2) + "hi");
}

} // namespace biff_test
