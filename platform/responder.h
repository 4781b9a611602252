// Modal questions: message boxes, file and folder choices, and opening a
// document or web page with the desktop's program. Every such request goes
// to one replaceable Responder per process. The headless default answers
// the default button and cancels choices; the wx backend shows dialogs;
// tests install a ScriptedResponder. Nothing here ever waits for a click
// unless the installed responder does.
#pragma once

#include "platform/cstring.h"
#include "platform/export.h"
#include "platform/print_types.h"
#include "platform/types.h"

#include <functional>
#include <string>
#include <vector>

// Button sets (the low four bits of the type)
constexpr UINT MB_OK = 0x0;
constexpr UINT MB_OKCANCEL = 0x1;
constexpr UINT MB_ABORTRETRYIGNORE = 0x2;
constexpr UINT MB_YESNOCANCEL = 0x3;
constexpr UINT MB_YESNO = 0x4;
constexpr UINT MB_RETRYCANCEL = 0x5;
constexpr UINT MB_TYPEMASK = 0xF;
// Icons
constexpr UINT MB_ICONHAND = 0x10;
constexpr UINT MB_ICONERROR = MB_ICONHAND;
constexpr UINT MB_ICONSTOP = MB_ICONHAND;
constexpr UINT MB_ICONQUESTION = 0x20;
constexpr UINT MB_ICONEXCLAMATION = 0x30;
constexpr UINT MB_ICONWARNING = MB_ICONEXCLAMATION;
constexpr UINT MB_ICONASTERISK = 0x40;
constexpr UINT MB_ICONINFORMATION = MB_ICONASTERISK;
constexpr UINT MB_ICONMASK = 0xF0;
// Default button
constexpr UINT MB_DEFBUTTON1 = 0x000;
constexpr UINT MB_DEFBUTTON2 = 0x100;
constexpr UINT MB_DEFBUTTON3 = 0x200;
constexpr UINT MB_DEFBUTTON4 = 0x300;
constexpr UINT MB_DEFMASK = 0xF00;
// Modality and placement
constexpr UINT MB_APPLMODAL = 0x0000;
constexpr UINT MB_SYSTEMMODAL = 0x1000;
constexpr UINT MB_TASKMODAL = 0x2000;
constexpr UINT MB_MODEMASK = 0x3000;
constexpr UINT MB_HELP = 0x4000;
constexpr UINT MB_SETFOREGROUND = 0x10000;
constexpr UINT MB_TOPMOST = 0x40000;

// Answers
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDABORT = 3;
constexpr int IDRETRY = 4;
constexpr int IDIGNORE = 5;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

// File choice flags (the ones callers pass; the others keep their values
// so that a caller's combination passes through unchanged)
constexpr DWORD OFN_READONLY = 0x1;
constexpr DWORD OFN_OVERWRITEPROMPT = 0x2;
constexpr DWORD OFN_HIDEREADONLY = 0x4;
constexpr DWORD OFN_NOCHANGEDIR = 0x8;
constexpr DWORD OFN_NOVALIDATE = 0x100;
constexpr DWORD OFN_ALLOWMULTISELECT = 0x200;
constexpr DWORD OFN_PATHMUSTEXIST = 0x800;
constexpr DWORD OFN_FILEMUSTEXIST = 0x1000;
constexpr DWORD OFN_CREATEPROMPT = 0x2000;
constexpr DWORD OFN_NOREADONLYRETURN = 0x8000;
constexpr DWORD OFN_EXPLORER = 0x80000;
constexpr DWORD OFN_ENABLESIZING = 0x800000;

struct MessageBoxRequest {
    HWND owner = nullptr;
    CString text;
    CString caption;
    UINT type = MB_OK;
    UINT helpId = 0;
};

// One entry of a file filter: "Text (*.txt)" and "*.txt;*.csv".
struct FileFilter {
    CString description;
    CString patterns;
};

struct FileChoiceRequest {
    HWND owner = nullptr;
    bool open = true; // false: save
    CString title;    // empty: the toolkit's own title
    // "Text (*.txt)|*.txt|All files (*.*)|*.*||", the class library's form
    CString filter;
    int filterIndex = 1;      // 1-based entry shown first
    CString defaultExtension; // without the dot
    CString initialFolder;
    CString fileName; // proposed name
    DWORD flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT;

