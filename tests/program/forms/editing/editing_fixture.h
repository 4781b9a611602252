// The editing tests' fixture: the in-cell editor stand-in that records
// what the controller shows and answers what the user "typed", a forms
// pane that adds and removes fixture forms, and a return host with a
// selected form page, on the engine's worksheet windows.
#pragma once

#include "forms_test_support.h"
#include "lines_test_support.h"

#include "Ledgerly/forms/DetailsViewCore.h"
#include "Ledgerly/shell/AppOptions.h"
#include "Ledgerly/shell/FormsPane.h"
#include "Ledgerly/shell/LineCellLookup.h"
#include "platform/oledatetime.h"
#include "platform/window/headless_backend.h"

#include <cstdio>
#include <functional>
#include <memory>

namespace editing_test {

// The in-cell editor as the controller sees it.
class EditingView : public DetailsViewCore {
public:
    using DetailsViewCore::DetailsViewCore;

    bool visible = false;
    CString format, value, list, typed;
    EditorKind kind = EditorKind::AutoComplete;
    bool changed = false;
    int shows = 0;
    std::vector<CString> remembered;

    void Type(const CString& text) {
        typed = text;
        changed = true;
    }
    bool IsEditorVisible() const override { return visible; }
    int ShowCellEditor(const CString& f, const RECT&, int, const CString& v, BOOL wrap,
                       const CString& l) override {
        visible = true;
        format = f;
        value = v;
        list = l;
        typed = v;
        changed = false;
        kind = ChooseEditor(f, v, wrap).kind;
        ++shows;
        return 0;
    }
    void HideCellEditor() override { visible = false; }
    CString GetEditorValue(CString* display) override {
        if (display)
            *display = typed;
        return typed;
    }
    bool IsEditorChanged() const override { return changed; }
    EditorKind GetEditorKind() const override { return kind; }
    bool GetEditorDate(double* date) const override {
        int y = 0, m = 0, d = 0;
        if (std::sscanf(typed, "%d/%d/%d", &y, &m, &d) != 3)
            return false;
        if (y == 0 && m == 0 && d == 0) {
            *date = 0;
            return true;
        }
        COleDateTime when;
        if (when.SetDate(y, m, d) != 0)
            return false;
        *date = when.m_dt;
        return true;
    }
    bool IsEditorFocused() const override { return visible; }
    RECT GetEditorRect() const override { return RECT{100, 100, 200, 120}; }
    void RememberTypedText(const CString& text) override { remembered.push_back(text); }

