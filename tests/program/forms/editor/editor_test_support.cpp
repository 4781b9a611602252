#include "editor_test_support.h"

#include <fstream>

void EditorTest::SetUp() {
    FormsTest::SetUp();
    InstallFixtureTemplates();
    window = MakeViewStandIn(&messages);
    view = std::make_unique<DetailsViewCore>(&host, options);
    host.view = view.get();
    ASSERT_TRUE(view->CreateWorksheet(window));
    MoveWindow(view->GetSheet()->GetSafeHwnd(), 0, 0, 600, 400, TRUE);
    ASSERT_TRUE(view->LoadMainWorkbook());
    ShowWindow(view->GetSheet()->GetSafeHwnd(), SW_SHOW);
}

void EditorTest::TearDown() {
    view.reset();
    DestroyWindow(window);
    FormsTest::TearDown();
}

void EditorTest::Hold(FORM_TYPE form) {
    ASSERT_TRUE(AddFormPages(*view, form)) << GetFormCodeName(form).GetString();
    host.held.insert(form);
}

void EditorTest::Show(FORM_TYPE form, int page) {
    if (!host.held.count(form))
        Hold(form);
    host.selected = form;
    ASSERT_GE(view->ShowFormPage(form, page), 1) << GetFormCodeName(form).GetString();
}

void EditorTest::WriteVexa1Dat(const std::string& bytes) const {
    std::ofstream(box->Install() + "/T2Data/Vexa1.dat", std::ios::binary) << bytes;
}
