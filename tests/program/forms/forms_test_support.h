// What the form worksheets' headless tests share: the shell's sandbox
// (private home and installation, fixed clock, scripted responder) with the
// fixture templates of tpl_src/ installed in "T2Data/tpl", a Vexa.dat of
// the test's own, and a window standing for the details view that records
// the timers and messages it gets.
#pragma once

#include "tests/program/shell/shell_test_support.h"

#include <string>
#include <utility>
#include <vector>

// The fixture templates as the build compiled them.
inline const std::string kFixtureTemplates = FORMS_FIXTURE_TPL;

class FormsTest : public ShellTest {
protected:
    void SetUp() override;

    // The installation's template folder.
    std::string TemplateFolder() const;
    // Copies every fixture template into the installation.
    void InstallFixtureTemplates() const;
    // Writes T2Data/Vexa.dat of the installation (Windows-1252 bytes).
    void WriteVexaDat(const std::string& bytes) const;
};

// A window that records what reaches it: (message, wParam) in order.
struct RecordedMessage {
    UINT message;
    WPARAM wParam;
};
HWND MakeViewStandIn(std::vector<RecordedMessage>* messages);
