// The bodies the catalogue (func_table.cpp) names, by the family file that
// defines them. One body may serve several rows (FINDB is FIND's body).
#pragma once

#include "engine/core/functions/func_args.h"

// fn_math.cpp
void AbsFn(const CWBArgs& a);
// Every body has the signature of a plain function over CWBArgs, so a row of kFunctions can hold
// its address. A new body needs its declaration here, its definition in the family file and at
// least one row in that table. The row's bounds tell the body how many slots it can expect.
void AcosFn(const CWBArgs& a);
void AcoshFn(const CWBArgs& a);
void AsinFn(const CWBArgs& a);
void AsinhFn(const CWBArgs& a);
void AtanFn(const CWBArgs& a);
// The row fixes the count at two. Slot 0 holds the first argument and also receives the result, so
// a two-argument body has to read both operands before it sets its result.
void Atan2Fn(const CWBArgs& a);
void AtanhFn(const CWBArgs& a);
void CosFn(const CWBArgs& a);
void CoshFn(const CWBArgs& a);
void ExpFn(const CWBArgs& a);
void FactFn(const CWBArgs& a);
void LnFn(const CWBArgs& a);
// The row allows one or two arguments. With one, a.count is 1 and slot 1 must not be touched;
// Given(1) tests the count first and also answers false for an argument that was left empty.
void LogFn(const CWBArgs& a);
void Log10Fn(const CWBArgs& a);
void ModFn(const CWBArgs& a);
// The row takes no arguments, so a.count is 0, yet a.first must still point to a slot, because the
// result is written there.
void PiFn(const CWBArgs& a);
void RandFn(const CWBArgs& a);
void SignFn(const CWBArgs& a);
void SinFn(const CWBArgs& a);
void SinhFn(const CWBArgs& a);
void SqrtFn(const CWBArgs& a);
void TanFn(const CWBArgs& a);
void TanhFn(const CWBArgs& a);

// fn_math_round.cpp
void RoundFn(const CWBArgs& a);
void RoundDownFn(const CWBArgs& a);
void RoundUpFn(const CWBArgs& a);
void TruncFn(const CWBArgs& a);
void IntFn(const CWBArgs& a);
void CeilingFn(const CWBArgs& a);
void FloorFn(const CWBArgs& a);
void EvenFn(const CWBArgs& a);
void OddFn(const CWBArgs& a);

// fn_math_sums.cpp
void SumFn(const CWBArgs& a);
void ProductFn(const CWBArgs& a);
void SumSqFn(const CWBArgs& a);
void SumIfFn(const CWBArgs& a);
void SumProductFn(const CWBArgs& a);

// fn_stats.cpp
void AverageFn(const CWBArgs& a);
void CountFn(const CWBArgs& a);
void CountAFn(const CWBArgs& a);
void CountIfFn(const CWBArgs& a);
void MaxFn(const CWBArgs& a);
void MinFn(const CWBArgs& a);
void StdevFn(const CWBArgs& a);
void StdevpFn(const CWBArgs& a);
void VarFn(const CWBArgs& a);
void VarpFn(const CWBArgs& a);

// fn_logical.cpp
void AndFn(const CWBArgs& a);
void OrFn(const CWBArgs& a);
void NotFn(const CWBArgs& a);
void TrueFn(const CWBArgs& a);
void FalseFn(const CWBArgs& a);
void IfFn(const CWBArgs& a);

// fn_info.cpp
void IsBlankFn(const CWBArgs& a);
void IsErrFn(const CWBArgs& a);
void IsErrorFn(const CWBArgs& a);
void IsLogicalFn(const CWBArgs& a);
void IsNaFn(const CWBArgs& a);
void IsNonTextFn(const CWBArgs& a);
void IsNumberFn(const CWBArgs& a);
void IsRefFn(const CWBArgs& a);
void IsTextFn(const CWBArgs& a);
void NFn(const CWBArgs& a);
void NaFn(const CWBArgs& a);
void TypeFn(const CWBArgs& a);
void ErrorTypeFn(const CWBArgs& a);

