// The carry-forward rules without a window: stage 1 by sheet, stage 2 step
// by step, whole amounts and the tax-year roll, through a workbook that
// records what is written.
#include "recording_sink.h"

#include "Ledgerly/forms/CarryForwardRules.h"
#include "platform/oledatetime.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using carry::Treatment;

// Columns by letter, so that the cases read as the forms do.
constexpr int A = 1, B = 2, C = 3, D = 4, E = 5, F = 6, G = 7, H = 8, I = 9, J = 10, K = 11,
              L = 12, M = 13, N = 14, O = 15, P = 16, Q = 17, R = 18, S = 19, T = 20, U = 21,
              X = 24, Y = 25, AA = 27, AH = 34, AJ = 36, AQ = 43;

double Day(int year, int month, int day) { return COleDateTime(year, month, day, 0, 0, 0); }

std::string Joined(const std::vector<std::string>& writes) {
    std::string all;
    for (const std::string& w : writes)
        all += (all.empty() ? "" : " | ") + w;
    return all;
}

TEST(CarryStage1, EachRowOfTheTableDecidesItsCells) {
    const struct {
        const char* sheet;
        int row, col;
        const char* text;
        Treatment want;
    } cases[] = {
        {"INFO_1", 53, C, "a", Treatment::Dropped},
        {"INFO_1", 55, Q, "a", Treatment::Dropped},
        {"INFO_1", 60, A, "a", Treatment::Dropped},
        {"INFO_1", 18, I, "X", Treatment::Dropped},
        {"INFO_1", 20, C, "a", Treatment::Dropped},
        {"INFO_1", 37, G, "a@b.ca", Treatment::Dropped},
        {"INFO_1", 49, J, "a", Treatment::Dropped},
        {"INFO_1", 35, I, "X", Treatment::OnlineMail},
        {"INFO_1", 35, I, "Y", Treatment::AsTyped},
        {"INFO_1", 8, D, "12", Treatment::WholeAmount},
        {"INFO_1", 10, D, "12", Treatment::WholeAmount},
        {"INFO_1", 26, J, "12", Treatment::WholeAmount},
        {"INFO_1", 31, D, "12", Treatment::WholeAmount},
        {"INFO_1", 12, D, "text", Treatment::AsTyped},
        {"INFO_2", 12, D, "text", Treatment::Stage2},
        {"ASSOCIATED", 20, J, "5", Treatment::WholeAmount},
        {"ASSOCIATED", 20, K, "5", Treatment::WholeAmount},
        {"ASSOCIATED", 20, C, "Sub Inc", Treatment::AsTyped},
        {"T2_1", 18, G, "123456789RC0001", Treatment::AsTyped},
        {"T2_1", 18, J, "1", Treatment::AsTyped},
        {"T2_1", 21, C, "Name", Treatment::AsTyped},
        {"T2_1", 22, C, "Name 2", Treatment::AsTyped},
        {"T2_1", 56, P, "X", Treatment::AsTyped},
        {"T2_1", 56, R, "X", Treatment::AsTyped},
        {"T2_1", 62, C, "X", Treatment::AsTyped},
        {"T2_1", 62, F, "X", Treatment::AsTyped},
        {"T2_1", 62, 22, "X", Treatment::AsTyped},
        {"T2_1", 62, X, "X", Treatment::AsTyped},
        {"T2_1", 64, F, "X", Treatment::AsTyped},
        {"T2_1", 66, C, "X", Treatment::AsTyped},
        {"T2_1", 67, F, "X", Treatment::AsTyped},
        {"T2_1", 67, P, "X", Treatment::AsTyped},
        {"T2_1", 68, P, "X", Treatment::AsTyped},
        {"T2_1", 69, P, "X", Treatment::AsTyped},
        {"T2_1", 66, F, "X", Treatment::Stage2},
        {"T2_1", 22, X, "45657", Treatment::TaxYearRoll},
        {"T2_1", 22, R, "45292", Treatment::Stage2},
        {"T2_3", 44, R, "3", Treatment::WholeAmount},
        {"T2_3", 45, R, "3", Treatment::WholeAmount},
        {"T2_3", 46, R, "3", Treatment::WholeAmount},
        {"T2_3", 54, P, "3", Treatment::WholeAmount},
        {"T2_3", 34, B, "t", Treatment::AsTyped},
        {"T2_3", 57, X, "t", Treatment::AsTyped},
        {"T2_3", 33, B, "t", Treatment::Stage2},
        {"T2_3", 58, B, "t", Treatment::Stage2},
        {"T2_9", 25, K, "AB", Treatment::AsTyped},
        {"T2_9", 68, P, "X", Treatment::AsTyped},
        {"T2_9", 68, R, "X", Treatment::AsTyped},
        {"T2_9", 77, D, "Doe", Treatment::AsTyped},
        {"T2_9", 77, I, "Jo", Treatment::AsTyped},
        {"T2_9", 77, M, "Pres", Treatment::AsTyped},
        {"T2_9", 84, O, "555", Treatment::AsTyped},
        {"T2_9", 88, D, "Doe", Treatment::AsTyped},
        {"T2_9", 88, O, "555", Treatment::AsTyped},
        {"T2_9", 92, P, "X", Treatment::AsTyped},
        {"T2_9", 70, O, "1", Treatment::Stage2},
        {"AT1_1", 65, Y, "4", Treatment::WholeAmount},
        {"AT1_1", 75, Y, "4", Treatment::WholeAmount},
        {"AT1_1", 20, C, "t", Treatment::AsTyped},
        {"AT1_2", 8, C, "t", Treatment::AsTyped},
        {"AT1_2", 10, C, "t", Treatment::AsTyped},
        {"AT1_2", 78, C, "t", Treatment::AsTyped},
        {"AT1_2", 82, C, "t", Treatment::AsTyped},
        {"AT1_2", 83, C, "t", Treatment::Stage2},
        {"S14", 12, C, "t", Treatment::AsTyped},
        {"S14", 12, Y, "t", Treatment::AsTyped},
        {"S14", 12, D, "3", Treatment::Dropped},
        {"S50", 14, B, "t", Treatment::AsTyped},
        {"S50", 39, L, "t", Treatment::AsTyped},
        {"S50", 20, O, "30", Treatment::WholeAmount},
        {"S50", 20, R, "30", Treatment::WholeAmount},
        {"S50", 40, B, "t", Treatment::Stage2},
        {"S546_1", 31, L, "3", Treatment::WholeAmount},
        {"S546_1", 30, L, "t", Treatment::AsTyped},
        {"S546_2", 31, L, "t", Treatment::AsTyped},
        {"S547", 27, M, "3", Treatment::WholeAmount},
        {"S547", 27, R, "3", Treatment::WholeAmount},
        {"S547", 30, B, "3", Treatment::WholeAmount},
        {"S547", 29, B, "t", Treatment::AsTyped},
        // A numbered copy of S547 is another form: none of its rows.
        {"S547__2", 27, M, "3", Treatment::Stage2},
        {"S9", 18, C, "t", Treatment::AsTyped},
        {"S9", 49, L, "t", Treatment::AsTyped},
        {"S9", 30, O, "3", Treatment::WholeAmount},
        {"S9", 30, AA, "3", Treatment::WholeAmount},
        {"S9", 17, C, "t", Treatment::Stage2},
        {"S9", 50, O, "3", Treatment::Stage2},
        {"S23", 61, C, "t", Treatment::Dropped},
        {"S23", 60, C, "t", Treatment::AsTyped},
        {"S23", 20, J, "t", Treatment::AsTyped},
        {"S23", 20, M, "3", Treatment::WholeAmount},
        {"S23", 20, P, "3", Treatment::WholeAmount},
        {"S23", 20, B, "3", Treatment::Stage2},
        {"S49", 30, B, "t", Treatment::AsTyped},
        {"S49", 45, T, "3", Treatment::WholeAmount},
        {"S49", 46, T, "3", Treatment::Stage2},
        {"S49", 29, B, "t", Treatment::Stage2},
        {"S501", 18, C, "t", Treatment::AsTyped},
        {"S501", 32, H, "t", Treatment::AsTyped},
        {"S501", 20, P, "3", Treatment::WholeAmount},
        {"S501", 20, L, "45000", Treatment::DateYearOn},
        {"S501", 33, L, "45000", Treatment::Stage2},
        {"S8_1", 10, C, "t", Treatment::AsTyped},
        {"S8_2", 10, C, "t", Treatment::Stage2},
        {"AS13", 10, C, "t", Treatment::AsTyped},
        {"S65", 12, C, "t", Treatment::AsTyped},
        {"S65", 12, D, "3", Treatment::Stage2},
        {"S1_1", 12, D, "3", Treatment::Stage2},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(carry::Stage1TreatmentOf(c.sheet, c.row, c.col, c.text), c.want)
            << c.sheet << " " << c.row << "," << c.col << " " << c.text;
    }
}

