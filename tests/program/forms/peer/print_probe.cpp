// A fixture return printed to the platform's PDF printer and bookmarked, for
// the printing peer. The installation, home and registry come from the
// environment the script sets; the installation holds Quillmark.jar and a
// Vexa.dat with the titles.
//
//   print_probe
//     the lines fixture's "main" with T2 (nine pages) and S100 (three, page
//     3 left out as its R12 is 0), the name "Maple & Sons Ltd." and the
//     business number 123456782RC0001; Print with "Selected Forms" (T2 and
//     S100), the disclaimer and the watermark "COPY" and bookmarks on, the
//     engine's print dialog answered with the PDF printer writing the path
//     the print dialog proposed (in the documents folder); then timer 1 ticks until the bookmark tool is started, and the probe
//     waits up to a minute for the tool to finish. Prints "pdf\tPATH",
//     "clipboard\tPATH" and "bookmarks\tLIST" (CR LF as "|").
#include "Ledgerly/forms/DetailsViewCore.h"
#include "Ledgerly/forms/TextNumberDateHelpers.h"
#include "Ledgerly/shell/AppState.h"
#include "Ledgerly/shell/ChildFrameCore.h"
#include "Ledgerly/shell/FormsPane.h"
#include "Ledgerly/shell/MainFrameCore.h"
#include "Ledgerly/shell/VexaDocCore.h"
#include "Sundry/Files.h"
#include "Sundry/WindowHelpers.h"
#include "T2Data/FormCodeTable.h"
#include "engine/GRX.h"
#include "lines_test_support.h"
#include "platform/print_types.h"
#include "platform/printing.h"
#include "platform/responder.h"
#include "platform/window.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

namespace {

using sundry::FORM_TYPE;

class ProbeFrameHost : public FrameHost {
public:
    bool IsFrameVisible() const override { return false; }
    HWND CreateStartScreen() override { return nullptr; }
    void StatusPanesChanged() override {}
    void AddWindowMenuItem(UINT, const CString&) override {}
    void RemoveWindowMenuItem(UINT) override {}
    void CloseFrame() override {}
    int ShowOptions(int) override { return IDCANCEL; }
    bool RunFormColorsDialog() override { return false; }
    void ShowHiddenWizard() override {}
};

class ProbePane : public FormsPane {
public:
    void SerializeTree(CArchive&, BOOL) override {}
    std::vector<FORM_TYPE> map{FORM_TYPE(0), FORM_TYPE(2), forms::T2, forms::S100};
    BOOL AddForm(FORM_TYPE, BOOL, BOOL, BOOL) override { return FALSE; }
    void RemoveForm(FORM_TYPE) override {}
    int GoToForm(FORM_TYPE, int) override { return 0; }
    int GoToSheet(const CString&) override { return 1; }
    FORM_TYPE GetSelectedFormId(int* page) const override {
        if (page)
            *page = 1;
        return forms::T2;
    }
    bool HasSelection() const override { return true; }
    BOOL HasForm(FORM_TYPE form) const override {
        return std::find(map.begin(), map.end(), form) != map.end();
    }
    std::vector<FORM_TYPE> GetFormMap() const override { return map; }
    int GetCopyPosition(FORM_TYPE) const override { return 0; }
    BOOL IsUpdating() const override { return FALSE; }
    void EditComments() override {}
    void RunPaneCommand() override {}
    void RepaintTree() override {}
    void ScrollByWheel(WPARAM, LPARAM) override {}
    bool ContainsScreenPoint(POINT) const override { return false; }
};

class ProbeWindow : public ChildFrameHost {
public:
    bool timer = false;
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
    INT_PTR RunAddFormsDialog(int, BOOL, std::vector<FORM_TYPE>*) override { return IDCANCEL; }
    BOOL SaveReturn(const CString&) override { return FALSE; }
    BOOL SaveReturnAs() override { return FALSE; }
    void SendOptionsCommand() override {}
    void ShowOptions(int) override {}
    void ActivateFrame() override {}
    INT_PTR RunTaxPrintDialog(TaxPrintDialogData& data) override {
        data.choice = 2;
        data.checked = {forms::T2, forms::S100};
        data.disclaimerOn = 1;
        data.disclaimer = "Prepared for tax purposes only";
        data.watermarkOn = 1;
        data.watermark = "COPY";
        data.bookmarks = 1;
        // The user pastes the proposed path into the PDF printer's save box.
        PrinterChoice printer;
        printer.printer = "PDF File";
        printer.settings = DefaultDevMode("PDF File");
        printer.output = data.pdfPath;
        responder->ChoosePrinterAnswer(printer);
        pdfPath = data.pdfPath;
        return IDOK;
    }
    void StartTimer(UINT, UINT) override { timer = true; }
    void StopTimer(UINT) override { timer = false; }
    CString pdfPath;
    ScriptedResponder* responder = nullptr;
};

bool HasOutline(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream bytes;
    bytes << file.rdbuf();
    return bytes.str().find("/Outlines") != std::string::npos;
}

} // namespace

