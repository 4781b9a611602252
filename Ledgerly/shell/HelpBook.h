// The help book: "harbinlow.htb" in the installation's T2Data folder, a zip of an
// HTML help project that the frame shows with wx's HTML help viewer. It
// stands where the compiled help file and its topics ("::/" and a page
// path) stood: a topic is a page path inside the book.
#pragma once

#include "platform/cstring.h"

CString HelpBookPath();