const std::vector<CString> kSheets = {
    "Ref",      "T2_1",     "T2_3",  "T2_7",  "T2_9",    "INFO_1", "INFO_2",       "ASSOCIATED",
    "S1_1",     "S3_3",     "S4_7",  "S8_1",  "S8_2",    "S8_3",   "AS13",         "AS13NEXT",
    "S10",      "S53",      "S55",   "S37",   "SUMMARY", "AS16",   "CARRYFORWARD", "INSTALMENT_1",
    "INSTALMENT_2", "S100_1", "S100_2", "S100_3", "S125_1", "S125_2", "S125_3",    "S140",
    "S501",     "S547",     "AS21_5", "S9",
};

TEST(CarryStage1, WritesWhatTheTreatmentSays) {
    RecordingSink sink(kSheets);
    sink.texts[{sink.Index("T2_1"), 62, B}] = "CCPC";
    sink.Carry("INFO_1", 35, I, "0;X", 300);          // into K35
    sink.Carry("INFO_1", 35, I, "0;Y", 300);          // stays
    sink.Carry("INFO_1", 12, D, "0;", 300);           // empty: nothing
    sink.Carry("INFO_1", 8, D, "1;0.75", 300);        // no whole part
    sink.Carry("INFO_1", 8, D, "1;-12.5", 300);       // kept with its cents
    sink.Carry("ASSOCIATED", 20, J, "1;5000000000.00", 300); // beyond 32 bits
    sink.Carry("T2_1", 62, C, "0;X", 300);            // and its kind into INFO J25
    sink.Carry("T2_1", 64, F, "0;", 300);             // empty
    sink.Carry("S14", 12, D, "1;300.00", 300);        // dropped
    sink.Carry("S501", 20, L, "1;45351", 300);        // 2024/02/29
    sink.Carry("S501", 21, L, "1;45000", 300);
    EXPECT_EQ(Joined(sink.writes),
              "INFO_1!35,11=\"X\" | INFO_1!35,9=\"Y\" | INFO_1!8,4=-12.50 | "
              "ASSOCIATED!20,10=5000000000.00 | T2_1!62,3=\"X\" | INFO_1!25,10=\"CCPC\" | "
              "S501!20,12=45716.00 | S501!21,12=45366.00");
    EXPECT_EQ(COleDateTime(45716.0).Format("%Y/%m/%d"), "2025/02/28");
    EXPECT_EQ(COleDateTime(45366.0).Format("%Y/%m/%d"), "2024/03/15");
    EXPECT_EQ(COleDateTime(45000.0).Format("%Y/%m/%d"), "2023/03/15");
}

