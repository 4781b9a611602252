// The sheets fixture's return: the templates of sheets_src/ installed, a
// details view on a headless window with "main" loaded, a template
// worksheet standing for the main frame's, and a faked return.
#pragma once

#include "forms_test_support.h"
#include "lines_test_support.h"

#include "Ledgerly/shell/AppOptions.h"

#include <filesystem>
#include <memory>
#include <new>

inline const std::string kSheetsTemplates = SHEETS_FIXTURE_TPL;
inline const std::string kFlagPicture = FLAG_PICTURE_EMF;

inline constexpr long kColB = 2, kColC = 3, kColF = 6;

class SheetsReturnHost : public LinesReturnHost {
public:
    CSheet_main* templates = nullptr;
    int numbered = 0;
    CSheet_main* GetTemplateWorksheet() override { return templates; }
    void NumberFormCopies() override { ++numbered; }
};

// A view whose page copy throws at a chosen call, as an out-of-memory
// failure inside the engine's copy would.
class FailingCopyView : public DetailsViewCore {
public:
    using DetailsViewCore::DetailsViewCore;
    int throwAtCall = 0;
    int calls = 0;

protected:
    void CopyTemplatePage(CSheet_main& tpl, FORM_TYPE form, int page, int target, int source,
                          const CString& code, const CString& templateName) override {
        if (++calls == throwAtCall)
            throw std::bad_alloc();
        DetailsViewCore::CopyTemplatePage(tpl, form, page, target, source, code, templateName);
    }
};

class SheetsTest : public FormsTest {
protected:
    void SetUp() override {
        FormsTest::SetUp();
        InstallTemplates(kSheetsTemplates, TemplateFolder());
        window = MakeViewStandIn(&messages);
        view = std::make_unique<FailingCopyView>(&host, options);
        host.view = view.get();
        ASSERT_TRUE(view->CreateWorksheet(window));
        ASSERT_TRUE(templates.Create(CSheet_main::kClassName, "GRX", 0, RECT{}, window, 1071));
        host.templates = &templates;
        MoveWindow(Sheet().GetSafeHwnd(), 0, 0, 400, 300, TRUE);
        ASSERT_TRUE(view->LoadMainWorkbook());
    }
    void TearDown() override {
        view.reset();
        templates.Release();
        DestroyWindow(window);
        FormsTest::TearDown();
    }
    CSheet_main& Sheet() { return *view->GetSheet(); }
    int Index(const char* sheet) const { return view->SheetIndexOf(sheet); }
    void InstallPicture(const char* name) const {
        std::filesystem::copy_file(kFlagPicture, box->Install() + "/T2Data/" + name,
                                   std::filesystem::copy_options::overwrite_existing);
    }
    std::vector<CString> Boxes() const {
        std::vector<CString> texts;
        for (const MessageBoxRequest& box : responder.MessageBoxes())
            texts.push_back(box.text);
        return texts;
    }

    AppOptions options;
    SheetsReturnHost host;
    CSheet_main templates;
    std::vector<RecordedMessage> messages;
    HWND window = nullptr;
    std::unique_ptr<FailingCopyView> view;
};

