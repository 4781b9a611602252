// The cell-access tests' fixture: the lines templates installed, a details
// view on a headless window with "main" loaded and shown, a faked return
// and the main frame's line search.
#pragma once

#include "forms_test_support.h"
#include "lines_test_support.h"

#include "Ledgerly/shell/AppOptions.h"

#include <memory>

inline const std::string kLinesTemplates = LINES_FIXTURE_TPL;

class LinesTest : public FormsTest {
protected:
    void SetUp() override {
        FormsTest::SetUp();
        InstallTemplates(kLinesTemplates, TemplateFolder());
        window = MakeViewStandIn(&messages);
        view = std::make_unique<DetailsViewCore>(&host, options);
        host.view = view.get();
        host.lookup = &lookup;
        ASSERT_TRUE(view->CreateWorksheet(window));
        MoveWindow(Worksheet(), 0, 0, 400, 300, TRUE);
        ASSERT_TRUE(view->LoadMainWorkbook());
        ShowWindow(Worksheet(), SW_SHOW);
    }
    void TearDown() override {
        view.reset();
        DestroyWindow(window);
        FormsTest::TearDown();
    }
    HWND Worksheet() const { return view->GetSheet()->GetSafeHwnd(); }
    CSheet_main& Sheet() { return *view->GetSheet(); }
    // Adds the form's pages and makes the return hold it.
    void Hold(FORM_TYPE form) {
        ASSERT_TRUE(AddFormPages(*view, form)) << GetFormCodeName(form).GetString();
        host.held.insert(form);
        host.maxCopy = std::max(host.maxCopy, CopyNumberOf(form));
    }
    int Index(const char* sheet) const { return view->SheetIndexOf(sheet); }
    // Message boxes shown so far, by text.
    std::vector<CString> Boxes() const {
        std::vector<CString> texts;
        for (const MessageBoxRequest& box : responder.MessageBoxes())
            texts.push_back(box.text);
        return texts;
    }

    AppOptions options;
    LinesReturnHost host;
    LineCellLookup lookup;
    std::vector<RecordedMessage> messages;
    HWND window = nullptr;
    std::unique_ptr<DetailsViewCore> view;
};
