#include "Ledgerly/shell/ArrowPlacement.h"

#include "Ledgerly/forms/FormCodes.h"

#include <algorithm>
#include <cctype>

namespace arrow_place {

namespace {

// What follows a line number's word in a message.
constexpr const char* kLineWord = "line ";
constexpr int kLineWordLength = 5;
// A word of this length is an e-file form code and a line.
constexpr int kCodeAndLineLength = 6;
constexpr int kEfileCodeLength = 3;
// The popup is this much taller than its cell.
constexpr int kExtraHeight = 3;
// Room kept below the popup inside the frame.
constexpr int kFrameBottomRoom = 20;

} // namespace

CString FindArrowLine(const CString& message, sundry::FORM_TYPE form) {
    CString text = message + " ";
    text.Replace(',', ' ');
    text.Replace('.', ' ');
    text.Replace('-', ' ');
    text.Replace("lines ", "line ");
    text.MakeLower();
    int position = 0;
    while ((position = text.Find(kLineWord, position)) >= 0) {
        const int start = position + kLineWordLength;
        // The text ends in a blank, so every word has an end.
        const int end = text.Find(' ', start);
        CString word = text.Mid(start, end - start);
        word.Trim();
        position = start;
        if (!word.IsEmpty() &&
            !std::isdigit(static_cast<unsigned char>(word[word.GetLength() - 1])))
            word = word.Left(word.GetLength() - 1);
        if (word.IsEmpty())
            continue;
        if (word.GetLength() != kCodeAndLineLength)
            return word;
        const sundry::FORM_TYPE coded = GetFormTypeFromEfileCode(word.Left(kEfileCodeLength));
        if (LOWORD(coded) == LOWORD(form))
            return word.Right(kCodeAndLineLength - kEfileCodeLength);
    }
    return CString();
}

BOOL ArrowPopupRect(const RECT& cellClient, POINT clientOrigin, int arrowWidth, RECT* popup) {
    RECT place = cellClient;
    place.bottom += kExtraHeight;
    if (place.left < 1 || place.top < 1 || place.right < 1 || place.bottom < 1)
        return FALSE;
    const LONG height = place.bottom - place.top;
    place.top += clientOrigin.y;
    place.bottom = place.top + height;
    place.right = place.left + clientOrigin.x - 1;
    place.left = std::max<LONG>(0, place.right - arrowWidth);
    *popup = place;
    return TRUE;
}

BOOL ArrowFitsFrame(const RECT& popup, const RECT& frameWindow) {
    RECT room = frameWindow;
    room.bottom -= (popup.bottom - popup.top) + kFrameBottomRoom;
    return popup.left >= room.left && popup.left < room.right && popup.top >= room.top &&
           popup.top < room.bottom;
}

} // namespace arrow_place
