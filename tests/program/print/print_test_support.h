// A return as a print job sees it, recorded: a worksheet whose every
// page-setup and print call is logged in order with the sheet it acted on,
// and a host whose forms, pages, cells and verification answers each test
// sets.
#pragma once

#include "Ledgerly/shell/PaperPrint.h"
#include "T2Data/FormCodeTable.h"

#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

// Runs print code without a real workbook: the host owns the sheet and hands it out by reference,
// so what a test sets on its members is what that code sees. There are two traces: the sheet's
// log, where each entry starts with the number of the sheet shown at the time, and the host's
// calls, for questions, verification, cell writes and navigation. Answers come from public fields
// and maps, with a default for keys that are not set. AddForm ties form pages to sheets and has to
// run before the print code asks about a form.
class RecordingPrintSheet : public PrintSheet {
public:
    // Runs in parallel with selected: entry i of both describes sheet i + 1, so a sheet is added
    // through Add, which extends both.
    std::vector<CString> names{"Ref"}; // sheet 1 is "Ref"
    std::vector<int> selected{0};
    std::vector<std::string> log;
    long shown = 1;
    long dialogAnswer = 1;
    bool throwOnPrint = false;
    long endRow = 60;
    std::map<std::pair<long, long>, CString> texts; // of the shown sheet
    // Keyed by row and column alone, so changing the shown sheet does not change the answers.
    std::map<std::pair<long, long>, double> values;

    int Add(const CString& name) {
        names.push_back(name);
        selected.push_back(0);
        // The new size is also the 1-based number of the added sheet: the first Add returns 2,
        // because "Ref" is sheet 1.
        return int(names.size());
    }
    // An entry reads "2:SetShowZero(1)", with shown taken at the moment of the call. Calls and
    // CallsOn both depend on this form.
    void Log(const std::string& call) { log.push_back(std::to_string(shown) + ":" + call); }
    // The calls whose text starts with prefix, without the sheet part.
    std::vector<std::string> Calls(const std::string& prefix) const {
        std::vector<std::string> found;
        for (const std::string& entry : log) {
            // Only the first colon ends the sheet number, so colons inside a logged header or
            // footer text are kept.
            const std::string call = entry.substr(entry.find(':') + 1);
            // Searching backwards from position 0 can match only at the start. The prefix
            // "PrintWS" therefore finds "PrintWS(0)" and also "PrintWSEx(0,1) ...".
            if (call.rfind(prefix, 0) == 0)
                found.push_back(call);
        }
        return found;
    }
    // The calls made on one sheet, in order.
    std::vector<std::string> CallsOn(long sheet) const {
        std::vector<std::string> found;
        // The colon belongs to the mark, otherwise sheet 1 would also collect the entries of
        // sheets 10 to 19.
        const std::string mark = std::to_string(sheet) + ":";
        for (const std::string& entry : log)
            if (entry.rfind(mark, 0) == 0)
                found.push_back(entry.substr(mark.size()));
        return found;
    }

