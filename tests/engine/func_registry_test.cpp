// The function table: every record's number, bounds, reference mask and
// flags against the table below; the volatile and reference-returning
// sets; slots, unknown numbers and names in both modes.
#include "engine/core/functions/func_registry.h"
#include "engine/core/framework/res_string.h"
#include "model_test_support.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {
// The first five families must always be registered, while the other four may be absent, but only
// all together. IsCoreFamily draws that line, so a new family has to be placed on one side of it.
enum class Family { kMath, kStats, kLogical, kInfo, kLookup, kText, kDate, kFinance, kExternal };

// One expected record. The numbers are written out here and not taken from the engine's own
// catalogue, so a slip there shows up as a difference.
struct Row {
    const char* name;
    // The slot that Find looks up, and also the offset of the function's name from kWBFuncNameBase
    // in the string table.
    int number;
    int minArgs;
    // Equal bounds mean a fixed argument count; bounds that differ mean the record must report
    // IsVarArgs.
    int maxArgs;
    // A bit mask, compared as a whole: 5 for SUMIF is binary 101, and 254 for CHOOSE is the low
    // eight bits without the lowest.
    int refMask;
    // Holds only these two flags. The test masks the record's other flags away before comparing,
    // so they need no entry here.
    int flags; // volatile, returns a reference
    // Not compared with anything in the record; it only decides whether the function may be
    // absent.
    Family family;
};

