// The process-wide idle update.
#include "engine/view/idle_update.h"

#include "engine/core/book/book.h"
#include "engine/core/book/wb_view.h"
#include "engine/core/framework/date_time.h"
#include "engine/view/fpu_mask.h"

namespace {
int g_idleCounter = 0;

// The book's row heights once, then each view's own step, in the order of
// the book's view list.
void UpdateBook(CWBBook& book) {
    book.ApplyAutoRowHeights();
    for (int i = 0; i < book.GetViewCount(); ++i)
        book.GetView(i)->IdleUpdate();
}
} // namespace

void IdleUpdate() {
    const int before = g_idleCounter++;
    if (before == 0) {
        const unsigned fpu = MaskFpuExceptions();
        // Date functions evaluated during the pass see today's date.
        SharedClock().SetCurrentDate();
        if (IsRelinkPending())
            ResolveBookLinks();
        // The next book is taken first: a view's step may close its book.
        for (CWBBook* book = CWBBook::FirstOpenBook(); book != nullptr;) {
            CWBBook* next = book->GetNextBook();
            if ((book->GetFlags() & CWBBook::kSetUp) != 0 && book->GetViewCount() > 0)
                UpdateBook(*book);
            book = next;
        }
        RestoreFpuExceptions(fpu);
    }
    --g_idleCounter;
}

int SuspendIdleUpdate() {
    return g_idleCounter++;
}

void ResumeIdleUpdate() {
    --g_idleCounter;
}

int IdleCounter() {
    return g_idleCounter;
}
