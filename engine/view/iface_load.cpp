/*
 * Carries the control's loading, saving, snapshot, export and book-sharing calls from a view to
 * the book it shows. Calls that need the view's own book go first through ToView or, for a load,
 * ToEmptiedView, and hand back its error before GetBook is used. ShowBook and ShowNoBook wrap
 * SetBookSheet to change what a view shows, and WithOtherView resolves the number naming a second
 * view. SaveSheetWindow has to run before a book is written out, lent or swapped, because it moves
 * the window's present settings into the book.
 */
#include "engine/view/iface_load.h"

#include "engine/core/book/book.h"
#include "engine/core/book/sheet.h"
#include "engine/core/framework/error_boundary.h"
#include "engine/view/iface_entry.h"
#include "engine/view/view_ids.h"
#include "engine/view/window_view.h"

#include <cstdint>
#include <cstring>

// fileType may be null; otherwise it is zeroed before the first step that can fail, so it holds a
// type only after success. A null path is read as an empty one.
WBError ReadFile(CWBWindowView* view, const char* path, int* fileType) {
    int found = 0;
    if (fileType != nullptr)
        *fileType = 0;
    if (WBError error = ToEmptiedView(view); error != WBERR_NONE)
        return error;
    // The type goes into a local first, so one found before the read failed never reaches the
    // caller.
    WBError error = view->GetBook()->ReadFile(path != nullptr ? path : "", &found);
    if (error == WBERR_NONE && fileType != nullptr)
        *fileType = found;
    return error;
}

// The block is looked at only after the view has been emptied, so a bad handle costs the old
// contents too.
WBError ReadBinaryFile(CWBWindowView* view, HGLOBAL block, int reservedBytes) {
    if (WBError error = ToEmptiedView(view); error != WBERR_NONE)
        return error;
    return view->GetBook()->ReadBinaryFile(block, reservedBytes);
}

WBError ResetBook(CWBWindowView* view) {
    return view->InitB(true);
}

namespace {
// op(other) for the live view a caller's number names; the view itself
// changes nothing (0), a number that names no live view gives 2.
template <class Op> WBError WithOtherView(CWBWindowView* view, long id, Op op) {
    CWBWindowView* other = WindowViewOfId(id);
    if (other == nullptr)
        return WBERR_INVALID_PARAMETER;
    // The comparison comes after the lookup, so op gets a live view other than `view` and needs no
    // test for working on itself.
    return other == view ? WBERR_NONE : op(other);
}

void ShowNoBook(CWBWindowView* view) {
    view->SetBookSheet(nullptr, 0, true, 0, false);
}

// Shows `book` at sheet index `sheet` with that sheet's stored window
// settings and the book's window record.
void ShowBook(CWBWindowView* view, CWBBook* book, int sheet) {
    view->SetBookSheet(book, 0, true, sheet, true);
}

constexpr char kViewNamePrefix[] = "/HSS:";

// The view number after "/HSS:": decimal digits only, within 32 bits.
bool ParseViewName(const char* name, long* id) {
    // sizeof counts the terminating zero, so the prefix length is 6 - 1 = 5. Once strncmp has
    // matched those five characters, name[5] exists, and a zero there means the number is missing.
    const std::size_t prefix = sizeof kViewNamePrefix - 1;
    if (std::strncmp(name, kViewNamePrefix, prefix) != 0 || name[prefix] == '\0')
        return false;
    long value = 0;
    // For "/HSS:12" value goes from 0 to 1 and then to 1 * 10 + 2 = 12. A sign, a blank or a
    // letter ends the loop with false and leaves *id unwritten.
    for (const char* p = name + prefix; *p != '\0'; ++p) {
        if (*p < '0' || *p > '9')
            return false;
        value = value * 10 + (*p - '0');
        if (value > INT32_MAX)
            return false;
    }
    *id = value;
    return true;
}
} // namespace

WBError SaveBookData(CWBWindowView* view, HGLOBAL* block) {
    *block = nullptr;
    if (WBError error = ToView(view); error != WBERR_NONE)
        return error;
    // The file carries what the window shows (frozen panes, selection).
    view->SaveSheetWindow();
    return view->GetBook()->SaveData(view, block, 0);
}

WBError SaveBookFile(CWBWindowView* view, const char* path, int valuesOnly) {
    if (WBError error = ToView(view); error != WBERR_NONE)
        return error;
    const int type = valuesOnly != 0 ? CWBBook::kFileTypeValuesText : CWBBook::kFileTypeExcel97;
    // Runs for both file types and before SaveFile, so the book holds the window's settings of
    // this moment when it is written.
    view->SaveSheetWindow();
    return view->GetBook()->SaveFile(view, view->GetSheet(), path != nullptr ? path : "", type);
}

// The constructor and Attach both run inside the error boundary. `view` is declared outside it so
// that a view whose Attach failed can still be deleted; if `new` itself failed the pointer is null
// and the delete does nothing. Whatever the error was, the caller gets WBERR_MEMORY.
WBError CreateView(HWND window, CWBWindowView** made) {
    *made = nullptr;
    CWBWindowView* view = nullptr;
    const WBError error = CatchEngineErrors(WBCatchSite::Edit, [&] {
        view = new CWBWindowView;
        view->Attach(window);
        return WBERR_NONE;
    });
    if (error != WBERR_NONE) {
        delete view;
        return WBERR_MEMORY;
    }
    *made = view;
    return WBERR_NONE;
}

