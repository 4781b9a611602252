// Paths inside the program are CString (Windows-1252) with '/' as the
// separator. File names on disk are UTF-8, so every path crosses to the file
// system through ToFsPath and comes back through FromFsPath.
//
// Paths taken from data files written on Windows may carry '\' separators:
// ToFsPath turns every backslash into '/' when the path is used on disk (a
// backslash inside a Linux file name is not supported). Registry key paths
// are not file paths and never go through here.
#pragma once

#include "platform/cstring.h"
#include "platform/export.h"
#include "platform/types.h"

#include <string>

inline constexpr char kPathSeparator = '/';

// The path with one '/' appended when it is not empty and does not end in a
// separator ('/' or '\'). The empty path stays empty, so joining a name to
// it gives the bare name.
PLATFORM_API CString AppendPathSeparator(const CString& path);

// dir + '/' + name, without doubling separators; an empty dir gives name.
PLATFORM_API CString JoinPath(const CString& dir, const CString& name);

// Program path (Windows-1252, '/' or '\' separators) to a UTF-8 file-system
// name with '/' separators, and back.
PLATFORM_API std::string ToFsPath(const CString& path);
PLATFORM_API CString FromFsPath(const std::string& fsPath);

// The folder holding a file-system path: "." for a bare name, "/" for a
// name at the root.
PLATFORM_API std::string FsFolderOf(const std::string& fsPath);

// The absolute form of a program path, for a file that need not exist:
// relative to the working folder, '\' read as '/', "." and ".." resolved
// by their names without asking the disk. Like the system call: the length
// written (without the terminator) when buffer holds size bytes, the size
// needed (with it) when not, 0 on failure. *filePart, when given, points
// at the last name in buffer.
PLATFORM_API DWORD GetFullPathNameA(LPCSTR name, DWORD size, LPSTR buffer, LPSTR* filePart);
