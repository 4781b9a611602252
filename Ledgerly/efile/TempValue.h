// CTempValue: sets an int for the span of one block and puts the old value
// back when the block is left, however it is left (an exception included).
// Made on the stack, never copied; nested guards on one int restore in
// reverse order, so the outermost value comes back last.
#pragma once

class CTempValue {
public:
    // Remembers the target's value and sets it to value.
    CTempValue(int& target, int value) : m_target(&target), m_saved(target) { target = value; }
    // The same with the value 0.
    explicit CTempValue(int& target) : CTempValue(target, 0) {}
    ~CTempValue() { *m_target = m_saved; }

    CTempValue(const CTempValue&) = delete;
    CTempValue& operator=(const CTempValue&) = delete;

private:
    int* m_target;
    int m_saved;
};
