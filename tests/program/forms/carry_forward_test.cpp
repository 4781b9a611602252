// Carrying a return forward on a real worksheet: a details block of an old
// file (or of an imported one) read into this year's return, the order the
// entries are carried in, the tax-year message after loading, and the
// fixed check marks of the post-load step.
#include "forms_test_support.h"
#include "lines_test_support.h"

#include "Ledgerly/forms/DetailsBlock.h"
#include "Ledgerly/forms/ScrambleKey.h"
#include "Ledgerly/forms/SmallHelpers.h"
#include "Ledgerly/shell/AppOptions.h"
#include "platform/archive.h"
#include "platform/oledatetime.h"
#include "platform/window/message_queue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <utility>
#include <vector>

namespace {

const std::string kCarryTemplates = CARRY_FIXTURE_TPL;

// The view's window: the view's own messages reach it as they reach the
// details view's window.
constexpr const char* kCarryViewClass = "CarryTestView";
LRESULT CALLBACK CarryViewProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    if (DetailsViewCore::DispatchViewMessage(hwnd, message, wParam, lParam, &result))
        return result;
    return DefWindowProc(hwnd, message, wParam, lParam);
}

HWND MakeCarryViewWindow() {
    WNDCLASS known{};
    if (!GetClassInfo(nullptr, kCarryViewClass, &known)) {
        WNDCLASS wc{};
        wc.lpfnWndProc = CarryViewProc;
        wc.lpszClassName = kCarryViewClass;
        RegisterClass(&wc);
    }
    return CreateWindowEx(0, kCarryViewClass, "Details", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0,
                          640, 480, nullptr, nullptr, nullptr, nullptr);
}

using CarryEntries = std::vector<std::pair<CString, CString>>;

// A details block as a file of the version holds it, its entries in the
// order given: from 231 the comment count follows them, from 261 the
// override-mark count.
std::string CarryBlockBytes(const CarryEntries& entries, int version) {
    CArchive out;
    out << static_cast<int32_t>(entries.size());
    for (const auto& [key, value] : entries)
        out << XorString(key, kReturnFileScrambleKey) << XorString(value, kReturnFileScrambleKey);
    if (version > 230)
        out << int32_t{0};
    if (version > 260)
        out << int32_t{0};
    return out.GetBuffer();
}

double CarryDay(int year, int month, int day) { return COleDateTime(year, month, day, 0, 0, 0); }

// One return of the carry fixtures on a headless view.
struct CarryReturn {
    CarryReturn(const AppOptions& options, int version, BOOL imported) {
        window = MakeCarryViewWindow();
        view = std::make_unique<DetailsViewCore>(&host, options);
        host.view = view.get();
        host.fileVersion = version;
        host.importedOrOld = imported || version < kReturnFileVersion;
        created = view->CreateWorksheet(window) && view->LoadMainWorkbook();
        // The post-load step waits until the test runs it.
        MSG posted{};
        while (PeekMessage(&posted, window, WM_USER + 1, WM_USER + 1, PM_REMOVE)) {
        }
        for (FORM_TYPE form : {forms::T2, forms::S8, forms::S100, forms::INSTALMENT})
            held = held && AddFormPages(*view, form);
        host.held = {forms::T2, forms::S8, forms::S100, forms::INSTALMENT, forms::S1, forms::S9};
    }
    ~CarryReturn() {
        view.reset();
        DestroyWindow(window);
    }
    CarryReturn(const CarryReturn&) = delete;
    CarryReturn& operator=(const CarryReturn&) = delete;

    void Load(const CarryEntries& entries) {
        CArchive in(CarryBlockBytes(entries, host.fileVersion));
        view->SerializeData(in, TRUE);
    }
    // The messages posted to the view, handled as the message loop would.
    void Pump() {
        MSG msg{};
        while (PeekMessage(&msg, window, 0, 0, PM_REMOVE))
            DispatchMessage(&msg);
    }
    int Index(const char* sheet) const { return view->SheetIndexOf(sheet); }
    double Value(const char* sheet, int row, int col) const {
        return view->GetSheet()->GetCellValue(Index(sheet), row, col);
    }
    CString Text(const char* sheet, int row, int col) const {
        return view->GetSheet()->GetCellText(Index(sheet), row, col);
    }
    std::optional<CString> Entry(const char* key) const {
        const auto found = view->Entries().find(key);
        if (found == view->Entries().end())
            return std::nullopt;
        return found->second;
    }

    LinesReturnHost host;
    HWND window = nullptr;
    std::unique_ptr<DetailsViewCore> view;
    bool created = false;
    bool held = true;
};

