/*
 * Sends message boxes, file, folder and printer choices and requests to open a document to one
 * responder shared by the whole process. The free functions build or pass on the request, ask
 * GetResponder who answers, and in some cases tidy the result. Until another responder is set, a
 * headless one answers: it prints the request to standard error and gives the default button or a
 * refusal. The scripted responder instead records each request and answers it from a queue filled
 * beforehand, in strict order. It falls back on a headless responder when the queue does not fit,
 * except for documents.
 */
#include "platform/responder.h"

#include "platform/string_table.h"

#include <atomic>
#include <cstdio>
#include <mutex>

namespace {

// Made at its first use, so it is ready even for a call that comes during the start-up of other
// static objects.
HeadlessResponder& DefaultResponder() {
    static HeadlessResponder responder;
    return responder;
}

// Null means the default responder. The pointer does not own its object, so whoever sets one must
// keep it alive until it is replaced and calls already running in it have returned.
std::atomic<Responder*> g_responder{nullptr};

// Guards the string behind AppCaption; hold it for every use of that reference.
std::mutex g_captionMutex;
CString& AppCaption() {
    static CString caption;
    return caption;
}

void PrintToStandardError(const char* what, const CString& caption, const CString& text,
                          const char* answer) {
    std::fprintf(stderr, "%s [%s] %s -> %s\n", what, caption.ToUtf8().c_str(),
                 text.ToUtf8().c_str(), answer);
}

// The table is indexed by the button code, with 0 for "none", which DefaultMessageBoxAnswer gives
// for an unknown box type. The range check keeps other numbers a script may queue from reading
// past the table.
const char* AnswerName(int answer) {
    static const char* const names[] = {"none",  "OK",     "Cancel", "Abort",
                                        "Retry", "Ignore", "Yes",    "No"};
    return answer >= 0 && answer <= IDNO ? names[answer] : "?";
}

} // namespace

std::vector<FileFilter> FileChoiceRequest::ParseFileFilter(const char* filter) {
    // "description|patterns|description|patterns||": pairs up to an empty
    // description; a description without patterns ends the list too.
    std::vector<FileFilter> filters;
    std::vector<CString> parts;
    CString part;
    // A null filter is read as an empty one and gives no pairs.
    for (const char* p = filter ? filter : ""; *p; ++p) {
        if (*p == '|') {
            parts.push_back(part);
            part.Empty();
        } else {
            part += *p;
        }
    }
    // The last part has no bar after it, so it is added here: "Text|*.txt" still gives one pair.
    if (!part.IsEmpty())
        parts.push_back(part);
    // Steps over whole pairs. "Text|*.txt|All|*.*||" splits into five parts, the last one empty;
    // the loop takes the pairs at 0 and 2 and stops at 4, as no part follows it.
    for (size_t i = 0; i + 1 < parts.size(); i += 2) {
        if (parts[i].IsEmpty())
            break;
        filters.push_back({parts[i], parts[i + 1]});
    }
    return filters;
}

Responder::~Responder() = default;

// Responders that do not override this one cancel every printer choice.
bool Responder::ChoosePrinter(const PrinterChoiceRequest&, PrinterChoice&) {
    return false;
}

// The order counts: DefaultMessageBoxAnswer uses the default-button flag as an index into this
// list. An unknown box type gives an empty list.
std::vector<int> MessageBoxButtons(UINT type) {
    switch (type & MB_TYPEMASK) {
    case MB_OK:
        return {IDOK};
    case MB_OKCANCEL:
        return {IDOK, IDCANCEL};
    case MB_ABORTRETRYIGNORE:
        return {IDABORT, IDRETRY, IDIGNORE};
    case MB_YESNOCANCEL:
        return {IDYES, IDNO, IDCANCEL};
    case MB_YESNO:
        return {IDYES, IDNO};
    case MB_RETRYCANCEL:
        return {IDRETRY, IDCANCEL};
    default:
        return {};
    }
}

int DefaultMessageBoxAnswer(UINT type) {
    std::vector<int> buttons = MessageBoxButtons(type);
    if (buttons.empty())
        return 0;
    // The default-button flags count in steps of 0x100, so the shift makes them an index from 0:
    // MB_YESNO with MB_DEFBUTTON2 gives 1, which is IDNO.
    size_t index = (type & MB_DEFMASK) >> 8;
    // A default past the last button falls back to the first, as the
    // system's boxes do.
    return index < buttons.size() ? buttons[index] : buttons.front();
}

