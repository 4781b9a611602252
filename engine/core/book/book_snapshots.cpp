// The book's snapshots: a stack of whole copies, newest first, linked
// through each copy's own snapshot link.
#include "engine/core/book/book.h"

#include "engine/core/book/book_hold.h"
#include "engine/core/framework/error_boundary.h"

WBError CWBBook::SaveSnapshot() {
    auto* copy = new CWBBook;
    WBError error = CatchEngineErrors(WBCatchSite::Edit, [&] {
        copy->Reset(1);
        copy->CopyFrom(*this);
        return WBERR_NONE;
    });
    if (error != WBERR_NONE) {
        delete copy;
        return error;
    }
    // A stored copy is no open book: links between books must not find it
    // in place of this one. It joins the open books when a revert shows it.
    copy->Unlink();
    copy->AddRef();
    copy->m_snapshot = m_snapshot;
    m_snapshot = copy;
    return WBERR_NONE;
}

WBError CWBBook::RevertToSnapshot() {
    if (m_snapshot == nullptr)
        return WBERR_NO_SNAPSHOT;
    // Moving the last view away may release this book's last reference.
    Hold hold(this);
    CWBBook* snapshot = m_snapshot;
    // The older snapshots go with the copy the views now show.
    m_snapshot = nullptr;
    snapshot->Link();
    SetRelinkPending();
    MoveViewsTo(snapshot, 1);
    snapshot->Release(0);
    return WBERR_NONE;
}

WBError CWBBook::DropSnapshot() {
    if (m_snapshot == nullptr)
        return WBERR_NO_SNAPSHOT;
    CWBBook* snapshot = m_snapshot;
    m_snapshot = snapshot->m_snapshot;
    snapshot->m_snapshot = nullptr;
    snapshot->Release(0);
    return WBERR_NONE;
}