WBError BindView(CWBWindowView* view, HWND window) {
    view->BindWindow(window);
    return WBERR_NONE;
}

// The book goes first, through SetBookSheet, because that call carries releaseArg; ShowNoBook
// would pass 0. The caller's pointer is dangling afterwards.
WBError DeleteView(CWBWindowView* view, int releaseArg) {
    view->SetBookSheet(nullptr, releaseArg, true, 0, false);
    delete view;
    return WBERR_NONE;
}

WBError DetachBook(CWBWindowView* view) {
    ShowNoBook(view);
    return WBERR_NONE;
}

WBError ShareBook(CWBWindowView* view, long other) {
    return WithOtherView(view, other, [&](CWBWindowView* lender) -> WBError {
        // Must precede ShowBook, which reads the stored settings; otherwise this view would open
        // with older ones. It also runs when the lender has no book, so SaveSheetWindow has to
        // cope with that.
        lender->SaveSheetWindow();
        ShowBook(view, lender->GetBook(), lender->GetSheetIndex());
        return WBERR_NONE;
    });
}

WBError AttachBookByName(CWBWindowView* view, const char* name) {
    if (name == nullptr)
        return WBERR_NOT_EXIST;
    // Open books are asked first, so a book whose name matches wins even if that name has the form
    // of a view number.
    if (CWBBook* book = FindBookByName(name)) {
        ShowBook(view, book, 0);
        return WBERR_NONE;
    }
    long id = 0;
    CWBWindowView* lender = ParseViewName(name, &id) ? WindowViewOfId(id) : nullptr;
    if (lender == nullptr || lender->GetBook() == nullptr)
        return WBERR_NOT_EXIST;
    // Unlike ShareBook, this keeps the index this view is at and does not make the lender store
    // its window settings first.
    ShowBook(view, lender->GetBook(), view->GetSheetIndex());
    return WBERR_NONE;
}

WBError SwapBooks(CWBWindowView* view, long other) {
    return WithOtherView(view, other, [&](CWBWindowView* partner) -> WBError {
        // All four values are read before the first ShowBook, which changes what this view
        // answers. With this view on book A, sheet 2, and the partner on book B, sheet 0, they end
        // on B, sheet 0, and A, sheet 2.
        CWBBook* mine = view->GetBook();
        CWBBook* theirs = partner->GetBook();
        const int mySheet = view->GetSheetIndex();
        const int theirSheet = partner->GetSheetIndex();
        // Each view finds its window settings again when the books come
        // back.
        view->SaveSheetWindow();
        partner->SaveSheetWindow();
        // This view's book must outlive the moment no view shows it.
        if (mine != nullptr)
            mine->AddRef();
        // `theirs` needs no extra reference: the partner still shows it here, and this view shows
        // it by the time the partner lets go.
        ShowBook(view, theirs, theirSheet);
        ShowBook(partner, mine, mySheet);
        if (mine != nullptr)
            mine->Release(0);
        return WBERR_NONE;
    });
}

WBError CopyBook(CWBWindowView* view, long other) {
    return WithOtherView(view, other, [&](CWBWindowView* source) -> WBError {
        // A book both show cannot be copied onto itself: this view takes a
        // book of its own.
        if (view->GetBook() != nullptr && view->GetBook() == source->GetBook())
            ShowNoBook(view);
        // Still valid if the shared book was just dropped above, since the source view goes on
        // showing it.
        const CWBBook* original = source->GetBook();
        if (original == nullptr) {
            ShowNoBook(view);
            return WBERR_NONE;
        }
        // A book is made only if the view has none; an existing one is filled in place, so other
        // views showing it get the copy too.
        WBError error = view->GetBook() != nullptr ? WBERR_NONE : view->InitB(false);
        if (error == WBERR_NONE)
            error = CatchEngineErrors(WBCatchSite::Edit, [&] {
                view->GetBook()->CopyFrom(*original);
                return WBERR_NONE;
            });
        // CopyFrom may have stopped halfway, so the view does not keep showing the result.
        if (error != WBERR_NONE)
            ShowNoBook(view);
        return error;
    });
}

WBError SaveSnapshot(CWBWindowView* view) {
    if (WBError error = ToView(view); error != WBERR_NONE)
        return error;
    // The snapshot is taken from the book, so the window's settings must be in it first.
    view->SaveSheetWindow();
    return view->GetBook()->SaveSnapshot();
}

WBError RevertToSnapshot(CWBWindowView* view) {
    if (WBError error = ToView(view); error != WBERR_NONE)
        return error;
    return view->GetBook()->RevertToSnapshot();
}

WBError DropSnapshot(CWBWindowView* view) {
    if (WBError error = ToView(view); error != WBERR_NONE)
        return error;
    return view->GetBook()->DropSnapshot();
}

WBError ExportRangeText(CWBWindowView* view, LONG row1, LONG col1, LONG row2, LONG col2,
                        int options, HGLOBAL* block) {
    *block = nullptr;
    if (WBError error = ToView(view); error != WBERR_NONE)
        return error;
    if (WBError error = CheckRange(row1, col1, row2, col2); error != WBERR_NONE)
        return error;
    // Runs before the export so that the text is taken from recalculated cells.
    view->GetBook()->RecalcIfNeeded(1);
    *block = view->GetSheet()->ExportTextToGlobal({row1, col1, row2, col2}, options != 0, false);
    return *block != nullptr ? WBERR_NONE : WBERR_MEMORY;
}
