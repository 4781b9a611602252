// The function catalogue: one row per built-in function, the only place
// where a function's number, argument bounds, argument classes and
// behaviour towards recalculation are written. The compiler, the
// evaluator, the recalculation chain, the file reader and the formula
// text writer all ask these rows.
#include "engine/core/functions/func_bodies.h"
#include "engine/core/functions/func_catalogue.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace {
// Short names keep the flags column of the table narrow. This one is not limited to the clock and
// random rows (NOW, TODAY, RAND): INDEX, ROWS, COLUMNS, OFFSET, INDIRECT and CALL carry it too, so
// removing it from a row changes how that function is recalculated.
constexpr WORD kVolatile = kFuncVolatile;
// Carried by IF, CHOOSE, INDIRECT and OFFSET, whose result can be a reference instead of a plain
// value. INDEX does not carry it.
constexpr WORD kRef = kFuncReturnsRef;
// Carried by INDIRECT and OFFSET, which can read cells that their arguments do not name.
// OFFSET(A1,2,0) leads to A3, although the formula mentions only A1. Both rows are volatile as
// well.
constexpr WORD kHidden = kFuncReadsHidden;
// Only the __ADDIN row has this flag, and it has it in place of kVolatile, not beside it. Keep the
// two apart when adding a row.
constexpr WORD kChainOnly = kFuncVolatileForChain;
// LoadFuncNames passes over a row with its own name, so its entry among the localized names stays
// empty and GetName falls back to the name written in the table. Here that is __ADDIN alone.
constexpr WORD kOwnName = kFuncOwnName;

