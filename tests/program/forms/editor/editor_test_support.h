// What the in-cell editor's headless tests share: the shell's sandbox with
// the fixture templates of editor_src/ installed, a details view on a
// headless window with "main" loaded and shown, a faked return, and the
// installation's data files Vexa.dat and Vexa1.dat of the test's own.
#pragma once

#include "forms_test_support.h"
#include "lines_test_support.h"

#include "Ledgerly/shell/AppOptions.h"

#include <memory>
#include <string>

class EditorTest : public FormsTest {
protected:
    void SetUp() override;
    void TearDown() override;

    CSheet_main& Sheet() { return *view->GetSheet(); }
    // Adds the form's pages and makes the return hold it.
    void Hold(FORM_TYPE form);
    // Shows the form's page as the selected one, its template added first.
    void Show(FORM_TYPE form, int page);
    // Writes T2Data/Vexa1.dat of the installation (Windows-1252 bytes).
    void WriteVexa1Dat(const std::string& bytes) const;

    AppOptions options;
    LinesReturnHost host;
    std::vector<RecordedMessage> messages;
    HWND window = nullptr;
    std::unique_ptr<DetailsViewCore> view;
};