// A function added to the engine needs a row here, or EveryRecordMatchesItsRow stops at it as
// unknown. Names and numbers must stay unique, because RowOf returns the first row with a name and
// each number belongs to a single record.
constexpr Row kRows[] = {
    {"ABS", 24, 1, 1, 0, 0, Family::kMath},
    {"ACOS", 99, 1, 1, 0, 0, Family::kMath},
    {"ACOSH", 233, 1, 1, 0, 0, Family::kMath},
    {"ASIN", 98, 1, 1, 0, 0, Family::kMath},
    {"ASINH", 232, 1, 1, 0, 0, Family::kMath},
    {"ATAN", 18, 1, 1, 0, 0, Family::kMath},
    {"ATAN2", 97, 2, 2, 0, 0, Family::kMath},
    {"ATANH", 234, 1, 1, 0, 0, Family::kMath},
    {"CEILING", 288, 2, 2, 0, 0, Family::kMath},
    {"COS", 16, 1, 1, 0, 0, Family::kMath},
    {"COSH", 230, 1, 1, 0, 0, Family::kMath},
    {"EVEN", 279, 1, 1, 0, 0, Family::kMath},
    {"EXP", 21, 1, 1, 0, 0, Family::kMath},
    {"FACT", 184, 1, 1, 0, 0, Family::kMath},
    {"FLOOR", 285, 2, 2, 0, 0, Family::kMath},
    {"INT", 25, 1, 1, 0, 0, Family::kMath},
    {"LN", 22, 1, 1, 0, 0, Family::kMath},
    {"LOG", 109, 1, 2, 0, 0, Family::kMath},
    {"LOG10", 23, 1, 1, 0, 0, Family::kMath},
    {"MOD", 39, 2, 2, 0, 0, Family::kMath},
    {"ODD", 298, 1, 1, 0, 0, Family::kMath},
    {"PI", 19, 0, 0, 0, 0, Family::kMath},
    {"PRODUCT", 183, 1, 30, 255, 0, Family::kMath},
    {"RAND", 63, 0, 0, 0, kFuncVolatile, Family::kMath},
    {"ROUND", 27, 2, 2, 0, 0, Family::kMath},
    {"ROUNDDOWN", 213, 2, 2, 0, 0, Family::kMath},
    {"ROUNDUP", 212, 2, 2, 0, 0, Family::kMath},
    {"SIGN", 26, 1, 1, 0, 0, Family::kMath},
    {"SIN", 15, 1, 1, 0, 0, Family::kMath},
    {"SINH", 229, 1, 1, 0, 0, Family::kMath},
    {"SQRT", 20, 1, 1, 0, 0, Family::kMath},
    {"SUM", 4, 1, 30, 255, 0, Family::kMath},
    {"SUMIF", 345, 2, 3, 5, 0, Family::kMath},
    {"SUMPRODUCT", 228, 1, 30, 255, 0, Family::kMath},
    {"SUMSQ", 321, 1, 30, 255, 0, Family::kMath},
    {"TAN", 17, 1, 1, 0, 0, Family::kMath},
    {"TANH", 231, 1, 1, 0, 0, Family::kMath},
    {"TRUNC", 197, 1, 2, 0, 0, Family::kMath},
    {"AVERAGE", 5, 1, 30, 255, 0, Family::kStats},
    {"COUNT", 0, 1, 30, 255, 0, Family::kStats},
    {"COUNTA", 169, 1, 30, 255, 0, Family::kStats},
    {"COUNTIF", 346, 2, 2, 0, 0, Family::kStats},
    {"MAX", 7, 1, 30, 255, 0, Family::kStats},
    {"MIN", 6, 1, 30, 255, 0, Family::kStats},
    {"STDEV", 12, 1, 30, 255, 0, Family::kStats},
    {"STDEVP", 193, 1, 30, 255, 0, Family::kStats},
    {"VAR", 46, 1, 30, 255, 0, Family::kStats},
    {"VARP", 194, 1, 30, 255, 0, Family::kStats},
    {"AND", 36, 1, 30, 255, 0, Family::kLogical},
    {"OR", 37, 1, 30, 255, 0, Family::kLogical},
    {"NOT", 38, 1, 1, 0, 0, Family::kLogical},
    {"TRUE", 34, 0, 0, 0, 0, Family::kLogical},
    {"FALSE", 35, 0, 0, 0, 0, Family::kLogical},
    {"IF", 1, 2, 3, 6, kFuncReturnsRef, Family::kLogical},
    {"ISBLANK", 129, 1, 1, 0, 0, Family::kInfo},
    {"ISERR", 126, 1, 1, 0, 0, Family::kInfo},
    {"ISERROR", 3, 1, 1, 0, 0, Family::kInfo},
    {"ISLOGICAL", 198, 1, 1, 0, 0, Family::kInfo},
    {"ISNA", 2, 1, 1, 0, 0, Family::kInfo},
    {"ISNONTEXT", 190, 1, 1, 0, 0, Family::kInfo},
    {"ISNUMBER", 128, 1, 1, 0, 0, Family::kInfo},
    {"ISREF", 105, 1, 1, 1, 0, Family::kInfo},
    {"ISTEXT", 127, 1, 1, 0, 0, Family::kInfo},
    {"N", 131, 1, 1, 1, 0, Family::kInfo},
    {"NA", 10, 0, 0, 0, 0, Family::kInfo},
    {"TYPE", 86, 1, 1, 0, 0, Family::kInfo},
    {"ERROR.TYPE", 261, 1, 1, 0, 0, Family::kInfo},
    {"ADDRESS", 219, 2, 5, 0, 0, Family::kLookup},
    {"CHOOSE", 100, 2, 30, 254, kFuncReturnsRef, Family::kLookup},
    {"COLUMN", 9, 0, 1, 1, 0, Family::kLookup},
    {"COLUMNS", 77, 1, 1, 1, kFuncVolatile, Family::kLookup},
    {"HLOOKUP", 101, 3, 4, 2, 0, Family::kLookup},
    {"INDEX", 29, 1, 4, 1, kFuncVolatile, Family::kLookup},
    {"INDIRECT", 148, 1, 2, 0, kFuncVolatile | kFuncReturnsRef, Family::kLookup},
    {"LOOKUP", 28, 2, 3, 6, 0, Family::kLookup},
    {"MATCH", 64, 2, 3, 6, 0, Family::kLookup},
    {"OFFSET", 78, 3, 5, 1, kFuncVolatile | kFuncReturnsRef, Family::kLookup},
    {"ROW", 8, 0, 1, 1, 0, Family::kLookup},
    {"ROWS", 76, 1, 1, 1, kFuncVolatile, Family::kLookup},
    {"VLOOKUP", 102, 3, 4, 2, 0, Family::kLookup},
    {"ASC", 214, 1, 1, 0, 0, Family::kText},
    {"CHAR", 111, 1, 1, 0, 0, Family::kText},
    {"CLEAN", 162, 1, 1, 0, 0, Family::kText},
    {"CODE", 121, 1, 1, 0, 0, Family::kText},
    {"CONCATENATE", 336, 2, 30, 0, 0, Family::kText},
    {"DBCS", 215, 1, 1, 0, 0, Family::kText},
    {"DOLLAR", 13, 1, 2, 0, 0, Family::kText},
    {"EXACT", 117, 2, 2, 0, 0, Family::kText},
    {"FIND", 124, 2, 3, 0, 0, Family::kText},
    {"FINDB", 205, 2, 3, 0, 0, Family::kText},
    {"FIXED", 14, 1, 3, 0, 0, Family::kText},
    {"LEFT", 115, 1, 2, 0, 0, Family::kText},
    {"LEFTB", 208, 1, 2, 0, 0, Family::kText},
    {"LEN", 32, 1, 1, 0, 0, Family::kText},
    {"LENB", 211, 1, 1, 0, 0, Family::kText},
    {"LOWER", 112, 1, 1, 0, 0, Family::kText},
    {"MID", 31, 3, 3, 0, 0, Family::kText},
    {"MIDB", 210, 3, 3, 0, 0, Family::kText},
    {"PROPER", 114, 1, 1, 0, 0, Family::kText},
    {"REPLACE", 119, 4, 4, 0, 0, Family::kText},
    {"REPLACEB", 207, 4, 4, 0, 0, Family::kText},
    {"REPT", 30, 2, 2, 0, 0, Family::kText},
    {"RIGHT", 116, 1, 2, 0, 0, Family::kText},
    {"RIGHTB", 209, 1, 2, 0, 0, Family::kText},
    {"SEARCH", 82, 2, 3, 0, 0, Family::kText},
    {"SEARCHB", 206, 2, 3, 0, 0, Family::kText},
    {"SUBSTITUTE", 120, 3, 4, 0, 0, Family::kText},
    {"T", 130, 1, 1, 1, 0, Family::kText},
    {"TEXT", 48, 2, 2, 0, 0, Family::kText},
    {"TRIM", 118, 1, 1, 0, 0, Family::kText},
    {"UPPER", 113, 1, 1, 0, 0, Family::kText},
    {"USDOLLAR", 204, 1, 2, 0, 0, Family::kText},
    {"VALUE", 33, 1, 1, 0, 0, Family::kText},
    {"DATE", 65, 3, 3, 0, 0, Family::kDate},
    {"DATEVALUE", 140, 1, 1, 0, 0, Family::kDate},
    {"DAY", 67, 1, 1, 0, 0, Family::kDate},
    {"DAYS360", 220, 2, 3, 0, 0, Family::kDate},
    {"HOUR", 71, 1, 1, 0, 0, Family::kDate},
    {"MINUTE", 72, 1, 1, 0, 0, Family::kDate},
    {"MONTH", 68, 1, 1, 0, 0, Family::kDate},
    {"NOW", 74, 0, 0, 0, kFuncVolatile, Family::kDate},
    {"SECOND", 73, 1, 1, 0, 0, Family::kDate},
    {"TIME", 66, 3, 3, 0, 0, Family::kDate},
    {"TIMEVALUE", 141, 1, 1, 0, 0, Family::kDate},
    {"TODAY", 221, 0, 0, 0, kFuncVolatile, Family::kDate},
    {"WEEKDAY", 70, 1, 2, 0, 0, Family::kDate},
    {"YEAR", 69, 1, 1, 0, 0, Family::kDate},
    {"FV", 57, 3, 5, 0, 0, Family::kFinance},
    {"PV", 56, 3, 5, 0, 0, Family::kFinance},
    {"PMT", 59, 3, 5, 0, 0, Family::kFinance},
    {"NPER", 58, 3, 5, 0, 0, Family::kFinance},
    {"IPMT", 167, 4, 6, 0, 0, Family::kFinance},
    {"PPMT", 168, 4, 6, 0, 0, Family::kFinance},
    {"RATE", 60, 3, 6, 0, 0, Family::kFinance},
    {"NPV", 11, 1, 30, 254, 0, Family::kFinance},
    {"IRR", 62, 1, 2, 1, 0, Family::kFinance},
    {"MIRR", 61, 3, 3, 1, 0, Family::kFinance},
    {"SLN", 142, 3, 3, 0, 0, Family::kFinance},
    {"SYD", 143, 4, 4, 0, 0, Family::kFinance},
    {"DB", 247, 4, 5, 0, 0, Family::kFinance},
    {"DDB", 144, 4, 5, 0, 0, Family::kFinance},
    {"VDB", 222, 5, 7, 0, 0, Family::kFinance},
    {"CALL", 150, 1, 50, 0, kFuncVolatile, Family::kExternal},
    {"REGISTER.ID", 267, 2, 50, 0, 0, Family::kExternal},
    {"__ADDIN", 255, 0, 30, 255, 0, Family::kExternal},
};

