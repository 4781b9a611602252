// CWSFile: the byte stream under the workbook reader and writer, here over a
// disk file. CWSStreamFile and CWSMemFile share its interface. Opening
// reports failure through a status record; every later failure throws
// CWSFileException.
//
// A file opened with "create" is written under a temporary name in the same
// folder and renamed over the target only by a successful Close: an aborted
// or failed save leaves the old file as it was. Linux has no share-deny
// opens, so the sharing bits are accepted and not enforced; the atomic
// replacement keeps readers from seeing half a file.
#pragma once

#include "engine/core/framework/errors.h"
#include "platform/types.h"

#include <string>

// Open flags
constexpr UINT WSFILE_MODE_READ = 0x0000;
constexpr UINT WSFILE_MODE_WRITE = 0x0001;
constexpr UINT WSFILE_MODE_READWRITE = 0x0002;
constexpr UINT WSFILE_ACCESS_MASK = 0x0003;
constexpr UINT WSFILE_SHARE_EXCLUSIVE = 0x0010;
constexpr UINT WSFILE_SHARE_DENY_WRITE = 0x0020;
constexpr UINT WSFILE_SHARE_DENY_READ = 0x0030;
constexpr UINT WSFILE_SHARE_DENY_NONE = 0x0040;
constexpr UINT WSFILE_SHARE_MASK = 0x0070;
constexpr UINT WSFILE_MODE_CREATE = 0x1000;
constexpr UINT WSFILE_MODE_NO_TRUNCATE = 0x2000; // with create: open always

// Seek origins, as for SetFilePointer.
constexpr UINT WSFILE_BEGIN = 0;
constexpr UINT WSFILE_CURRENT = 1;
constexpr UINT WSFILE_END = 2;

// Filled only when an open fails.
struct CWSFileStatus {
    int m_cause = CAUSE_NONE;
    int m_osError = 0;
    char m_fileName[CWSFileException::kNameSize] = {};
};

class CWSFile : public CWSDynamicObject {
public:
    static constexpr int kNameSize = CWSFileException::kNameSize;

    CWSFile();
    ~CWSFile() override;
    CWSFile(const CWSFile&) = delete;
    CWSFile& operator=(const CWSFile&) = delete;

    // Closes without reporting errors; a file being created is dropped.
    virtual void Abort();
    // Closes and throws on failure; a file being created replaces its target.
    virtual void Close();
    virtual LONG GetPosition();
    // name is engine text (Windows-1252). False, with the status filled
    // when one is given, when the file cannot be opened.
    virtual BOOL Open(const char* name, UINT flags, CWSFileStatus* status);
    // Answers the bytes read, fewer at the end of the file.
    virtual UINT Read(void* buffer, UINT count);
    virtual LONG Seek(LONG offset, UINT origin);
    virtual void Write(const void* buffer, UINT count);

    bool IsOpen() const { return m_fd >= 0; }
    const char* GetFileName() const { return m_fileName; }

protected:
    void SetNames(const char* name);
    void ClearNames();
    // Fills the status with the cause of the Windows code and the name.
    static void FillStatus(CWSFileStatus* status, int osError, const char* name);
    [[noreturn]] void ThrowFromErrno(int err);

    int m_fd = -1;
    BOOL m_closeOnDelete = TRUE;
    char m_fileName[kNameSize] = {};
    char m_filePath[kNameSize] = {};

private:
    bool OpenForReplace(const std::string& target, int access, int& err);
    void DropTemporary();

    std::string m_tempPath;   // set while a created file waits for Close
    std::string m_targetPath; // what Close renames it to
};