    long GetCount() const override { return long(names.size()); }
    long GetIndex() const override { return shown; }
    void SetIndex(long sheet) override {
        // Set before logging, so the entry carries the number of the sheet being switched to, not
        // the one being left.
        shown = sheet;
        Log("SetIndex");
    }
    // Sheet numbers start at 1. With at(), a number of 0 or one past the last sheet throws
    // std::out_of_range and does not read outside the vector.
    CString GetWSName(int sheet) const override { return names.at(size_t(sheet - 1)); }
    BOOL GetSelectedWS(long sheet) const override { return selected.at(size_t(sheet - 1)); }
    // Not logged; the selection shows up in the log only through the sheet names that PrintWSEx
    // appends.
    void SetSelectedWS(long sheet, int on) override { selected.at(size_t(sheet - 1)) = on; }
    long GetEndRow() const override { return endRow; }
    void SetSel(long r1, long c1, long r2, long c2) override {
        Log("SetSel(" + std::to_string(r1) + "," + std::to_string(c1) + "," + std::to_string(r2) +
            "," + std::to_string(c2) + ")");
    }
    void SetCellSetting(const CString& text) override {
        Log("SetCellSetting(" + std::string(text.GetString()) + ")");
    }
    void SetShowZero(int show) override { Log("SetShowZero(" + std::to_string(show) + ")"); }
    void SetRowColHid(long first, long, int hidden, int) override {
        // Only the first row or column and the hidden flag are logged. The other two arguments are
        // dropped, so a test cannot check them here.
        Log("SetRowColHid(" + std::to_string(first) + "," + std::to_string(hidden) + ")");
    }
    CString GetCellText(long row, long col) const override {
        auto found = texts.find({row, col});
        return found == texts.end() ? CString() : found->second;
    }
    double GetCellValue(long row, long col) const override {
        auto found = values.find({row, col});
        return found == values.end() ? 0.0 : found->second;
    }
    void SetPrnNoColor(int v) override { Log("SetPrnNoColor(" + std::to_string(v) + ")"); }
    void SetPrnCells(const CString& range) override {
        Log("SetPrnCells(" + std::string(range.GetString()) + ")");
    }
    void SetPrnFit(int v) override { Log("SetPrnFit(" + std::to_string(v) + ")"); }
    void SetPrnScal(int v) override { Log("SetPrnScal(" + std::to_string(v) + ")"); }
    void SetPrnStyle(int v) override { Log("SetPrnStyle(" + std::to_string(v) + ")"); }
    void SetPrnMargin(double l, double t, double r, double b) override {
        char text[96];
        // The order is left, top, right, bottom. With %g trailing zeros vanish, so 0.5 and 1.0 are
        // logged as "0.5" and "1".
        std::snprintf(text, sizeof text, "SetPrnMargin(%g,%g,%g,%g)", l, t, r, b);
        Log(text);
    }
    void SetPrnHdrMargin(double v) override { Log("SetPrnHdrMargin(" + Number(v) + ")"); }
    void SetPrnFtMargin(double v) override { Log("SetPrnFtMargin(" + Number(v) + ")"); }
    void SetPrnHder(const CString& text) override {
        Log("SetPrnHder(" + std::string(text.GetString()) + ")");
    }
    void SetPrnFter(const CString& text) override {
        Log("SetPrnFter(" + std::string(text.GetString()) + ")");
    }
    void SetWatermk(const CString& text) override {
        Log("SetWatermk(" + std::string(text.GetString()) + ")");
    }
    long PrintDlgA() override {
        Log("PrintDlgA");
        return dialogAnswer;
    }
    void PrintWS(int dialog) override {
        Log("PrintWS(" + std::to_string(dialog) + ")");
        // Thrown after logging, so a failed print still counts as an attempt in the log.
        if (throwOnPrint)
            throw std::runtime_error("print failed");
    }
    void PrintWSEx(int dialog, int whole) override {
        std::string sheets;
        // Lists the selected sheets in workbook order with single spaces between them: with sheets
        // 2 and 3 selected the entry might end in ") T2_P1 T2_P2". With none selected it ends in
        // ") ".
        for (size_t i = 0; i < selected.size(); ++i)
            if (selected[i])
                sheets += (sheets.empty() ? "" : " ") + std::string(names[i].GetString());
        Log("PrintWSEx(" + std::to_string(dialog) + "," + std::to_string(whole) + ") " + sheets);
        if (throwOnPrint)
            throw std::runtime_error("print failed");
    }

private:
    // Gives the short form, "0.5", where std::to_string would give "0.500000".
    static std::string Number(double v) {
        char text[32];
        std::snprintf(text, sizeof text, "%g", v);
        return text;
    }
};

// Answers the print code's questions from the fields below and notes the notable ones in calls.
// Most getters leave no trace, so a test that needs to know whether something was asked can rely
// only on the methods that push to calls.
class FakePrintHost : public PaperPrintHost {
public:
    RecordingPrintSheet sheet;
    // Handed out by pointer through EventFlag and BusyFlag, so the print code changes these fields
    // directly and a test can read them afterwards.
    int eventFlag = 1, busyFlag = 0;
    std::map<sundry::FORM_TYPE, int> pageCounts;
    // Holds 1-based sheet numbers as returned by the sheet's Add, keyed by form and 1-based page.
    std::map<std::pair<sundry::FORM_TYPE, int>, int> sheetOf;
    std::map<std::string, double> formValues; // "form:page:ref"
    std::map<std::string, CString> formTexts;
    std::vector<sundry::FORM_TYPE> formList;
    sundry::FORM_TYPE selectedForm = forms::T2;
    int selectedPage = 1;
    CString businessName = "Maple & Sons Ltd.";
    CString businessNumber = "123456782RC0001";
    std::map<std::pair<int, int>, CString> refTexts;
    std::map<std::pair<int, int>, double> refValues;
    std::vector<std::string> calls; // verification, cell writes, navigation
    BOOL claimLine920 = TRUE, valid = TRUE, verifyAnswer = TRUE;
    int errorDialogAnswer = 1;
    bool marker = true;
    int headerColumn = 18; // "R"

