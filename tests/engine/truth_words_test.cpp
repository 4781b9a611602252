// TRUE and FALSE read and shown with one pair of words: the names of the
// functions TRUE and FALSE, as a language table spells them, in formula
// text, value text and typed entry alike; English where English is asked.
#include "headless_view.h"
#include "name_test_support.h"

#include "engine/core/framework/char_tables.h"
#include "engine/core/framework/res_string.h"
#include "engine/core/framework/startup_list.h"
#include "platform/string_table.h"

#include <iterator>
#include <string>

namespace {
// A language table that names the two functions in French.
const StringTableEntry kFrench[] = {
    {13034, "VRAI", 4},
    {13035, "FAUX", 4},
};

class TruthWordsTest : public NameBookTest {
protected:
    void SetUp() override {
        NameBookTest::SetUp();
        RegisterStringTable("FR", kFrench, std::size(kFrench));
        ASSERT_EQ(String::Init("FR", kEngineStringModule, true), 1);
        ASSERT_TRUE(RunStartupInits());
        m_view.SetBookSheet(book, 0, false, 0, false);
    }
    void TearDown() override {
        m_view.SetBookSheet(nullptr, 0, false, 0, false);
        String::Init(nullptr, kEngineStringModule, true);
        RunStartupInits();
        UnregisterStringTable("FR");
        NameBookTest::TearDown();
    }
    CWBSheet& Sheet() { return *book->GetSheet(0); }
    std::string NameText(const char* name, bool english) {
        return Find(name)->GetFormulaText(*book, &Sheet(), 0, 0, english);
    }

    HeadlessView m_view;
};

TEST_F(TruthWordsTest, FormulaTextValueTextAndTypedEntryUseTheSameWords) {
    // Formula text: the language's words, English ones in English.
    ASSERT_EQ(Define("Yes", "TRUE"), WBERR_NONE);                   // English text
    ASSERT_EQ(Sheet().SetCellFormula(0, 0, "FAUX", 1), WBERR_NONE); // the language's
    EXPECT_EQ(FormulaText(0, 0), "FAUX");
    ASSERT_EQ(book->Recalc(-1), WBERR_NONE);
    ASSERT_TRUE(Sheet().GetCell(0, 0)->Value().IsBool()) << "a truth value, not a name";
    EXPECT_FALSE(Sheet().GetCell(0, 0)->Value().GetBool());
    EXPECT_EQ(NameText("Yes", false), "VRAI");
    EXPECT_EQ(NameText("Yes", true), "TRUE");

    // Value text.
    Sheet().CreateCell(1, 0)->Value().SetBool(true);
    EXPECT_EQ(ValueText(1, 0), "VRAI");

    // Typed entry reads the language's words as truth values, in any case.
    ASSERT_EQ(Sheet().EnterCellText(&m_view, 2, 0, "faux"), WBERR_NONE);
    ASSERT_TRUE(Sheet().GetCell(2, 0)->Value().IsBool());
    EXPECT_FALSE(Sheet().GetCell(2, 0)->Value().GetBool());
    ASSERT_EQ(Sheet().EnterCellText(&m_view, 3, 0, "Vrai"), WBERR_NONE);
    ASSERT_TRUE(Sheet().GetCell(3, 0)->Value().IsBool());
    EXPECT_TRUE(Sheet().GetCell(3, 0)->Value().GetBool());
    // The English word is text in this language.
    ASSERT_EQ(Sheet().EnterCellText(&m_view, 4, 0, "TRUE"), WBERR_NONE);
    EXPECT_TRUE(Sheet().GetCell(4, 0)->Value().IsText());
}

TEST_F(TruthWordsTest, EnglishWordsComeBackWithTheEnglishTable) {
    String::Init(nullptr, kEngineStringModule, true);
    ASSERT_TRUE(RunStartupInits());
    Sheet().CreateCell(0, 0)->Value().SetBool(false);
    EXPECT_EQ(ValueText(0, 0), "FALSE");
    ASSERT_EQ(Sheet().EnterCellText(&m_view, 1, 0, "true"), WBERR_NONE);
    EXPECT_TRUE(Sheet().GetCell(1, 0)->Value().IsBool());
}
} // namespace