// The match is exact, including case, and goes by the English name. An unknown name gives a null
// pointer, which the caller has to check before using the row.
const Row* RowOf(const char* name) {
    for (const Row& row : kRows)
        if (std::string(row.name) == name)
            return &row;
    return nullptr;
}

bool IsCoreFamily(Family family) {
    return family == Family::kMath || family == Family::kStats || family == Family::kLogical ||
           family == Family::kInfo || family == Family::kLookup;
}

class FuncRegistryTest : public ModelTest {};

// This goes from the records to the rows and the next test from the rows to the records. Both
// directions are needed: this one finds unknown or wrong records, the other finds missing ones.
TEST_F(FuncRegistryTest, EveryRecordMatchesItsRow) {
    for (CWBFunc* func : Functions().All()) {
        const Row* row = RowOf(func->GetEnglishName());
        // This has to be an assertion that ends the test, since the row is dereferenced right
        // after it.
        ASSERT_NE(row, nullptr) << func->GetEnglishName() << " is no known function";
        // Adds the function's name to every failure below, which would otherwise show only two
        // differing numbers.
        SCOPED_TRACE(row->name);
        EXPECT_EQ(func->GetNumber(), row->number);
        EXPECT_EQ(func->GetMinArgs(), row->minArgs);
        EXPECT_EQ(func->GetMaxArgs(), row->maxArgs);
        EXPECT_EQ(func->GetRefMask(), row->refMask);
        EXPECT_EQ(func->GetFlags() & (kFuncVolatile | kFuncReturnsRef), row->flags);
        EXPECT_EQ(func->IsVarArgs(), row->minArgs != row->maxArgs);
        if (!func->IsVarArgs()) {
            // The distance is one less than the argument count: 1 for ROUND with two arguments, 0
            // for ABS and -1 for PI, which takes none.
            EXPECT_EQ(func->GetArgDistance(), row->minArgs - 1);
        }
        // Looking the number up must lead back to this very object, so a second record carrying
        // the same number would be caught here.
        EXPECT_EQ(Functions().Find(row->number), func);
    }
}

