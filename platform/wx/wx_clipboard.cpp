#include "platform/wx/wx_clipboard.h"

#include "platform/cp1252.h"

#include <wx/clipbrd.h>

namespace {

std::string ToLineFeeds(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i)
        if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n'))
            out += text[i];
    return out;
}

std::string ToCarriageReturns(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r'))
            out += '\r';
        out += text[i];
    }
    return out;
}

} // namespace

bool WxClipboardStore::SetText(const std::string& text) {
    wxClipboardLocker lock;
    if (!lock)
        return false;
    wxTheClipboard->UsePrimarySelection(false);
    return wxTheClipboard->SetData(
        new wxTextDataObject(wxString::FromUTF8(cp1252::ToUtf8(ToLineFeeds(text)))));
}

std::optional<std::string> WxClipboardStore::GetText() {
    wxClipboardLocker lock;
    if (!lock)
        return std::nullopt;
    wxTheClipboard->UsePrimarySelection(false);
    if (!wxTheClipboard->IsSupported(wxDF_UNICODETEXT) && !wxTheClipboard->IsSupported(wxDF_TEXT))
        return std::nullopt;
    wxTextDataObject data;
    if (!wxTheClipboard->GetData(data))
        return std::nullopt;
    wxString text = data.GetText();
    wxScopedCharBuffer utf8 = text.utf8_str();
    return ToCarriageReturns(cp1252::FromUtf8(std::string_view(utf8.data(), utf8.length())));
}

bool WxClipboardStore::Clear() {
    wxClipboardLocker lock;
    if (!lock)
        return false;
    wxTheClipboard->Clear();
    return true;
}
