// Finding text, with and without regard to case.
#include "Sundry/TextHelpers.h"
#include "Sundry/internal/NoCase.h"

#include <string>

namespace sundry {

using internal::LowerCopy;

namespace {

int Position(std::string::size_type found) {
    return found == std::string::npos ? -1 : static_cast<int>(found);
}

} // namespace

CString GetSubString(CString& text, CString beginMarker, CString endMarker, int* position, int rest,
                     int caseSensitive) {
    int start = position && *position != -1 ? *position : 0;
    if (!caseSensitive) {
        beginMarker = LowerCopy(beginMarker);
        endMarker = LowerCopy(endMarker);
    }
    const std::string searched = caseSensitive ? text.str() : LowerCopy(text).str();
    const auto fail = [&] {
        if (position)
            *position = -1;
        return CString();
    };
    if (start < 0)
        return fail();
    const auto begin = searched.find(beginMarker.str(), static_cast<std::size_t>(start));
    if (begin == std::string::npos)
        return fail();
    const auto pieceStart = begin + beginMarker.str().size();
    const auto end = searched.find(endMarker.str(), pieceStart);
    if (end == std::string::npos) {
        if (position)
            *position = -1;
        return rest ? CString(text.str().substr(pieceStart)) : CString();
    }
    if (position)
        *position = static_cast<int>(begin);
    return CString(text.str().substr(pieceStart, end - pieceStart));
}

int FindWithNoCase(CString text, CString part, int start) {
    if (start < 0 || start > text.GetLength())
        return -1;
    return Position(LowerCopy(text).str().find(LowerCopy(part).str(), start));
}

int FindInString(CString text, CString part) {
    return LowerCopy(text).str().find(LowerCopy(part).str()) != std::string::npos;
}

int FindOneofChar(CString& text, CString characters, int start) {
    if (characters.IsEmpty() || start < 0)
        return -1;
    return Position(text.str().find_first_of(characters.str(), start));
}

int FindOneofChar(CString& text, CString characters, CString prefix, int start) {
    if (start < 0)
        return -1;
    for (const char ch : characters.str()) {
        const auto found = text.str().find(prefix.str() + ch, start);
        if (found != std::string::npos)
            return static_cast<int>(found);
    }
    return -1;
}

int IsInStringArray(CStringArray& items, CString text, int caseSensitive) {
    const CString wanted = caseSensitive ? text : LowerCopy(text);
    for (int i = 0; i < static_cast<int>(items.GetSize()); ++i)
        if ((caseSensitive ? items[i] : LowerCopy(items[i])) == wanted)
            return i;
    return -1;
}

void AppendString(CString& text, CString addition, CString separator) {
    if (addition.IsEmpty())
        return;
    if (!text.IsEmpty())
        text += separator;
    text += addition;
}

CString GetCharacterName(char c) {
    static const char* const kControlNames[32] = {"Null char",
                                                  "Start of Heading",
                                                  "Start of Text",
                                                  "End of Text",
                                                  "End of Transmission",
                                                  "Enquiry",
                                                  "Acknowledgment",
                                                  "Bell",
                                                  "Back Space",
                                                  "Horizontal Tab",
                                                  "Line Feed",
                                                  "Vertical Tab",
                                                  "Form Feed",
                                                  "Carriage Return",
                                                  "Shift Out / X-On",
                                                  "Shift In / X-Off",
                                                  "Data Line Escape",
                                                  "Device Control 1",
                                                  "Device Control 2",
                                                  "Device Control 3",
                                                  "Device Control 4",
                                                  "Negative Acknowledgement",
                                                  "Synchronous Idle",
                                                  "End of Transmit Block",
                                                  "Cancel",
                                                  "End of Medium",
                                                  "Substitute",
                                                  "Escape",
                                                  "File Separator",
                                                  "Group Separator",
                                                  "Record Separator",
                                                  "Unit Separator"};
    const unsigned char code = static_cast<unsigned char>(c);
    return code < 32 ? CString(kControlNames[code]) : CString(c);
}

} // namespace sundry
