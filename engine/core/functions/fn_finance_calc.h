// The arithmetic of the financial functions on plain numbers: the annuity
// formulas, the secant search of RATE and IRR, and the depreciation
// routines. Each answers a number or an error value code (error != 0); the
// records in fn_finance.cpp convert arguments and store the outcome.
#pragma once

#include <vector>

struct FinOutcome {
    double value = 0;
    int error = 0; // an error value code (WBErrorValue), 0 for success

    static FinOutcome Number(double v) { return {v, 0}; }
    static FinOutcome Error(int code) { return {0, code}; }
    bool ok() const { return error == 0; }
};

// Annuity formulas; `atStart` is the type argument (payments at the
// beginning of each period).
FinOutcome FinFutureValue(double rate, double periods, double payment, double present,
                          bool atStart);
FinOutcome FinPresentValue(double rate, double periods, double payment, double future,
                           bool atStart);
FinOutcome FinPayment(double rate, double periods, double present, double future, bool atStart);
FinOutcome FinPeriods(double rate, double payment, double present, double future, bool atStart);
FinOutcome FinInterestPayment(double rate, double period, double periods, double present,
                              double future, bool atStart);

// The rate at which an annuity balances; a guess of 0 means 0.1.
FinOutcome FinRate(double periods, double payment, double present, double future, bool atStart,
                   double guess);
// The rate at which the cash flow's present value is 0; a guess of 0 means
// 0.1. Fewer than two values give #NUM!.
FinOutcome FinInternalRate(const std::vector<double>& values, double guess);
// The present value of values paid at the ends of periods 1, 2, ...
FinOutcome FinNetPresentValue(double rate, const std::vector<double>& values);
// Modified internal rate over values at periods 0, 1, ...
FinOutcome FinModifiedRate(const std::vector<double>& values, double financeRate,
                           double reinvestRate);

// Fixed-declining-balance depreciation of one period (month: months of
// the first year); the rate is rounded to three decimals as ROUND does.
FinOutcome FinFixedDeclining(double cost, double salvage, double life, int period, int month);
// Declining-balance depreciation from start to end, at `factor` times the
// straight-line rate, switching to straight line unless noSwitch.
FinOutcome FinDecliningBalance(double cost, double salvage, double life, double start, double end,
                               double factor, bool noSwitch);
