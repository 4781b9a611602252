// Formula tokens that need no conversion are read in one walk: random
// streams of such tokens (references, numbers, operators, calls, the sum,
// space and volatile attributes, and IF, skip and CHOOSE jumps that land
// on a token or miss) load exactly when the converting walk accepts them,
// as the bytes they are, volatile exactly when they call a volatile
// function.
#include "biff_test_support.h"
#include "engine/core/book/sheet.h"
#include "engine/core/formula/token_walk.h"
#include "engine/core/formula/tokens.h"
#include "engine/core/model/fmla_cell.h"

#include <random>
#include <string>
#include <vector>

using namespace biff_test;

namespace load_formula_tokens_test {
std::string FormulaRecord(int row, const std::string& tokens) {
    return Rec(0x0006, U16(row) + U16(0) + U16(15) + F64(0) + U16(0) + U32(0) +
                           U16(static_cast<int>(tokens.size())) + tokens);
}

struct Stream {
    std::string tokens;
    bool callsVolatile = false;
};

// A random stream; `starts` collects where its tokens begin, so that some
// jumps can be aimed at one.
Stream RandomStream(std::mt19937& random) {
    Stream s;
    std::vector<int> starts;
    std::vector<size_t> jumpFields; // where a jump's value sits, to aim later
    const int count = 1 + static_cast<int>(random() % 12);
    for (int i = 0; i < count; ++i) {
        starts.push_back(static_cast<int>(s.tokens.size()));
        const int cls = static_cast<int>(random() % 3) * 0x20; // reference, value, array class
        switch (random() % 12) {
        case 0:
            s.tokens += U8(0x1E) + U16(static_cast<int>(random() % 1000));
            break;
        case 1:
            s.tokens += U8(0x1F) + F64(1.5 * static_cast<double>(random() % 100));
            break;
        case 2:
            s.tokens += U8(0x1D) + U8(1);
            break;
        case 3:
            s.tokens += U8(0x24 + cls) + U16(static_cast<int>(random() % 100)) + U16(0xC000 | 2);
            break;
        case 4:
            s.tokens += U8(0x25 + cls) + U16(1) + U16(9) + U16(0xC000) + U16(0xC001);
            break;
        case 5:
            s.tokens += U8(0x2C + cls) + U16(0) + U16(0xC000);
            break;
        case 6:
            s.tokens += U8(0x03 + static_cast<int>(random() % 20));
            break; // operators, paren, missing
        case 7: {
            const int functions[] = {74, 63, 4, 1}; // NOW and RAND are volatile
            const int f = functions[random() % 4];
            s.tokens += U8(0x21 + cls) + U16(f);
            s.callsVolatile = s.callsVolatile || f == 74 || f == 63;
            break;
        }
        case 8: {
            const int functions[] = {4, 148, 1}; // INDIRECT is volatile
            const int f = functions[random() % 3];
            s.tokens += U8(0x22 + cls) + U8(1) + U16(f);
            s.callsVolatile = s.callsVolatile || f == 148;
            break;
        }
        case 9: {
            const int bits[] = {0x10, 0x01, 0x40}; // sum, volatile, space
            s.tokens += U8(0x19) + U8(bits[random() % 3]) + U16(0);
            break;
        }
        case 10: {
            const int bits = random() % 2 == 0 ? 0x02 : 0x08; // if, skip
            jumpFields.push_back(s.tokens.size() + 2);
            s.tokens += U8(0x19) + U8(bits) + U16(static_cast<int>(random() % 40));
            break;
        }
        default: {
            const int cases = 1 + static_cast<int>(random() % 3);
            s.tokens += U8(0x19) + U8(0x04) + U16(cases);
            for (int c = 0; c <= cases; ++c) {
                jumpFields.push_back(s.tokens.size());
                s.tokens += U16(static_cast<int>(random() % 40));
            }
            break;
        }
        }
    }
    starts.push_back(static_cast<int>(s.tokens.size()));
    // Most jumps aimed at a token start or the end (counted from the byte
    // after the attribute's first four), the others left where they fell.
    for (size_t field : jumpFields) {
        if (random() % 4 == 0)
            continue;
        const int attribute = static_cast<int>(field) - 2;
        int origin = attribute + 4;
        for (int start : starts)
            if (start <= attribute)
                origin = start + 4; // the attribute holding the field
        const int target = starts[random() % starts.size()];
        if (target >= origin)
            s.tokens.replace(field, 2, U16(target - origin));
    }
    // Now and then a stream cut inside its last token.
    if (random() % 10 == 0 && s.tokens.size() > 1)
        s.tokens.pop_back();
    return s;
}

class LoadFormulaTokensTest : public LoadTestBase {};

TEST_F(LoadFormulaTokensTest, PlainTokensLoadAsWrittenWhereTheConvertingWalkTakesThem) {
    std::mt19937 random(2026);
    std::vector<Stream> valid;
    int refused = 0;
    for (int i = 0; i < 3'000; ++i) {
        Stream s = RandomStream(random);
        const auto* bytes = reinterpret_cast<const BYTE*>(s.tokens.data());
        if (ValidateTokens(bytes, static_cast<int>(s.tokens.size()), TokenForm::kFile)) {
            valid.push_back(s);
        } else if (refused < 60) {
            ++refused;
            EXPECT_EQ(LoadBytes(Book("", {{"S", FormulaRecord(0, s.tokens)}})), WBERR_FILE_WRONG)
                << i;
        }
    }
    ASSERT_GT(valid.size(), 1'000u);
    ASSERT_GT(refused, 30);
    valid.resize(std::min<size_t>(valid.size(), 60'000));
    std::string records;
    for (size_t row = 0; row < valid.size(); ++row)
        records += FormulaRecord(static_cast<int>(row), valid[row].tokens);
    ASSERT_EQ(LoadBytes(Book("", {{"S", records}})), WBERR_NONE);
    const CWBSheet& sheet = *m_book->GetSheet(0);
    for (size_t row = 0; row < valid.size(); ++row) {
        const auto* cell =
            static_cast<const CWBFmlaCell*>(sheet.GetCell(static_cast<LONG>(row), 0));
        ASSERT_TRUE(cell != nullptr && cell->IsFormula()) << row;
        const CWBFormula& formula = cell->Formula();
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(formula.Tokens()), formula.length),
                  valid[row].tokens)
            << row;
        EXPECT_EQ((cell->GetCalcFlags() & CWBFmlaCell::kVolatile) != 0, valid[row].callsVolatile)
            << row;
    }
}
} // namespace load_formula_tokens_test