// Does not wait for anybody: the box's default button is the answer, and the printed line shows
// which one was taken.
int HeadlessResponder::MessageBox(const MessageBoxRequest& request) {
    int answer = DefaultMessageBoxAnswer(request.type);
    PrintToStandardError("message box", request.caption, request.text, AnswerName(answer));
    return answer;
}

// The choice is left as it came; false alone tells of the cancel.
bool HeadlessResponder::ChooseFile(const FileChoiceRequest& request, FileChoice&) {
    PrintToStandardError(request.open ? "open file" : "save file", request.title, request.fileName,
                         "cancelled");
    return false;
}

bool HeadlessResponder::ChooseFolder(const FolderChoiceRequest& request, CString&) {
    PrintToStandardError("choose folder", request.title, request.initialFolder, "cancelled");
    return false;
}

bool HeadlessResponder::OpenDocument(const CString& target) {
    PrintToStandardError("open document", CString(), target, "not opened");
    return false;
}

bool HeadlessResponder::ChoosePrinter(const PrinterChoiceRequest& request, PrinterChoice&) {
    PrintToStandardError(request.setup ? "print setup" : "print", CString(), request.printer,
                         "cancelled");
    return false;
}

// Null brings back the default responder. The result is never null, so a caller can keep it and
// pass it back later to restore the earlier state.
Responder* SetResponder(Responder* responder) {
    Responder* previous = g_responder.exchange(responder);
    return previous ? previous : &DefaultResponder();
}

// The reference stays in use after the pointer is read, so a change by SetResponder takes effect
// only for later calls.
Responder& GetResponder() {
    Responder* responder = g_responder.load();
    return responder ? *responder : DefaultResponder();
}

int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
    MessageBoxRequest request;
    request.owner = owner;
    request.text = text;
    // The system's boxes say "Error" when no caption is given.
    request.caption = caption ? caption : "Error";
    request.type = type;
    return GetResponder().MessageBox(request);
}

void SetAppCaption(const CString& caption) {
    std::lock_guard lock(g_captionMutex);
    AppCaption() = caption;
}

// Returns a copy made while the lock is still held, so a later SetAppCaption cannot change it
// under the caller.
CString GetAppCaption() {
    std::lock_guard lock(g_captionMutex);
    return AppCaption();
}

int AfxMessageBox(LPCSTR text, UINT type, UINT helpId) {
    // An icon is added only when the caller gave none: question boxes get the question mark, OK
    // and OK/Cancel the exclamation mark. Other box types, such as MB_RETRYCANCEL, stay without
    // one.
    if ((type & MB_ICONMASK) == 0) {
        switch (type & MB_TYPEMASK) {
        case MB_OK:
        case MB_OKCANCEL:
            type |= MB_ICONEXCLAMATION;
            break;
        case MB_YESNO:
        case MB_YESNOCANCEL:
            type |= MB_ICONQUESTION;
            break;
        default:
            break;
        }
    }
    MessageBoxRequest request;
    request.text = text;
    request.caption = GetAppCaption();
    request.type = type;
    request.helpId = helpId;
    return GetResponder().MessageBox(request);
}

// A help id of UINT(-1) means none was given, and the string's own id takes its place.
int AfxMessageBox(UINT stringId, UINT type, UINT helpId) {
    CString text = LoadResourceString(stringId);
    return AfxMessageBox(text, type, helpId == UINT(-1) ? stringId : helpId);
}

// The choice is cleared first, so nothing from an earlier call reaches the responder, and again on
// failure, so a half-filled one never reaches the caller. An accepted choice without paths counts
// as cancelled.
bool ChooseFile(const FileChoiceRequest& request, FileChoice& choice) {
    choice = FileChoice{};
    bool chosen = GetResponder().ChooseFile(request, choice);
    if (!chosen || choice.paths.empty()) {
        choice = FileChoice{};
        return false;
    }
    return true;
}

// Works on a local string, so the caller's folder keeps its old value when the choice is cancelled
// or empty.
bool ChooseFolder(const FolderChoiceRequest& request, CString& folder) {
    CString chosen;
    if (!GetResponder().ChooseFolder(request, chosen) || chosen.IsEmpty())
        return false;
    folder = chosen;
    return true;
}

