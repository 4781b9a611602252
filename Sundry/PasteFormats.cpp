#include "Sundry/internal/PasteFormats.h"
#include "Sundry/FieldValidation.h"
#include "Sundry/NumberHelpers.h"

namespace sundry::internal {
namespace {

// The digits with the separators inserted before the given digit positions
// (in falling order), when there are exactly `count` digits.
bool Shaped(const CString& digits, int count,
            std::initializer_list<std::pair<int, const char*>> marks, CString& text) {
    if (digits.GetLength() != count)
        return false;
    text = digits;
    for (const auto& [position, mark] : marks)
        text.Insert(position, mark);
    return true;
}

// The blank the masked editors expect: "K1A 0B1", "123456782 RC0001".
CString WithBlank(const CString& text, int length, int after) {
    CString spaced = text;
    if (spaced.GetLength() == length)
        spaced.Insert(after, ' ');
    return spaced;
}

} // namespace

bool FormatPasteText(const CString& clipboard, int kind, CString& text) {
    switch (kind) {
    case 0:
        return Shaped(GetNumberFromString(clipboard), 8, {{6, "/"}, {4, "/"}}, text);
    case 1:
        return Shaped(GetNumberFromString(clipboard), 10, {{6, "-"}, {3, ")"}, {0, "("}}, text);
    case 2:
        if (!VerifyPostCode(clipboard))
            return false;
        text = WithBlank(clipboard, 6, 3);
        return true;
    case 3:
        if (!IsValidBusinessNumber(clipboard, ""))
            return false;
        text = WithBlank(clipboard, 15, 9);
        return true;
    case 4: {
        const CString digits = GetNumberFromString(clipboard);
        if (!Mod10Check(digits, 0))
            return false;
        if (!Shaped(digits, 9, {{6, "-"}, {3, "-"}}, text))
            text = digits;
        return true;
    }
    default:
        text = clipboard;
        return true;
    }
}

} // namespace sundry::internal
