// The process-wide idle update: re-entrance, suspension, which books and
// views take part, the order of row heights and view steps, the current
// date and the layout-changed event.
#include "headless_view.h"
#include "window_view_support.h"

#include "engine/core/book/book.h"
#include "engine/core/book/sheet.h"
#include "engine/core/framework/date_time.h"
#include "engine/view/idle_update.h"
#include "platform/clock.h"

#include <string>
#include <vector>

namespace {

std::vector<std::string>& StepLog() {
    static std::vector<std::string> log;
    return log;
}

// A view that logs its idle step and its row measures, and may call the
// idle update again from inside its step.
class StepView : public HeadlessView {
public:
    explicit StepView(std::string name) : m_name(std::move(name)) {}
    bool nestInStep = false;
    int counterSeenInside = -1;

    void IdleUpdate() override {
        StepLog().push_back("step " + m_name);
        if (nestInStep) {
            ::IdleUpdate();
            counterSeenInside = IdleCounter();
        }
        HeadlessView::IdleUpdate();
    }
    LONG CalcRowAutoHeight(ViewInfo* info, CWBSheet* sheet, LONG row, LONG col1,
                           LONG col2) override {
        StepLog().push_back("measure " + m_name);
        return HeadlessView::CalcRowAutoHeight(info, sheet, row, col1, col2);
    }

private:
    std::string m_name;
};

class IdleUpdateTest : public WindowViewTest {
protected:
    void SetUp() override {
        WindowViewTest::SetUp();
        StepLog().clear();
        SetClockSource(&m_clock);
    }
    void TearDown() override {
        SetClockSource(nullptr);
        WindowViewTest::TearDown();
    }
    int Steps(const std::string& name) const {
        return static_cast<int>(std::count(StepLog().begin(), StepLog().end(), "step " + name));
    }
    FixedClock m_clock;
};

TEST_F(IdleUpdateTest, ANestedPassDoesNothingAndLeavesTheCounter) {
    StepView view("a");
    ASSERT_EQ(view.InitB(true), WBERR_NONE);
    view.nestInStep = true;
    ASSERT_EQ(IdleCounter(), 0);
    IdleUpdate();
    EXPECT_EQ(Steps("a"), 1); // the nested call ran no second step
    EXPECT_EQ(view.counterSeenInside, 1);
    EXPECT_EQ(IdleCounter(), 0);
}

TEST_F(IdleUpdateTest, SuspendedPassesDoNothingUntilEveryResumption) {
    StepView view("a");
    ASSERT_EQ(view.InitB(true), WBERR_NONE);
    EXPECT_EQ(SuspendIdleUpdate(), 0);
    EXPECT_EQ(SuspendIdleUpdate(), 1);
    IdleUpdate();
    ResumeIdleUpdate();
    IdleUpdate(); // one suspension still holds
    EXPECT_EQ(Steps("a"), 0);
    ResumeIdleUpdate();
    IdleUpdate();
    EXPECT_EQ(Steps("a"), 1);
    EXPECT_EQ(IdleCounter(), 0);
}

TEST_F(IdleUpdateTest, TheSuspensionGuardResumesOnAnException) {
    StepView view("a");
    ASSERT_EQ(view.InitB(true), WBERR_NONE);
    try {
        IdleUpdateSuspension suspended;
        IdleUpdate();
        throw 1;
    } catch (int) {
    }
    EXPECT_EQ(IdleCounter(), 0);
    IdleUpdate();
    EXPECT_EQ(Steps("a"), 1);
}

TEST_F(IdleUpdateTest, ABookThatIsNotSetUpIsSkipped) {
    StepView view("a");
    ASSERT_EQ(view.InitB(false), WBERR_NONE);
    ASSERT_FALSE(view.GetBook()->HasFlags(CWBBook::kSetUp));
    IdleUpdate();
    EXPECT_EQ(Steps("a"), 0);
}

TEST_F(IdleUpdateTest, RowHeightsGoOnceBeforeTheFirstViewsStep) {
    StepView first("first");
    StepView second("second");
    ASSERT_EQ(first.InitB(true), WBERR_NONE);
    CWBBook* book = first.GetBook();
    second.SetBookSheet(book, 0, true, 0, false);
    CWBSheet* sheet = book->GetSheet(0);
    sheet->CreateCell(3, 0);
    first.SetMeasuredHeight(3, 500);
    sheet->GetRowInfo().MarkChanged(0, 10);
    StepLog().clear();

    IdleUpdate();
    EXPECT_EQ(StepLog(), (std::vector<std::string>{"measure first", "step first", "step second"}));
    EXPECT_EQ(sheet->GetRowInfo().GetSize(3), 500);
    second.SetBookSheet(nullptr, 0, false, 0, false);
}

TEST_F(IdleUpdateTest, EachPassReadsTodaysDateAndReportsALayoutChangeOnce) {
    StepView view("a");
    ASSERT_EQ(view.InitB(true), WBERR_NONE);
    view.ListenTo({WBEVENT_LAYOUT_CHANGED});
    m_clock.SetUnixSeconds(1'709'208'000); // 2024-02-29 12:00 UTC
    IdleUpdate();
    EXPECT_EQ(SharedClock().year, 2024);
    EXPECT_EQ(SharedClock().month, 2);
    EXPECT_EQ(SharedClock().day, 29);
    m_clock.SetUnixSeconds(1'709'294'400); // a day later
    view.SetStateFlags(CWBView::kStateLayoutChanged);
    IdleUpdate();
    IdleUpdate();
    EXPECT_EQ(SharedClock().month, 3);
    EXPECT_EQ(SharedClock().day, 1);
    EXPECT_EQ(view.Count(WBEVENT_LAYOUT_CHANGED), 1);
}

TEST_F(IdleUpdateTest, APassRecalculatesAPendingAutomaticBook) {
    StepView view("a");
    ASSERT_EQ(view.InitB(true), WBERR_NONE);
    CWBBook* book = view.GetBook();
    CWBSheet* sheet = book->GetSheet(0);
    ASSERT_EQ(sheet->EnterCellText(&view, 0, 1, "=A1*2"), WBERR_NONE);
    ASSERT_EQ(sheet->EnterCellText(&view, 0, 0, "5"), WBERR_NONE);
    ASSERT_TRUE(book->HasFlags(CWBBook::kRecalcPending));
    IdleUpdate();
    EXPECT_FALSE(book->HasFlags(CWBBook::kRecalcPending));
    EXPECT_EQ(sheet->GetCellValueText(0, 1), "10");
}

} // namespace
