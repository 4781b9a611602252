// The GIFI input forms' rows for the peer: a return of the gifi_src/
// templates gets an S125, whose rows are shown for all pages and the book
// saved (OUT_all.xls); then codes are typed and committed on page 1, one
// row after the other from row 25 to row 30, as a user would, and the book
// saved again (OUT_committed.xls). Each commit prints ("commit", row, code).
//   gifi_rows_probe OUT CODE...
#include "lines_test_support.h"

#include "Ledgerly/shell/AppOptions.h"
#include "platform/window.h"

#include <cstdio>
#include <string>

namespace {

// The in-cell editor: it shows where the selection asks for it and holds
// what was typed.
class ProbeView : public DetailsViewCore {
public:
    using DetailsViewCore::DetailsViewCore;
    bool visible = false;
    CString typed;

protected:
    bool IsEditorVisible() const override { return visible; }
    int ShowCellEditor(const CString&, const RECT&, int, const CString& value, BOOL,
                       const CString&) override {
        visible = true;
        typed = value;
        return 0;
    }
    void HideCellEditor() override { visible = false; }
    CString GetEditorValue(CString* display) override {
        if (display)
            *display = typed;
        return typed;
    }
    bool IsEditorChanged() const override { return true; }
};

class ProbeHost : public LinesReturnHost {
public:
    CSheet_main* templates = nullptr;
    CSheet_main* GetTemplateWorksheet() override { return templates; }
};

constexpr int kFirstRow = 25;
constexpr long kCodeColumn = 3; // C

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fputs("usage: gifi_rows_probe OUT CODE...\n", stderr);
        return 2;
    }
    const std::string out = argv[1];
    WNDCLASS known{};
    if (!GetClassInfo(nullptr, "GifiRowsProbe", &known)) {
        WNDCLASS wc{};
        wc.lpfnWndProc = DefWindowProc;
        wc.lpszClassName = "GifiRowsProbe";
        RegisterClass(&wc);
    }
    HWND window = CreateWindowEx(0, "GifiRowsProbe", "", WS_OVERLAPPEDWINDOW, 0, 0, 800, 600,
                                 nullptr, nullptr, nullptr, nullptr);
    AppOptions options;
    ProbeHost host;
    ProbeView view(&host, options);
    CSheet_main templates;
    host.view = &view;
    if (!view.CreateWorksheet(window) || !view.LoadMainWorkbook() ||
        !templates.Create(CSheet_main::kClassName, "GRX", 0, RECT{}, window, 1071))
        return 1;
    host.templates = &templates;
    host.held.insert(forms::S125);
    if (!view.AddFormSheets(forms::S125))
        return 1;
    host.selected = forms::S125;
    view.m_bLoadDone = 1;
    ShowWindow(view.GetSheet()->GetSafeHwnd(), SW_SHOW);
    if (view.ShowFormPage(forms::S125, 1) < 1)
        return 1;
    view.ShowGifiRows(forms::S125, -1, -1);
    if (view.GetSheet()->SaveDataFile((out + "_all.xls").c_str(), 0) != 0)
        return 1;
    for (int i = 2; i < argc; ++i) {
        const int row = kFirstRow + i - 2;
        view.SelectCell(row, kCodeColumn);
        if (!view.visible)
            return 1;
        view.typed = argv[i];
        view.CommitEditor(FALSE, FALSE);
        std::printf("commit\t%d\t%s\n", row, argv[i]);
    }
    if (view.GetSheet()->SaveDataFile((out + "_committed.xls").c_str(), 0) != 0)
        return 1;
    templates.Release();
    view.ReleaseWorksheet();
    DestroyWindow(window);
    return 0;
}
