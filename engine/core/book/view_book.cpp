// CWBView: attaching to a book and a sheet, loading the sheet's window
// settings, and making or resetting the view's book.
#include "engine/core/book/book.h"
#include "engine/core/book/obj_list.h"
#include "engine/core/book/sheet.h"
#include "engine/core/book/wb_view.h"
#include "engine/core/framework/trace_log.h"
#include "engine/core/layout/view_info.h"
#include "platform/folders.h"
#include "platform/paths.h"

namespace {
// Option B bit that a view keeps when the sheet's record is loaded.
constexpr WORD kKeptOptionB = 0x0200;

// Wine puts its browser launcher in the system folder of its Windows tree.
bool RunsUnderWine() {
    return IsFile(JoinPath(GetWindowsFolder(), "system32/winebrowser.exe"));
}
} // namespace

// The switches and the sink go first, so that letting go of the book raises no event to a host
// that may itself be closing. Without a book, SetBookSheet finds nothing to change and returns at
// once.
CWBView::~CWBView() {
    ClearEventSwitches();
    m_eventSink = nullptr;
    SetBookSheet(nullptr, 0, true, 0, false);
}

// Attaches the view to a book and one of its sheets, or detaches it when book is null. An index
// without a sheet falls back to sheet 0. The result is no success code: false also means that
// nothing changed, a detach returns whether a book was held, and otherwise the result is that of
// EnsureLayout.
bool CWBView::SetBookSheet(CWBBook* book, int releaseArg, bool loadWindow, int sheetIndex,
                           bool forceBookWindow) {
    CWBSheet* sheet = nullptr;
    if (book != nullptr) {
        sheet = book->GetSheet(sheetIndex);
        if (sheet == nullptr) {
            sheet = book->GetSheet(0);
            sheetIndex = 0;
        }
    }
    // The same sheet may be asked for under another index, so the index is stored even here.
    // loadWindow and forceBookWindow have no effect on this path.
    if (book == m_book && sheet == m_sheet) {
        if (sheet != nullptr)
            m_bookWindow.activeSheet = sheetIndex;
        return false;
    }
    // A pending cut and selected objects belong to the sheet being left, so they are dropped while
    // m_sheet still points to it.
    ClearStateFlags(kStateCutPending);
    CancelObjectSelection();
    CWBBook* old = m_book;
    bool bookChanged = book != old;
    m_book = book;
    m_sheet = sheet;
    if (bookChanged) {
        if (old != nullptr) {
            // The view leaves the book's list before it gives up its reference, because the book
            // may not outlive the Release.
            old->RemoveView(this);
            old->Release(releaseArg);
        }
        MarkLayoutUnprepared();
        if (book != nullptr) {
            book->AddRef();
            book->AddView(this);
        }
    }
    m_screen->BindToView();
    if (sheet == nullptr)
        return bookChanged;
    // This must be set before LoadSheetWindow, which reads it as the sheet to keep when it copies
    // the book's record over m_bookWindow.
    m_bookWindow.activeSheet = sheetIndex;
    if (loadWindow)
        LoadSheetWindow(bookChanged || forceBookWindow);
    return EnsureLayout();
}

// Only forgets the pointers: unlike SetBookSheet, it neither takes the view out of the book's list
// nor releases a reference.
void CWBView::DropBook() {
    m_selection.ClearObjects();
    m_book = nullptr;
    m_sheet = nullptr;
    m_screen->BindToView();
    MarkLayoutUnprepared();
}

void CWBView::SelectSheet(int n) {
    if (m_book == nullptr)
        return;
    // The selection flags are grown to the sheet count before sheet n is looked up in them.
    m_bookWindow.GrowSelected(m_book->GetSheetCount());
    if (!m_bookWindow.IsSheetSelected(n))
        m_bookWindow.SetSheetSelected(n, true);
    SetBookSheet(m_book, 0, true, n, false);
}

void CWBView::LoadSheetWindow(bool withBookWindow) {
    // The calls below can set the modified bit. It is saved here and put back at the end, since
    // loading settings is no change to the book.
    WORD modified = m_state & kStateModified;
    if (withBookWindow && m_book != nullptr) {
        // The book's record, with the sheet this view shows as current.
        LONG current = m_bookWindow.activeSheet;
        m_bookWindow = m_book->GetBookWindow();
        // The copied record brought its own active sheet, so the view's index is put back. Passing
        // false for loadWindow keeps this call from loading the window again.
        SetBookSheet(m_book, 0, false, current, false);
    }
    if (m_book != nullptr && m_sheet != nullptr) {
        WORD kept = m_sheetWindow.optionsB & kKeptOptionB;
        m_sheetWindow = m_sheet->GetSheetWindow();
        m_sheetWindow.optionsB |= kept;
        m_selection.CopyFrom(m_sheetWindow.Selection());
        for (CWBDrawObj* object = m_sheet->GetObjList().GetHead(); object != nullptr;
             object = object->GetNext())
            if (object->HasFlag(CWBDrawObj::kFlagSelectedMark))
                m_selection.AddObject(object);
    }
    SetStateFlags(kStateRebuildUpdateRegion);
    PushWindowToScreen();
    RefreshLayout(false);
    m_state = WORD((m_state & ~kStateModified) | modified);
}

WBError CWBView::InitB(bool setup) {
    TraceLog("InitB", "Starts");
    WBError result = WBERR_NONE;
    CWBBook* made = nullptr;
    try {
        if (m_book != nullptr) {
            TraceLog("InitB", "Reset");
            CancelObjectTracking();
            m_book->Clear();
            m_book->Reset(0);
            m_wineFlag = RunsUnderWine() ? 1 : 0;
            TraceLog("InitB", "Create Reset done");
        } else {
            TraceLog("InitB", "Create new");
            made = new CWBBook();
            made->Reset(0);
            SetBookSheet(made, 0, true, 0, false);
            TraceLog("InitB", "Create new done");
        }
        if (setup) {
            TraceLog("InitB", "Setup new");
            m_book->InitDefaults();
            // The view works on copies of the window records, so they are read again after
            // InitDefaults.
            LoadSheetWindow(true);
            EnsureLayout();
            TraceLog("InitB", "Setup new done");
        }
    } catch (const CWSException&) {
        TraceLog("InitB", "Catch Exception");
        // Only a book made here goes: one the view already held may be
        // shown by other views too.
        if (made != nullptr) {
            // Once attached, the book is let go through SetBookSheet, which also clears the view's
            // pointers. Before that the view does not hold it, and it is deleted directly.
            if (m_book == made)
                SetBookSheet(nullptr, 0, false, 0, false);
            else
                delete made;
        }
        result = WBERR_MEMORY;
    }
    TraceLogInt("InitB", "Done", result);
    return result;
}
