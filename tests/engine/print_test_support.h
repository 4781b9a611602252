// A worksheet window with a sheet of one-row pages for the printing tests,
// printing to the file printer in a private folder, under a fixed clock.
#pragma once

#include "ctrl_support.h"
#include "private_folders.h"

#include "engine/core/book/print_info.h"
#include "engine/view/view_print.h"
#include "engine/view/window_view.h"
#include "platform/clock.h"
#include "platform/printing.h"

#include <filesystem>
#include <string>

class PrintTest : public CtrlTest {
protected:
    void SetUp() override {
        CtrlTest::SetUp();
        m_clock.SetUnixSeconds(1'709'388'300); // 2024-03-02 14:05 UTC
        SetClockSource(&m_clock);
        m_worksheet = MakeWorksheet();
        m_view = ViewOf(m_worksheet);
    }
    void TearDown() override {
        SetClockSource(nullptr);
        CtrlTest::TearDown();
    }
    PrintInfo& Print(int sheet = 0) { return m_view->GetBook()->GetSheet(sheet)->GetPrintInfo(); }
    // Rows 0..pages-1 of the sheet hold "Row n", each starting a page.
    void FillPages(int pages, int sheet = 0) {
        for (int row = 0; row < pages; ++row) {
            const std::string text = "Row" + std::to_string(row + 1);
            SetCellValue(m_worksheet, sheet + 1, row + 1, 1, 0, text.c_str());
            if (row > 0)
                Print(sheet).rowBreaks.Insert(row);
        }
    }
    std::string OutputPath(const char* name) const {
        return (std::filesystem::current_path() / name).string();
    }
    // The file printer, its output named through the print dialog; sheets:
    // the dialog's sheet choice picked (-1 keeps the one offered).
    void AnswerPrintDialog(const std::string& path, int from = 0, int to = 0, int sheets = -1) {
        PrinterChoice choice;
        choice.printer = kFilePrinterName;
        choice.settings = DefaultDevMode(kFilePrinterName);
        choice.output = path.c_str();
        choice.pageRange = from != 0;
        choice.fromPage = from;
        choice.toPage = to;
        choice.choice = sheets;
        m_responder.ChoosePrinterAnswer(choice);
    }

    PrivateFolders m_folders;
    FixedClock m_clock;
    HWND m_worksheet = nullptr;
    CWBWindowView* m_view = nullptr;
};
