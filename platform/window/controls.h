// The built-in control classes "BUTTON" and "STATIC", beside "SCROLLBAR",
// with what dialogs need of them (the numbers are Windows' own).
//
// "BUTTON": push and default push buttons, check boxes (set by their owner
// or automatic) and automatic radio buttons. A click (the mouse, BM_CLICK,
// or Space while it has the focus) sends WM_COMMAND with BN_CLICKED and the
// button's id to the parent; an automatic check box toggles first, an
// automatic radio button checks itself and unchecks the automatic radio
// buttons of its group (the siblings from one with WS_GROUP up to the next
// one with WS_GROUP). A disabled button ignores clicks.
//
// "STATIC": left, centred or right text (its window text, which
// SetWindowText changes); any other style is a plain area showing no text,
// which its owner paints into.
#pragma once

#include "platform/types.h"

constexpr DWORD BS_PUSHBUTTON = 0x0000;
constexpr DWORD BS_DEFPUSHBUTTON = 0x0001;
constexpr DWORD BS_CHECKBOX = 0x0002;
constexpr DWORD BS_AUTOCHECKBOX = 0x0003;
constexpr DWORD BS_AUTORADIOBUTTON = 0x0009;
constexpr DWORD BS_TYPEMASK = 0x000F;

constexpr DWORD SS_LEFT = 0x0000;
constexpr DWORD SS_CENTER = 0x0001;
constexpr DWORD SS_RIGHT = 0x0002;
constexpr DWORD SS_WHITERECT = 0x0006;
constexpr DWORD SS_OWNERDRAW = 0x000D;
constexpr DWORD SS_TYPEMASK = 0x001F;

constexpr UINT BM_GETCHECK = 0x00F0;
constexpr UINT BM_SETCHECK = 0x00F1;
constexpr UINT BM_GETSTATE = 0x00F2;
constexpr UINT BM_SETSTYLE = 0x00F4;
constexpr UINT BM_CLICK = 0x00F5;

constexpr WPARAM BST_UNCHECKED = 0;
constexpr WPARAM BST_CHECKED = 1;

constexpr WORD BN_CLICKED = 0;
