// The numbers of the returns' Window-menu items (command 5000 + number). A
// return takes the lowest free number and gives it back when it closes, so
// every open return keeps an item whose command activates it.
#pragma once

#include <set>

class WindowNumbers {
public:
    // 5000 + 100 is the last command of the Window menu's returns.
    static constexpr int kHighest = 100;

    // The lowest free number, now taken; -1 when all are taken.
    int Take();
    // Makes a taken number free again.
    void Give(int number);

private:
    std::set<int> m_taken;
};
