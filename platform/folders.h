// Where things live on disk. The Windows special folders map to the user's
// XDG folders; every one can be moved with environment variables, so a test
// points HOME, XDG_* and TMPDIR at a private folder.
//
// Folders come back without a trailing separator, except the private
// temporary folder, which ends in '/' as the temporary path always did.
#pragma once

#include "platform/cstring.h"
#include "platform/export.h"

// The folder holding T2Data/: $HARBINLOW_INSTALL_DIR when set; else the
// folder of the running program when it holds a T2Data folder (any case),
// which is the build tree during development; else share/harbinlow beside
// the program's folder (an installation's <prefix>/bin) when it holds
// T2Data, whatever prefix it was installed under; else the compiled
// <prefix>/share/harbinlow.
PLATFORM_API CString GetInstallFolder();

// $HOME, else the home folder of the user's account entry.
PLATFORM_API CString GetHomeFolder();

// The user's documents: $XDG_DOCUMENTS_DIR, else the XDG_DOCUMENTS_DIR line
// of user-dirs.dirs in the XDG configuration folder, else $HOME/Documents.
PLATFORM_API CString GetDocumentsFolder();

// Per-user application data: $XDG_DATA_HOME, else $HOME/.local/share.
PLATFORM_API CString GetUserDataFolder();

// The data folder shared by all users. A desktop user cannot write a system
// folder, so unless $HARBINLOW_ALLUSERS_DIR names one, this is a folder of
// the user's own: <user data>/harbinlow/all-users.
PLATFORM_API CString GetAllUsersDataFolder();

// Harbinlow's configuration: ($XDG_CONFIG_HOME, else $HOME/.config)/harbinlow.
PLATFORM_API CString GetConfigFolder();

// ($TMPDIR, else /tmp)/harbinlow-<uid>/, created with mode 0700. "" when it
// cannot be had safely: it is a symbolic link or no folder, another user owns
// it, or its group and other permissions cannot be removed.
PLATFORM_API CString GetPrivateTempFolder();

// Stand-in for the Windows folder: the configuration folder, so a bare
// profile name such as "Harbinlow.ini" lands there and never in the current
// folder.
PLATFORM_API CString GetWindowsFolder();

// Stand-in for the Windows system folder: the folder of the C library.
PLATFORM_API CString GetSystemFolder();

// folder joined with relative ('/' or '\' separators), each component matched
// without regard to case when the exact spelling is missing. "" when a
// component is missing or the path would leave folder ("..").
PLATFORM_API CString FindPathNoCase(const CString& folder, const CString& relative);

// FindPathNoCase inside the installation folder ("T2Data\Vexa.dat").
PLATFORM_API CString FindInstallFile(const CString& relative);

// Existence tests (symbolic links followed).
PLATFORM_API bool IsFile(const CString& path);
PLATFORM_API bool IsFolder(const CString& path);

// Creates path and every missing parent with mode (as mkdir -p). False with
// errno set when a level cannot be made or a file is in the way.
PLATFORM_API bool CreateFolderTree(const CString& path, int mode = 0700);
