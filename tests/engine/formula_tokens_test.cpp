/*
 * Checks the byte-level handling of formula tokens: measuring, validating, resolving relative
 * references and converting between the engine and file forms. Conversion changes the size of
 * string and array tokens, so the tests compare jump offsets and sub-expression lengths as well as
 * contents. Most conversions are followed by a validation or a conversion back, which exposes an
 * offset that no longer lands on a token. Streams are written as hex, with words low byte first.
 */
#include "engine/core/formula/formula_block.h"
#include "engine/core/formula/string_tokens.h"
#include "engine/core/formula/token_walk.h"
#include "engine/core/formula/tokens.h"
#include "engine/core/framework/char_tables.h"
#include "engine/core/framework/res_string.h"
#include "formula_test_support.h"

#include <gtest/gtest.h>

namespace {
class FormulaTokensTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running without the engine's strings.
    void SetUp() override { ASSERT_EQ(String::Init(nullptr, kEngineStringModule, true), 1); }
};

// The size includes the token code, and -1 stands for an unknown code or a token that does not fit
// before the end. The stored array takes 1 + 7 bytes, a count word of 12 and those 12 bytes,
// together 22.
TEST_F(FormulaTokensTest, TokenSizesFollowTheirOperands) {
    struct Case {
        const char* hex;
        int size;
    } cases[] = {
        {"1e ff ff", 3},                   // ptgInt
        {"1f 00 00 00 00 00 00 f0 3f", 9}, // ptgNum
        {"17 03 61 62 63", 5},             // engine string
        {"17 00", 2},
        {"19 04 02 00 08 00 0a 00 0c 00", 10},    // choose, 2 cases: 3 + 2(n + 1) operand bytes
        {"19 02 05 00", 4},                       // if
        {"42 02 04 00", 4},                       // ptgFuncVar, value class
        {"3a 00 00 01 00 02 c0", 7},              // ptgRef3d
        {"7b 00 00 00 00 01 00 00 00 01 00", 11}, // ptgArea3d, array class
        {"26 00 00 00 00 05 00 02 00 00 00",
         11}, // ptgMemArea: its operand and its data, not what follows
        {"20 00 00 00 00 00 00 00 0c 00 00 00 00 01 00 00 00 00 00 00 f0 3f", 22}, // ptgArray {1}
        {"20 00 00 00 00 00 00 00 05 00", -1}, // data past the end
        {"1a 00 00 00 00 00 00 00 00 00 00", 11},
        {"00", -1}, // no token
        {"18 01", -1},
        {"30", -1},
        {"3e 00", -1},
        {"80", -1},
        {"17 05 61", -1},          // string runs past the end
        {"19 04 03 00 01 00", -1}, // choose table runs past the end
        {"24 00 00", -1},
    };
    for (const Case& c : cases) {
        // The second pointer is one past the last byte, and it is what lets a cut-off operand be
        // noticed.
        Bytes b = FromHex(c.hex);
        EXPECT_EQ(TokenSize(b.data(), b.data() + b.size()), c.size) << c.hex;
    }
}

// A file string has an option byte after its length: 1 means two bytes per character, 8 adds a run
// count, 4 adds an extension size. The run case is 3 bytes of head, 2 of count, 1 character and 4
// of run, so 10.
TEST_F(FormulaTokensTest, FileFormStringSizesCountOptionRunsAndExtension) {
    struct Case {
        const char* hex;
        int size;
    } cases[] = {
        {"17 02 00 61 62", 5},
        {"17 02 01 61 00 62 00", 7},
        {"17 01 08 01 00 61 00 00 00 00", 10}, // one run of 4 bytes
        {"17 01 04 02 00 00 00 61 aa bb", 10}, // 2 extension bytes
        {"17 02 01 61 00", -1},
    };
    for (const Case& c : cases) {
        Bytes b = FromHex(c.hex);
        EXPECT_EQ(TokenSize(b.data(), b.data() + b.size(), TokenForm::kFile), c.size) << c.hex;
    }
}

