#include "platform/wx/key_codes.h"

#include "platform/window/keys.h"

#include <wx/defs.h>

#include <iterator>

namespace {

struct KeyPair {
    int wx;
    int vk;
};

// Letters and digits share their ASCII codes in both sets and are not listed.
constexpr KeyPair kKeys[] = {
    {WXK_BACK, VK_BACK},
    {WXK_TAB, VK_TAB},
    {WXK_RETURN, VK_RETURN},
    {WXK_ESCAPE, VK_ESCAPE},
    {WXK_SPACE, VK_SPACE},
    {WXK_DELETE, VK_DELETE},
    {WXK_SHIFT, VK_SHIFT},
    {WXK_CONTROL, VK_CONTROL},
    {WXK_ALT, VK_MENU},
    {WXK_PAUSE, VK_PAUSE},
    {WXK_CAPITAL, VK_CAPITAL},
    {WXK_PAGEUP, VK_PRIOR},
    {WXK_PAGEDOWN, VK_NEXT},
    {WXK_END, VK_END},
    {WXK_HOME, VK_HOME},
    {WXK_LEFT, VK_LEFT},
    {WXK_UP, VK_UP},
    {WXK_RIGHT, VK_RIGHT},
    {WXK_DOWN, VK_DOWN},
    {WXK_SELECT, VK_SELECT},
    {WXK_PRINT, VK_PRINT},
    {WXK_EXECUTE, VK_EXECUTE},
    {WXK_SNAPSHOT, VK_SNAPSHOT},
    {WXK_INSERT, VK_INSERT},
    {WXK_HELP, VK_HELP},
    {WXK_CLEAR, VK_CLEAR},
    {WXK_CANCEL, VK_CANCEL},
    {WXK_NUMPAD0, VK_NUMPAD0},
    {WXK_NUMPAD1, VK_NUMPAD1},
    {WXK_NUMPAD2, VK_NUMPAD2},
    {WXK_NUMPAD3, VK_NUMPAD3},
    {WXK_NUMPAD4, VK_NUMPAD4},
    {WXK_NUMPAD5, VK_NUMPAD5},
    {WXK_NUMPAD6, VK_NUMPAD6},
    {WXK_NUMPAD7, VK_NUMPAD7},
    {WXK_NUMPAD8, VK_NUMPAD8},
    {WXK_NUMPAD9, VK_NUMPAD9},
    {WXK_MULTIPLY, VK_MULTIPLY},
    {WXK_ADD, VK_ADD},
    {WXK_SEPARATOR, VK_SEPARATOR},
    {WXK_SUBTRACT, VK_SUBTRACT},
    {WXK_DECIMAL, VK_DECIMAL},
    {WXK_DIVIDE, VK_DIVIDE},
    {WXK_NUMPAD_MULTIPLY, VK_MULTIPLY},
    {WXK_NUMPAD_ADD, VK_ADD},
    {WXK_NUMPAD_SUBTRACT, VK_SUBTRACT},
    {WXK_NUMPAD_DECIMAL, VK_DECIMAL},
    {WXK_NUMPAD_DIVIDE, VK_DIVIDE},
    {WXK_NUMPAD_ENTER, VK_RETURN},
    {WXK_NUMPAD_SEPARATOR, VK_SEPARATOR},
    {WXK_NUMPAD_HOME, VK_HOME},
    {WXK_NUMPAD_END, VK_END},
    {WXK_NUMPAD_LEFT, VK_LEFT},
    {WXK_NUMPAD_RIGHT, VK_RIGHT},
    {WXK_NUMPAD_UP, VK_UP},
    {WXK_NUMPAD_DOWN, VK_DOWN},
    {WXK_NUMPAD_PAGEUP, VK_PRIOR},
    {WXK_NUMPAD_PAGEDOWN, VK_NEXT},
    {WXK_NUMPAD_INSERT, VK_INSERT},
    {WXK_NUMPAD_DELETE, VK_DELETE},
    {WXK_NUMPAD_SPACE, VK_SPACE},
    {WXK_NUMPAD_TAB, VK_TAB},
    {WXK_F1, VK_F1},
    {WXK_F2, VK_F2},
    {WXK_F3, VK_F3},
    {WXK_F4, VK_F4},
    {WXK_F5, VK_F5},
    {WXK_F6, VK_F6},
    {WXK_F7, VK_F7},
    {WXK_F8, VK_F8},
    {WXK_F9, VK_F9},
    {WXK_F10, VK_F10},
    {WXK_F11, VK_F11},
    {WXK_F12, VK_F12},
    {WXK_NUMLOCK, VK_NUMLOCK},
    {WXK_SCROLL, VK_SCROLL},
    {WXK_WINDOWS_LEFT, VK_LWIN},
    {WXK_WINDOWS_RIGHT, VK_RWIN},
    {WXK_WINDOWS_MENU, VK_APPS},
    {WXK_LBUTTON, VK_LBUTTON},
    {WXK_RBUTTON, VK_RBUTTON},
    {WXK_MBUTTON, VK_MBUTTON},
    {';', VK_OEM_1},
    {'=', VK_OEM_PLUS},
    {',', VK_OEM_COMMA},
    {'-', VK_OEM_MINUS},
    {'.', VK_OEM_PERIOD},
    {'/', VK_OEM_2},
    {'`', VK_OEM_3},
    {'[', VK_OEM_4},
    {'\\', VK_OEM_5},
    {']', VK_OEM_6},
    {'\'', VK_OEM_7},
};

bool LetterOrDigit(int code) {
    return (code >= 'A' && code <= 'Z') || (code >= '0' && code <= '9');
}

} // namespace

int VirtualKeyFromWx(int wxKeyCode) {
    if (LetterOrDigit(wxKeyCode))
        return wxKeyCode;
    if (wxKeyCode >= 'a' && wxKeyCode <= 'z')
        return wxKeyCode - 'a' + 'A';
    for (const KeyPair& k : kKeys)
        if (k.wx == wxKeyCode)
            return k.vk;
    return 0;
}

int WxKeyFromVirtual(int virtualKey) {
    if (LetterOrDigit(virtualKey))
        return virtualKey;
    for (const KeyPair& k : kKeys)
        if (k.vk == virtualKey)
            return k.wx;
    return WXK_NONE;
}