int main(int argc, char**) {
    if (argc != 1) {
        std::fputs("usage: print_probe\n", stderr);
        return 2;
    }
    ScriptedResponder responder;
    ResponderScope scope(responder);
    responder.Answer(IDOK); // the e-file hint
    responder.Answer(IDOK); // check the business number

    AppState app;
    app.started = 1;
    ProbeFrameHost frameHost;
    MainFrameCore mainFrame(frameHost, app, [](bool, bool*) { return false; });
    VexaDocCore doc(app, &mainFrame);
    WNDCLASS wc{};
    wc.lpfnWndProc = DefWindowProc;
    wc.lpszClassName = "PrintProbeView";
    RegisterClass(&wc);
    HWND window = CreateWindowEx(0, "PrintProbeView", "", WS_OVERLAPPEDWINDOW, 0, 0, 640, 480,
                                 nullptr, nullptr, nullptr, nullptr);
    int result = 1;
    {
        DetailsViewCore view(&doc, app.options);
        ProbePane pane;
        ProbeWindow probeWindow;
        probeWindow.responder = &responder;
        if (!view.CreateWorksheet(window) || !view.LoadMainWorkbook() ||
            !AddFormPages(view, forms::T2) || !AddFormPages(view, forms::S100)) {
            std::puts("failed to load the return");
            return 1;
        }
        doc.AttachPanes(&pane, &view);
        // The start-up makes the default return folder.
        sundry::CreateDir(GetDefaultReturnFolder());
        const int ref = view.SheetIndexOf("Ref");
        view.EnterCellValue(ref, 2, 2, "Maple & Sons Ltd.", DetailsViewCore::kEntryText);
        view.EnterCellValue(ref, 3, 2, "123456782RC0001", DetailsViewCore::kEntryText);
        view.SetFormValue(forms::S100, 3, "R12", 0);
        {
            ChildFrameCore frame(probeWindow, doc);
            frame.OnCommand(32808);
            const std::string pdf = probeWindow.pdfPath.str();
            std::printf("pdf\t%s\n", pdf.c_str());
            std::printf("clipboard\t%s\n", sundry::GetClipBoardString().GetString());
            CString list = frame.m_bookmarks.m_strBookmarks;
            list.Replace("\r\n", "|");
            std::printf("bookmarks\t%s\n", list.GetString());
            for (int tick = 0; probeWindow.timer && tick < 40; ++tick) {
                std::this_thread::sleep_for(std::chrono::milliseconds(PdfBookmarks::kTickMs));
                frame.OnTimer(PdfBookmarks::kTimerId);
            }
            for (int wait = 0; wait < 120 && !HasOutline(pdf); ++wait)
                std::this_thread::sleep_for(std::chrono::milliseconds(500));
            result = HasOutline(pdf) ? 0 : 1;
            if (result)
                std::puts("no bookmarks came");
        }
        doc.AttachPanes(nullptr, nullptr);
    }
    DestroyWindow(window);
    GRXLibraryDetach();
    return result;
}