    std::vector<FileFilter> Filters() const { return ParseFileFilter(filter); }
    PLATFORM_API static std::vector<FileFilter> ParseFileFilter(const char* filter);
};

// The answer as the dialog gives it: full paths with the default extension
// already added and an overwrite already confirmed. One path unless the
// request allowed several.
struct FileChoice {
    std::vector<CString> paths;
    int filterIndex = 1;
};

struct FolderChoiceRequest {
    HWND owner = nullptr;
    CString title;
    CString initialFolder;
};

// The print dialog (and the print setup dialog): the printer and its
// settings, the pages.
struct PrinterChoiceRequest {
    HWND owner = nullptr;
    bool setup = false;    // printer and paper only
    CString printer;       // the current choice
    DEVMODEA settings{};   // its settings
    bool pageRange = true; // the user may choose pages
    int minPage = 1;
    int maxPage = 1;
    int fromPage = 1;
    int toPage = 1;
    // Choices the caller adds to the dialog (one of them is picked) and the
    // one picked at first (-1: none).
    std::vector<CString> choices;
    int choice = -1;
    // Buttons the caller adds; each ends the dialog as OK does.
    std::vector<CString> buttons;
};

struct PrinterChoice {
    CString printer;
    DEVMODEA settings{};
    CString output;         // the file chosen for a file printer, else empty
    bool pageRange = false; // pages fromPage..toPage, else all
    int fromPage = 1;
    int toPage = 1;
    int choice = -1; // the caller's choice picked; -1 keeps the first one
    int button = -1; // the caller's button that ended the dialog; -1: OK
};

class PLATFORM_API Responder {
public:
    virtual ~Responder();
    // Returns the chosen IDOK ... IDNO, or 0 when the box cannot be shown.
    virtual int MessageBox(const MessageBoxRequest& request) = 0;
    // False when the user cancelled.
    virtual bool ChooseFile(const FileChoiceRequest& request, FileChoice& choice) = 0;
    virtual bool ChooseFolder(const FolderChoiceRequest& request, CString& folder) = 0;
    // Opens a file, folder or web address with the desktop's program for it;
    // false when nothing could open it.
    virtual bool OpenDocument(const CString& target) = 0;
    // False when the user cancelled. By default nothing is asked: cancelled.
    virtual bool ChoosePrinter(const PrinterChoiceRequest& request, PrinterChoice& choice);
};

// Answers like a user who presses Enter: the default button, a cancelled
// choice, nothing opened. Prints each request to the standard error.
class PLATFORM_API HeadlessResponder : public Responder {
public:
    int MessageBox(const MessageBoxRequest& request) override;
    bool ChooseFile(const FileChoiceRequest& request, FileChoice& choice) override;
    bool ChooseFolder(const FolderChoiceRequest& request, CString& folder) override;
    bool OpenDocument(const CString& target) override;
    bool ChoosePrinter(const PrinterChoiceRequest& request, PrinterChoice& choice) override;
};

// Installs a responder for the process and returns the previous one;
// nullptr restores the headless default.
PLATFORM_API Responder* SetResponder(Responder* responder);
PLATFORM_API Responder& GetResponder();

// Installs a responder for the life of a scope.
class PLATFORM_API ResponderScope {
public:
    explicit ResponderScope(Responder& responder) : m_previous(SetResponder(&responder)) {}
    ~ResponderScope() { SetResponder(m_previous); }
    ResponderScope(const ResponderScope&) = delete;
    ResponderScope& operator=(const ResponderScope&) = delete;

private:
    Responder* m_previous;
};

// The buttons of a type's set, left to right, as answer codes (empty for an
// unknown set), and the answer of its default button.
PLATFORM_API std::vector<int> MessageBoxButtons(UINT type);
PLATFORM_API int DefaultMessageBoxAnswer(UINT type);

PLATFORM_API int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type);
inline int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
    return MessageBox(owner, text, caption, type);
}

