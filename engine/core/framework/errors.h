// Engine error codes and the framework's exception classes. Failures deep in
// the engine throw these; each operation catches them at its boundary
// (error_boundary.h) and hands its caller a WBError, never an exception.
#pragma once

#include "platform/types.h"

// 0 is success; the text of a code is the engine string with that number.
using WBError = int;

enum : WBError {
    WBERR_NONE = 0,
    WBERR_INVALID_PARAMETER = 2,
    WBERR_MEMORY = 3,
    WBERR_FORMULA_SYNTAX = 4,
    WBERR_BUFFER_TOO_SMALL = 5,
    WBERR_NOT_EXIST = 6,
    WBERR_CELL_REFERENCE = 7,
    WBERR_HSS = 8,
    WBERR_TOO_MANY_TABLES = 9,
    WBERR_NO_TABLE = 10,
    WBERR_OPEN_FILE = 11,
    WBERR_FILE_WRONG = 12,
    WBERR_SHIFT_OFF_TABLE = 13,
    WBERR_INVALID_SELECTION = 14,
    WBERR_NO_VALID_DATA = 15,
    WBERR_NUMBER_FORMAT = 16,
    WBERR_PRINT_TITLES_TOO_LONG = 18, // no text
    WBERR_WRITE_FILE = 19,
    WBERR_NO_SNAPSHOT = 20, // no text
    WBERR_PRINT_NOTHING = 21,
    WBERR_PRINT_MARGINS = 22,
    WBERR_ABORTED = 23,
    WBERR_PRINTER_INIT = 24,
    WBERR_LONG_STRING = 25,
    WBERR_LONG_FORMULA = 26,
    WBERR_IMPORT_OFF_SHEET = 28,  // no text
    WBERR_PROTECTED_OBJECTS = 29, // no text
    WBERR_SHEET_PROTECTED = 30,   // no text
    WBERR_WRONG_NAME = 31,
    WBERR_NAME_IN_USE = 32,    // no text
    WBERR_NAME_NOT_FOUND = 33, // no text
    WBERR_NO_WINDOW = 34,
    WBERR_MERGE_WHOLE_AXIS = 35, // no text
    WBERR_TOO_MANY_OBJECTS = 36, // no text
    WBERR_WRONG_OBJECT_TYPE = 37,
    WBERR_OBJECT_NOT_EXIST = 38,
    WBERR_WRONG_REQUEST = 39,
    WBERR_RULE_REFUSED = 42,       // no text
    WBERR_MERGE_CROSSES_EDGE = 53, // no text
    WBERR_SAVE_LOST_DATA = 54,     // no text
    WBERR_NOT_SUPPORTED = 59,      // no text
    WBERR_COPY_NOT_MULTIPLE = 60,  // no text
    WBERR_MERGE_BLOCKS_COPY = 61,  // no text
};

// Causes carried by CWSFileException.
enum CWSFileCause : int {
    CAUSE_NONE = 0,
    CAUSE_GENERIC = 1,
    CAUSE_FILE_NOT_FOUND = 2,
    CAUSE_BAD_PATH = 3,
    CAUSE_TOO_MANY_OPEN_FILES = 4,
    CAUSE_ACCESS_DENIED = 5,
    CAUSE_INVALID_FILE = 6,
    CAUSE_REMOVE_CURRENT_DIR = 7,
    CAUSE_DIRECTORY_FULL = 8,
    CAUSE_BAD_SEEK = 9,
    CAUSE_HARD_IO = 10,
    CAUSE_SHARING_VIOLATION = 11,
    CAUSE_LOCK_VIOLATION = 12,
    CAUSE_DISK_FULL = 13,
    CAUSE_END_OF_FILE = 14,
};

// Root of the framework's objects (exceptions, window and DC wrappers, files).
class CWSDynamicObject {
public:
    virtual ~CWSDynamicObject() = default;
};

class CWSException : public CWSDynamicObject {
public:
    virtual LONG GetHResult() const;
};

class CWSMemoryException : public CWSException {
public:
    LONG GetHResult() const override;
};

class CWSNotSupportedException : public CWSException {
public:
    LONG GetHResult() const override;
};

class CWSResourceException : public CWSException {};

class CWSUserException : public CWSException {};

class CWSOleException : public CWSException {
public:
    explicit CWSOleException(LONG scode) : m_sc(scode) {}
    LONG GetHResult() const override { return m_sc; }
    LONG m_sc;
};

class CWSFileException : public CWSException {
public:
    static constexpr int kNameSize = 2048;

    // A null or empty name gives an empty name; a longer one is cut to fit.
    CWSFileException(int cause, int osError, const char* fileName);
    CWSFileException(const CWSFileException& other);
    CWSFileException& operator=(const CWSFileException& other);

    int m_cause;
    int m_osError; // -1 when the failure did not come from the system
    char m_fileName[kNameSize];
};

[[noreturn]] void ThrowMemoryException();
[[noreturn]] void ThrowNotSupportedException();
[[noreturn]] void ThrowResourceException();
[[noreturn]] void ThrowOleException(LONG scode);
[[noreturn]] void ThrowFileException(int cause, int osError, const char* fileName);
[[noreturn]] void ThrowFileExceptionFromOSError(int osError, const char* fileName);
// The cause comes from the calling thread's last system error.
[[noreturn]] void ThrowLastFileError(const char* fileName);

// The Windows error code of a failure to a file-exception cause.
int OsErrorToCause(int osError);