TEST(CarryValues, AWholeAmountOfLessThanOneAndAnUnnamedAmountAreLeftBehind) {
    RecordingSink sink(kSheets);
    sink.Carry("T2_3", 44, R, "1;0.75", 300);
    sink.Carry("T2_3", 44, R, "1;-0.99", 300);
    sink.Carry("S1_1", 20, D, "1;1234.00", 300);
    sink.Carry("T2_9", 70, O, "1;5.00", 300);
    EXPECT_TRUE(sink.writes.empty()) << Joined(sink.writes);
    sink.Carry("T2_3", 44, R, "1;1.00", 300);
    EXPECT_EQ(Joined(sink.writes), "T2_3!44,18=1.00");
}

// One stage-2 case: the cells the workbook holds first, the stored cell
// and the writes it makes.
struct Stage2Case {
    const char* what;
    int version;
    const char* sheet;
    int row, col;
    const char* value;
    const char* writes;
};

TEST(CarryStage2, EachStepWritesWhereItSays) {
    const Stage2Case cases[] = {
        {"summary mark", 300, "SUMMARY", 6, E, "0;CONF123", "INFO_1!23,9=\"X\""},
        {"summary mark empty", 300, "SUMMARY", 6, E, "0;", ""},
        {"zero dropped", 300, "S10", 48, R, "1;0.40", ""},
        // The capital cost schedules by version.
        {"S8 v179 AJ", 179, "S8_1", 30, AJ, "1;100", "S8_1!30,6=100.00"},
        {"S8 v180 AJ", 180, "S8_1", 30, AJ, "1;100", ""},
        {"S8 v220 AH70", 220, "S8_2", 70, AH, "1;100", "S8_3!34,6=100.00"},
        {"S8 v280 AH70", 280, "S8_2", 70, AH, "1;100", "S8_2!34,6=100.00"},
        {"S8 v280 AH100", 280, "S8_3", 100, AH, "1;250", "S8_3!28,6=250.00"},
        {"S8 v170 AH70", 170, "S8_2", 70, AH, "1;100", ""},
        {"AS13 v199 AJ", 199, "AS13", 24, AJ, "1;7", "AS13!24,6=7.00"},
        {"AS13 v220 AH70", 220, "AS13", 70, AH, "1;9", "AS13NEXT!34,6=9.00 | AS13!34,6=9.00"},
        {"AS13 v280 AH70", 280, "AS13", 70, AH, "1;9", "AS13!34,6=9.00"},
        {"AS13 v230 AH100", 230, "AS13", 100, AH, "1;9", ""},
        {"AS13 v231 AH100", 231, "AS13", 100, AH, "1;9", "AS13NEXT!28,6=9.00 | AS13!28,6=9.00"},
        {"S8 class v220", 220, "S8_2", 30, C, "1;8", "S8_3!30,3=8.00"},
        {"S8 class v280", 280, "S8_3", 30, C, "1;8", "S8_3!30,3=8.00"},
        {"S8 class page 1", 280, "S8_1", 30, C, "1;8", ""},
        {"AQ class 1", 280, "S8_2", 31, AQ, "1;4", "S8_2!103,21=4.00"},
        {"AQ class 14.1", 280, "S8_2", 32, AQ, "1;5", "S8_2!104,21=5.00"},
        {"AQ class 47", 280, "S8_1", 33, AQ, "1;30", "S8_1!105,21=30.00"},
        {"AQ class 8", 280, "S8_2", 34, AQ, "1;20", ""},
        {"U v280 class 47", 280, "S8_1", 105, U, "1;30", "S8_1!105,21=30.00"},
        {"U v280 class 8", 280, "S8_2", 106, U, "1;20", ""},
        {"U v220 class 1", 220, "S8_2", 67, U, "1;4", "S8_3!67,21=4.00"},
        {"U v150 class on its own row", 150, "S8_1", 61, U, "1;4", "S8_2!61,21=4.00"},
        // Instalments, then the links (none here).
        {"instalment", 300, "INSTALMENT_1", 20, O, "1;1200", "INSTALMENT_1!20,20=1200.00"},
        {"instalment formula", 300, "INSTALMENT_1", 21, O, "1;1200", ""},
        {"instalment page 2", 300, "INSTALMENT_2", 10, M, "1;50", "INSTALMENT_2!10,17=50.00"},
        // The loss continuity.
        {"S4 T", 280, "S4_7", 10, T, "1;500", "S4_7!9,5=500.00"},
        {"S4 T v200 upper", 200, "S4_7", 10, T, "1;500", "S4_7!17,5=500.00"},
        {"S4 T v200 row 8", 200, "S4_7", 8, T, "1;500", "S4_7!7,5=500.00"},
        {"S4 T v200 middle", 200, "S4_7", 45, T, "1;500", "S4_7!55,5=500.00"},
        {"S4 T v200 lower", 200, "S4_7", 90, T, "1;500", "S4_7!100,5=500.00"},
        {"S4 T v210 lower", 210, "S4_7", 90, T, "1;500", "S4_7!89,5=500.00"},
        {"S4 R", 280, "S4_7", 100, R, "1;60", "S4_7!99,5=60.00"},
        {"S4 N21 v200", 200, "S4_7", 21, N, "1;70", "S4_7!28,5=70.00"},
        {"S4 N21 v200 negative", 200, "S4_7", 21, N, "1;-70", ""},
        {"S4 N21 v210", 210, "S4_7", 21, N, "1;70", ""},
        {"AS21 T", 280, "AS21_5", 40, T, "1;5", "AS21_5!39,5=5.00"},
        // Single cells.
        {"S10", 300, "S10", 48, R, "1;15", "S10!29,18=15.00"},
        {"S3 into S53", 300, "S3_3", 60, K, "1;15", "add S53 | S53!44,16=15.00"},
        {"S53 v230", 230, "S53", 52, R, "1;15", "CARRYFORWARD!8,19=15.00"},
        {"S53 v231", 231, "S53", 52, R, "1;15", ""},
        {"Ref N1 v230", 230, "Ref", 1, N, "1;15", "CARRYFORWARD!8,19=15.00"},
        {"CARRYFORWARD S6", 300, "CARRYFORWARD", 6, S, "1;15", "CARRYFORWARD!6,19=15.00"},
        {"S140 D", 300, "S140", 5, D, "1;15", "S140!5,5=15.00"},
        {"S140 H v29", 29, "S140", 5, H, "1;15", "S140!5,13=15.00"},
        {"S140 H v30", 30, "S140", 5, H, "1;15", "S140!5,8=15.00"},
        {"Ref B18", 300, "Ref", 18, B, "1;15", "Ref!18,3=15.00"},
        {"Ref B50", 300, "Ref", 50, B, "1;15", "Ref!50,3=15.00"},
        {"summary line", 300, "SUMMARY", 20, H, "1;15", "SUMMARY!20,11=15.00"},
        {"S37", 300, "S37", 32, J, "1;15", "S37!19,10=15.00"},
        {"S55", 300, "S55", 38, L, "1;15", "add S53 | S53!44,16=15.00"},
        {"AS16", 300, "AS16", 52, L, "1;15", "AS16!30,12=15.00"},
        // The GIFI statements.
        {"GIFI code", 300, "S100_1", 20, C, "0;1000", "S100_1!20,3=\"1000\" | check 1000 at S100_1!20,3"},
        {"GIFI code K", 300, "S125_3", 70, K, "0;8000", "S125_3!70,11=\"8000\" | check 8000 at S125_3!70,11"},
        {"GIFI amount", 300, "S100_2", 20, D, "1;99", "S100_2!20,5=99.00"},
        {"GIFI amount L", 300, "S125_1", 20, L, "1;99", "S125_1!20,13=99.00"},
        {"GIFI other", 300, "S100_1", 20, B, "1;99", ""},
        {"S100 v29 G", 29, "S100_1", 20, G, "0;2000", "S100_1!20,11=\"2000\" | check 2000 at S100_1!20,11"},
        {"S100 v29 K upper", 29, "S100_1", 34, K, "0;2000", "S100_2!34,3=\"2000\" | check 2000 at S100_2!34,3"},
        {"S100 v29 K lower", 29, "S100_1", 35, K, "0;2000", "S100_2!10,11=\"2000\" | check 2000 at S100_2!10,11"},
        {"S100 v29 L lower", 29, "S100_1", 57, L, "1;8", "S100_2!32,13=8.00"},
        {"S100 v29 H", 29, "S100_1", 20, H, "1;8", "S100_1!20,13=8.00"},
        {"S100 v29 outside", 29, "S100_1", 58, D, "1;8", ""},
        {"S125 v29 page 1 C", 29, "S125_1", 30, C, "0;8000", "S125_1!30,3=\"8000\" | check 8000 at S125_1!30,3"},
        {"S125 v29 page 1 outside", 29, "S125_1", 20, C, "0;8000", ""},
        {"S125 v29 page 2 C", 29, "S125_2", 30, C, "0;8000", "S125_2!49,11=\"8000\" | check 8000 at S125_2!49,11"},
        {"S125 v29 page 2 L", 29, "S125_2", 30, L, "1;7", "S125_3!62,12=7.00"},
        {"S125 v29 page 1 L", 29, "S125_1", 30, L, "0;8100", "S125_2!30,3=\"8100\" | check 8100 at S125_2!30,3"},
        {"S125 v29 page 1 M", 29, "S125_1", 30, M, "1;7", "S125_2!30,5=7.00"},
        {"S125 v29 page 1 I", 29, "S125_1", 30, I, "1;7", "S125_1!30,13=7.00"},
        // T2 page 7 by the tax year's start (set in the test below).
    };
    for (const Stage2Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecordingSink sink(kSheets);
        sink.forms = {forms::T2};
        const int s82 = sink.Index("S8_2"), s81 = sink.Index("S8_1"), as13 = sink.Index("AS13");
        sink.values[{s82, 31, C}] = 1;
        sink.values[{s82, 32, C}] = 14.1;
        sink.values[{s81, 33, C}] = 47;
        sink.values[{s82, 34, C}] = 8;
        sink.values[{s81, 61, C}] = 1;
        sink.values[{as13, 24, C}] = 1;
        sink.formulas[{sink.Index("INSTALMENT_1"), 21, T}] = true;
        sink.Carry(c.sheet, c.row, c.col, c.value, c.version);
        EXPECT_EQ(Joined(sink.writes), c.writes);
    }
}