// The application's caption for AfxMessageBox (the class library's
// application name).
PLATFORM_API void SetAppCaption(const CString& caption);
PLATFORM_API CString GetAppCaption();

// The class library's message box: the application's caption, and an icon
// chosen from the button set when the type names none.
PLATFORM_API int AfxMessageBox(LPCSTR text, UINT type = MB_OK, UINT helpId = 0);
// The text is the string of that number from the string tables.
PLATFORM_API int AfxMessageBox(UINT stringId, UINT type = MB_OK, UINT helpId = UINT(-1));

PLATFORM_API bool ChooseFile(const FileChoiceRequest& request, FileChoice& choice);
PLATFORM_API bool ChooseFolder(const FolderChoiceRequest& request, CString& folder);
PLATFORM_API bool OpenDocument(const CString& target);
PLATFORM_API bool ChoosePrinter(const PrinterChoiceRequest& request, PrinterChoice& choice);

// For tests: records every request and answers from a queue filled in
// advance, in order. A question that finds no answer of its kind at the
// head of the queue is a failure: it is recorded in Failures(), passed to
// the failure handler (tests route it to their framework) and answered as
// the headless default would, so the code under test keeps going.
class PLATFORM_API ScriptedResponder : public Responder {
public:
    enum class Kind { MessageBox, File, Folder, Document, Printer };
    struct Request {
        Kind kind;
        MessageBoxRequest messageBox; // Kind::MessageBox
        FileChoiceRequest file;       // Kind::File
        FolderChoiceRequest folder;   // Kind::Folder
        CString document;             // Kind::Document
        PrinterChoiceRequest printer; // Kind::Printer
    };

    ScriptedResponder();
    ~ScriptedResponder() override;

    // Queue answers.
    ScriptedResponder& Answer(int messageBoxAnswer);
    ScriptedResponder& ChooseFileAnswer(const CString& path, int filterIndex = 1);
    ScriptedResponder& ChooseFilesAnswer(const std::vector<CString>& paths, int filterIndex = 1);
    ScriptedResponder& CancelFile();
    ScriptedResponder& ChooseFolderAnswer(const CString& folder);
    ScriptedResponder& CancelFolder();
    // Documents need no answer: they are recorded and reported as opened,
    // unless OpenDocumentAnswer(false) was queued.
    ScriptedResponder& OpenDocumentAnswer(bool opened);
    ScriptedResponder& ChoosePrinterAnswer(const PrinterChoice& choice);
    ScriptedResponder& CancelPrinter();

    // What was asked, in order.
    const std::vector<Request>& Requests() const { return m_requests; }
    std::vector<MessageBoxRequest> MessageBoxes() const;
    std::vector<FileChoiceRequest> FileRequests() const;
    std::vector<CString> OpenedDocuments() const;
    std::vector<PrinterChoiceRequest> PrinterRequests() const;
    // Unexpected questions and mismatched answers.
    const std::vector<std::string>& Failures() const { return m_failures; }
    // Answers still queued.
    size_t PendingAnswers() const { return m_answers.size(); }

    void SetFailureHandler(std::function<void(const std::string&)> handler);

    int MessageBox(const MessageBoxRequest& request) override;
    bool ChooseFile(const FileChoiceRequest& request, FileChoice& choice) override;
    bool ChooseFolder(const FolderChoiceRequest& request, CString& folder) override;
    bool OpenDocument(const CString& target) override;
    bool ChoosePrinter(const PrinterChoiceRequest& request, PrinterChoice& choice) override;

private:
    struct QueuedAnswer {
        explicit QueuedAnswer(Kind k = Kind::MessageBox) : kind(k) {}
        Kind kind;
        bool accepted = true; // false: cancel (or document not opened)
        int button = 0;
        FileChoice file;
        CString folder;
        PrinterChoice printer;
    };
    const QueuedAnswer* Take(Kind kind, const std::string& what);
    void Fail(const std::string& message);

    std::vector<Request> m_requests;
    std::vector<QueuedAnswer> m_answers; // front is next
    QueuedAnswer m_taken;
    std::vector<std::string> m_failures;
    std::function<void(const std::string&)> m_onFailure;
    HeadlessResponder m_fallback;
};