    // The class dialogs: what each was asked with, and the answers given.
    std::vector<std::pair<double, CString>> rateAsks;
    CString rateAnswer = "10";
    std::vector<int> halfYearAsks;
    int halfYearAnswer = 0;
    BOOL ChooseCcaRate(double ccaClass, const CString& previous, CString* rate) override {
        rateAsks.emplace_back(ccaClass, previous);
        *rate = rateAnswer;
        return TRUE;
    }
    int lossNotices = 0;
    void ShowApplyLossNotice() override { ++lossNotices; }
    BOOL AskHalfYearRule(int* choice) override {
        halfYearAsks.push_back(*choice);
        *choice = halfYearAnswer;
        return TRUE;
    }
};

class RecordingPane : public FormsPane {
public:
    void SerializeTree(CArchive&, BOOL) override {}
    LinesReturnHost* host = nullptr;
    DetailsViewCore* view = nullptr;
    std::vector<FORM_TYPE> added, removed, shown;
    BOOL AddForm(FORM_TYPE form, BOOL, BOOL, BOOL) override {
        added.push_back(form);
        if (!host->held.count(form) && AddFormPages(*view, form))
            host->held.insert(form);
        return TRUE;
    }
    void RemoveForm(FORM_TYPE form) override {
        removed.push_back(form);
        host->held.erase(form);
    }
    int GoToForm(FORM_TYPE form, int) override {
        shown.push_back(form);
        return 0;
    }
    int GoToSheet(const CString&) override { return 0; }
    FORM_TYPE GetSelectedFormId(int* page) const override { return host->GetSelectedFormId(page); }
    bool HasSelection() const override { return true; }
    BOOL HasForm(FORM_TYPE form) const override { return host->held.count(form) != 0; }
    std::vector<FORM_TYPE> GetFormMap() const override { return {}; }
    int GetCopyPosition(FORM_TYPE) const override { return 0; }
    BOOL IsUpdating() const override { return FALSE; }
    void EditComments() override {}
    void RunPaneCommand() override {}
    void RepaintTree() override {}
    void ScrollByWheel(WPARAM, LPARAM) override {}
    bool ContainsScreenPoint(POINT) const override { return false; }
};

class PanedHost : public LinesReturnHost {
public:
    FormsPane* pane = nullptr;
    int page = 1;
    bool busy = false;
    FormsPane* GetFormsPane() const override { return pane; }
    FORM_TYPE GetSelectedFormId(int* p) const override {
        if (p)
            *p = page;
        return selected;
    }
    BOOL IsBusy() const override { return busy; }
    bool mainBusy = false;
    bool IsMainFrameBusy() const override { return mainBusy; }
};

inline long Col(const char* letters) {
    long n = 0;
    for (const char* p = letters; *p; ++p)
        n = n * 26 + (*p - 'A' + 1);
    return n;
}

class EditingControllerTest : public FormsTest {
protected:
    void SetUp() override {
        FormsTest::SetUp();
        InstallFixtureTemplates();
        window = MakeViewStandIn(&messages);
        view = std::make_unique<EditingView>(&host, options);
        host.view = view.get();
        host.lookup = &lookup;
        pane.host = &host;
        pane.view = view.get();
        host.pane = &pane;
        ASSERT_TRUE(view->CreateWorksheet(window));
        MoveWindow(Sheet().GetSafeHwnd(), 0, 0, 800, 500, TRUE);
        ASSERT_TRUE(view->LoadMainWorkbook());
        ShowWindow(Sheet().GetSafeHwnd(), SW_SHOW);
        view->m_bLoadDone = 1;
        // The related corporations are filled, so S50's notice stays quiet
        // unless a test empties them.
        ASSERT_TRUE(AddFormPages(*view, forms::ASSOCIATED));
        host.held.insert(forms::ASSOCIATED);
    }
    void TearDown() override {
        DefaultHeadlessBackend().ClearKeyStates();
        view.reset();
        DestroyWindow(window);
        FormsTest::TearDown();
    }
    CSheet_main& Sheet() { return *view->GetSheet(); }
    void Show(FORM_TYPE form, int page) {
        if (!host.held.count(form)) {
            ASSERT_TRUE(AddFormPages(*view, form));
            host.held.insert(form);
        }
        host.selected = form;
        host.page = page;
        ASSERT_GE(view->ShowFormPage(form, page), 1);
    }
    int Index() { return static_cast<int>(Sheet().GetIndex()); }
    CString Text(const char* col, long row) { return Sheet().GetCellText(Index(), row, Col(col)); }
    double Value(const char* col, long row) { return Sheet().GetCellValue(Index(), row, Col(col)); }
    CString Entry(const char* col, long row) {
        int kind = -1;
        return view->GetCellEntry(Index(), row, Col(col), &kind);
    }
    BOOL Select(const char* col, long row) { return view->SelectCell(row, Col(col)); }
    void Key(UINT key) {
        MSG msg{Sheet().GetSafeHwnd(), WM_KEYDOWN, key, 0, 0, {}};
        view->PreTranslateMessage(&msg);
    }
    std::pair<long, long> Where() {
        long r1 = 0, c1 = 0, r2 = 0, c2 = 0;
        Sheet().GetSel(0, &r1, &c1, &r2, &c2);
        return {r1, c1};
    }
    // Types into the cell and commits as Enter would, without moving.
    void Commit(const char* col, long row, const CString& text) {
        ASSERT_TRUE(Select(col, row));
        ASSERT_TRUE(view->visible) << col << row;
        view->Type(text);
        view->CommitEditor(FALSE, FALSE);
    }
    std::vector<CString> Boxes() {
        std::vector<CString> texts;
        for (const MessageBoxRequest& box : responder.MessageBoxes())
            texts.push_back(box.text);
        return texts;
    }

    AppOptions options;
    LineCellLookup lookup;
    PanedHost host;
    RecordingPane pane;
    std::vector<RecordedMessage> messages;
    HWND window = nullptr;
    std::unique_ptr<EditingView> view;
};

} // namespace editing_test