// The largest operand must not come back as -1.
TEST_F(FormulaTokensTest, IntegerTokenIsUnsigned) {
    Bytes b = FromHex("1e ff ff");
    CWBTokenCursor cursor(b.data(), static_cast<int>(b.size()));
    EXPECT_EQ(ReadWord(cursor.Operand()), 65535);
}

// The top bit of the column word marks a relative row, the next one a relative column, and the low
// byte holds the column. Rows wrap at 65536 and columns at 256, so column offset 255 from column 1
// gives 256, which is 0.
TEST_F(FormulaTokensTest, RelativePartsWrapAroundTheSheet) {
    struct Case {
        WORD stored;
        WORD colWord;
        LONG baseRow, baseCol;
        WORD row;
        BYTE col;
    } cases[] = {
        {65535, 0xC000, 0, 0, 65535, 0}, {65535, 0xC000, 1, 0, 0, 0},
        {0, 0xC0FF, 0, 1, 0, 0},     // column offset 255 at base column 1
        {7, 0x0003, 100, 100, 7, 3}, // absolute parts stay
        {2, 0x8005, 10, 10, 12, 5},  // relative row only
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RelativeRow(c.stored, c.colWord, c.baseRow), c.row);
        EXPECT_EQ(RelativeCol(c.colWord, c.baseCol), c.col);
    }
}

TEST_F(FormulaTokensTest, ExpandRelativeTokensGivesPlainReferencesOfTheSameClass) {
    // ptgRefN (value class) A1 offset -1 row, +1 col; ptgAreaN (ref class).
    Bytes b = FromHex("4c ff ff 01 c0 2d 00 00 01 00 00 c0 01 40 03");
    // Works in place, as both forms have the same length. The first row is 5 - 1 = 4 and its
    // column 2 + 1 = 3. In the area, the word 01 40 has a relative column only, so its row stays 1
    // although the other corner moves to 5; the corners are not swapped.
    ExpandRelativeTokens(b.data(), static_cast<int>(b.size()), 5, 2);
    EXPECT_EQ(Hex(b), Hex(FromHex("44 04 00 03 c0 25 05 00 01 00 02 c0 03 40 03")));
}