    // Adds a form's pages as sheets "CODE" or "CODE_Pn".
    void AddForm(sundry::FORM_TYPE form, const char* code, int pages) {
        // The entry alone makes HasForm true, even when pages is 0 and no sheet is added.
        pageCounts[form] = pages;
        for (int page = 1; page <= pages; ++page) {
            CString name = code;
            // A single page keeps the bare code. On a fresh host, three pages of "T2" become
            // "T2_P1" to "T2_P3" on sheets 2 to 4.
            if (pages > 1)
                name.AppendFormat("_P%d", page);
            sheetOf[{form, page}] = sheet.Add(name);
        }
        // GetSortedFormList returns this list as it stands, so a test has to add its forms in the
        // order it wants them reported.
        formList.push_back(form);
    }
    static std::string Key(sundry::FORM_TYPE form, int page, const CString& ref) {
        // Page 2 of a form whose id is 7 gives "7:2:" followed by the ref. Tests that fill
        // formValues or formTexts need exactly this form of key.
        return std::to_string(int(form)) + ":" + std::to_string(page) + ":" + ref.GetString();
    }

    PrintSheet& Sheet() override { return sheet; }
    void HideEditor() override { calls.push_back("HideEditor"); }
    int* EventFlag() override { return &eventFlag; }
    int GetPageCount(sundry::FORM_TYPE form) override {
        auto found = pageCounts.find(form);
        return found == pageCounts.end() ? 0 : found->second;
    }
    double GetFormValue(sundry::FORM_TYPE form, int page, const CString& ref) override {
        auto found = formValues.find(Key(form, page, ref));
        return found == formValues.end() ? 1.0 : found->second; // filled unless set
    }
    CString GetFormText(sundry::FORM_TYPE form, int page, const CString& ref) override {
        auto found = formTexts.find(Key(form, page, ref));
        // An unset text is the non-empty "x", so a page reads as filled here too. To get a blank,
        // a test must store an empty string under the key.
        return found == formTexts.end() ? CString("x") : found->second;
    }
    void SetFormValue(sundry::FORM_TYPE form, int page, const CString& ref, double v) override {
        // Only recorded, not stored: a later GetFormValue does not return the written value. The
        // cast drops decimals, so 2.9 is logged as 2.
        calls.push_back("SetFormValue " + Key(form, page, ref) + "=" + std::to_string(int(v)));
    }
    void SetCellValue(int s, int row, int col, double v) override {
        // The number after "printed" counts the PrintWS and PrintWSEx calls so far, which places
        // the write relative to printing although the two traces are separate. It is 0 before the
        // first print call and 1 after it.
        calls.push_back("SetCellValue " + std::to_string(s) + ":" + std::to_string(row) + ":" +
                        std::to_string(col) + "=" + std::to_string(int(v)) + " printed " +
                        std::to_string(sheet.Calls("PrintWS").size()));
    }
    int SheetIndexOf(sundry::FORM_TYPE form, int page) override {
        auto found = sheetOf.find({form, page});
        return found == sheetOf.end() ? -1 : found->second;
    }
    // Changes the shown sheet without a log entry, unlike SetIndex on the sheet itself. Later
    // entries still carry the new number.
    void SelectSheet(int s) override { sheet.shown = s; }
    int FindHeaderColumn(int, const CString& header) override {
        // Knows the one header "R" and gives the same column for each sheet; setting headerColumn
        // to -1 makes it missing as well.
        return header == "R" ? headerColumn : -1;
    }
    int ActivateFormPage(sundry::FORM_TYPE form, int page) override {
        // For an unknown page SheetIndexOf gives -1, which then also becomes the shown sheet, so
        // later log entries start with "-1:".
        sheet.shown = SheetIndexOf(form, page);
        return int(sheet.shown);
    }
    void RestoreCellMarks() override {}
    int* BusyFlag() override { return &busyFlag; }
    sundry::FORM_TYPE GetSelectedFormId(int* page) override {
        // The page is optional: a caller that wants only the form passes null.
        if (page)
            *page = selectedPage;
        return selectedForm;
    }
    std::vector<sundry::FORM_TYPE> GetSortedFormList() override { return formList; }
    BOOL HasForm(sundry::FORM_TYPE form) override { return pageCounts.count(form) != 0; }
    CString GetBusinessName() override { return businessName; }
    CString GetBusinessNumber() override { return businessNumber; }
    // A fixed date, like the one in Today, keeps printed dates and date checks the same on
    // whatever day the tests run.
    COleDateTime GetTaxYearEnd() override { return COleDateTime(2025, 12, 31, 0, 0, 0); }
    CString GetRefText(int row, int col) override {
        auto found = refTexts.find({row, col});
        return found == refTexts.end() ? CString() : found->second;
    }
    double GetRefValue(int row, int col) override {
        auto found = refValues.find({row, col});
        return found == refValues.end() ? 0.0 : found->second;
    }
    void GoToFormCell(sundry::FORM_TYPE form, int page, const CString& cell) override {
        calls.push_back("GoToFormCell " + Key(form, page, cell));
    }
    BOOL AskClaimLine920() override {
        calls.push_back("AskClaimLine920");
        return claimLine920;
    }
    BOOL IsActiveReturnValid(BOOL at1, int kind) override {
        calls.push_back("IsActiveReturnValid " + std::to_string(at1) + " " + std::to_string(kind));
        return valid;
    }
    BOOL VerifyAllTaxReturns(BOOL force, int mode, BOOL at1, int kind) override {
        calls.push_back("VerifyAllTaxReturns " + std::to_string(force) + " " +
                        std::to_string(mode) + " " + std::to_string(at1) + " " +
                        std::to_string(kind));
        return verifyAnswer;
    }
    int RunErrorBeforePrint() override {
        calls.push_back("ErrorBeforePrint");
        return errorDialogAnswer;
    }
    COleDateTime Today() override { return COleDateTime(2026, 3, 5, 10, 0, 0); }
    bool IsDeveloperMarkerPresent() override { return marker; }

