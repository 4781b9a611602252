// Keys and characters between wx's key events and an edit's Windows-shaped
// handlers. wx makes a character event only from a key-down it is left, and
// the toolkit's own handling runs only when the character event is left
// too; Windows makes the character from the key in its message loop.
#pragma once

#include "platform/types.h"

#include <functional>

class wxKeyEvent;
class wxWindow;

namespace vexaext {

// The virtual-key code of a key event; 0 for a key without one.
UINT VirtualKeyOf(const wxKeyEvent& event);
// The Windows-1252 character a character event types ("?" for one outside
// the code page; Backspace and the control characters as they are), or 0
// for an event the edit leaves to the toolkit: keys that type nothing
// (arrows, Delete, function keys), Alt combinations (menu keys), and Tab,
// Enter and Escape, which belong to the dialog or editor around the edit.
UINT TypedCharOf(const wxKeyEvent& event);

// Key-down: the handler answers whether it handled the key. A key it leaves
// goes on to the toolkit; so does Backspace, whose character must follow
// even a handled key-down, as it does on Windows.
void DispatchKeyDown(wxKeyEvent& event, const std::function<bool(UINT key)>& handler);
// Character: the handler takes what TypedCharOf gives; the rest goes on to
// the toolkit.
void DispatchChar(wxKeyEvent& event, const std::function<void(UINT ch)>& handler);

// A character event for the control, as if the character had been typed.
wxKeyEvent MakeCharEvent(wxWindow& target, UINT ch);

} // namespace vexaext
