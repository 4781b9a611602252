// The one-byte key with which the return file scrambles its password and
// every key and value of the details view's maps (XorString). It is part of
// the file format: every file the program writes and reads uses it, so it is
// a constant, never a setting (a key per installation would make return
// files unreadable elsewhere). The scramble hides text from a casual look
// at the file and protects nothing.
#pragma once

inline constexpr char kReturnFileScrambleKey = 0x1B;
