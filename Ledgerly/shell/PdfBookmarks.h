// PDF bookmarks after a print job, without a toolkit: the frame's list of
// printed forms, the wait for the PDF printer to finish the proposed file
// (timer 1 of the return's window), and the bookmark tool started with the
// PDF and a list file. The tool is our own Java program; it gets an
// argument vector, never a command line for a shell.
#pragma once

#include "platform/cstring.h"
#include "platform/types.h"

#include <functional>
#include <vector>

class PdfBookmarks {
public:
    // Timer 1 of the return's window ticks every kTickMs while armed and
    // gives up after kMaxTicks.
    static constexpr UINT kTimerId = 1;
    static constexpr UINT kTickMs = 500;
    static constexpr int kMaxTicks = 200;

    // Starts a program from its argument vector; TRUE when started. Tests
    // record it; the program starts it through the platform's Process.
    using Launcher = std::function<bool(const std::vector<CString>&)>;

    explicit PdfBookmarks(Launcher launcher = {});
    ~PdfBookmarks();
    PdfBookmarks(const PdfBookmarks&) = delete;
    PdfBookmarks& operator=(const PdfBookmarks&) = delete;

    // The Print command: the last tool's list file goes.
    void DeleteListFile();
    // After a print job with bookmarks on: puts the path on the clipboard
    // and remembers it; TRUE when timer 1 is to start (a Java runtime is
    // there). A running wait stops first (stopTimer is called).
    BOOL Arm(const CString& pdfPath, const std::function<void()>& stopTimer);
    // One tick: TRUE while the timer keeps running.
    BOOL OnTick();
    // Ctrl+Shift+B: asks for a PDF and runs the tool on it; the list is
    // emptied afterwards.
    void OnAddBookmarks(const CString& initialFolder);

    // Whether the PDF printer is done with the file: it exists, its size
    // did not change since the last look, and it ends with "%%EOF".
    bool IsPdfReleased(const CString& path);
    // Writes the list file and starts the tool; FALSE when it did not.
    BOOL RunTool(const CString& pdfPath);
    // java, -jar, the jar in the installation folder, the PDF, the list file.
    static std::vector<CString> ToolCommand(const CString& java, const CString& installDir,
                                            const CString& pdfPath, const CString& listFile);

    CString m_strBookmarks;   // the last multi-sheet job's list
    CString m_strPdfPath;     // the PDF the last job is expected to write
    int m_nTimerCount = 0;    // ticks since the timer started
    CString m_strListFile;    // the last tool's list file

private:
    Launcher m_launch;
    long long m_lastSize = -1;
};