// fn_lookup.cpp
void ChooseFn(const CWBArgs& a);
// With bounds 0 to 1 the call may come without an argument, so slot 0 can be read as one only
// after a test of the count.
void RowFn(const CWBArgs& a);
void ColumnFn(const CWBArgs& a);
void RowsFn(const CWBArgs& a);
void ColumnsFn(const CWBArgs& a);
void AddressFn(const CWBArgs& a);
void IndexFn(const CWBArgs& a);
void OffsetFn(const CWBArgs& a);
void IndirectFn(const CWBArgs& a);

// fn_lookup_search.cpp
void LookupFn(const CWBArgs& a);
void MatchFn(const CWBArgs& a);
void HLookupFn(const CWBArgs& a);
void VLookupFn(const CWBArgs& a);

// fn_text.cpp
void TextAsIsFn(const CWBArgs& a);
void CharFn(const CWBArgs& a);
void CleanFn(const CWBArgs& a);
void CodeFn(const CWBArgs& a);
void ConcatenateFn(const CWBArgs& a);
void DollarFn(const CWBArgs& a);
void ExactFn(const CWBArgs& a);
// Serves the rows FIND (124) and FINDB (205). CWBArgs carries no function number, so the body
// cannot tell which of them called it; a change here changes both. The same holds for the other
// shared text bodies, such as LeftFn and MidFn.
void FindFn(const CWBArgs& a);
void FixedFn(const CWBArgs& a);
void LeftFn(const CWBArgs& a);
void LenFn(const CWBArgs& a);
void LowerFn(const CWBArgs& a);
void MidFn(const CWBArgs& a);
void ProperFn(const CWBArgs& a);
void ReplaceFn(const CWBArgs& a);
void ReptFn(const CWBArgs& a);
void RightFn(const CWBArgs& a);
void SearchFn(const CWBArgs& a);
void SubstituteFn(const CWBArgs& a);
void TFn(const CWBArgs& a);
void TextFn(const CWBArgs& a);
void TrimFn(const CWBArgs& a);
void UpperFn(const CWBArgs& a);
void UsDollarFn(const CWBArgs& a);
void ValueFn(const CWBArgs& a);

// fn_date.cpp
void DateFn(const CWBArgs& a);
void DateValueFn(const CWBArgs& a);
void DayFn(const CWBArgs& a);
void Days360Fn(const CWBArgs& a);
void HourFn(const CWBArgs& a);
void MinuteFn(const CWBArgs& a);
void MonthFn(const CWBArgs& a);
void NowFn(const CWBArgs& a);
void SecondFn(const CWBArgs& a);
void TimeFn(const CWBArgs& a);
void TimeValueFn(const CWBArgs& a);
void TodayFn(const CWBArgs& a);
void WeekdayFn(const CWBArgs& a);
void YearFn(const CWBArgs& a);

// fn_finance.cpp
void DbFn(const CWBArgs& a);
void DdbFn(const CWBArgs& a);
void FvFn(const CWBArgs& a);
void IpmtFn(const CWBArgs& a);
void IrrFn(const CWBArgs& a);
void MirrFn(const CWBArgs& a);
void NperFn(const CWBArgs& a);
void NpvFn(const CWBArgs& a);
void PmtFn(const CWBArgs& a);
void PpmtFn(const CWBArgs& a);
void PvFn(const CWBArgs& a);
void RateFn(const CWBArgs& a);
void SlnFn(const CWBArgs& a);
void SydFn(const CWBArgs& a);
void VdbFn(const CWBArgs& a);

// fn_external.cpp
void RefuseFn(const CWBArgs& a);
// Body of the __ADDIN row, which accepts 0 to 30 arguments. The first one is the name of the
// function called, so a call with arguments of its own has them from slot 1 on.
void ExternalFuncEval(const CWBArgs& a);
