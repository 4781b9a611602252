// The clipboard, text only: CF_TEXT in Windows-1252 (and CF_UNICODETEXT in
// UTF-16) on our side; what holds it is a replaceable store. The default
// store keeps the text in memory (headless runs and tests); the wx backend
// installs the desktop's clipboard, where the text is UTF-8.
// One opener at a time, as in Windows: OpenClipboard fails while another
// window (or thread) has it open.
#pragma once

#include "platform/cstring.h"
#include "platform/export.h"
#include "platform/types.h"

#include <optional>
#include <string>

constexpr UINT CF_TEXT = 1;
constexpr UINT CF_OEMTEXT = 7;
constexpr UINT CF_UNICODETEXT = 13;

class PLATFORM_API ClipboardStore {
public:
    virtual ~ClipboardStore();
    // Replaces the clipboard's contents with the text (Windows-1252).
    virtual bool SetText(const std::string& text) = 0;
    // The text on the clipboard, none when it holds no text or cannot be read.
    virtual std::optional<std::string> GetText() = 0;
    virtual bool Clear() = 0;
};

// Installs a store (not owned); null restores the in-memory one.
PLATFORM_API void SetClipboardStore(ClipboardStore* store);

PLATFORM_API BOOL OpenClipboard(HWND owner);
PLATFORM_API BOOL CloseClipboard();
// Empties the clipboard; the opener becomes its owner. Needs it open.
PLATFORM_API BOOL EmptyClipboard();
// The clipboard takes the block (from GlobalAlloc) and frees it itself; the
// text runs to its first zero. Needs the clipboard open; null when the
// format is not a text format or the block is not a live one.
PLATFORM_API HANDLE SetClipboardData(UINT format, HANDLE data);
// A block the clipboard keeps (the caller neither frees nor keeps it past
// CloseClipboard) holding the text and its terminating zero; null without
// text or when the clipboard is not open.
PLATFORM_API HANDLE GetClipboardData(UINT format);
PLATFORM_API BOOL IsClipboardFormatAvailable(UINT format);
PLATFORM_API HWND GetOpenClipboardWindow();

// The number of a named private format, from 0xC000 on; the same name
// (in any case) gives the same number. The names share the process's
// table with RegisterWindowMessage. 0 for a null or empty name. No
// clipboard is touched.
PLATFORM_API UINT RegisterClipboardFormatA(LPCSTR name);