// Validation asks whether the stream can be walked and whether jumps land on token starts or the
// end, not whether the formula makes sense, so an unknown function number passes. An if offset
// counts from the end of its token: 9 + 7 = 16, the start of the second branch, while 6 lands
// inside the skip before it. A skip reaches one byte further than its offset, so 0 at the end of a
// 7-byte stream points at 8 and is refused.
TEST_F(FormulaTokensTest, ValidationAcceptsWalkableStreamsOnly) {
    // Choose offsets count from the start of their table. With the table at byte 7, the entries 6,
    // 13 and 20 reach 13, 20 and 27, and an entry of 2 falls inside the table. For memory tokens,
    // the length word must end on a token boundary after the token's own data: 5 covers the
    // reference that follows, 4 cuts it and 6 runs past the end.
    struct Case {
        const char* what;
        const char* hex;
        bool valid;
    } cases[] = {
        {"empty", "", true},
        {"only the volatile attribute", "19 01 00 00", true},
        // IF(A1,1,2): ref, if->2, 1, skip->end, 2, skip->end, funcvar
        {"if", "24 00 00 00 c0 19 02 07 00 1e 01 00 19 08 0a 00 1e 02 00 19 08 03 00 42 03 01 00",
         true},
        {"if jumping into an operand",
         "24 00 00 00 c0 19 02 06 00 1e 01 00 19 08 0a 00 1e 02 00 19 08 03 00 42 03 01 00", false},
        {"skip past the end", "1e 01 00 19 08 00 00", false},
        {"skip exactly to the end", "1e 01 00 19 08 00 00 16", true},
        // CHOOSE(1,2,3): 1, choose(2) [offsets 6, 13, 20], 2, skip, 3, skip, funcvar
        {"choose",
         "1e 01 00 19 04 02 00 06 00 0d 00 14 00 1e 02 00 19 08 0a 00 1e 03 00 19 08 03 00 42 03 "
         "64 00",
         true},
        {"choose entry into its own table",
         "1e 01 00 19 04 02 00 02 00 0d 00 14 00 1e 02 00 19 08 0a 00 1e 03 00 19 08 03 00 42 03 "
         "64 00",
         false},
        {"choose table past the end", "1e 01 00 19 04 09 00 06 00", false},
        {"memory token inside", "26 00 00 00 00 05 00 02 00 00 00 24 00 00 00 c0", true},
        {"memory token past the end", "26 00 00 00 00 06 00 02 00 00 00 24 00 00 00 c0", false},
        {"memory token ending inside a token",
         "26 00 00 00 00 04 00 02 00 00 00 24 00 00 00 c0 1e 01 00", false},
        {"memory token whose data is no area list", "26 00 00 00 00 00 00 02 00 01 00", false},
        {"memory token without its data", "26 00 00 00 00 00 00 00 00", true},
        {"mem func", "29 03 00 1e 01 00", true},
        {"string", "17 02 61 62", true},
        {"string too long for the stream", "17 03 61 62", false},
        {"unknown code", "1e 01 00 30", false},
        {"array token with its values is stored",
         "20 00 00 00 00 00 00 00 0c 00 00 00 00 01 00 00 00 00 00 00 f0 3f", true},
        {"array token whose values run short",
         "20 00 00 00 00 00 00 00 0c 00 01 00 00 01 00 00 00 00 00 00 f0 3f", false},
        {"array token without its count", "20 00 00 00 00 00 00 00", false},
        {"unknown function is stored", "41 e7 03", true},
        {"truncated operand", "1f 00 00", false},
    };
    for (const Case& c : cases) {
        Bytes b = FromHex(c.hex);
        EXPECT_EQ(ValidateTokens(b.data(), static_cast<int>(b.size())), c.valid) << c.what;
    }
}

// LibreOffice writes IF(A2>3,B2&"x",1/0) with a 4-byte string token in the
// true branch; in engine form it has 3 bytes. Only the if offset spans it.
TEST_F(FormulaTokensTest, StringConvertedInsideATrueBranchMovesOnlyTheJumpsAcrossIt) {
    Bytes file =
        FromHex("44 01 00 00 c0 1e 03 00 0d 19 02 0e 00 44 01 00 01 c0 17 01 00 78 08 19 08 0e 00 "
                "1e 01 00 1e 00 00 06 19 08 03 00 42 03 01 00");
    // Twice the input is ample here, since the only string gets shorter.
    Bytes engine(file.size() * 2);
    int n = TokensFileToEngine(file.data(), static_cast<int>(file.size()), engine.data(),
                               static_cast<int>(engine.size()));
    ASSERT_GT(n, 0);
    engine.resize(static_cast<std::size_t>(n));
    // The if offset drops from 14 to 13 because the string lies between it and its target. The
    // skip after the string keeps 14, as nothing it crosses changes size.
    EXPECT_EQ(Hex(engine),
              Hex(FromHex("44 01 00 00 c0 1e 03 00 0d 19 02 0d 00 44 01 00 01 c0 17 01 78 08 "
                          "19 08 0e 00 1e 01 00 1e 00 00 06 19 08 03 00 42 03 01 00")));
    // Proves that the adjusted jumps still land on tokens.
    EXPECT_TRUE(ValidateTokens(engine.data(), n));

    // The file form can be longer than the engine form, so the buffer is sized by FileFormCapacity
    // and cut to the returned length afterwards.
    Bytes back(FileFormCapacity(n));
    int m = TokensEngineToFile(engine.data(), n, back.data(), static_cast<int>(back.size()));
    ASSERT_EQ(m, static_cast<int>(file.size()));
    back.resize(static_cast<std::size_t>(m));
    EXPECT_EQ(Hex(back), Hex(file));
}