// Argument classes (func.h): "V" values, "R" references, the last letter
// standing for every later argument.
// clang-format off
constexpr CWBFunc kFunctions[] = {
    // name          number  min max classes flags                      body
    // Mathematics and trigonometry
    {"ABS",             24,   1,  1, "V",   0,                          AbsFn},
    {"ACOS",            99,   1,  1, "V",   0,                          AcosFn},
    {"ACOSH",          233,   1,  1, "V",   0,                          AcoshFn},
    {"ASIN",            98,   1,  1, "V",   0,                          AsinFn},
    {"ASINH",          232,   1,  1, "V",   0,                          AsinhFn},
    {"ATAN",            18,   1,  1, "V",   0,                          AtanFn},
    {"ATAN2",           97,   2,  2, "V",   0,                          Atan2Fn},
    {"ATANH",          234,   1,  1, "V",   0,                          AtanhFn},
    {"CEILING",        288,   2,  2, "V",   0,                          CeilingFn},
    {"COS",             16,   1,  1, "V",   0,                          CosFn},
    {"COSH",           230,   1,  1, "V",   0,                          CoshFn},
    {"EVEN",           279,   1,  1, "V",   0,                          EvenFn},
    {"EXP",             21,   1,  1, "V",   0,                          ExpFn},
    {"FACT",           184,   1,  1, "V",   0,                          FactFn},
    {"FLOOR",          285,   2,  2, "V",   0,                          FloorFn},
    {"INT",             25,   1,  1, "V",   0,                          IntFn},
    {"LN",              22,   1,  1, "V",   0,                          LnFn},
    {"LOG",            109,   1,  2, "V",   0,                          LogFn},
    {"LOG10",           23,   1,  1, "V",   0,                          Log10Fn},
    {"MOD",             39,   2,  2, "V",   0,                          ModFn},
    {"ODD",            298,   1,  1, "V",   0,                          OddFn},
    {"PI",              19,   0,  0, "V",   0,                          PiFn},
    {"PRODUCT",        183,   1, 30, "R",   0,                          ProductFn},
    {"RAND",            63,   0,  0, "V",   kVolatile,                  RandFn},
    {"ROUND",           27,   2,  2, "V",   0,                          RoundFn},
    {"ROUNDDOWN",      213,   2,  2, "V",   0,                          RoundDownFn},
    {"ROUNDUP",        212,   2,  2, "V",   0,                          RoundUpFn},
    {"SIGN",            26,   1,  1, "V",   0,                          SignFn},
    {"SIN",             15,   1,  1, "V",   0,                          SinFn},
    {"SINH",           229,   1,  1, "V",   0,                          SinhFn},
    {"SQRT",            20,   1,  1, "V",   0,                          SqrtFn},
    {"SUM",       kFuncSum,   1, 30, "R",   0,                          SumFn},
    {"SUMIF",          345,   2,  3, "RVR", 0,                          SumIfFn},
    {"SUMPRODUCT",     228,   1, 30, "R",   0,                          SumProductFn},
    {"SUMSQ",          321,   1, 30, "R",   0,                          SumSqFn},
    {"TAN",             17,   1,  1, "V",   0,                          TanFn},
    {"TANH",           231,   1,  1, "V",   0,                          TanhFn},
    {"TRUNC",          197,   1,  2, "V",   0,                          TruncFn},
    // Statistics
    {"AVERAGE",          5,   1, 30, "R",   0,                          AverageFn},
    {"COUNT",            0,   1, 30, "R",   0,                          CountFn},
    {"COUNTA",         169,   1, 30, "R",   0,                          CountAFn},
    {"COUNTIF",        346,   2,  2, "V",   0,                          CountIfFn},
    {"MAX",              7,   1, 30, "R",   0,                          MaxFn},
    {"MIN",              6,   1, 30, "R",   0,                          MinFn},
    {"STDEV",           12,   1, 30, "R",   0,                          StdevFn},
    {"STDEVP",         193,   1, 30, "R",   0,                          StdevpFn},
    {"VAR",             46,   1, 30, "R",   0,                          VarFn},
    {"VARP",           194,   1, 30, "R",   0,                          VarpFn},
    // Logical
    {"AND",             36,   1, 30, "R",   0,                          AndFn},
    {"FALSE",   kFuncFalse,   0,  0, "V",   0,                          FalseFn},
    {"IF",         kFuncIf,   2,  3, "VRR", kRef,                       IfFn},
    {"NOT",             38,   1,  1, "V",   0,                          NotFn},
    {"OR",              37,   1, 30, "R",   0,                          OrFn},
    {"TRUE",     kFuncTrue,   0,  0, "V",   0,                          TrueFn},
    // Information
    {"ERROR.TYPE",     261,   1,  1, "V",   0,                          ErrorTypeFn},
    {"ISBLANK",        129,   1,  1, "V",   0,                          IsBlankFn},
    {"ISERR",          126,   1,  1, "V",   0,                          IsErrFn},
    {"ISERROR",          3,   1,  1, "V",   0,                          IsErrorFn},
    {"ISLOGICAL",      198,   1,  1, "V",   0,                          IsLogicalFn},
    {"ISNA",             2,   1,  1, "V",   0,                          IsNaFn},
    {"ISNONTEXT",      190,   1,  1, "V",   0,                          IsNonTextFn},
    {"ISNUMBER",       128,   1,  1, "V",   0,                          IsNumberFn},
    {"ISREF",          105,   1,  1, "R",   0,                          IsRefFn},
    {"ISTEXT",         127,   1,  1, "V",   0,                          IsTextFn},
    {"N",              131,   1,  1, "R",   0,                          NFn},
    {"NA",              10,   0,  0, "V",   0,                          NaFn},
    {"TYPE",            86,   1,  1, "V",   0,                          TypeFn},
    // Lookup and reference
    {"ADDRESS",        219,   2,  5, "V",   0,                          AddressFn},
    {"CHOOSE", kFuncChoose,   2, 30, "VR",  kRef,                       ChooseFn},
    {"COLUMN",           9,   0,  1, "R",   0,                          ColumnFn},
    {"COLUMNS",         77,   1,  1, "R",   kVolatile,                  ColumnsFn},
    {"HLOOKUP",        101,   3,  4, "VRV", 0,                          HLookupFn},
    {"INDEX",           29,   1,  4, "RV",  kVolatile,                  IndexFn},
    {"INDIRECT",       148,   1,  2, "V",   kVolatile | kRef | kHidden, IndirectFn},
    {"LOOKUP",          28,   2,  3, "VRR", 0,                          LookupFn},
    {"MATCH",           64,   2,  3, "VRR", 0,                          MatchFn},
    {"OFFSET",          78,   3,  5, "RV",  kVolatile | kRef | kHidden, OffsetFn},
    {"ROW",              8,   0,  1, "R",   0,                          RowFn},
    {"ROWS",            76,   1,  1, "R",   kVolatile,                  RowsFn},
    {"VLOOKUP",        102,   3,  4, "VRV", 0,                          VLookupFn},
    // Text: engine text is single-byte, so the byte forms (FINDB, ...) are
    // the character forms under their own numbers.
    {"ASC",            214,   1,  1, "V",   0,                          TextAsIsFn},
    {"CHAR",           111,   1,  1, "V",   0,                          CharFn},
    {"CLEAN",          162,   1,  1, "V",   0,                          CleanFn},
    {"CODE",           121,   1,  1, "V",   0,                          CodeFn},
    {"CONCATENATE",    336,   2, 30, "V",   0,                          ConcatenateFn},
    {"DBCS",           215,   1,  1, "V",   0,                          TextAsIsFn},
    {"DOLLAR",          13,   1,  2, "V",   0,                          DollarFn},
    {"EXACT",          117,   2,  2, "V",   0,                          ExactFn},
    {"FIND",           124,   2,  3, "V",   0,                          FindFn},
    {"FINDB",          205,   2,  3, "V",   0,                          FindFn},
    {"FIXED",           14,   1,  3, "V",   0,                          FixedFn},
    {"LEFT",           115,   1,  2, "V",   0,                          LeftFn},
    {"LEFTB",          208,   1,  2, "V",   0,                          LeftFn},
    {"LEN",             32,   1,  1, "V",   0,                          LenFn},
    {"LENB",           211,   1,  1, "V",   0,                          LenFn},
    {"LOWER",          112,   1,  1, "V",   0,                          LowerFn},
    {"MID",             31,   3,  3, "V",   0,                          MidFn},
    {"MIDB",           210,   3,  3, "V",   0,                          MidFn},
    {"PROPER",         114,   1,  1, "V",   0,                          ProperFn},
    {"REPLACE",        119,   4,  4, "V",   0,                          ReplaceFn},
    {"REPLACEB",       207,   4,  4, "V",   0,                          ReplaceFn},
    {"REPT",            30,   2,  2, "V",   0,                          ReptFn},
    {"RIGHT",          116,   1,  2, "V",   0,                          RightFn},
    {"RIGHTB",         209,   1,  2, "V",   0,                          RightFn},
    {"SEARCH",          82,   2,  3, "V",   0,                          SearchFn},
    {"SEARCHB",        206,   2,  3, "V",   0,                          SearchFn},
    {"SUBSTITUTE",     120,   3,  4, "V",   0,                          SubstituteFn},
    {"T",              130,   1,  1, "R",   0,                          TFn},
    {"TEXT",            48,   2,  2, "V",   0,                          TextFn},
    {"TRIM",           118,   1,  1, "V",   0,                          TrimFn},
    {"UPPER",          113,   1,  1, "V",   0,                          UpperFn},
    {"USDOLLAR",       204,   1,  2, "V",   0,                          UsDollarFn},
    {"VALUE",           33,   1,  1, "V",   0,                          ValueFn},
    // Date and time
    {"DATE",            65,   3,  3, "V",   0,                          DateFn},
    {"DATEVALUE",      140,   1,  1, "V",   0,                          DateValueFn},
    {"DAY",             67,   1,  1, "V",   0,                          DayFn},
    {"DAYS360",        220,   2,  3, "V",   0,                          Days360Fn},
    {"HOUR",            71,   1,  1, "V",   0,                          HourFn},
    {"MINUTE",          72,   1,  1, "V",   0,                          MinuteFn},
    {"MONTH",           68,   1,  1, "V",   0,                          MonthFn},
    {"NOW",             74,   0,  0, "V",   kVolatile,                  NowFn},
    {"SECOND",          73,   1,  1, "V",   0,                          SecondFn},
    {"TIME",            66,   3,  3, "V",   0,                          TimeFn},
    {"TIMEVALUE",      141,   1,  1, "V",   0,                          TimeValueFn},
    {"TODAY",          221,   0,  0, "V",   kVolatile,                  TodayFn},
    {"WEEKDAY",         70,   1,  2, "V",   0,                          WeekdayFn},
    {"YEAR",            69,   1,  1, "V",   0,                          YearFn},
    // Financial
    {"DB",             247,   4,  5, "V",   0,                          DbFn},
    {"DDB",            144,   4,  5, "V",   0,                          DdbFn},
    {"FV",              57,   3,  5, "V",   0,                          FvFn},
    {"IPMT",           167,   4,  6, "V",   0,                          IpmtFn},
    {"IRR",             62,   1,  2, "RV",  0,                          IrrFn},
    {"MIRR",            61,   3,  3, "RV",  0,                          MirrFn},
    {"NPER",            58,   3,  5, "V",   0,                          NperFn},
    {"NPV",             11,   1, 30, "VR",  0,                          NpvFn},
    {"PMT",             59,   3,  5, "V",   0,                          PmtFn},
    {"PPMT",           168,   4,  6, "V",   0,                          PpmtFn},
    {"PV",              56,   3,  5, "V",   0,                          PvFn},
    {"RATE",            60,   3,  6, "V",   0,                          RateFn},
    {"SLN",            142,   3,  3, "V",   0,                          SlnFn},
    {"SYD",            143,   4,  4, "V",   0,                          SydFn},
    {"VDB",            222,   5,  7, "V",   0,                          VdbFn},
    // External code: the engine never loads a library, so CALL and
    // REGISTER.ID refuse; a function the engine does not know is an add-in
    // call, whose name is its first argument.
    {"CALL",           150,   1, 50, "V",   kVolatile,                  RefuseFn},
    {"REGISTER.ID",    267,   2, 50, "V",   0,                          RefuseFn},
    {"__ADDIN",  kFuncAddIn,  0, 30, "R",   kChainOnly | kOwnName,      ExternalFuncEval},
};
// clang-format on

