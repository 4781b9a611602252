// Showing forms and pages on the pages fixtures' return, for the peers:
//   pages OUT.xls   titles typed into row 2 of "R" on pages of S8; each
//       nine-page form shown ("tab", form, page, text) and each of its pages
//       activated ("page", sheet, last row, last column the view keeps); the
//       book saved with what every page hid
//   days OUT Y-M-D...   for each date, a fresh return whose T2 page 1 tax
//       year starts that day runs its post-load step and is saved as
//       OUT_<n>.xls ("days", n, file)
#include "lines_test_support.h"

#include "Ledgerly/shell/AppOptions.h"
#include "T2Data/ContractCells.h"
#include "platform/oledatetime.h"
#include "platform/window.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

// The view of the probe: its tabs printed as the window would show them.
class PagesProbeView : public DetailsViewCore {
public:
    using DetailsViewCore::DetailsViewCore;
    FORM_TYPE shown = FORM_TYPE(-1);

protected:
    void SetPageTabs(const std::vector<CString>& texts) override {
        for (std::size_t i = 0; i < texts.size(); ++i)
            std::printf("tab\t%s\t%zu\t%s\n", GetFormCodeName(shown).GetString(), i + 1,
                        texts[i].GetString());
    }
};

struct PagesProbe {
    AppOptions options;
    LinesReturnHost host;
    HWND window = nullptr;
    CSheet_main templates;
    PagesProbeView core{&host, options};

    bool Load() {
        WNDCLASS known{};
        if (!GetClassInfo(nullptr, "PagesProbe", &known)) {
            WNDCLASS wc{};
            wc.lpfnWndProc = DefWindowProc;
            wc.lpszClassName = "PagesProbe";
            RegisterClass(&wc);
        }
        window = CreateWindowEx(0, "PagesProbe", "", WS_OVERLAPPEDWINDOW, 0, 0, 640, 480, nullptr,
                                nullptr, nullptr, nullptr);
        host.view = &core;
        if (!core.CreateWorksheet(window) || !core.LoadMainWorkbook())
            return false;
        for (FORM_TYPE form : {forms::T2, forms::S8})
            if (!host.AddForm(form))
                return false;
        return true;
    }
    bool Save(const std::string& out) { return core.GetSheet()->SaveDataFile(out.c_str(), 0) == 0; }
};

int Pages(const char* out) {
    PagesProbe p;
    if (!p.Load())
        return 1;
    // Titles as the template sources will hold them: plain, one naming its
    // page, one that is a directive (page 4's "~B4" is the fixture's own).
    const int lineCol = p.core.FindHeaderColumn(p.core.SheetIndexOf(forms::S8, 1), "R");
    if (lineCol < 1)
        return 1;
    const struct {
        int page;
        const char* title;
    } titles[] = {{1, "Capital cost"}, {2, "Class 8 Page 2"}, {5, "Additions"},
                  {7, "{,S60"}, {9, "Summary page"}};
    for (const auto& t : titles)
        PutItemText(p.core, p.core.SheetIndexOf(forms::S8, t.page), 2, lineCol, t.title);
    for (FORM_TYPE form : {forms::T2, forms::S8}) {
        p.core.shown = form;
        p.core.ShowForm(&form);
        for (int page = 1; page <= p.core.GetPageCount(form); ++page) {
            const int index = p.core.ActivateFormPage(&form, page);
            if (index < 1)
                return 1;
            std::printf("page\t%s\t%ld\t%ld\n", p.core.SheetNameOf(form, page).GetString(),
                        p.core.GetSheet()->GetMxRow(), p.core.GetSheet()->GetMxCol());
        }
    }
    return p.Save(out) ? 0 : 1;
}

int Days(const std::string& out, int count, char** dates) {
    for (int n = 0; n < count; ++n) {
        int y = 0, m = 0, d = 0;
        if (std::sscanf(dates[n], "%d-%d-%d", &y, &m, &d) != 3)
            return 2;
        PagesProbe p;
        if (!p.Load())
            return 1;
        constexpr const cells::Address& start = cells::T2TaxYearStart;
        p.core.SetFormValue(start.form, start.page, start.a1, COleDateTime(y, m, d, 0, 0, 0).m_dt);
        // Code 1 of the view's user message: the step a load posts.
        p.core.OnUserCommand(1, 0);
        const std::string file = out + "_" + std::to_string(n) + ".xls";
        if (!p.Save(file))
            return 1;
        std::printf("days\t%d\t%s\n", n, file.c_str());
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const std::string command = argc > 1 ? argv[1] : "";
    if (command == "pages" && argc > 2)
        return Pages(argv[2]);
    if (command == "days" && argc > 3)
        return Days(argv[2], argc - 3, argv + 3);
    std::fputs("usage: pages_probe pages OUT.xls | days OUT Y-M-D...\n", stderr);
    return 2;
}
