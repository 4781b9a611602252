// The import through the details view on a headless return of fixture
// templates: values land in the form's cells as typed entries, a refused
// file leaves the return as it was, the messages the user reads; then the
// dialog's choices (targets, preset, target views, filters, path checks)
// and the return window's command with a dialog that answers at once.
#include "forms_test_support.h"
#include "headless_return.h"

#include "Ledgerly/forms/DetailsViewCore.h"
#include "Ledgerly/forms/FormCodes.h"
#include "Ledgerly/res/ResourceIds.h"
#include "Ledgerly/shell/AppState.h"
#include "Ledgerly/shell/ChildFrameCore.h"
#include "Ledgerly/shell/GifiFileImport.h"
#include "Ledgerly/shell/ImportGifiChoices.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace {

// Gives the one-based column number for capital letters, "K" being 11 and "AL" 1 * 26 + 12 = 38.
// The unnamed namespace keeps it apart from functions of the same name in other test sources.
int Col(const char* letters) {
    int n = 0;
    for (const char* p = letters; *p; ++p)
        n = n * 26 + (*p - 'A' + 1);
    return n;
}

class GifiImportReturnTest : public FormsTest {
protected:
    // Builds a return on fixture templates, step by step. The asserts stop at the first step that
    // fails, and the test body is then not run.
    void SetUp() override {
        FormsTest::SetUp();
        InstallFixtureTemplates();
        // The imported codes are listed in their sections, so that the code
        // check each one goes through finds them and says nothing.
        WriteVexaDat("[ASSETS]\r\n0=1000:Cash\r\n1=1001:Cash and deposits\r\n"
                     "2=1060:Accounts receivable\r\n3=1061:Allowance for doubtful accounts\r\n"
                     "[LIBILITIES]\r\n0=2650:Long-term debt\r\n"
                     "[EQUITY]\r\n0=3500:Common shares\r\n1=3660:Retained earnings\r\n"
                     "2=3700:Dividends declared\r\n"
                     "[RETAIN]\r\n0=3660:Retained earnings\r\n1=3700:Dividends declared\r\n");
        window = MakeViewStandIn(&messages);
        ASSERT_TRUE(templates.Create(CSheet_main::kClassName, "GRX", 0, RECT{}, window, 1071));
        app.started = 1;
        ret = std::make_unique<FileReturn>(app, templates, window);
        ASSERT_TRUE(ret->ok);
        // Calls the view's handler for the load code directly, so the test doesn't depend on a
        // message loop to deliver it.
        View().OnUserCommand(DetailsViewCore::kPostLoadCode, 0);
        // Clears the flag after loading, so that a later IsModified tells only what the import
        // did.
        ret->doc.SetModifiedFlag(FALSE);
    }
    // Takes things down in the reverse order of SetUp: the return first, as it was built from the
    // templates and the window, then the templates, then their parent window. If SetUp stopped
    // early, ret is still null and the reset does nothing.
    void TearDown() override {
        ret.reset();
        templates.Release();
        DestroyWindow(window);
        FormsTest::TearDown();
    }
    DetailsViewCore& View() { return *ret->view; }
    // Writes the bytes as given; binary mode keeps line ends from being translated, which matters
    // for the texts that mix CR and LF. The stream is a temporary, so the file is closed before
    // the path is returned. A second call with the same name replaces the file.
    std::string File(const std::string& name, const std::string& bytes) {
        const std::string path = box->TempFolder() + "/" + name;
        std::filesystem::create_directories(box->TempFolder());
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    // Runs the import on the return's own pane and view. The result is the number of rows
    // imported, 0 when no row was usable, or -1 when the file was refused.
    int Import(FORM_TYPE form, int part, int dateFormat, const std::string& path) {
        return ImportGifiFile({form, part, dateFormat, CString(path.c_str())}, *ret->pane, View());
    }
    // Cells are addressed by form and page here and by sheet index in the view, so SheetIndexOf
    // translates first. It gives -1 for a page that the return doesn't have.
    double Value(FORM_TYPE form, int page, int row, const char* col) {
        return View().GetCellValue(View().SheetIndexOf(form, page), row, Col(col));
    }
    CString Text(FORM_TYPE form, int page, int row, const char* col) {
        return View().GetCellText(View().SheetIndexOf(form, page), row, Col(col));
    }
    // Copies the texts of the message boxes shown so far, oldest first. The list grows through a
    // test, so loops look at its last entry.
    std::vector<CString> Boxes() const {
        std::vector<CString> texts;
        for (const MessageBoxRequest& request : responder.MessageBoxes())
            texts.push_back(request.text);
        return texts;
    }

    AppState app;
    std::vector<RecordedMessage> messages;
    HWND window = nullptr;
    CSheet_main templates;
    std::unique_ptr<FileReturn> ret;
};

// Six of the nine rows count. 2599 is a total and is skipped, code 0 ends the reading and 1061
// after it is never reached. 3660 has its fixed place in row 14 of the right group on page 2, so
// 3700 takes row 15.
TEST_F(GifiImportReturnTest, BalanceSheetRowsLandAsEntries) {
    // The answer is queued before the import, because the message box comes up inside the call.
    responder.Answer(IDOK);
    const std::string path =
        File("tb.csv", "Code,Amount\r\n1000,1234.56\r\n1001,\"$ 2,500\"\r\n1060,\"3,000,000,000\"\r\n"
                       "2599,99\r\n2650,7\r\n3660,-5\r\n3700,8\r\n0,1\r\n1061,1\r\n");
    EXPECT_EQ(Import(forms::S100, 0, 0, path), 6);
    EXPECT_TRUE(ret->pane->HasForm(forms::S100));
    EXPECT_EQ(Value(forms::S100, 1, 14, "D"), 1235);
    EXPECT_EQ(Value(forms::S100, 1, 14, "C"), 1000); // the template's, untouched
    // The row that holds 1001 takes its amount; 1060 the first free row.
    EXPECT_EQ(Value(forms::S100, 1, 15, "D"), 2500);
    EXPECT_EQ(Value(forms::S100, 1, 16, "C"), 1060);
    EXPECT_EQ(Value(forms::S100, 1, 16, "D"), 3000000000.0);
    EXPECT_EQ(Value(forms::S100, 1, 14, "K"), 2650);
    EXPECT_EQ(Value(forms::S100, 2, 14, "L"), -5);
    EXPECT_EQ(Value(forms::S100, 2, 15, "K"), 3700);
    EXPECT_EQ(Value(forms::S100, 1, 17, "C"), 0); // after code 0 nothing is read
    // Typed entries: the return file keeps them.
    int kind = -1;
    // The entry's text and kind are checked beside its value: "3000000000" is also too large for a
    // 32-bit integer. The kind starts at -1, so a call that left it alone would not match
    // kEntryNumber.
    EXPECT_STREQ(View().GetCellEntry(View().SheetIndexOf(forms::S100, 1), 16, Col("D"), &kind),
                 "3000000000");
    EXPECT_EQ(kind, DetailsViewCore::kEntryNumber);
    EXPECT_TRUE(ret->doc.IsModified());
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_STREQ(Boxes()[0], "Data file has been imported successfully.");
    EXPECT_EQ(responder.MessageBoxes()[0].type & MB_ICONMASK, UINT(MB_ICONINFORMATION));
}

// A refusal has to come before the form is added or a cell written. After each case the form is
// still absent and the number of entries unchanged, and at the end the document is still
// unmodified.
TEST_F(GifiImportReturnTest, RefusedFilesLeaveTheReturnAsItWas) {
    struct Case {
        const char* name;
        std::string bytes; // "-" for no file at all
        FORM_TYPE form;
        int part;
        std::string message; // "%s" stands for the path
    } cases[] = {
        {"missing", "-", forms::S100, 0, "Failed to open file %s, make sure the CSV file is closed."},
        {"empty", "", forms::S125, 0, "Failed to open file %s, make sure the CSV file is closed."},
        {"carriage returns only", "\r\r", forms::S100, 0, "The file holds no line."},
        {"one title field", "Code\n1000,5\n", forms::S100, 0,
         "CSV file is invalid. The column number should be 2."},
        {"short S8 title", "a,b,c\n", forms::S8, 0,
         "CSV file is invalid. The column number should be 16."},
        {"short S3 title", "a\tb\tc\td\n", forms::S3, 3,
         "CSV file is invalid. The column number should be 5."},
    };
    // Taken once before the loop, so that an entry left behind by one case also fails the cases
    // after it.
    const size_t entries = View().Entries().size();
    for (const Case& c : cases) {
        responder.Answer(IDOK);
        // "-" and "" are different cases: the first gives a path where no file was written, the
        // second a file of zero bytes. Both lead to the same message.
        const std::string path =
            c.bytes == "-" ? box->TempFolder() + "/none.csv" : File("refused.csv", c.bytes);
        EXPECT_EQ(Import(c.form, c.part, 0, path), -1) << c.name;
        std::string expected = c.message;
        // Only two of the messages contain the path. The position is tested first because
        // replacing at npos would throw.
        const size_t at = expected.find("%s");
        if (at != std::string::npos)
            expected.replace(at, 2, path);
        EXPECT_STREQ(Boxes().back(), expected.c_str()) << c.name;
        EXPECT_FALSE(ret->pane->HasForm(c.form)) << c.name;
        EXPECT_EQ(View().Entries().size(), entries) << c.name;
    }
    EXPECT_FALSE(ret->doc.IsModified());
}

// Two total lines and a code below the range: the file itself is valid, so the result is 0 and not
// -1, and the user gets a message of its own for it.
TEST_F(GifiImportReturnTest, NothingImportedIsSaid) {
    responder.Answer(IDOK);
    const std::string path = File("totals.csv", "Code,Amount\n2599,5\n3620,1\n999,2\n");
    EXPECT_EQ(Import(forms::S100, 0, 0, path), 0);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_STREQ(Boxes()[0], "No data is imported.");
}

// Too many rows is a warning, not a refusal. The exclamation box comes first and the success box
// after the import, which is why two answers are queued.
TEST_F(GifiImportReturnTest, Schedule8BeyondItsRowsIsToldThenImported) {
    std::string text = "h1,h2,h3,h4,h5,h6,h7,h8,h9,h10,h11,h12,h13,h14,h15,h16\n";
    // Each line has 16 fields. The comma at the end makes the last one, an empty amount; without
    // it the rows would be one field short.
    for (int n = 1; n <= 45; ++n)
        text += "1,100,0,0,0,0,0,0,0,y,,1,2,3,6,\n";
    responder.Answer(IDOK).Answer(IDOK);
    EXPECT_EQ(Import(forms::S8, 0, 0, File("s8.csv", text)), 44);
    ASSERT_EQ(Boxes().size(), 2u);
    EXPECT_STREQ(Boxes()[0], "You have exceeded the maximum allowed number of rows (44). Any rows "
                             "beyond 44 have been excluded and will not be imported.");
    EXPECT_EQ(responder.MessageBoxes()[0].type & MB_ICONMASK, UINT(MB_ICONEXCLAMATION));
    EXPECT_STREQ(Boxes()[1], "Data file has been imported successfully.");
    EXPECT_EQ(Value(forms::S8, 2, 24, "C"), 1);
    EXPECT_STREQ(Text(forms::S8, 2, 24, "AL"), "X");
    EXPECT_EQ(Value(forms::S8, 2, 96, "U"), 6);
    // 22 rows go to page 2 and 22 to page 3, so the 44th ends in row 45 and row 46 stays at 0.
    EXPECT_EQ(Value(forms::S8, 3, 24, "F"), 100);
    EXPECT_EQ(Value(forms::S8, 3, 45, "F"), 100);
    EXPECT_EQ(Value(forms::S8, 3, 46, "F"), 0);
}

// The fixture's S6 has no page 8. Pages 1, 6 and 7 take 18 + 82 + 100 = 200 rows, so row 201 is
// left out and the import still ends with the success message.
TEST_F(GifiImportReturnTest, ScheduleDatesAndTheMissingPage) {
    std::string text = "a\tb\tc\td\te\tf\tg\n";
    for (int n = 1; n <= 201; ++n)
        text += "1\tLand " + std::to_string(n) + "\tx\t31/12/2024\t10\t5\t1\n";
    responder.Answer(IDOK);
    EXPECT_EQ(Import(forms::S6, 0, 0, File("s6.txt", text)), 200);
    EXPECT_EQ(Value(forms::S6, 1, 26, "M"), 45657); // 31 December 2024
    EXPECT_STREQ(Text(forms::S6, 6, 26, "F"), "Land 19");
    EXPECT_STREQ(Text(forms::S6, 7, 125, "F"), "Land 200");
    EXPECT_EQ(View().SheetIndexOf(forms::S6, 8), -1);
    EXPECT_STREQ(Boxes().back(), "Data file has been imported successfully.");
}

// Walks through the dialog's state without a window. SelectInitial or SelectTarget sets the
// choice, and TargetView and BrowseFilter then describe it. The S125 form and its second copy are
// added first, as S125 is offered only when the return has it.
TEST_F(GifiImportReturnTest, TargetsPresetAndViews) {
    ASSERT_TRUE(ret->pane->AddForm(forms::S125, TRUE, FALSE, FALSE));
    const FORM_TYPE copy2 = MakeFormCopy(forms::S125, 2);
    ASSERT_TRUE(ret->pane->AddForm(copy2, TRUE, FALSE, FALSE));
    ImportGifiChoices choices;
    choices.targets = BuildImportTargets(ret->doc, *ret->pane);
    ASSERT_EQ(choices.targets.size(), 8u);
    // S3 appears twice because two of its parts can be imported, and a copy of S125 follows the
    // form it was made from. The indexes used further down rely on this order.
    const FORM_TYPE order[] = {forms::S100, forms::S101, forms::S125, copy2,
                               forms::S3,   forms::S3,   forms::S6,   forms::S8};
    for (size_t i = 0; i < 8; ++i)
        EXPECT_EQ(choices.targets[i].form, order[i]) << i;
    EXPECT_STREQ(choices.targets[0].label, ret->doc.GetFormDisplayTitle(forms::S100));
    EXPECT_STREQ(choices.targets[3].label, ret->doc.GetFormDisplayTitle(copy2));
    const CString s3 = ret->doc.GetFormDisplayTitle(forms::S3);
    EXPECT_STREQ(choices.targets[4].label, s3 + " Part 1");
    EXPECT_STREQ(choices.targets[5].label, s3 + " Part 3");
    EXPECT_STREQ(choices.targets[6].label, ret->doc.GetFormDisplayTitle(forms::S6) + " Part 1");
    EXPECT_STREQ(choices.targets[7].label, ret->doc.GetFormDisplayTitle(forms::S8) + " Part 2");

    // S3 selected in the tree: its last entry, Part 3.
    choices.form = forms::S3;
    EXPECT_EQ(choices.SelectInitial(), 5);
    EXPECT_EQ(choices.part, 3);
    // The view is a value worked out for the current target, so it has to be asked for again after
    // each change of selection.
    ImportGifiChoices::View view = choices.TargetView();
    EXPECT_FALSE(view.picture);
    EXPECT_TRUE(view.dateFormats);
    EXPECT_STREQ(view.sampleLabelText, "Date Format in CSV File:");
    const CString title3 = GetFormTitle(forms::S3);
    EXPECT_STREQ(view.instructionText,
                 "1. The columns of your CSV file should be the same order as this Part 3 of " +
                     title3 +
                     " (from Line 400 to Line 440 and line 280).\n\n2. First row is header, "
                     "transactions start from the second row.\n\n3. After imported, the current "
                     "data in " +
                     title3 + " will be overridden.");
    EXPECT_STREQ(choices.BrowseFilter(), "CSV (*.csv)|*.csv||");
    choices.SelectTarget(4);
    EXPECT_EQ(choices.part, 1);
    EXPECT_NE(choices.TargetView().instructionText.Find("from Line 200 to Line 280 and line 280"),
              -1);
    choices.SelectTarget(6);
    view = choices.TargetView();
    EXPECT_NE(view.instructionText.Find("Part 1 of " + GetFormTitle(forms::S6) +
                                        " (from Line 100 to Line 140).\n"),
              -1);
    // S8 has no date column, so the date formats and the label above them are both hidden. Its
    // instructions list the order of the columns instead of a range of lines.
    choices.SelectTarget(7);
    view = choices.TargetView();
    EXPECT_FALSE(view.dateFormats);
    EXPECT_FALSE(view.sampleLabel);
    EXPECT_STREQ(view.instructionText,
                 "1. The order of columns in CSV file: 200, 201, 203, 232, 205, 221, 222, 207, "
                 "234, Half Rule(Y/blank), Terminal Loss(Y/blank), 236, 238, 225, 212(default "
                 "blank) and 217(default blank).\n\n2. First row is header, transactions start "
                 "from the second row.\n\n3. After imported, the current data in " +
                     GetFormTitle(forms::S8) + " will be overridden.");
    // For the S125 copy a picture of a sample file takes the place of the instructions, and the
    // file filter offers GFI beside CSV.
    choices.SelectTarget(3);
    view = choices.TargetView();
    EXPECT_TRUE(view.picture);
    EXPECT_FALSE(view.instructions);
    EXPECT_STREQ(view.sampleLabelText, "File Sample:");
    EXPECT_STREQ(choices.BrowseFilter(), "CSV (*.csv)|*.csv|GFI (*.gfi)|*.gfi||");

    // A form without an entry: S100's; the tree's folder 2 too.
    choices.form = forms::S7;
    // Without a matching entry the choice falls back to the first target and changes form to
    // match, so form and selection agree afterwards.
    EXPECT_EQ(choices.SelectInitial(), 0);
    EXPECT_EQ(choices.form, forms::S100);

    // CheckPath returns the message to show, and an empty text means the path can be used. An
    // empty path and a file that doesn't exist get different messages.
    EXPECT_STREQ(ImportGifiChoices::CheckPath(""), "Please enter Import File Path.");
    EXPECT_STREQ(ImportGifiChoices::CheckPath((box->TempFolder() + "/none.csv").c_str()),
                 "Import File Path is invalid.");
    EXPECT_STREQ(ImportGifiChoices::CheckPath(File("ok.csv", "a,b\n").c_str()), "");
}

// The return window with a dialog that answers at once.
class ImportFrameHost : public ChildFrameHost {
public:
    // A copy of the choices as the dialog would first show them, taken after the initial selection
    // and before the path is filled in.
    ImportGifiChoices seen;
    CString path;
    int dateFormat = 0;
    INT_PTR answer = IDOK;
    // Stands in for the user. The choices come by reference, so the path and date format set here
    // reach the caller. They are filled in on Cancel as well, which leaves the returned answer as
    // the only difference between the two runs.
    INT_PTR RunImportGifiDialog(ImportGifiChoices& choices) override {
        choices.SelectInitial();
        seen = choices;
        choices.path = path;
        choices.dateFormat = dateFormat;
        return answer;
    }
    // From here on the overrides do nothing or return a fixed answer; the import command is tested
    // through the dialog call above alone.
    void SetFrameCaption(const CString&) override {}
    void SetMainCaption(const CString&) override {}
    bool IsFrameMaximized() const override { return false; }
    void FocusWorksheet() override {}
    void ShowFormsColumn(bool) override {}
    bool IsMainMenuBarShown() const override { return true; }
    void ToggleMainMenuBar() override {}
    void PostClose() override {}
    bool IsDialogInFront() const override { return false; }
    bool IsInDetailsView(POINT) const override { return false; }
    INT_PTR RunAddFormsDialog(int, BOOL, std::vector<sundry::FORM_TYPE>*) override {
        return IDCANCEL;
    }
    BOOL SaveReturn(const CString&) override { return FALSE; }
    BOOL SaveReturnAs() override { return FALSE; }
    void SendOptionsCommand() override {}
    void ShowOptions(int) override {}
    void ActivateFrame() override {}
};

// Takes the path a user would: the frame's command opens the dialog through the host, then imports
// the file it names. Six targets are offered because this return has no S125.
TEST_F(GifiImportReturnTest, TheWindowsCommandImportsTheChosenFile) {
    ImportFrameHost host;
    ChildFrameCore frame(host, ret->doc);
    EXPECT_TRUE(ChildFrameCore::HandlesCommand(ID_IMPORT_CSV_GFI));
    EXPECT_TRUE(frame.IsCommandEnabled(ID_IMPORT_CSV_GFI));
    host.path = File("s100.csv", "Code,Amount\n1060,12\n").c_str();
    responder.Answer(IDOK);
    EXPECT_TRUE(frame.OnCommand(ID_IMPORT_CSV_GFI));
    EXPECT_EQ(host.seen.targets.size(), 6u);
    // The fixture's S100 already lists 1000 and 1001 in rows 14 and 15, so 16 is the first free
    // row.
    EXPECT_EQ(Value(forms::S100, 1, 16, "C"), 1060);
    EXPECT_EQ(Value(forms::S100, 1, 16, "D"), 12);
    // Cancel imports nothing.
    host.answer = IDCANCEL;
    host.path = File("s101.csv", "Code,Amount\n1060,12\n").c_str();
    // The command counts as handled even when cancelled. The box count staying at 1 shows that no
    // second import ran, since a finished import ends with a message.
    EXPECT_TRUE(frame.OnCommand(ID_IMPORT_CSV_GFI));
    EXPECT_EQ(Boxes().size(), 1u);
}

} // namespace