TEST(CarryStage2, PairsTheRefTableAndTheBoxesOfT2Page7) {
    RecordingSink sink(kSheets);
    const int s1 = sink.Index("S1_1"), ref = sink.Index("Ref"), t27 = sink.Index("T2_7");
    sink.pairs.push_back({{s1, 5, B}, {s1, 6, C}});
    sink.pairs.push_back({{s1, 5, B}, {s1, 7, C}}); // only the first pair counts
    sink.pairs.push_back({{s1, 9, B}, {s1, -1, -1}});
    sink.Carry("S1_1", 5, B, "1;12", 300);
    sink.Carry("S1_1", 9, B, "1;12", 300);
    EXPECT_EQ(Joined(sink.writes), "S1_1!6,3=12.00");

    sink.writes.clear();
    const auto row = [&](int r, const char* from, const char* cell, const char* to,
                         const char* target, const char* add) {
        sink.texts[{ref, r, 26}] = from;
        sink.texts[{ref, r, 27}] = cell;
        sink.texts[{ref, r, 28}] = to;
        sink.texts[{ref, r, 29}] = target;
        sink.texts[{ref, r, 30}] = add;
    };
    row(32, "S1_1", "B7", "S1_1", "C8", "");
    row(33, "s1_1", "B11", "S1_1", "C12", "+");
    row(34, "S1_1", "B11", "S1_1", "C13", ""); // the first row that matches decides
    row(36, "S1_1", "B20", "S1_1", "C20", ""); // after the first empty row: not read
    sink.values[{s1, 12, C}] = 10;
    sink.Carry("S1_1", 7, B, "1;4", 300);
    sink.Carry("S1_1", 11, B, "1;4", 300);
    sink.Carry("S1_1", 20, B, "1;4", 300);
    EXPECT_EQ(Joined(sink.writes), "S1_1!8,3=4.00 | S1_1!12,3=14.00");

    sink.writes.clear();
    sink.values[{t27, 4, T}] = 9;
    sink.taxYearStart = Day(2020, 12, 31);
    sink.Carry("T2_7", 60, P, "1;100", 300);
    sink.Carry("T2_7", 86, P, "1;100", 300);
    sink.taxYearStart = Day(2021, 1, 1);
    sink.Carry("T2_7", 60, P, "1;100", 300);
    sink.Carry("T2_7", 64, P, "1;200", 300);
    sink.Carry("T2_7", 86, P, "1;300", 300);
    sink.Carry("T2_7", 61, P, "1;300", 300);
    EXPECT_EQ(Joined(sink.writes),
              "T2_7!4,12=9.00 | T2_7!4,12=9.00 | T2_7!33,16=100.00 | T2_7!30,16=200.00");
}