class CarryForwardTest : public FormsTest {
protected:
    void SetUp() override {
        FormsTest::SetUp();
        InstallTemplates(kCarryTemplates, TemplateFolder());
    }
    // The message boxes shown since the first ones were.
    std::vector<CString> Boxes(size_t from = 0) const {
        std::vector<CString> texts;
        const std::vector<MessageBoxRequest> boxes = responder.MessageBoxes();
        for (size_t i = from; i < boxes.size(); ++i)
            texts.push_back(boxes[i].text);
        return texts;
    }
    AppOptions options;
};

// Columns by letter.
constexpr int kCarryColC = 3, kCarryColD = 4, kCarryColE = 5, kCarryColF = 6, kCarryColI = 9, kCarryColJ = 10, kCarryColK = 11,
              kCarryColL = 12, kCarryColP = 16, kCarryColR = 18, kCarryColU = 21, kCarryColX = 24;

const char* const kCarryRollMessage =
    "The new tax year-end is carried forward from 2025/01/01 to 2025/12/31. You also can modify "
    "it at line 061 on T2 later.";

// Last year's return: the year end, the online-mail box, an S1 amount no
// rule names, an S9 amount kept as typed, a closing class balance, a GIFI
// amount of S100 page 2 and an instalment.
const CarryEntries kCarryLastYear = {
    {"S=T2_1,R=22,C=24", "1;45657.00"},
    {"S=INFO_1,R=35,C=9", "0;X"},
    {"S=S1_1,R=20,C=4", "1;1234.00"},
    {"S=S9,R=20,C=6", "1;1500.00"},
    {"S=S8_2,R=100,C=34", "1;250.00"},
    {"S=S100_2,R=20,C=4", "1;30.00"},
    {"S=INSTALMENT_1,R=20,C=15", "1;400.00"},
    {"S=INSTALMENT_1,R=21,C=15", "1;500.00"},
};

TEST_F(CarryForwardTest, OldAndImportedFilesAreCarriedAndCurrentOnesAreNot) {
    const struct {
        int version;
        BYTE imported;
        bool carried;
        const char* closingInto; // the sheet S8 page 2's closing balance opens
    } cases[] = {
        {220, 0, true, "S8_3"},
        {280, 0, true, "S8_2"},
        {299, 0, true, "S8_2"},
        {300, 1, true, "S8_2"},
        {300, 0, false, nullptr},
    };
    const char* const checks[] = {"J26", "J37", "J51", "X26", "X32", "X36",
                                  "X39", "X40", "X45", "X48", "X51"};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version * 10 + c.imported);
        const size_t shown = responder.MessageBoxes().size();
        CarryReturn r(options, c.version, c.imported);
        ASSERT_TRUE(r.created);
        ASSERT_TRUE(r.held);
        r.Load(kCarryLastYear);
        if (c.carried) {
            EXPECT_EQ(r.Value("T2_1", 22, kCarryColR), CarryDay(2025, 1, 1));
            EXPECT_EQ(r.Value("T2_1", 22, kCarryColX), CarryDay(2025, 12, 31));
            EXPECT_EQ(r.Value("INFO_1", 26, kCarryColJ), CarryDay(2024, 12, 31));
            EXPECT_EQ(r.Text("INFO_1", 35, kCarryColK), "X");
            EXPECT_EQ(r.Text("INFO_1", 35, kCarryColI), "");
            EXPECT_EQ(r.Value("S1_1", 20, kCarryColD), 0);
            EXPECT_FALSE(r.Entry("S=S1_1,R=20,C=4").has_value());
            EXPECT_EQ(r.Entry("S=S9,R=20,C=6").value_or("none"), "0;1500.00");
            EXPECT_EQ(r.Value(c.closingInto, 28, kCarryColF), 250);
            EXPECT_EQ(r.Value("S100_2", 20, kCarryColE), 30);
            EXPECT_EQ(r.Value("S100_2", 14, kCarryColL), 60) << "M90 follows E20";
            EXPECT_EQ(r.Value("INSTALMENT_1", 20, 20), 400);
            EXPECT_EQ(r.Value("INSTALMENT_1", 21, 20), 2) << "the formula stays";
            // Every carried value is recorded for the return file.
            EXPECT_EQ(r.Entry("S=T2_1,R=22,C=18").value_or("none"), "1;45658.00");
            EXPECT_TRUE(Boxes(shown).empty()) << "the message waits for the message loop";
            responder.Answer(IDOK);
            r.Pump();
            EXPECT_EQ(Boxes(shown), std::vector<CString>{kCarryRollMessage});
            ASSERT_GT(responder.MessageBoxes().size(), shown);
            EXPECT_EQ(responder.MessageBoxes()[shown].type & MB_ICONINFORMATION,
                      UINT(MB_ICONINFORMATION));
        } else {
            EXPECT_EQ(r.Value("T2_1", 22, kCarryColX), 45657);
            EXPECT_EQ(r.Value("T2_1", 22, kCarryColR), 0);
            EXPECT_EQ(r.Text("INFO_1", 35, kCarryColI), "X");
            EXPECT_EQ(r.Value("S1_1", 20, kCarryColD), 1234);
            EXPECT_EQ(r.Entry("S=S9,R=20,C=6").value_or("none"), "1;1500.00");
            EXPECT_EQ(r.Value("S8_2", 28, kCarryColF), 0);
            EXPECT_EQ(r.Value("S100_2", 14, kCarryColL), 0);
            r.Pump();
            EXPECT_TRUE(Boxes(shown).empty());
        }
        r.view->RunPostLoadStep();
        for (const char* box : checks)
            EXPECT_EQ(r.view->GetFormText(forms::T2, 1, box), c.carried ? "X" : "") << box;
    }
}

