// The forms the editing checks hold the engine's and LibreOffice's formula
// texts to: what must read alike does, and a real difference stays one.
#include "formula_texts_alike.h"

#include <gtest/gtest.h>

namespace {
using namespace formula_alike;

TEST(FormulaAlikeTest, LibreOfficeApiFormReadsAsTheEngineWritesIt) {
    const struct {
        const char* office;
        const char* engine;
    } cases[] = {
        {"=$Sheet2.A5+$Sheet2.A10", "=Sheet2!A5+Sheet2!A10"},
        {"=SUM($Sheet2.A1:$'Last Sheet'.B2)", "=SUM(Sheet2:'Last Sheet'!A1:B2)"},
        {"=SUM($Main.A3:A10)", "=SUM(Main!A3:A10)"},
        {"=SUM($Sheet2.A1:$Sheet2.B2)", "=SUM(Sheet2!A1:B2)"},
        {"=SUM(A:A)", "=SUM(A$1:A$65536)"},
        {"$Main.$B:$C", "Main!$B$1:$C$65536"},
        {"=$Main.A#REF!+$Main.A8", "=Main!A#REF!+Main!A8"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FromOfficeApiForm(c.office), c.engine) << c.office;
    }
}

TEST(FormulaAlikeTest, SpellingsOfTheSameFormulaReadAlikeAndDifferencesStay) {
    const struct {
        const char* ours;
        const char* theirs;
        bool alike;
    } cases[] = {
        {"#REF!+#REF!", "=A#REF!+A#REF!", true},
        {"SUM(!REF)", "=SUM(A#REF!:C#REF!)", true},
        {"#REF!*2+#REF!", "=#REF!#REF!*2+$B$#REF!", true},
        {"Main!#REF!", "Main!A#REF!", true},
        {"SUM(A3:#REF!)", "SUM(#REF!)", true},
        {"'Sheet2:Last Sheet'!A1:B2", "Sheet2:'Last Sheet'!A1:B2", true},
        {"sum(a1,b2)", "=SUM(A1;B2)", true},
        {"A6+A7", "A6+A8", false},
        {"#REF!+A7", "A6+A7", false},
        {"SUM(A3:A10)", "SUM(A3:A12)", false},
        {"Sheet2!A1", "'Last Sheet'!A1", false},
        {"SUM(A$1:A$65535)", "SUM(A$1:A$65536)", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AlikeFormulaText(c.ours) == AlikeFormulaText(c.theirs), c.alike)
            << c.ours << " | " << c.theirs << " -> " << AlikeFormulaText(c.ours) << " | "
            << AlikeFormulaText(c.theirs);
    }
}
} // namespace
