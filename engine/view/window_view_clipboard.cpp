// The view's delayed clipboard text: a range offered on the clipboard and
// rendered when the clipboard asks for it.
#include "engine/core/book/book.h"
#include "engine/core/book/sheet.h"
#include "engine/view/window_view.h"
#include "platform/clipboard.h"
#include "platform/globalmem.h"

void CWBWindowView::SetClipboardSource(int sheet, const CWBRange& range) {
    m_clipboardBook = GetBook() != nullptr ? GetBook()->GetInstanceNumber() : 0;
    m_clipboardSheet = sheet;
    m_clipboardRange = range;
}

void CWBWindowView::RenderClipboardText(UINT format) {
    if (format != CF_TEXT || m_clipboardBook == 0)
        return;
    CWBBook* book = GetBook();
    if (book == nullptr || book->GetInstanceNumber() != m_clipboardBook) {
        // The source went with the book it was taken from.
        ClearClipboardSource();
        return;
    }
    CWBSheet* sheet = book->GetSheet(m_clipboardSheet);
    if (sheet == nullptr)
        return;
    HGLOBAL text = sheet->ExportTextToGlobal(m_clipboardRange, false, false);
    // The clipboard owns a block it takes; one it refuses is ours to free.
    if (text != nullptr && ::SetClipboardData(CF_TEXT, text) == nullptr)
        ::GlobalFree(text);
}