    // Line values by "form:line" (0 unless set), the AT1 address answer and
    // the e-file builder's records.
    std::map<std::string, double> lineValues;
    // The key is form first and then line, the reverse of the argument order in GetLineText and
    // GetLineValue.
    std::map<std::string, CString> lineTexts;
    CString GetLineText(int line, sundry::FORM_TYPE form) override {
        auto found = lineTexts.find(std::to_string(int(form)) + ":" + std::to_string(line));
        return found == lineTexts.end() ? CString() : found->second;
    }
    int RunErrorBeforePrintNoContinue() override {
        // Shares its answer with RunErrorBeforePrint; only the logged name tells which of the two
        // dialogs was run.
        calls.push_back("ErrorBeforePrintNoContinue");
        return errorDialogAnswer;
    }
    BOOL at1AddressConfirmed = TRUE;
    int builderResult = 0;
    std::vector<CString> at1Records;
    // Stays -1 until BuildAt1Records runs, so "never built" differs from "built while not busy",
    // which is 0.
    int busyWhileBuilding = -1;
    double GetLineValue(int line, sundry::FORM_TYPE form, bool) override {
        auto found = lineValues.find(std::to_string(int(form)) + ":" + std::to_string(line));
        return found == lineValues.end() ? 0.0 : found->second;
    }
    BOOL ConfirmAt1MailingAddress() override {
        calls.push_back("ConfirmAt1MailingAddress");
        return at1AddressConfirmed;
    }
    int BuildAt1Records(std::vector<CString>& records) override {
        calls.push_back("BuildAt1Records");
        // Copied during the call because the busy flag may have changed again by the time the test
        // looks at it.
        busyWhileBuilding = busyFlag;
        // Replaces whatever the caller's vector held, and does so whatever builderResult is, so a
        // failing result can come with records.
        records = at1Records;
        return builderResult;
    }
};