TEST_F(FuncRegistryTest, EveryRowIsRegistered) {
    // A single function found outside the core families makes the rows of all those families
    // required, so a partly registered set fails.
    bool othersPresent = false;
    for (const Row& row : kRows)
        if (!IsCoreFamily(row.family) && Functions().Find(row.number) != nullptr)
            othersPresent = true;
    // This needs a second pass, because othersPresent is settled only after the whole table has
    // been looked at.
    for (const Row& row : kRows) {
        if (!IsCoreFamily(row.family) && !othersPresent)
            continue; // families not merged in yet
        CWBFunc* func = Functions().Find(row.number);
        ASSERT_NE(func, nullptr) << row.name;
        EXPECT_STREQ(func->GetEnglishName(), row.name);
    }
}

TEST_F(FuncRegistryTest, VolatileAndReferenceSetsAreExact) {
    // Sets make the comparison independent of the order of registration, and a failure prints the
    // names.
    std::set<std::string> isVolatile;
    std::set<std::string> returnsRef;
    for (CWBFunc* func : Functions().All()) {
        if (func->IsVolatile())
            isVolatile.insert(func->GetEnglishName());
        if (func->ReturnsRef())
            returnsRef.insert(func->GetEnglishName());
    }
    std::set<std::string> expectVolatile;
    // Only names that are registered are expected, because NOW, TODAY and CALL belong to families
    // that may be absent. A volatile function outside this list still fails the comparison.
    for (const char* name :
         {"NOW", "TODAY", "RAND", "INDEX", "ROWS", "COLUMNS", "OFFSET", "INDIRECT", "CALL"})
        if (Functions().FindByName(name, true) != nullptr)
            expectVolatile.insert(name);
    EXPECT_EQ(isVolatile, expectVolatile);
    // This set needs no such filter: IF is a logical function and the other three are lookup
    // functions, so all four belong to families that must be present.
    EXPECT_EQ(returnsRef, (std::set<std::string>{"IF", "CHOOSE", "INDIRECT", "OFFSET"}));
    // Keeps the filter above from hiding a loss: if RAND, OFFSET or INDEX were not registered, it
    // would drop out of both sets and they would still agree.
    EXPECT_TRUE(expectVolatile.count("RAND") && expectVolatile.count("OFFSET") &&
                expectVolatile.count("INDEX"));
}