bool OpenDocument(const CString& target) {
    return GetResponder().OpenDocument(target);
}

bool ChoosePrinter(const PrinterChoiceRequest& request, PrinterChoice& choice) {
    return GetResponder().ChoosePrinter(request, choice);
}

// --- ScriptedResponder ---

ScriptedResponder::ScriptedResponder() = default;
ScriptedResponder::~ScriptedResponder() = default;

// This and the other queueing methods return the responder itself, so a script can be written as
// one chain of calls in the order the requests are expected.
ScriptedResponder& ScriptedResponder::Answer(int messageBoxAnswer) {
    QueuedAnswer a(Kind::MessageBox);
    a.button = messageBoxAnswer;
    m_answers.push_back(a);
    return *this;
}

ScriptedResponder& ScriptedResponder::ChooseFileAnswer(const CString& path, int filterIndex) {
    return ChooseFilesAnswer({path}, filterIndex);
}

ScriptedResponder& ScriptedResponder::ChooseFilesAnswer(const std::vector<CString>& paths,
                                                        int filterIndex) {
    QueuedAnswer a(Kind::File);
    a.file.paths = paths;
    a.file.filterIndex = filterIndex;
    m_answers.push_back(a);
    return *this;
}

// Takes a place in the queue like any answer; ChooseFile reads accepted as false and reports a
// cancel.
ScriptedResponder& ScriptedResponder::CancelFile() {
    QueuedAnswer a(Kind::File);
    a.accepted = false;
    m_answers.push_back(a);
    return *this;
}

ScriptedResponder& ScriptedResponder::ChooseFolderAnswer(const CString& folder) {
    QueuedAnswer a(Kind::Folder);
    a.folder = folder;
    m_answers.push_back(a);
    return *this;
}

ScriptedResponder& ScriptedResponder::CancelFolder() {
    QueuedAnswer a(Kind::Folder);
    a.accepted = false;
    m_answers.push_back(a);
    return *this;
}

// Queue this to make OpenDocument report a failure; with no document answer at the front it
// reports success.
ScriptedResponder& ScriptedResponder::OpenDocumentAnswer(bool opened) {
    QueuedAnswer a(Kind::Document);
    a.accepted = opened;
    m_answers.push_back(a);
    return *this;
}

ScriptedResponder& ScriptedResponder::ChoosePrinterAnswer(const PrinterChoice& choice) {
    QueuedAnswer a(Kind::Printer);
    a.printer = choice;
    m_answers.push_back(a);
    return *this;
}

ScriptedResponder& ScriptedResponder::CancelPrinter() {
    QueuedAnswer a(Kind::Printer);
    a.accepted = false;
    m_answers.push_back(a);
    return *this;
}

// This and the similar getters pick one kind out of the common record and return copies in the
// order the requests came, including those that found no answer.
std::vector<PrinterChoiceRequest> ScriptedResponder::PrinterRequests() const {
    std::vector<PrinterChoiceRequest> printers;
    for (const Request& r : m_requests)
        if (r.kind == Kind::Printer)
            printers.push_back(r.printer);
    return printers;
}

std::vector<MessageBoxRequest> ScriptedResponder::MessageBoxes() const {
    std::vector<MessageBoxRequest> boxes;
    for (const Request& r : m_requests)
        if (r.kind == Kind::MessageBox)
            boxes.push_back(r.messageBox);
    return boxes;
}

std::vector<FileChoiceRequest> ScriptedResponder::FileRequests() const {
    std::vector<FileChoiceRequest> files;
    for (const Request& r : m_requests)
        if (r.kind == Kind::File)
            files.push_back(r.file);
    return files;
}

std::vector<CString> ScriptedResponder::OpenedDocuments() const {
    std::vector<CString> documents;
    for (const Request& r : m_requests)
        if (r.kind == Kind::Document)
            documents.push_back(r.document);
    return documents;
}

void ScriptedResponder::SetFailureHandler(std::function<void(const std::string&)> handler) {
    m_onFailure = std::move(handler);
}

// Keeps and prints the message before calling the handler, so both are done even if the handler
// throws. When it returns, or none is set, the request goes on.
void ScriptedResponder::Fail(const std::string& message) {
    m_failures.push_back(message);
    std::fprintf(stderr, "ScriptedResponder: %s\n", message.c_str());
    if (m_onFailure)
        m_onFailure(message);
}

