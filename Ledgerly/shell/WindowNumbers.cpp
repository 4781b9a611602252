#include "Ledgerly/shell/WindowNumbers.h"

int WindowNumbers::Take() {
    for (int number = 0; number <= kHighest; ++number)
        if (m_taken.insert(number).second)
            return number;
    return -1;
}

void WindowNumbers::Give(int number) {
    m_taken.erase(number);
}