TEST_F(FuncRegistryTest, SlotsAndUnknownNumbers) {
    EXPECT_EQ(kWBFuncSlots, 347);
    // Covers a number below the range, the unused slot 47 inside it, the first number past the
    // last slot and two far beyond.
    for (int number : {-1, 47, 347, 1000, 65535})
        EXPECT_EQ(Functions().Find(number), nullptr) << number;
    EXPECT_NE(Functions().Find(346), nullptr); // COUNTIF, the last slot
    EXPECT_NE(Functions().Find(0), nullptr);   // COUNT, the first

    // A registry of its own lets the test add and refuse records without touching the process-wide
    // table. It hands back the addresses of the records it was given, so they have to stay alive
    // while it is used.
    FuncRegistry registry;
    CWBNumWalk privateWalker("", kWBUnregisteredFunc);
    // Slot 346 is the highest valid number, so accepting it checks the upper bound of Add from the
    // inside.
    CWBVarFunc last("LAST", 346, 1, 2);
    CWBVarFunc twin("TWIN", 346, 1, 2);
    EXPECT_FALSE(registry.Add(privateWalker));
    EXPECT_TRUE(registry.Add(last));
    EXPECT_FALSE(registry.Add(twin)) << "a number already taken is refused";
    // Refused records must leave no trace: the list holds one entry, slot 346 still leads to the
    // first record, and the name TWIN finds nothing.
    ASSERT_EQ(registry.All().size(), 1u);
    EXPECT_EQ(registry.Find(346), &last);
    EXPECT_EQ(registry.FindByName("TWIN", true), nullptr);
    // A record that was refused for having no slot must not be given a string id for its name
    // either.
    EXPECT_EQ(privateWalker.GetNameId(), 0u);
}