// Looks only at the front of the queue. An answer of another kind stays there: with a file answer
// next, a message box reports a failure and the file answer still waits for its own request.
// Documents are exempt from the failure, as OpenDocument has an answer of its own for null.
const ScriptedResponder::QueuedAnswer* ScriptedResponder::Take(Kind kind, const std::string& what) {
    // Indexed by the number of the Kind, so the names must stay in the order of its enumerators.
    static const char* const kindNames[] = {"message box", "file choice", "folder choice",
                                            "document", "printer choice"};
    if (m_answers.empty()) {
        if (kind != Kind::Document)
            Fail("unexpected " + what + " with no answer queued");
        return nullptr;
    }
    if (m_answers.front().kind != kind) {
        if (kind != Kind::Document)
            Fail("unexpected " + what + " while the next answer is for a " +
                 kindNames[static_cast<int>(m_answers.front().kind)]);
        return nullptr;
    }
    // The answer is copied out because the erase destroys the original. The returned pointer leads
    // to this copy and is good until the next successful Take overwrites it.
    m_taken = m_answers.front();
    m_answers.erase(m_answers.begin());
    return &m_taken;
}

int ScriptedResponder::MessageBox(const MessageBoxRequest& request) {
    // The request is recorded before an answer is looked for, so it shows up in MessageBoxes even
    // when the queue is empty. The fields are filled by position, each kind using its own slot and
    // leaving the others empty.
    m_requests.push_back({Kind::MessageBox, request, {}, {}, {}, {}});
    const QueuedAnswer* a = Take(Kind::MessageBox, "message box \"" + request.text.ToUtf8() + "\"");
    if (!a)
        return m_fallback.MessageBox(request);
    std::vector<int> buttons = MessageBoxButtons(request.type);
    bool offered = false;
    for (int b : buttons)
        offered = offered || b == a->button;
    // A queued button that the box does not have is reported, yet still returned as the answer.
    if (!offered)
        Fail("answer " + std::string(AnswerName(a->button)) + " is not a button of message box \"" +
             request.text.ToUtf8() + "\"");
    return a->button;
}

bool ScriptedResponder::ChooseFile(const FileChoiceRequest& request, FileChoice& choice) {
    m_requests.push_back({Kind::File, {}, request, {}, {}, {}});
    const QueuedAnswer* a = Take(Kind::File, "file choice \"" + request.title.ToUtf8() + "\"");
    if (!a)
        return m_fallback.ChooseFile(request, choice);
    if (!a->accepted)
        return false;
    // Several paths without OFN_ALLOWMULTISELECT are reported as a failure, but the choice is
    // still handed over whole.
    if (a->file.paths.size() > 1 && !(request.flags & OFN_ALLOWMULTISELECT))
        Fail("several files answered to a file choice that allows one");
    choice = a->file;
    return true;
}

bool ScriptedResponder::ChooseFolder(const FolderChoiceRequest& request, CString& folder) {
    m_requests.push_back({Kind::Folder, {}, {}, request, {}, {}});
    const QueuedAnswer* a = Take(Kind::Folder, "folder choice \"" + request.title.ToUtf8() + "\"");
    if (!a)
        return m_fallback.ChooseFolder(request, folder);
    if (!a->accepted)
        return false;
    folder = a->folder;
    return true;
}

bool ScriptedResponder::OpenDocument(const CString& target) {
    m_requests.push_back({Kind::Document, {}, {}, {}, target, {}});
    const QueuedAnswer* a = Take(Kind::Document, "document");
    // Opening a document counts as done unless an answer says otherwise, so a script need not list
    // each one.
    return a ? a->accepted : true;
}

bool ScriptedResponder::ChoosePrinter(const PrinterChoiceRequest& request, PrinterChoice& choice) {
    m_requests.push_back({Kind::Printer, {}, {}, {}, {}, request});
    const QueuedAnswer* a =
        Take(Kind::Printer, "printer choice \"" + request.printer.ToUtf8() + "\"");
    // The fallback prints the request and cancels, so a missing answer ends as a refused choice
    // after Take has reported it.
    if (!a)
        return m_fallback.ChoosePrinter(request, choice);
    if (!a->accepted)
        return false;
    choice = a->printer;
    return true;
}