TEST_F(CarryForwardTest, TheFilesOrderOfEntriesDoesNotChangeTheCarriedReturn) {
    // The class number and the tax year are read by other entries' rules:
    // the rate of class 47 follows its number, page 7's box its year.
    CarryEntries entries = {
        {"S=S8_2,R=30,C=43", "1;30.00"},
        {"S=T2_7,R=60,C=16", "1;100.00"},
        {"S=S8_2,R=30,C=3", "1;47.00"},
        {"S=T2_1,R=22,C=24", "1;45657.00"},
        {"S=T2_1,R=62,C=3", "0;X"},
        {"S=S9,R=20,C=6", "1;1500.00"},
        {"S=S8_2,R=100,C=34", "1;250.00"},
    };
    std::map<CString, CString> first;
    std::mt19937 shuffle(7);
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE(round);
        CarryReturn r(options, 280, FALSE);
        ASSERT_TRUE(r.created);
        r.Load(entries);
        EXPECT_EQ(r.Value("S8_2", 30, kCarryColC), 47);
        EXPECT_EQ(r.Value("S8_2", 102, kCarryColU), 30);
        EXPECT_EQ(r.Value("T2_7", 33, kCarryColP), 100);
        EXPECT_EQ(r.Text("INFO_1", 25, kCarryColJ), "CCPC");
        if (round == 0)
            first = r.view->Entries();
        else
            EXPECT_EQ(r.view->Entries(), first);
        responder.Answer(IDOK);
        r.Pump();
        std::shuffle(entries.begin(), entries.end(), shuffle);
    }
}

TEST_F(CarryForwardTest, OldKeysMoveBeforeTheyAreCarried) {
    // A file before 220 kept the signing officer's name in row 72 of page
    // 9 (page 8 before 180).
    CarryReturn r(options, 170, FALSE);
    ASSERT_TRUE(r.created);
    r.Load({{"S=T2_8,R=72,C=4", "0;Doe"}});
    EXPECT_EQ(r.Text("T2_9", 77, kCarryColD), "Doe");
    EXPECT_EQ(r.Entry("S=T2_9,R=77,C=4").value_or("none"), "0;Doe");
    EXPECT_EQ(r.Text("T2_8", 72, kCarryColD), "");
}

TEST_F(CarryForwardTest, OverrideAndClearingOnACarriedReturnAreNotCarriedAgain) {
    CarryReturn r(options, 280, FALSE);
    ASSERT_TRUE(r.created);
    r.Load({{"S=S9,R=20,C=6", "1;1500.00"}});
    r.Pump();
    // Re-applying this year's own entry writes it as it stands.
    EXPECT_TRUE(r.view->ApplyCellEntry("S=S9,R=20,C=12", "1;7.00", TRUE));
    EXPECT_EQ(r.Value("S9", 20, kCarryColL), 7);
    EXPECT_EQ(r.Entry("S=S9,R=20,C=12").value_or("none"), "1;7.00");
    r.view->ClearSheetEntries("S9", TRUE);
    EXPECT_EQ(r.Value("S9", 20, kCarryColL), 0);
    EXPECT_EQ(r.Text("S9", 20, kCarryColF), "");
    EXPECT_TRUE(r.view->Entries().empty() ||
                !r.Entry("S=S9,R=20,C=6").has_value());
}

} // namespace