// LibreOffice writes a range built from INDIRECT inside a ptgMemFunc whose
// sub-expression holds the string tokens; their sizes change between the
// forms, and so must the sub-expression's length (and the jumps inside it).
TEST_F(FormulaTokensTest, MemoryTokensFollowTheStringsOfTheirSubExpressions) {
    // In the first case two strings lose their option byte, so the length goes from 19 to 17. In
    // the second, each euro string shrinks from 5 bytes to 3 and each cell-name string by 1, so 47
    // becomes 41. The if offset crosses one cell-name string and goes from 9 to 8; the first skip
    // crosses the other and goes from 12 to 11.
    struct Case {
        const char* formula;
        const char* file;
        const char* engine;
    } cases[] = {
        {"A1:INDIRECT(\"A\"&\"3\")",
         "19 01 00 00 49 13 00 24 00 00 00 c0 17 01 00 41 17 01 00 33 08 22 01 94 00 11",
         "19 01 00 00 49 11 00 24 00 00 00 c0 17 01 41 17 01 33 08 22 01 94 00 11"},
        {"ROWS(A1:INDIRECT(IF(\"\u20ac\"=\"\u20ac\",\"A4\",\"A1\")))",
         "19 01 00 00 29 2f 00 24 00 00 00 c0 17 01 01 ac 20 17 01 01 ac 20 0b 19 02 09 00 17 02 "
         "00 41 34 19 08 0c 00 "
         "17 02 00 41 31 19 08 03 00 42 03 01 00 22 01 94 00 11 41 4c 00",
         "19 01 00 00 29 29 00 24 00 00 00 c0 17 01 80 17 01 80 0b 19 02 08 00 17 02 41 34 19 08 "
         "0b 00 17 02 41 31 "
         "19 08 03 00 42 03 01 00 22 01 94 00 11 41 4c 00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.formula);
        Bytes file = FromHex(c.file);
        // The input is checked in file form, because its strings would be measured wrongly as
        // engine strings.
        ASSERT_TRUE(ValidateTokens(file.data(), static_cast<int>(file.size()), TokenForm::kFile));
        Bytes engine(file.size() + 1);
        int n = TokensFileToEngine(file.data(), static_cast<int>(file.size()), engine.data(),
                                   static_cast<int>(engine.size()));
        ASSERT_GT(n, 0);
        engine.resize(static_cast<std::size_t>(n));
        EXPECT_EQ(Hex(engine), Hex(FromHex(c.engine)));
        EXPECT_TRUE(ValidateTokens(engine.data(), n));
        Bytes back(FileFormCapacity(n));
        int m = TokensEngineToFile(engine.data(), n, back.data(), static_cast<int>(back.size()));
        ASSERT_GT(m, 0);
        back.resize(static_cast<std::size_t>(m));
        EXPECT_EQ(Hex(back), Hex(file));
    }
}

// Gnumeric writes SUM({1,2})+SUM({3;4;5}): the arrays' values follow the
// formula's tokens, in token order. The engine keeps each array's values in
// its token (a 16-bit count, then the bytes), and gives them back after the
// tokens when the formula goes to a file.
TEST_F(FormulaTokensTest, ArrayValuesMoveIntoTheirTokensAndBack) {
    // Each block starts with the column count less one in a byte and the row count less one in a
    // word, followed by 9 bytes per number. Two columns take 3 + 18 = 21 bytes, and three rows
    // take 3 + 27 = 30.
    const std::string first = "01 00 00 01 00 00 00 00 00 00 f0 3f 01 00 00 00 00 00 00 00 40";
    const std::string second =
        "00 02 00 01 00 00 00 00 00 00 08 40 01 00 00 00 00 00 00 10 40 01 00 00 00 00 00 00 14 40";
    Bytes file =
        FromHex("60 00 00 00 00 00 00 00 42 01 04 00 60 00 00 00 00 00 00 00 42 01 04 00 03");
    Bytes extra = FromHex(first + " " + second);
    Bytes engine(256);
    int n = TokensFileToEngine(file.data(), static_cast<int>(file.size()), engine.data(),
                               static_cast<int>(engine.size()), extra.data(),
                               static_cast<int>(extra.size()));
    ASSERT_GT(n, 0);
    engine.resize(static_cast<std::size_t>(n));
    // The count words 15 00 and 1e 00 are those 21 and 30 bytes. The first block goes to the first
    // array token, so the order of the tokens decides which values belong to which.
    EXPECT_EQ(Hex(engine),
              Hex(FromHex("60 00 00 00 00 00 00 00 15 00 " + first + " 42 01 04 00 " +
                          "60 00 00 00 00 00 00 00 1e 00 " + second + " 42 01 04 00 03")));
    EXPECT_TRUE(ValidateTokens(engine.data(), n));

    Bytes back(FileFormCapacity(n));
    std::string data;
    // The values are collected in data, apart from the tokens, and must equal the original
    // trailing bytes in the same order.
    int m = TokensEngineToFile(engine.data(), n, back.data(), static_cast<int>(back.size()), &data);
    ASSERT_EQ(m, static_cast<int>(file.size()));
    back.resize(static_cast<std::size_t>(m));
    EXPECT_EQ(Hex(back), Hex(file));
    EXPECT_EQ(Hex(Bytes(data.begin(), data.end())), Hex(extra));
    // A writer that has no place for the data refuses rather than drop it.
    EXPECT_EQ(TokensEngineToFile(engine.data(), n, back.data(), static_cast<int>(back.size())), -1);

    // A file that lacks the data keeps its tokens; the arrays have no values.
    engine.assign(256, 0);
    n = TokensFileToEngine(file.data(), static_cast<int>(file.size()), engine.data(),
                           static_cast<int>(engine.size()), extra.data(), 10);
    ASSERT_GT(n, 0);
    // Ten bytes are too few for the first block of 21. Both arrays get a count word of 0, which
    // adds 2 bytes each and still leaves a valid stream.
    EXPECT_EQ(n, static_cast<int>(file.size()) + 4);
    EXPECT_TRUE(ValidateTokens(engine.data(), n));
}

TEST_F(FormulaTokensTest, ChooseTableFollowsAStringThatGrows) {
    // CHOOSE(1,"ab",3) in engine form; to file form the first case grows by 3.
    Bytes engine = FromHex("1e 01 00 19 04 02 00 06 00 0e 00 15 00 17 02 61 62 19 08 0a 00 1e 03 "
                           "00 19 08 03 00 42 03 64 00");
    ASSERT_TRUE(ValidateTokens(engine.data(), static_cast<int>(engine.size())));
    Bytes file(FileFormCapacity(static_cast<int>(engine.size())));
    int n = TokensEngineToFile(engine.data(), static_cast<int>(engine.size()), file.data(),
                               static_cast<int>(file.size()));
    ASSERT_GT(n, 0);
    file.resize(static_cast<std::size_t>(n));
    // The string token grows from 4 to 5 bytes with its option byte. The table entries for the
    // second case and the function move from 14 to 15 and from 21 to 22. The first entry points at
    // the string itself and stays 6, and the skips lie behind it and keep their offsets.
    EXPECT_EQ(
        Hex(file),
        Hex(FromHex("1e 01 00 19 04 02 00 06 00 0f 00 16 00 17 02 00 61 62 19 08 0a 00 1e 03 00 "
                    "19 08 03 00 42 03 64 00")));
}

// One character outside Latin-1 widens the whole string: 80 becomes ac 20, and the plain 41 beside
// it becomes 41 00. An empty string still carries its option byte in the file form.
TEST_F(FormulaTokensTest, StringTextCrossesCodePages) {
    struct Case {
        const char* what;
        const char* engine;
        const char* file;
    } cases[] = {
        {"latin-1 stays 8-bit", "17 02 e9 41", "17 02 00 e9 41"},
        {"euro sign needs 16 bits", "17 02 80 41", "17 02 01 ac 20 41 00"},
        {"empty", "17 00", "17 00 00"},
    };
    for (const Case& c : cases) {
        Bytes engine = FromHex(c.engine), file = FromHex(c.file);
        Bytes out(64);
        int n = TokensEngineToFile(engine.data(), static_cast<int>(engine.size()), out.data(), 64);
        ASSERT_GT(n, 0) << c.what;
        EXPECT_EQ(Hex(Bytes(out.begin(), out.begin() + n)), Hex(file)) << c.what;
        // The same buffer is reused for the way back, so only the first n bytes count in each
        // comparison.
        n = TokensFileToEngine(file.data(), static_cast<int>(file.size()), out.data(), 64);
        ASSERT_GT(n, 0) << c.what;
        EXPECT_EQ(Hex(Bytes(out.begin(), out.begin() + n)), Hex(engine)) << c.what;
    }
}

TEST_F(FormulaTokensTest, FileStringsAreCutTo255BytesAndSkipRuns) {
    // Option byte 9 combines 16-bit characters with formatting runs, and the next word gives one
    // run.
    Bytes file = {0x17, 200, 0x09, 1, 0}; // 16-bit, one run
    for (int i = 0; i < 200; ++i) {
        file.push_back('a');
        file.push_back(0);
    }
    // The four bytes of the run use a value that cannot be mistaken for text if they leak into the
    // result.
    for (int i = 0; i < 4; ++i)
        file.push_back(0xEE);
    Bytes out(600);
    int n = TokensFileToEngine(file.data(), static_cast<int>(file.size()), out.data(), 600);
    // 200 wide characters become 200 single bytes after the token code and the length, 202 in all.
    // The run count and the run itself are left out, so the last byte is still a letter.
    ASSERT_EQ(n, 202);
    EXPECT_EQ(out[1], 200);
    EXPECT_EQ(out[201], 'a');
}

TEST_F(FormulaTokensTest, RewriteRefusesWhatWouldNotFit) {
    Bytes engine = FromHex("17 03 61 62 63");
    Bytes out(6);
    // The option byte makes the 5-byte token 6 bytes long. A capacity of 5 is refused, while an
    // exact fit of 6 is accepted.
    EXPECT_EQ(TokensEngineToFile(engine.data(), 5, out.data(), 5), -1);
    EXPECT_EQ(TokensEngineToFile(engine.data(), 5, out.data(), 6), 6);
    // A skip that would have to jump further than 16 bits.
    Bytes big = FromHex("19 08 00 00");
    // A skip of 0 points one byte past its own end, at 5 in a stream of 4, so there is no position
    // to carry over and the conversion fails.
    EXPECT_EQ(TokensEngineToFile(big.data(), 4, out.data(), 6), -1); // its target is no token
}

TEST_F(FormulaTokensTest, FormulaBlocksCompareTokensAndCloneTwoFlagBits) {
    Bytes t = FromHex("19 01 00 00");
    // The two blocks hold the same tokens but different flags, which shows that FormulaEquals
    // leaves the flags out.
    CWBFormula* a = NewFormula(t.data(), 4, 0xFF);
    CWBFormula* b = NewFormula(t.data(), 4, CWBFormula::kVolatileCall);
    EXPECT_TRUE(FormulaEquals(*a, *b));
    CWBFormula* c = CloneFormula(*a);
    // Of the eight bits set in the source, the clone keeps just these two.
    EXPECT_EQ(c->flags, CWBFormula::kCalcOption | CWBFormula::kVolatileCall);
    EXPECT_EQ(c->length, 4);
    // Changing a byte in the clone must not reach the source, so the two now differ. The clone has
    // token storage of its own and is freed separately.
    c->Tokens()[3] = 1;
    EXPECT_FALSE(FormulaEquals(*a, *c));
    FreeFormula(a);
    FreeFormula(b);
    FreeFormula(c);
}
} // namespace
