// The 1900 date system: serial 1 is 1 January 1900, serial 60 the
// 29 February 1900 that the system counts as real, and 2958465 the last
// day, 31 December 9999. The conversions are members of CWBDateTime.
#pragma once

inline constexpr double kLastSerialEnd = 2958466.0;
inline constexpr double kMillisecondsPerDay = 86'400'000.0;

bool IsValidDateSerial(double serial); // 1 <= serial < 2958466
bool IsValidTimeSerial(double serial); // 0 <= serial < 2958466
// Two-digit years: 0..29 to 2000..2029, 30..99 to 1930..1999.
int ExpandYear(int year);
int DaysInMonth(int year, int month); // 29 for February 1900
// Repeated squaring; a negative exponent gives 1 / power, truncated.
long long IntPower(long long base, int exponent);
