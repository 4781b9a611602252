// The value stack and the two argument walkers: what reaches the hooks,
// in which order, and where a failure leaves its error.
#include "engine/core/functions/arg_walkers.h"
#include "func_test_support.h"

#include <string>
#include <vector>

namespace {
class FuncWalkersTest : public FuncTest {};

// Each number is logged before the answer is chosen, so the number that fails is in the log too:
// with failOn 4, the arguments 3 and 4 leave {3, 4}. The default of -1 is itself a number that
// fails, so a test that walks -1 must set another value.
struct NumLog : CWBNumSink {
    std::vector<double> seen;
    int failOn = -1; // a number that answers #NUM!
    int AddNumber(double x) override {
        seen.push_back(x);
        return x == failOn ? WBVAL_NUM : 0;
    }
};

// The prefixes show which hook a value came through. Both hooks answer 0, so a walk that fails
// with this sink failed in the walker, not in the hook.
struct ValueLog : CWBValueSink {
    std::vector<std::string> seen;
    int AddValue(CWBValue& arg) override {
        seen.push_back("arg " + Show(arg));
        return 0;
    }
    int AddCell(const CWBValue& cell) override {
        seen.push_back("cell " + Show(cell));
        return 0;
    }
};

// Puts the arguments on the stack; the caller walks them and pops.
CWBValue* PushArgs(const std::vector<FuncArg>& args) {
    // Stays null for an empty list. Otherwise it is the lowest of the pushed slots, and callers
    // index upwards from it: first[i] is argument i. Push is not checked for null, so the
    // arguments must fit on the stack.
    CWBValue* first = nullptr;
    for (const FuncArg& arg : args) {
        CWBValue* slot = ValueStack().Push();
        arg.Put(*slot);
        if (first == nullptr)
            first = slot;
    }
    return first;
}

void PopAll() {
    ValueStack().Reset();
}

TEST_F(FuncWalkersTest, StackRefusesAPushPastTheLastSlot) {
    CWBValueStack& stack = ValueStack();
    // Counts on an empty stack: the first push takes slot 0, so after the last one Top() is the
    // slot count less one.
    for (int i = 0; i < kWBValueStackSlots; ++i)
        ASSERT_NE(stack.Push(), nullptr) << i;
    EXPECT_EQ(stack.Top(), kWBValueStackSlots - 1);
    EXPECT_EQ(stack.Push(), nullptr);
    EXPECT_EQ(stack.Top(), kWBValueStackSlots - 1);
    EXPECT_EQ(stack.Slot(kWBValueStackSlots), nullptr);
    EXPECT_EQ(stack.Slot(-1), nullptr);
    EXPECT_EQ(stack.IndexOf(stack.Slot(42)), 42);
    CWBValue outside;
    EXPECT_EQ(stack.IndexOf(&outside), -1);
    // Reset must empty the slots as well as lower the top, which is why a slot in the middle is
    // filled first and looked at afterwards.
    stack.Slot(3)->SetText("a text longer than eleven characters");
    stack.Reset();
    EXPECT_EQ(stack.Top(), -1);
    EXPECT_TRUE(stack.Slot(3)->IsEmpty());
}

TEST_F(FuncWalkersTest, StackPushEmptiesTheSlotAndTheJumpMarkIsTakenOnce) {
    CWBValueStack& stack = ValueStack();
    stack.Push()->SetText("left behind by an earlier evaluation");
    // Puts the top back by hand, so the next Push hands out slot 0 again, the one that was given
    // the text.
    stack.SetTop(-1);
    EXPECT_TRUE(stack.Push()->IsEmpty());
    stack.MarkJumpCall();
    EXPECT_TRUE(stack.TakeJumpCall());
    EXPECT_FALSE(stack.TakeJumpCall());
    PopAll();
}

TEST_F(FuncWalkersTest, NumbersWalkHandsOverNumbersTruthValuesAndNumberCells) {
    Put(0, 0).SetNumber(1.0);
    Put(0, 1).SetText("7");
    Put(1, 0).SetBool(true);
    Put(1, 1).SetNumber(2.0);
    Put(2, 0); // stored, empty
    Put2(0, 0).SetNumber(10.0);
    CWBValue* first =
        PushArgs({5, FuncArg::Bool(true), FuncArg::Bool(false), Range(0, 0, 2, 1), Ref(1, 1),
                  Ref(9, 9), FuncArg::Multi(Sheet(), {{1, 1, 1, 1}, {0, 0, 0, 0}}),
                  FuncArg::Area3D(Book(), 0, 1, {0, 0, 0, 0})});
    NumLog log;
    ASSERT_TRUE(WalkNumbers(first, 8, log));
    // Argument by argument: 5; TRUE as 1; FALSE as 0; the range gives 1 and 2, passing over its
    // text, truth value and empty cell; Ref(1, 1) gives 2; the unset cell gives nothing; the two
    // areas give 2, then 1 in their listed order; the two sheets give 1, then 10.
    EXPECT_EQ(log.seen, (std::vector<double>{5, 1, 0, 1, 2, 2, 2, 1, 1, 10}));
    PopAll();
}

TEST_F(FuncWalkersTest, NumbersWalkFailures) {
    Put(0, 0).SetNumber(1.0);
    Put(1, 0).SetError(WBVAL_NA);
    const struct {
        std::vector<FuncArg> args;
        std::vector<double> seen; // what reached the sink before the failure
        std::string first;
    } cases[] = {
        {{1, "2"}, {1}, "#VALUE!"},                                    // a direct text
        {{1, FuncArg::Missing()}, {1}, "#VALUE!"},                     // an empty argument
        {{1, FuncArg::Error(WBVAL_DIV0), "x"}, {1}, "#DIV/0!"},        // the first error wins
        {{1, Range(0, 0, 1, 0), 5}, {1, 1}, "#N/A"},                   // an error cell
        {{FuncArg::Cell(nullptr, 0, 0)}, {}, "#REF!"},                 // the sheet is gone
        {{FuncArg::Area3D(Book(), 0, 5, {0, 0, 0, 0})}, {1}, "#REF!"}, // past the book's sheets
        {{3, 4}, {3, 4}, "#NUM!"},                                     // the hook's own error
    };
    for (const auto& c : cases) {
        CWBValue* first = PushArgs(c.args);
        NumLog log;
        // Only the last case holds a 4, so in the others the error comes from the walker.
        log.failOn = 4;
        const int count = static_cast<int>(c.args.size());
        EXPECT_FALSE(WalkNumbers(first, count, log)) << c.first;
        // Whichever argument failed, its error ends up in the first slot, where a function's
        // result is expected; the other slots are emptied, also those the walk never reached.
        EXPECT_EQ(Show(first[0]), c.first);
        EXPECT_EQ(log.seen, c.seen) << c.first;
        for (int i = 1; i < count; ++i)
            EXPECT_EQ(Show(first[i]), "empty") << "released " << i;
        PopAll();
    }
}

TEST_F(FuncWalkersTest, ValuesWalkOptions) {
    // Columns 4 and 5 of the row are never stored. The range in the cases spans columns 0 to 5,
    // yet the sink hears of four cells: a stored empty cell is reported, an unstored one is not.
    Put(0, 0).SetNumber(1.0);
    Put(0, 1).SetError(WBVAL_DIV0);
    Put(0, 2).SetText("t");
    Put(0, 3); // stored, empty
    const struct {
        int options;
        std::vector<FuncArg> args;
        bool ok;
        std::vector<std::string> seen;
        std::string first;
    } cases[] = {
        {kWalkErrorsPass | kWalkTextPasses,
         {1, "x", FuncArg::Bool(true), FuncArg::Missing(), FuncArg::Error(WBVAL_NA),
          Range(0, 0, 0, 5)},
         true,
         {"arg 1", "arg \"x\"", "arg TRUE", "arg empty", "arg #N/A", "cell 1", "cell #DIV/0!",
          "cell \"t\"", "cell empty"},
         ""},
        {0, {1, Range(0, 0, 0, 5)}, false, {"arg 1", "cell 1"}, "#DIV/0!"},
        {0, {1, "x"}, false, {"arg 1"}, "#VALUE!"},
        {kWalkTextPasses, {FuncArg::Error(WBVAL_NUM), "x"}, false, {}, "#NUM!"},
        {kWalkErrorsPass, {Ref(5, 5), FuncArg::Cell(nullptr, 0, 0)}, false, {}, "#REF!"},
    };
    for (const auto& c : cases) {
        CWBValue* first = PushArgs(c.args);
        ValueLog log;
        EXPECT_EQ(WalkValues(first, static_cast<int>(c.args.size()), c.options, log), c.ok);
        EXPECT_EQ(log.seen, c.seen);
        // After a successful walk the first slot is not compared, so the empty text in that case
        // is only a filler.
        if (!c.ok) {
            EXPECT_EQ(Show(first[0]), c.first);
        }
        PopAll();
    }
}

TEST_F(FuncWalkersTest, AnErrorCellGoesToTheResultSlot) {
    Put(0, 0).SetError(WBVAL_NUM);
    CWBValue* first = PushArgs({1, 2, Ref(0, 0)});
    ValueLog log;
    // Without kWalkErrorsPass the error cell stops the walk. It is reached through the third
    // argument, yet its error replaces the 1 in the first slot.
    EXPECT_FALSE(WalkValues(first, 3, kWalkTextPasses, log));
    EXPECT_EQ(Show(first[0]), "#NUM!");
    EXPECT_EQ(Show(first[2]), "empty") << "released";
    PopAll();
}
} // namespace
