// Files and paths: composing and splitting paths, tests for files and
// folders, temporary names, whole-file reads and writes, folder listings and
// the installation's data file.
//
// Paths use '/' as the separator; a '\' (from text written on Windows) counts
// as one too, as it does everywhere paths cross to the file system. There
// are no drive letters. Error codes are errno values.
#pragma once

#include "Sundry/SundryExport.h"
#include "platform/collections.h"
#include "platform/cstring.h"
#include "platform/datetime.h"
#include "platform/oledatetime.h"

namespace sundry {

// The path with '/' appended when it is not empty and does not already end
// in a separator; "" stays "".
SUNDRY_API CString SetDirectorySlashTail(CString path);
// The path without one trailing separator; the root "/" stays as it is.
SUNDRY_API CString RemoveDirectorySlashTail(CString path);

// The folder part with its trailing separator ("/a/b.txt" gives "/a/"); ""
// for a bare name.
SUNDRY_API CString GetFileDirectory(CString path);
// Double quotes removed, then the name without folder and extension
// ("/a/report.final.pdf" gives "report.final"; ".bashrc" gives "").
SUNDRY_API CString GetFileName(CString path);
// Double quotes removed, then the name with its extension, without folder.
SUNDRY_API CString GetFullFileName(CString path);

// In place, in this order: every '.' removed, blanks turned into '_', and
// / \ : * ? " < > | removed ("My Co. Ltd: 2025/T2" gives "My_Co_Ltd_2025T2").
SUNDRY_API void GetValidFileName(CString& name);
// Removes every byte from 0x80 up (accented letters and the like).
SUNDRY_API void RemoveDialetFromFileName(CString& name);
// 1 when the name holds a byte from 0x80 up, else 0.
SUNDRY_API int IsDialetInFileName(CString& name);

// TRUE when a file or folder matches. The last component may hold the
// wildcards '*' and '?' (matched without regard to case, "*.*" matching
// every name); every other character, '[' included, stands for itself. A
// path ending in a separator, and "/" itself, give FALSE.
SUNDRY_API int PathExists(const char* path);
// TRUE when the path's status can be read, be it a folder or a file.
SUNDRY_API int FolderExists(CString path);

// Makes every missing level of the folder path, as mkdir -p does. 0 on
// success (also when it exists), else the errno of the level that failed
// (ENOTDIR when a file is in the way); the levels already made stay.
SUNDRY_API unsigned long CreateDir(CString path);

// Temporary names, not files: "~" and a number in upper-case hexadecimal
// (from the process id on), then "." and the extension when one is given;
// the first name nothing on disk has. Two calls without creating the file
// give the same name: whoever creates it uses O_EXCL|O_NOFOLLOW.
// In the private temporary folder: 0, -1 without one, -2 when none is free.
SUNDRY_API int MakeTempFilename(CString& name, CString extension);
// In documents/Harbinlow/tmp/ (made when missing): 0, -1 when it cannot be
// had, -3 when none is free.
SUNDRY_API int MakeTempFilenameEx(CString& name, CString extension);

// Appends the whole file to data (which is not emptied first). FALSE when it
// cannot be opened or read, with the errno through error when it is given.
SUNDRY_API int ReadBinFileEx(CString path, CByteArray& data, int* error);
// The file's bytes up to the first zero byte; "" when nothing matches the
// path or it cannot be read.
SUNDRY_API CString GetFileText(CString path);
// The file's bytes, zero bytes included; "" when it cannot be read.
SUNDRY_API CString ReadTextFile(CString path);
// Replaces the file with the text's bytes as they are (no line-end change),
// whole or not at all: on failure the old file stays and the result is
// false. A file the user may not write is not replaced.
SUNDRY_API bool WriteTextFile(CString text, CString path);

// The value of the key in the section of the installation's data file
// T2Data/Vexa.dat (folder and file found without regard to case), at most
// 511 characters; "" when the file, section or key is missing.
SUNDRY_API CString GetFileString(CString section, CString key);

// The full paths of the folder's entries, in the order the file system
// lists them. With an extension, only names ending in "." and it (without
// regard to case). With recursive, sub-folders are searched instead of
// listed; links to folders are never followed. False with an empty list for
// "", "/" or a folder that does not exist.
SUNDRY_API bool GetFolderFileList(const char* folder, CStringArray& paths, CString extension,
                                  bool recursive);

// First position of the text's bytes in the data; -1 when absent or the
// data is empty; an empty text gives 0.
SUNDRY_API int FindStringInBinary(CString text, CByteArray& data);

// The size of the file; 0 when its status cannot be read.
SUNDRY_API unsigned long long GetFileSize(CString path);
// The last-write time (UTC) of a file the user may write; false for a
// missing or read-only file or a folder.
SUNDRY_API bool GetFileWriteTime(CString path, FILETIME& written);
// The same as a local date and time.
SUNDRY_API bool GetFileTime(CString path, COleDateTime& written);

} // namespace sundry
