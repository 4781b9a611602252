// The clipboard's open/close protocol and its text blocks over a store.
#include "platform/clipboard.h"

#include "platform/cp1252.h"
#include "platform/globalmem.h"
#include "platform/syserr.h"
#include "platform/window/core.h"

#include <atomic>
#include <cstring>
#include <mutex>
#include <thread>

namespace {

// An empty string counts as text here: after SetText("") GetText returns an engaged optional, and
// only Clear, or never having been set, gives none.
class MemoryClipboard : public ClipboardStore {
public:
    bool SetText(const std::string& text) override {
        m_text = text;
        return true;
    }
    std::optional<std::string> GetText() override { return m_text; }
    bool Clear() override {
        m_text.reset();
        return true;
    }

private:
    std::optional<std::string> m_text;
};

// The mutex guards all the other fields. The opener and openWindow fields mean something only
// while open is true; closing leaves the old thread id in place.
struct ClipboardState {
    std::mutex mutex;
    ClipboardStore* store = nullptr;
    bool open = false;
    std::thread::id opener;
    HWND openWindow = nullptr;
    HGLOBAL handedOut = nullptr; // GetClipboardData's block, freed at close
};

// Allocated once and never deleted, so a clipboard call made while static objects are being
// destroyed at exit still finds a live mutex.
ClipboardState& State() {
    static auto* state = new ClipboardState;
    return *state;
}

// Call with the mutex held. The in-memory store is never deleted, so its text survives while
// another store is installed and shows again when that one is removed.
ClipboardStore& StoreOf(ClipboardState& s) {
    static auto* memory = new MemoryClipboard;
    return s.store ? *s.store : *memory;
}

bool IsText(UINT format) {
    return format == CF_TEXT || format == CF_OEMTEXT || format == CF_UNICODETEXT;
}

// Ownership goes by thread, not by window, so the thread that opened the clipboard with a null
// owner still passes.
bool OpenHere(const ClipboardState& s) {
    return s.open && s.opener == std::this_thread::get_id();
}

// The text of a block up to its first zero (a zero pair for UTF-16).
std::optional<std::string> TextOfBlock(UINT format, HGLOBAL block) {
    SIZE_T size = GlobalSize(block);
    auto* bytes = static_cast<const char*>(GlobalLock(block));
    // A failed lock is how a dead block is noticed; nothing has been locked then, so there is
    // nothing to unlock.
    if (!bytes)
        return std::nullopt;
    std::string text;
    if (format == CF_UNICODETEXT) {
        std::u16string wide;
        // Testing i + 1 drops an odd last byte: a block of 5 bytes is read at offsets 0 and 2
        // only. Without a zero the text ends with the block.
        for (SIZE_T i = 0; i + 1 < size; i += 2) {
            char16_t c;
            std::memcpy(&c, bytes + i, 2);
            if (!c)
                break;
            wide.push_back(c);
        }
        text = cp1252::FromUtf16(wide);
    } else {
        // The length is bounded by the block size, so text without a terminator does not read past
        // the end.
        text.assign(bytes, strnlen(bytes, size));
    }
    GlobalUnlock(block);
    return text;
}

HGLOBAL BlockOfText(UINT format, const std::string& text) {
    std::string bytes = text;
    if (format == CF_UNICODETEXT) {
        std::u16string wide = cp1252::ToUtf16(text);
        bytes.assign(reinterpret_cast<const char*>(wide.data()), wide.size() * 2);
        // UTF-16 needs a two-byte terminator: one zero here and one below. "Hi" takes 6 bytes as
        // CF_UNICODETEXT and 3 as CF_TEXT.
        bytes.push_back('\0');
    }
    bytes.push_back('\0');
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    if (void* p = block ? GlobalLock(block) : nullptr) {
        std::memcpy(p, bytes.data(), bytes.size());
        GlobalUnlock(block);
    }
    return block;
}

// Call with the mutex held. Clearing the handle afterwards keeps a later close or hand-out from
// freeing the same block twice.
void FreeHandedOut(ClipboardState& s) {
    if (s.handedOut)
        GlobalFree(s.handedOut);
    s.handedOut = nullptr;
}

} // namespace

