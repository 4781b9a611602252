#include "platform/syserr.h"
#include "scratch_dir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

void Touch(const std::string& path) {
    int fd = open(path.c_str(), O_CREAT | O_WRONLY, 0600);
    ASSERT_GE(fd, 0);
    close(fd);
}

} // namespace

// The codes come from real failing calls, the way callers meet them.
TEST(SysErrTest, FailedCallsGiveTheCodesCallersTest) {
    ScratchDir dir("syserr");
    auto Path = [&](const std::string& name) { return dir.Path(name); };
    Touch(Path("file"));
    ASSERT_EQ(mkdir(Path("full").c_str(), 0700), 0);
    Touch(Path("full/inside"));

    struct Case {
        const char* what;
        std::function<int()> call;
        DWORD expected;
    };
    const Case cases[] = {
        {"open missing file", [&] { return open(Path("missing").c_str(), O_RDONLY); },
         ERROR_FILE_NOT_FOUND},
        {"open through a file", [&] { return open(Path("file/x").c_str(), O_RDONLY); },
         ERROR_PATH_NOT_FOUND},
        {"make existing folder", [&] { return mkdir(Path("full").c_str(), 0700); },
         ERROR_ALREADY_EXISTS},
        {"remove full folder", [&] { return rmdir(Path("full").c_str()); }, ERROR_DIR_NOT_EMPTY},
        {"close bad descriptor", [] { return close(-1); }, ERROR_INVALID_HANDLE},
        {"name too long", [&] { return open(Path(std::string(300, 'a')).c_str(), O_RDONLY); },
         ERROR_FILENAME_EXCED_RANGE},
        {"open folder for writing", [&] { return open(Path("full").c_str(), O_WRONLY); },
         ERROR_ACCESS_DENIED},
    };
    for (const Case& c : cases) {
        SetLastError(ERROR_SUCCESS);
        EXPECT_EQ(c.call(), -1) << c.what;
        EXPECT_EQ(SetLastErrorFromErrno(), c.expected) << c.what;
        EXPECT_EQ(GetLastError(), c.expected) << c.what;
    }
}

TEST(SysErrTest, LastErrorBelongsToEachThread) {
    SetLastError(ERROR_ACCESS_DENIED);
    DWORD seenInOther = 1234;
    std::thread other([&] {
        seenInOther = GetLastError();
        SetLastError(ERROR_DISK_FULL);
    });
    other.join();
    EXPECT_EQ(seenInOther, ERROR_SUCCESS);
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
}

TEST(SysErrTest, UnmappedErrnoAndUnknownCodes) {
    EXPECT_EQ(LastErrorFromErrno(0), ERROR_SUCCESS);
    EXPECT_EQ(LastErrorFromErrno(EDOM), ERROR_GEN_FAILURE);
    EXPECT_EQ(GetSystemErrorText(ERROR_FILE_NOT_FOUND).str(),
              "The system cannot find the file specified.");
    EXPECT_EQ(GetSystemErrorText(99999).str(), "Unknown error 99999.");
}

TEST(SysErrTest, FileCallsReportTheirOwnCodes) {
    struct Case {
        int err;
        DWORD expected;
    } cases[] = {
        {ENOENT, 2},   {ENOTDIR, 3},        {EMFILE, 4},  {ENFILE, 4},  {EACCES, 5},
        {EPERM, 5},    {EISDIR, 5},         {ENOMEM, 8},  {EROFS, 19},  {EIO, 23},
        {EBUSY, 32},   {ETXTBSY, 32},       {EEXIST, 80}, {EINVAL, 87}, {ENOSPC, 112},
        {EDQUOT, 112}, {ENAMETOOLONG, 206}, {ELOOP, 31},  {EBADF, 31},  {EXDEV, 31},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FileErrorFromErrno(c.err), c.expected) << c.err;
}
