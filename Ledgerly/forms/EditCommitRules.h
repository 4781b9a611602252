// The rules of ending an in-cell edit, without a window: the texts that are
// never written, the checks of typed business and account numbers and area
// codes, the conversion of a typed number by the cell's format, the day a
// typed date is stored as, and which keys a calculated or linked cell
// refuses. The details view's editing controller (DetailsViewEditing.cpp)
// applies them.
#pragma once

#include "platform/cstring.h"
#include "platform/types.h"

namespace edit_rules {

// Font colours with a meaning: entered in another place (green, teal), a
// calculated line (two blues), a cell with an action (purple).
constexpr COLORREF kLinkGreen = 0x008000;
constexpr COLORREF kLinkTeal = 0x808000;
constexpr COLORREF kCalcBlue = 0xFF0000;
constexpr COLORREF kCalcBlueAlt = 0xF96F2A;
bool IsLinkColour(COLORREF colour);
bool IsCalcColour(COLORREF colour);

// The one-character texts the worksheet keeps for itself: a cell showing one
// of them takes no editor, and none of them (nor "X", a box's mark) is
// committed.
bool IsReservedText(const CString& text);
bool IsNeverCommitted(const CString& text);

// The longest text a cell takes.
constexpr int kMaxTextLength = 15000;

// The telephone edit's area code: digits (brackets and "-" removed) that are
// not empty, not "0000000000" and begin with "000" are refused.
bool IsAreaCodeInvalid(const CString& phone);
// The jacket's business number (nine digits once blanks are gone) and
// account number (four characters): the refusal's text, "" when it passes.
CString CheckBusinessNumber(const CString& text);
CString CheckAccountNumber(const CString& text);

// A typed number converted by the cell's format text. "$" once and every ","
// are dropped; unless the format is "CCA" the digits beyond the format's
// decimals are cut; a whole-number format reads a 64-bit integer (a text
// that does not fit is overLimit), others a double; a text without a
// leading number is 0. A negative value becomes 0 in a format without "-",
// ";(" or ";["; a percent format divides by 100 and caps at 1.
struct NumberCommit {
    bool overLimit = false;
    bool empty = false;
    double value = 0;
    CString text;
};
NumberCommit ConvertNumberText(const CString& typed, const CString& format);

// The day number a date is stored as: the date edit's day count, less one
// for days up to 60, which is the worksheet's count of those days.
long StoredDaySerial(double oleDate);

// What a key does while the editor shows on a cell of that font colour.
enum class KeyVerdict { Pass, RefuseLinked, RefuseCalculated };
KeyVerdict JudgeEditorKey(UINT virtualKey, COLORREF fontColour, bool ctrl, bool shift);

// Virtual keys this controller reads.
namespace vk {
constexpr UINT Back = 8, Tab = 9, Return = 13, Shift = 16, Control = 17, Escape = 27,
               Prior = 33, Next = 34, Left = 37, Up = 38, Right = 39, Down = 40, Delete = 46,
               N = 78, Numpad0 = 96, Numpad9 = 105, F2 = 113;
}

// What moving on from a key does: Up and Shift+Tab go back; on the GIFI
// statements the moves run down the column.
struct MoveDecision {
    bool forward = true;
    bool vertical = false;
};
MoveDecision DecideMove(UINT virtualKey, bool shift, bool verticalForm);

} // namespace edit_rules
