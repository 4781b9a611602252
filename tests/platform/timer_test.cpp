#include "window_test_support.h"

class TimerTest : public WindowTest {
protected:
    // (tick, id) of each WM_TIMER the window procedure got.
    std::vector<std::pair<DWORD, WPARAM>> Fired(HWND hwnd) {
        std::vector<std::pair<DWORD, WPARAM>> out;
        for (const auto& [tick, message, id] : timeline)
            if (message == hwnd)
                out.emplace_back(tick, id);
        return out;
    }
    void Record() {
        answer = [this](HWND hwnd, UINT message, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
            if (message == WM_TIMER)
                timeline.emplace_back(GetTickCount(), hwnd, wParam);
            return std::nullopt;
        };
    }
    std::vector<std::tuple<DWORD, HWND, WPARAM>> timeline;
};

TEST_F(TimerTest, PeriodicTimerFiresOncePerPeriodOnTheFakeClock) {
    HWND hwnd = MakeTop();
    Settle();
    Record();
    DWORD start = GetTickCount();
    EXPECT_EQ(SetTimer(hwnd, 1, 55, nullptr), 1u);
    backend().AdvanceClock(clock, 54);
    EXPECT_TRUE(Fired(hwnd).empty());
    backend().AdvanceClock(clock, 1);
    ASSERT_EQ(Fired(hwnd).size(), 1u);
    backend().AdvanceClock(clock, 550);
    auto fired = Fired(hwnd);
    ASSERT_EQ(fired.size(), 11u);
    for (size_t i = 0; i < fired.size(); ++i) {
        EXPECT_EQ(fired[i].first - start, 55u * (i + 1)) << i;
        EXPECT_EQ(fired[i].second, 1u);
    }
}

TEST_F(TimerTest, SeveralTimersInterleaveByDueTime) {
    HWND hwnd = MakeTop();
    Settle();
    Record();
    DWORD start = GetTickCount();
    SetTimer(hwnd, 1, 30, nullptr);
    SetTimer(hwnd, 2, 50, nullptr);
    backend().AdvanceClock(clock, 150);
    std::vector<std::pair<DWORD, WPARAM>> expected{{30, 1},  {50, 2},  {60, 1},  {90, 1},
                                                   {100, 2}, {120, 1}, {150, 1}, {150, 2}};
    auto fired = Fired(hwnd);
    for (auto& f : fired)
        f.first -= start;
    EXPECT_EQ(fired, expected);
}

TEST_F(TimerTest, KilledTimerDeliversNothingEvenWhenAlreadyDue) {
    HWND hwnd = MakeTop();
    Settle();
    Record();
    SetTimer(hwnd, 4, 20, nullptr);
    clock.AdvanceMilliseconds(25);
    MSG msg{};
    ASSERT_TRUE(PeekMessage(&msg, hwnd, WM_TIMER, WM_TIMER, PM_NOREMOVE));
    EXPECT_EQ(msg.wParam, 4u);
    EXPECT_TRUE(KillTimer(hwnd, 4));
    EXPECT_FALSE(KillTimer(hwnd, 4));
    backend().AdvanceClock(clock, 100);
    EXPECT_TRUE(Fired(hwnd).empty());
}

TEST_F(TimerTest, LateTimerFiresOnceNotOncePerMissedPeriod) {
    HWND hwnd = MakeTop();
    Settle();
    Record();
    SetTimer(hwnd, 1, 10, nullptr);
    clock.AdvanceMilliseconds(500);
    backend().PumpMessages();
    EXPECT_EQ(Fired(hwnd).size(), 1u);
}

TEST_F(TimerTest, TimerProcedureIsCalledInsteadOfTheWindow) {
    static std::vector<std::tuple<HWND, UINT, UINT_PTR>> calls;
    calls.clear();
    TIMERPROC proc = [](HWND hwnd, UINT message, UINT_PTR id, DWORD) {
        calls.emplace_back(hwnd, message, id);
    };
    HWND hwnd = MakeTop();
    Settle();
    Record();
    SetTimer(hwnd, 9, 20, proc);
    UINT_PTR loose = SetTimer(nullptr, 0, 30, proc);
    UINT_PTR second = SetTimer(nullptr, 0, 1000, proc);
    EXPECT_NE(loose, 0u);
    EXPECT_NE(second, loose);
    backend().AdvanceClock(clock, 40);
    std::vector<std::tuple<HWND, UINT, UINT_PTR>> expected{
        {hwnd, WM_TIMER, 9}, {nullptr, WM_TIMER, loose}, {hwnd, WM_TIMER, 9}};
    EXPECT_EQ(calls, expected);
    EXPECT_TRUE(Fired(hwnd).empty());
    EXPECT_TRUE(KillTimer(nullptr, loose));
    EXPECT_TRUE(KillTimer(nullptr, second));
}

TEST_F(TimerTest, SettingAnIdAgainRestartsItAndShortIntervalsCountAsTen) {
    HWND hwnd = MakeTop();
    Settle();
    Record();
    DWORD start = GetTickCount();
    SetTimer(hwnd, 1, 100, nullptr);
    backend().AdvanceClock(clock, 60);
    SetTimer(hwnd, 1, 1, nullptr); // replaces: now every 10 ms from t=60
    backend().AdvanceClock(clock, 30);
    auto fired = Fired(hwnd);
    ASSERT_EQ(fired.size(), 3u);
    EXPECT_EQ(fired[0].first - start, 70u);
    EXPECT_EQ(fired[2].first - start, 90u);
}

TEST_F(TimerTest, DestroyedWindowTakesItsTimersAlong) {
    HWND hwnd = MakeTop();
    SetTimer(hwnd, 1, 10, nullptr);
    clock.AdvanceMilliseconds(15);
    DestroyWindow(hwnd);
    log.clear();
    backend().AdvanceClock(clock, 100);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(KillTimer(hwnd, 1));
}

TEST_F(TimerTest, MessagePositionIsTheCursorWhenTheTimerMessageWasMade) {
    HWND hwnd = MakeTop();
    Settle();
    POINT seen{};
    answer = [&](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_TIMER) {
            DWORD pos = GetMessagePos();
            seen = POINT{GET_X_LPARAM(pos), GET_Y_LPARAM(pos)};
        }
        return std::nullopt;
    };
    SetTimer(hwnd, 1, 55, nullptr);
    SetCursorPos(300, 200);
    backend().AdvanceClock(clock, 55);
    EXPECT_EQ(seen.x, 300);
    EXPECT_EQ(seen.y, 200);
}
