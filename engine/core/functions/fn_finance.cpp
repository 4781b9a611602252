// The financial functions: argument handling around the arithmetic of
// fn_finance_calc.cpp. Cash flows (NPV, IRR, MIRR) are read with the number
// walker: numbers, truth values and the stored numbers of referenced cells.
#include "engine/core/functions/arg_walkers.h"
#include "engine/core/functions/fn_finance_calc.h"
#include "engine/core/functions/func_bodies.h"

#include <algorithm>
#include <vector>

namespace {
void SetOutcome(const CWBArgs& a, const FinOutcome& outcome) {
    if (outcome.ok())
        a.SetNumber(outcome.value);
    else
        a.SetError(outcome.error);
}

// The annuity arguments: the `numbers` slots before the type argument go
// to numbers together (a missing one counts as 0), then the type at slot
// `numbers` to a truth value. False when the call ended in an error.
bool AnnuityArgs(const CWBArgs& a, int numbers, double* values, bool* atStart) {
    const int n = std::min(numbers, a.count);
    if (!CWBValue::ToNumbers(a.first, n))
        return a.KeepFirstError();
    for (int i = 0; i < numbers; ++i)
        values[i] = i < n ? a[i].GetNumber() : 0;
    *atStart = false;
    return !a.Given(numbers) || a.Bool(numbers, atStart);
}

// FV, PV, PMT and NPER: four numbers and the type.
template <FinOutcome (*Formula)(double, double, double, double, bool)>
void Annuity(const CWBArgs& a) {
    double v[4];
    bool atStart;
    if (AnnuityArgs(a, 4, v, &atStart))
        SetOutcome(a, Formula(v[0], v[1], v[2], v[3], atStart));
}

// Collects the numbers the walker hands over.
class CashFlow final : public CWBNumSink {
public:
    int AddNumber(double x) override {
        values.push_back(x);
        return 0;
    }
    std::vector<double> values;
};

// Walks `count` argument slots from slot `from` into flow; on failure the
// first error is kept over all slots of the call.
bool WalkCashFlow(const CWBArgs& a, int from, int count, CashFlow& flow) {
    return WalkNumbers(a.first + from, count, flow) || a.KeepFirstError();
}
} // namespace

void FvFn(const CWBArgs& a) {
    Annuity<FinFutureValue>(a);
}
void NperFn(const CWBArgs& a) {
    Annuity<FinPeriods>(a);
}
void PmtFn(const CWBArgs& a) {
    Annuity<FinPayment>(a);
}
void PvFn(const CWBArgs& a) {
    Annuity<FinPresentValue>(a);
}

void IpmtFn(const CWBArgs& a) {
    double v[5];
    bool atStart;
    if (AnnuityArgs(a, 5, v, &atStart))
        SetOutcome(a, FinInterestPayment(v[0], v[1], v[2], v[3], v[4], atStart));
}

void PpmtFn(const CWBArgs& a) {
    double v[5];
    bool atStart;
    if (!AnnuityArgs(a, 5, v, &atStart))
        return;
    const FinOutcome payment = FinPayment(v[0], v[2], v[3], v[4], atStart);
    if (!payment.ok())
        return SetOutcome(a, payment);
    const FinOutcome interest = FinInterestPayment(v[0], v[1], v[2], v[3], v[4], atStart);
    if (!interest.ok())
        return SetOutcome(a, interest);
    a.SetNumber(payment.value - interest.value);
}

void RateFn(const CWBArgs& a) {
    double v[4];
    bool atStart;
    double guess = 0;
    if (!AnnuityArgs(a, 4, v, &atStart) || (a.count > 5 && !a.Number(5, &guess)))
        return;
    SetOutcome(a, FinRate(v[0], v[1], v[2], v[3], atStart, guess));
}

void NpvFn(const CWBArgs& a) {
    double rate = 0;
    CashFlow flow;
    if (!a.Number(0, &rate) || !WalkCashFlow(a, 1, a.count - 1, flow))
        return;
    SetOutcome(a, FinNetPresentValue(rate, flow.values));
}

void IrrFn(const CWBArgs& a) {
    CashFlow flow;
    double guess = 0;
    if (!WalkCashFlow(a, 0, 1, flow) || (a.count > 1 && !a.Number(1, &guess)))
        return;
    SetOutcome(a, FinInternalRate(flow.values, guess));
}

void MirrFn(const CWBArgs& a) {
    if (a[0].IsError()) {
        a.KeepFirstError();
        return;
    }
    double finance = 0, reinvest = 0;
    CashFlow flow;
    if (!a.Number(1, &finance) || !a.Number(2, &reinvest) || !WalkCashFlow(a, 0, 1, flow))
        return;
    SetOutcome(a, FinModifiedRate(flow.values, finance, reinvest));
}

void SlnFn(const CWBArgs& a) {
    if (!CWBValue::ToNumbers(a.first, 3))
        return void(a.KeepFirstError());
    const double cost = a[0].GetNumber(), salvage = a[1].GetNumber(), life = a[2].GetNumber();
    if (life == 0)
        return a.SetError(WBVAL_DIV0);
    a.SetNumber((cost - salvage) / life);
}

void SydFn(const CWBArgs& a) {
    if (!CWBValue::ToNumbers(a.first, 4))
        return void(a.KeepFirstError());
    const double cost = a[0].GetNumber(), salvage = a[1].GetNumber(), life = a[2].GetNumber();
    const double period = a[3].GetNumber();
    if (period <= 0 || life <= 0 || period > life || salvage < 0)
        return a.SetError(WBVAL_NUM);
    a.SetNumber((life - period + 1) * (cost - salvage) / (life * (life + 1) * 0.5));
}

void DbFn(const CWBArgs& a) {
    double cost = 0, salvage = 0, life = 0;
    int period = 0, month = 12;
    if (!a.Number(0, &cost) || !a.Number(1, &salvage) || !a.Number(2, &life) ||
        !a.NonNegativeShort(3, &period) || (a.Given(4) && !a.NonNegativeShort(4, &month)))
        return;
    SetOutcome(a, FinFixedDeclining(cost, salvage, life, period, month));
}

void DdbFn(const CWBArgs& a) {
    if (!CWBValue::ToNumbers(a.first, a.count))
        return void(a.KeepFirstError());
    const double factor = a.count > 4 ? a[4].GetNumber() : 2;
    const double period = a[3].GetNumber();
    SetOutcome(a, FinDecliningBalance(a[0].GetNumber(), a[1].GetNumber(), a[2].GetNumber(),
                                      period - 1, period, factor, true));
}

void VdbFn(const CWBArgs& a) {
    const int numbers = std::min(a.count, 6);
    if (!CWBValue::ToNumbers(a.first, numbers)) {
        a.KeepFirstError();
        return;
    }
    bool noSwitch = false;
    if (a.Given(6) && !a.Bool(6, &noSwitch))
        return;
    const double factor = a.count > 5 ? a[5].GetNumber() : 2;
    SetOutcome(a, FinDecliningBalance(a[0].GetNumber(), a[1].GetNumber(), a[2].GetNumber(),
                                      a[3].GetNumber(), a[4].GetNumber(), factor, noSwitch));
}
