// Command numbers on the toolkit's side. The program keeps its own numbers,
// but wx takes menu and tool ids only below 0x7FFF and outside its stock
// range (4999 to 5999), and most of the program's commands (32771 up,
// 57600 up, the Window menu's returns 5000 to 5100) fall outside what it
// takes. So every command the program's menus, keys and bars carry gets a
// wx id of its own from one table, and comes back through it.
#pragma once

#include "platform/types.h"

#include <set>

// Every command of the menus, keys and bars, the recent files' and the
// Window menu's returns' included, and the submission history's commands
// that the submission code sends without a menu item.
const std::set<UINT>& KnownCommands();
// The wx id of a known command; -1 for any other.
int WxIdFromCommand(UINT command);
// The command of a wx id; 0 for an id that is no command's.
UINT CommandFromWxId(int id);