// Every row is well formed and owns its number and its name. Numbers are
// marked off in their slots and names compared as neighbours once sorted,
// so the check stays cheap enough for every compiler's constant evaluation.
constexpr bool RowsAreSound() {
    // One mark per function number, all false at the start. The array is indexed directly by
    // f.number, so the range test at the top of the loop has to come before any use of it.
    std::array<bool, kWBFuncSlots> numberTaken{};
    // Sized to exactly one entry per row. Spare entries would stay empty, compare equal to each
    // other after the sort and be reported as a duplicate name.
    std::array<std::string_view, std::size(kFunctions)> names{};
    // The next free entry in names. A faulty row leaves the function at once, so when the loop
    // runs to its end this equals the number of rows and the whole array is filled.
    std::size_t count = 0;
    for (const CWBFunc& f : kFunctions) {
        // Equal bounds are valid and mean a fixed count, as in 2, 2 for MOD or 0, 0 for PI. The
        // class string needs at least one letter even for a function without arguments, because
        // the last letter stands for every later slot; PI therefore still says "V".
        if (f.number >= kWBFuncSlots || f.minArgs > f.maxArgs || f.argClasses[0] == '\0')
            return false;
        // Checks each letter of the class string. "RVR" for SUMIF gives slot 0 a reference, slot 1
        // a value and slot 2 a reference. "RV" for OFFSET gives slot 0 a reference and, by
        // repeating the last letter, slots 1 to 4 values. Another letter, or a lower-case one,
        // stops the build.
        for (const char* c = f.argClasses; *c != '\0'; ++c)
            if (*c != 'V' && *c != 'R')
                return false;
        // A fixed count fits the calling convention's four slots.
        if (!f.IsVarArgs() && f.maxArgs > 4)
            return false;
        // Two rows with one number would not fail by themselves: BySlot would let the later row
        // overwrite the earlier one, and the earlier could no longer be found by number. Rows may
        // share a body but not a number, so FIND has 124 and FINDB has 205.
        if (numberTaken[f.number])
            return false;
        // Set only after the test above; marked earlier, every row would find its own number
        // taken.
        numberTaken[f.number] = true;
        // The view points at the string literal of the row and copies nothing. Views are used
        // because they compare by their characters, where two plain char pointers would compare by
        // address.
        names[count++] = f.englishName;
    }
    // adjacent_find looks only at direct neighbours, so equal names must first be brought
    // together: FIND, LEN, FIND becomes FIND, FIND, LEN. Only the views are reordered; kFunctions
    // keeps its order, on which AllFunctions depends.
    std::sort(names.begin(), names.end());
    // Reaching the end means that no two neighbours are equal, so the names are unique. This
    // comparison is exact while FuncByName ignores case, so write new names in capitals like the
    // present ones; two names differing only in case would pass here, and a lookup would return
    // just the first.
    return std::adjacent_find(names.begin(), names.end()) == names.end();
}
// A bad row stops the build here, so nothing is checked at run time. BySlot below relies on it:
// numbers within the slots and one row for each number.
static_assert(RowsAreSound());