TEST(CarryRoll, TheTaxYearMovesOnAYearWithItsMessage) {
    const struct {
        double oldEnd, start, end;
        const char* message;
    } cases[] = {
        {Day(2024, 12, 31), Day(2025, 1, 1), Day(2025, 12, 31),
         "The new tax year-end is carried forward from 2025/01/01 to 2025/12/31. You also can "
         "modify it at line 061 on T2 later."},
        {Day(2023, 2, 28), Day(2023, 3, 1), Day(2024, 2, 29),
         "The new tax year-end is carried forward from 2023/03/01 to 2024/02/29. You also can "
         "modify it at line 061 on T2 later."},
        {Day(2024, 2, 29), Day(2024, 3, 1), Day(2025, 2, 28),
         "The new tax year-end is carried forward from 2024/03/01 to 2025/02/28. You also can "
         "modify it at line 061 on T2 later."},
        {Day(2025, 5, 31), Day(2025, 6, 1), Day(2026, 5, 31),
         "The new tax year-end is carried forward from 2025/06/01 to 2026/05/31. You also can "
         "modify it at line 061 on T2 later."},
        {Day(2025, 6, 30), Day(2025, 7, 1), Day(2026, 6, 30),
         "The new tax year-end is carried forward from 2025/07/01 to 2026/06/30. You also can "
         "modify it at line 061 on T2 later.\n\n2026/06/30 will NOT be supported in version "
         "2025.2"},
        {Day(2021, 12, 30), Day(2021, 12, 31), Day(2022, 12, 30),
         "The new tax year-end is carried forward from 2021/12/31 to 2022/12/30. You also can "
         "modify it at line 061 on T2 later.\n\n2022/12/30 will NOT be supported in version "
         "2025.2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        const carry::TaxYearRoll roll = carry::RollTaxYear(c.oldEnd);
        EXPECT_EQ(roll.newStart, c.start);
        EXPECT_EQ(roll.newEnd, c.end);
        EXPECT_EQ(roll.message, c.message);
    }
    // Through the rules: the old end kept in INFO, the new dates on T2,
    // the message posted.
    RecordingSink sink(kSheets);
    CString stored;
    stored.Format("1;%.2f", Day(2024, 12, 31));
    sink.Carry("T2_1", 22, X, stored, 280);
    EXPECT_EQ(Joined(sink.writes), "INFO_1!26,10=45657.00 | T2_1!22,18=45658.00 | T2_1!22,24=46022.00");
    ASSERT_EQ(sink.messages.size(), 1u);
    EXPECT_EQ(sink.messages[0], cases[0].message);
}

} // namespace