ClipboardStore::~ClipboardStore() = default;

void SetClipboardStore(ClipboardStore* store) {
    ClipboardState& s = State();
    std::lock_guard lock(s.mutex);
    s.store = store;
}

BOOL OpenClipboard(HWND owner) {
    ClipboardState& s = State();
    std::lock_guard lock(s.mutex);
    // Opens do not nest: a second call fails even from the thread that already has the clipboard
    // open.
    if (s.open) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    s.open = true;
    s.opener = std::this_thread::get_id();
    s.openWindow = owner;
    return TRUE;
}

BOOL CloseClipboard() {
    ClipboardState& s = State();
    std::lock_guard lock(s.mutex);
    // A thread that is not the opener gets FALSE and changes nothing, so it cannot close the
    // clipboard under another thread.
    if (!OpenHere(s))
        return FALSE;
    FreeHandedOut(s);
    s.open = false;
    s.openWindow = nullptr;
    return TRUE;
}

// The store may run the toolkit's loop while it waits for the desktop, so
// it is called without the lock; only the opener's thread gets this far.
static ClipboardStore* StoreIfOpenHere() {
    ClipboardState& s = State();
    std::lock_guard lock(s.mutex);
    return OpenHere(s) ? &StoreOf(s) : nullptr;
}

static void HandOut(HGLOBAL block) {
    ClipboardState& s = State();
    std::lock_guard lock(s.mutex);
    // The previous block goes even when the new one is null, so at most one handed-out block
    // exists at a time.
    FreeHandedOut(s);
    s.handedOut = block;
}

BOOL EmptyClipboard() {
    ClipboardStore* store = StoreIfOpenHere();
    if (!store)
        return FALSE;
    // Blocks from earlier GetClipboardData calls end here, whether or not the store then manages
    // to clear itself.
    HandOut(nullptr);
    return store->Clear() ? TRUE : FALSE;
}

HANDLE SetClipboardData(UINT format, HANDLE data) {
    auto block = static_cast<HGLOBAL>(data);
    ClipboardStore* store = IsText(format) && block ? StoreIfOpenHere() : nullptr;
    if (!store)
        return nullptr;
    std::optional<std::string> text = TextOfBlock(format, block);
    // On each failure path the block is left unfreed and stays the caller's; it is freed only once
    // the store has accepted the text.
    if (!text || !store->SetText(*text))
        return nullptr;
    GlobalFree(block); // the clipboard owns it now, and keeps the text
    return data;
}

HANDLE GetClipboardData(UINT format) {
    ClipboardStore* store = IsText(format) ? StoreIfOpenHere() : nullptr;
    std::optional<std::string> text = store ? store->GetText() : std::nullopt;
    if (!text)
        return nullptr;
    HGLOBAL block = BlockOfText(format, *text);
    HandOut(block);
    return block;
}

BOOL IsClipboardFormatAvailable(UINT format) {
    ClipboardStore* store;
    {
        ClipboardState& s = State();
        std::lock_guard lock(s.mutex);
        store = &StoreOf(s);
    }
    // This works without opening the clipboard. The format is tested first, so the store is not
    // asked about other formats, and an empty text still counts as available.
    return IsText(format) && store->GetText() ? TRUE : FALSE;
}

HWND GetOpenClipboardWindow() {
    ClipboardState& s = State();
    std::lock_guard lock(s.mutex);
    // Null can mean closed or opened with a null owner; the two look the same to the caller.
    return s.open ? s.openWindow : nullptr;
}

UINT RegisterClipboardFormatA(LPCSTR name) {
    return name != nullptr ? wincore::AddAtom(name) : 0;
}
