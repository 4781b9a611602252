// Logical and information functions, and IF and CHOOSE in both of their
// forms: reached through the evaluator's jump, or called plainly.
#include "func_test_support.h"

namespace {
class FuncLogicalTest : public FuncTest {
protected:
    // A1 TRUE, A2 1, A3 FALSE; B1:B2 stored empty; C1 #DIV/0!; D1 "t"; E1 5.
    void SetUp() override {
        FuncTest::SetUp();
        Put(0, 0).SetBool(true);
        Put(1, 0).SetNumber(1.0);
        Put(2, 0).SetBool(false);
        Put(0, 1);
        Put(1, 1);
        Put(0, 2).SetError(WBVAL_DIV0);
        Put(0, 3).SetText("t");
        Put(0, 4).SetNumber(5.0);
    }
    const FuncArg yes = FuncArg::Bool(true);
    const FuncArg no = FuncArg::Bool(false);
    const FuncArg missing = FuncArg::Missing();
    static FuncArg Err(int code) { return FuncArg::Error(code); }
};

TEST_F(FuncLogicalTest, AndOrNot) {
    RunCases({
        {"AND", {yes, 1}, "TRUE"},
        {"AND", {Range(0, 0, 1, 0)}, "#VALUE!"}, // a stored number is something else
        {"AND", {Range(0, 1, 1, 1)}, "#VALUE!"}, // only empty stored cells
        {"AND", {Range(5, 5, 6, 6)}, "#VALUE!"}, // no cells at all
        {"AND", {"x"}, "#VALUE!"},
        {"AND", {yes, no}, "FALSE"},
        {"AND", {Ref(0, 0), Ref(2, 0)}, "FALSE"},
        {"AND", {Ref(0, 0)}, "TRUE"},
        {"AND", {yes, missing}, "FALSE"},
        {"AND", {Err(WBVAL_NA), "x"}, "#N/A"},
        {"AND", {yes, Range(0, 2, 0, 2)}, "#DIV/0!"},
        {"OR", {no, 0}, "FALSE"},
        {"OR", {0, 2}, "TRUE"},
        {"OR", {Ref(0, 0), Ref(2, 0)}, "TRUE"},
        {"OR", {Range(0, 0, 2, 0)}, "#VALUE!"},
        {"NOT", {0}, "TRUE"},
        {"NOT", {Ref(0, 0)}, "FALSE"},
        {"NOT", {"x"}, "#VALUE!"},
        {"NOT", {Err(WBVAL_NA)}, "#N/A"},
        {"NOT", {missing}, "TRUE"},
        {"TRUE", {}, "TRUE"},
        {"FALSE", {}, "FALSE"},
    });
}

TEST_F(FuncLogicalTest, Information) {
    RunCases({
        {"ISERR", {Err(WBVAL_NA)}, "FALSE"},
        {"ISERR", {Err(WBVAL_DIV0)}, "TRUE"},
        {"ISERR", {Range(0, 0, 1, 1)}, "TRUE"}, // no implicit intersection: #VALUE!
        {"ISERROR", {Err(WBVAL_NA)}, "TRUE"},
        {"ISERROR", {Ref(0, 2)}, "TRUE"},
        {"ISERROR", {1}, "FALSE"},
        {"ISNA", {Err(WBVAL_NA)}, "TRUE"},
        {"ISNA", {Err(WBVAL_REF)}, "FALSE"},
        {"ISBLANK", {Ref(9, 9)}, "TRUE"}, // a missing cell is empty
        {"ISBLANK", {Ref(0, 1)}, "TRUE"},
        {"ISBLANK", {""}, "FALSE"},
        {"ISBLANK", {missing}, "TRUE"},
        {"ISLOGICAL", {Ref(0, 0)}, "TRUE"},
        {"ISLOGICAL", {1}, "FALSE"},
        {"ISNONTEXT", {Ref(9, 9)}, "TRUE"},
        {"ISNONTEXT", {Ref(0, 3)}, "FALSE"},
        {"ISNUMBER", {Ref(0, 4)}, "TRUE"},
        {"ISNUMBER", {"5"}, "FALSE"},
        {"ISTEXT", {Ref(0, 3)}, "TRUE"},
        {"ISTEXT", {Err(WBVAL_NA)}, "FALSE"},
        {"ISREF", {Ref(0, 0)}, "TRUE"},
        {"ISREF", {Range(0, 0, 1, 1)}, "TRUE"},
        {"ISREF", {FuncArg::Area3D(Book(), 0, 1, {0, 0, 0, 0})}, "FALSE"},
        {"ISREF", {FuncArg::Multi(Sheet(), {{0, 0, 0, 0}, {1, 1, 1, 1}})}, "FALSE"},
        {"ISREF", {1}, "FALSE"},
        {"N", {Ref(0, 3)}, "0"},
        {"N", {Ref(0, 4)}, "5"},
        {"N", {Ref(0, 0)}, "1"},
        {"N", {no}, "0"},
        {"N", {"7"}, "0"},
        {"N", {Err(WBVAL_NA)}, "#N/A"},
        {"N", {FuncArg::Cell(nullptr, 0, 0)}, "#REF!"},
        {"NA", {}, "#N/A"},
        {"TYPE", {1}, "1"},
        {"TYPE", {missing}, "1"},
        {"TYPE", {Ref(9, 9)}, "1"},
        {"TYPE", {"a"}, "2"},
        {"TYPE", {yes}, "4"},
        {"TYPE", {Err(WBVAL_NA)}, "16"},
        {"ERROR.TYPE", {Err(WBVAL_DIV0)}, "2"},
        {"ERROR.TYPE", {Err(WBVAL_FORMULA)}, "8"},
        {"ERROR.TYPE", {Ref(0, 2)}, "2"},
        {"ERROR.TYPE", {1}, "#N/A"},
    });
}

TEST_F(FuncLogicalTest, IfAndChooseCalledPlainly) {
    RunCases({
        {"IF", {yes, 1, 2}, "1"},
        {"IF", {0, 1, 2}, "2"},
        {"IF", {0, 1}, "FALSE"},
        {"IF", {1, "a"}, "\"a\""},
        {"IF", {Err(WBVAL_DIV0), 1, 2}, "#DIV/0!"},
        {"IF", {"x", 1, 2}, "#VALUE!"},
        {"IF", {"1", 1, 2}, "1"},
        {"IF", {Ref(0, 0), Ref(0, 4), 2}, "ref E1"}, // IF may return a reference
        {"IF", {no, 1, Range(0, 0, 1, 1)}, "area A1:B2"},
        {"IF",
         {yes, "a longer text than eleven bytes", "b"},
         "\"a longer text than eleven bytes\""},
        {"CHOOSE", {2, "p", "q", "r"}, "\"q\""},
        {"CHOOSE", {3, "p", "q", "r"}, "\"r\""},
        {"CHOOSE", {0, "p", "q"}, "#VALUE!"},
        {"CHOOSE", {3, "p", "q"}, "#VALUE!"},
        {"CHOOSE", {-1, "p", "q"}, "#VALUE!"},
        {"CHOOSE", {1.9, "p", "q"}, "\"p\""},
        {"CHOOSE", {"x", "p"}, "#VALUE!"},
        {"CHOOSE", {Err(WBVAL_NA), "p"}, "#N/A"},
        {"CHOOSE", {1, Ref(0, 4), "q"}, "ref E1"},
        {"CHOOSE", {2, Err(WBVAL_NUM), "q"}, "\"q\""},
    });
}

// As the evaluator leaves the stack: below the call `below` values; the
// jump form of IF(cond, x) with a false condition pushed nothing, and the
// function token sets the top to the first of its two slots.
TEST_F(FuncLogicalTest, IfThroughTheJumpStoresFalseAboveTheStack) {
    const CWBFunc* func = FuncByName("IF", true);
    ASSERT_NE(func, nullptr);
    for (int below : {0, 1, 3}) {
        CWBValueStack& stack = ValueStack();
        for (int i = 0; i < below; ++i)
            stack.Push()->SetNumber(100.0 + i);
        const int top = stack.Top();
        stack.SetTop(top - 1);
        stack.MarkJumpCall();
        func->EvalVar(stack.Slot(top - 1), 2);
        EXPECT_EQ(stack.Top(), top + 1) << below;
        EXPECT_EQ(Show(*stack.TopSlot()), "FALSE");
        for (int i = 0; i < below; ++i)
            EXPECT_EQ(stack.Slot(i)->GetNumber(), 100.0 + i);
        EXPECT_FALSE(stack.TakeJumpCall()) << "the record takes the mark";
        stack.Reset();
    }
}

// CHOOSE reached through the jump: the chosen value is on the stack where
// the index was, and the top goes back to it.
TEST_F(FuncLogicalTest, ChooseThroughTheJumpKeepsTheChosenValue) {
    const CWBFunc* func = FuncByName("CHOOSE", true);
    ASSERT_NE(func, nullptr);
    for (int count : {2, 4, 30}) {
        CWBValueStack& stack = ValueStack();
        stack.Push()->SetNumber(7.0);
        stack.Push()->SetText("the chosen value, a long text");
        const int top = stack.Top();
        stack.SetTop(top - (count - 1));
        stack.MarkJumpCall();
        func->EvalVar(stack.Slot(stack.Top()), count);
        EXPECT_EQ(stack.Top(), top) << count;
        EXPECT_EQ(Show(*stack.TopSlot()), "\"the chosen value, a long text\"");
        EXPECT_EQ(stack.Slot(0)->GetNumber(), 7.0);
        stack.Reset();
    }
}

// With three slots the jump form chooses as the plain call does.
TEST_F(FuncLogicalTest, IfWithThreeSlotsChoosesInBothForms) {
    for (bool jump : {false, true}) {
        CWBValueStack& stack = ValueStack();
        CWBValue* first = stack.Push();
        first->SetBool(false);
        stack.Push()->SetText("yes");
        stack.Push()->SetText("no");
        stack.SetTop(0);
        if (jump)
            stack.MarkJumpCall();
        FuncByName("IF", true)->EvalVar(first, 3);
        EXPECT_EQ(stack.Top(), 0);
        EXPECT_EQ(Show(*first), "\"no\"");
        EXPECT_TRUE(stack.Slot(1)->IsEmpty());
        EXPECT_TRUE(stack.Slot(2)->IsEmpty());
        stack.Reset();
    }
}
} // namespace