TEST_F(FuncRegistryTest, NamesInEnglishAndLocalizedMode) {
    FuncRegistry registry;
    CWBVarFunc sumProduct("SUMPRODUCT", 228, 1, 30);
    CWBVarFunc registerId("REGISTER.ID", 267, 2, 50);
    CWBFixedFunc abs("ABS", 24, 1);
    CWBFixedFunc unnamed("NONAME", 47, 1); // no string for slot 47
    // This record gets its own name for both modes, so unlike the others it never waits for a
    // string to be loaded.
    CWBFunc addIn("__ADDIN", "__ADDIN", true, 255, 0, 30);
    // The casts give the list one element type; the records are of three different classes and the
    // type could not be deduced without them.
    for (CWBFunc* func : {static_cast<CWBFunc*>(&sumProduct), static_cast<CWBFunc*>(&registerId),
                          static_cast<CWBFunc*>(&abs), static_cast<CWBFunc*>(&unnamed),
                          static_cast<CWBFunc*>(&addIn)})
        ASSERT_TRUE(registry.Add(*func));
    EXPECT_EQ(sumProduct.GetFlags() & kFuncNamePending, kFuncNamePending);
    EXPECT_EQ(addIn.GetFlags() & kFuncNamePending, 0);
    // The localized spellings come from this call, so it has to precede the lookups below. It must
    // also succeed although slot 47 has no string.
    ASSERT_TRUE(registry.LoadNames());

    // Each mode accepts only its own spelling, and case does not matter: "sumproduct" is found in
    // English mode and "Sum_Product" in localized mode, but neither spelling is found in the other
    // mode. A name spelt alike in both, such as ABS, is found either way, and an empty name finds
    // nothing.
    const struct {
        const char* typed;
        bool english;
        CWBFunc* found;
    } cases[] = {
        {"SUMPRODUCT", true, &sumProduct},
        {"sumproduct", true, &sumProduct},
        {"SUM_PRODUCT", false, &sumProduct},
        {"Sum_Product", false, &sumProduct},
        {"SUMPRODUCT", false, nullptr},
        {"SUM_PRODUCT", true, nullptr},
        {"REGISTER.ID", true, &registerId},
        {"REGISTER_ID", false, &registerId},
        {"REGISTER.ID", false, nullptr},
        {"ABS", false, &abs},
        {"ABS", true, &abs},
        {"NONAME", false, &unnamed},
        {"__ADDIN", false, &addIn},
        {"__ADDIN", true, &addIn},
        {"", true, nullptr},
    };
    for (const auto& c : cases)
        EXPECT_EQ(registry.FindByName(c.typed, c.english), c.found)
            << c.typed << (c.english ? " english" : " localized");
    // The flag must be cleared for the record without a string too, which then keeps its English
    // name as the localized one.
    for (CWBFunc* func : registry.All()) {
        EXPECT_EQ(func->GetFlags() & kFuncNamePending, 0) << func->GetEnglishName();
    }
    EXPECT_STREQ(sumProduct.GetName(), "SUM_PRODUCT");
    EXPECT_STREQ(registerId.GetName(), "REGISTER_ID");
    EXPECT_STREQ(unnamed.GetName(), "NONAME");
}

// The engine's strings name every function of the table as it is spelt
// in English, but for the two localized spellings.
TEST_F(FuncRegistryTest, StringTableHoldsEveryLocalizedName) {
    // The rows are not filtered by family here, so the strings must be there even for functions
    // that are not registered.
    for (const Row& row : kRows) {
        if (row.number == 255)
            continue; // the external-function entry keeps its own name
        CString text;
        // The string id is the base plus the function number, so the name of SUM is at
        // kWBFuncNameBase + 4. Changing a function's number therefore means moving its string as
        // well.
        ASSERT_TRUE(LoadEngineString(kWBFuncNameBase + static_cast<UINT>(row.number), text))
            << row.name;
        std::string expected = row.name;
        if (expected == "SUMPRODUCT")
            expected = "SUM_PRODUCT";
        if (expected == "REGISTER.ID")
            expected = "REGISTER_ID";
        EXPECT_EQ(std::string(text.GetString()), expected);
    }
}
} // namespace

namespace {
// The start-up step gives the process-wide table its localized names.
TEST_F(FuncRegistryTest, StartupStepLoadsTheTablesNames) {
    // The checks below use the shared table and not a local registry, so they depend on this call
    // having filled in its names.
    ASSERT_TRUE(LoadFuncNames());
    CWBFunc* sumProduct = Functions().Find(228);
    ASSERT_NE(sumProduct, nullptr);
    EXPECT_EQ(Functions().FindByName("SUM_PRODUCT", false), sumProduct);
    EXPECT_EQ(Functions().FindByName("SUMPRODUCT", true), sumProduct);
    // A lower-case name must also be found in localized mode, and must lead to the record in slot
    // 4.
    EXPECT_EQ(Functions().FindByName("sum", false), Functions().Find(4));
    for (CWBFunc* func : Functions().All())
        EXPECT_EQ(func->GetFlags() & kFuncNamePending, 0) << func->GetEnglishName();
}
} // namespace