// Turns the table, which is grouped by family, into an index by function number. The row {"ABS",
// 24, ...} stands first in the table and its address goes into slots[24], so a lookup by number
// takes one array access and no search.
constexpr std::array<const CWBFunc*, kWBFuncSlots> BySlot() {
    // The braces set every slot to null. A number that no row claims keeps that null, which is how
    // FuncByNumber reports it.
    std::array<const CWBFunc*, kWBFuncSlots> slots{};
    // The loop variable must stay a reference. Taken by value, f would be a copy local to the
    // loop, and the stored address would not be that of the row in kFunctions.
    for (const CWBFunc& f : kFunctions)
        slots[f.number] = &f;
    return slots;
}
// Computed by the compiler, so the index is ready before any code runs. Lookups by number
// therefore do not depend on a start-up step or on the order in which static objects are
// initialized.
constexpr std::array<const CWBFunc*, kWBFuncSlots> kBySlot = BySlot();
} // namespace

// The span refers to the static table itself, so pointers to its rows, such as those FuncByName
// returns, hold for the whole run of the program. Its order is the table's order, which decides
// which row wins when two localized names are equal.
std::span<const CWBFunc> AllFunctions() {
    return kFunctions;
}

// Takes a plain int so that a number from outside, such as one read from a file, can be passed
// without a test by the caller. With 347 slots, -1 and 347 give null, while 346 is the last slot
// and gives COUNTIF.
const CWBFunc* FuncByNumber(int number) {
    if (number < 0 || number >= kWBFuncSlots)
        return nullptr;
    // The cast comes after the range test because a negative int would turn into a huge index. The
    // result can still be null inside the range, so callers have to test it before using the row.
    return kBySlot[static_cast<std::size_t>(number)];
}
