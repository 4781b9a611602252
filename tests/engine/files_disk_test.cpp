/*
 * Exercises CWSFile on a real disk: opening, reading, seeking, writing, and the difference between
 * replacing a file and writing in place. A file opened with the create flag alone leaves its
 * target untouched until Close, and any other ending discards the new contents. With the
 * no-truncate flag the bytes go into the existing file. Open reports failure through its result
 * and an optional status, while Write and Seek throw, in both cases with Windows error numbers
 * even though the tests run on a POSIX system.
 */
#include "engine/core/files/ws_file.h"
#include "private_folders.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

class EngineDiskFileTest : public ::testing::Test {
protected:
    std::string Path(const std::string& name) const { return (m_folders.Work() / name).string(); }

    static void Put(const std::string& path, const std::string& bytes) {
        // The stream is a temporary, so it is flushed and closed at the end of this statement and
        // the file is complete when Put returns. Binary mode keeps the bytes as given.
        std::ofstream(path, std::ios::binary) << bytes;
    }
    static std::string Get(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Everything in the work folder but the named files.
    std::vector<std::string> Others(std::initializer_list<std::string> expected) const {
        // The tests use this to find working files that a save has left behind next to its target.
        std::vector<std::string> extra;
        for (const auto& entry : fs::directory_iterator(m_folders.Work())) {
            std::string name = entry.path().filename().string();
            if (std::find(expected.begin(), expected.end(), name) == expected.end())
                extra.push_back(name);
        }
        return extra;
    }

    PrivateFolders m_folders;
};

CWSFileException CatchFileException(const std::function<void()>& body) {
    try {
        body();
    } catch (const CWSFileException& e) {
        // Returned as a copy because the caught object ends with the handler. Exceptions of other
        // types are not caught and fail the test by themselves.
        return e;
    }
    ADD_FAILURE() << "no file exception";
    // The failure is already recorded; this neutral object just lets the caller carry on to its
    // own checks.
    return CWSFileException(0, 0, nullptr);
}

} // namespace

TEST_F(EngineDiskFileTest, MissingFileFailsWithCauseAndErrorTwo) {
    CWSFile file;
    CWSFileStatus status;
    EXPECT_FALSE(file.Open(Path("missing.xls").c_str(), WSFILE_MODE_READ, &status));
    EXPECT_FALSE(file.IsOpen());
    EXPECT_EQ(status.m_cause, CAUSE_FILE_NOT_FOUND);
    EXPECT_EQ(status.m_osError, 2);
    EXPECT_EQ(std::string(status.m_fileName), Path("missing.xls"));
    // The status is optional: with a null pointer the open still has to fail quietly.
    EXPECT_FALSE(file.Open(Path("missing.xls").c_str(), WSFILE_MODE_READ, nullptr));
}

TEST_F(EngineDiskFileTest, FailuresGiveTheirCauseAndSystemError) {
    fs::create_directory(m_folders.Work() / "folder");
    Put(Path("plain.txt"), "x");
    // A folder opened as a file is access denied. A path that runs through a plain file is a bad
    // path with error 3, while a missing parent folder is reported as file not found with error 2.
    // The name of 300 characters is longer than common file systems allow for one component and
    // gives 206.
    struct Case {
        std::string path;
        UINT flags;
        int cause;
        int osError;
    } cases[] = {
        {Path("folder"), WSFILE_MODE_READ, CAUSE_ACCESS_DENIED, 5},
        {Path("folder"), WSFILE_MODE_WRITE, CAUSE_ACCESS_DENIED, 5},
        {Path("folder"), WSFILE_MODE_CREATE | WSFILE_MODE_WRITE, CAUSE_ACCESS_DENIED, 5},
        {Path("plain.txt/inside.xls"), WSFILE_MODE_READ, CAUSE_BAD_PATH, 3},
        {Path("plain.txt/inside.xls"), WSFILE_MODE_CREATE | WSFILE_MODE_WRITE, CAUSE_BAD_PATH, 3},
        {Path("nowhere/new.xls"), WSFILE_MODE_CREATE | WSFILE_MODE_WRITE, CAUSE_FILE_NOT_FOUND, 2},
        {Path(std::string(300, 'n')), WSFILE_MODE_READ, CAUSE_BAD_PATH, 206},
    };
    for (const Case& c : cases) {
        CWSFile file;
        CWSFileStatus status;
        EXPECT_FALSE(file.Open(c.path.c_str(), c.flags, &status)) << c.path;
        EXPECT_EQ(status.m_cause, c.cause) << c.path;
        EXPECT_EQ(status.m_osError, c.osError) << c.path;
    }
}

TEST_F(EngineDiskFileTest, NoPermissionIsAccessDenied) {
    std::string path;
    // The superuser passes ordinary permission checks, so a file with mode 0 proves nothing when
    // the tests run as root.
    if (geteuid() != 0) {
        path = Path("locked.xls");
        Put(path, "x");
        chmod(path.c_str(), 0);
    } else if (access("/sys/kernel/notes", F_OK) == 0) {
        path = "/sys/kernel/notes"; // refused even to the superuser
    } else {
        GTEST_SKIP() << "no file the superuser may not write";
    }
    CWSFile file;
    CWSFileStatus status;
    EXPECT_FALSE(file.Open(path.c_str(), WSFILE_MODE_WRITE, &status));
    EXPECT_EQ(status.m_cause, CAUSE_ACCESS_DENIED);
    EXPECT_EQ(status.m_osError, 5);
}

TEST_F(EngineDiskFileTest, WritingToAFullDeviceThrowsDiskFull) {
    CWSFile file;
    // /dev/full is a Linux device that opens normally and refuses every write for lack of space.
    // It is opened without the create flag, so the bytes go to the device itself.
    ASSERT_TRUE(file.Open("/dev/full", WSFILE_MODE_WRITE, nullptr));
    // The error has to come from Write, not later from Close, so that a writer learns of the full
    // disk at once.
    CWSFileException e = CatchFileException([&] { file.Write("abcd", 4); });
    EXPECT_EQ(e.m_cause, CAUSE_DISK_FULL);
    EXPECT_EQ(e.m_osError, 112);
    EXPECT_STREQ(e.m_fileName, "/dev/full");
}

TEST_F(EngineDiskFileTest, ReadSeekAndShortReadAtTheEnd) {
    Put(Path("data.bin"), "0123456789");
    CWSFile file;
    ASSERT_TRUE(
        file.Open(Path("data.bin").c_str(), WSFILE_MODE_READ | WSFILE_SHARE_DENY_WRITE, nullptr));
    EXPECT_STREQ(file.GetFileName(), Path("data.bin").c_str());
    char buffer[16] = {};
    // Four bytes before the end of ten is position 6. Asking for 16 bytes there yields the
    // remaining 4, and a short read is no error.
    EXPECT_EQ(file.Seek(-4, WSFILE_END), 6);
    EXPECT_EQ(file.Read(buffer, 16), 4u);
    EXPECT_EQ(std::string(buffer, 4), "6789");
    EXPECT_EQ(file.Seek(2, WSFILE_BEGIN), 2);
    EXPECT_EQ(file.Seek(3, WSFILE_CURRENT), 5);
    EXPECT_EQ(file.GetPosition(), 5);
    EXPECT_EQ(file.Read(buffer, 2), 2u);
    EXPECT_EQ(std::string(buffer, 2), "56");
    // A seek to before the start throws with error 87, invalid parameter, instead of returning a
    // position.
    EXPECT_EQ(CatchFileException([&] { file.Seek(-1, WSFILE_BEGIN); }).m_osError, 87);
    EXPECT_THROW(file.Write("x", 1), CWSFileException); // opened for reading
    file.Close();
    EXPECT_FALSE(file.IsOpen());
    EXPECT_STREQ(file.GetFileName(), "");
}

TEST_F(EngineDiskFileTest, SaveReplacesTheFileWholeAndKeepsItsMode) {
    std::string path = Path("book.xls");
    Put(path, "old contents");
    // An unusual mode, so that a replacement file made with default permissions would be noticed
    // below.
    chmod(path.c_str(), 0640);
    CWSFile file;
    ASSERT_TRUE(file.Open(path.c_str(), WSFILE_MODE_CREATE | WSFILE_MODE_WRITE, nullptr));
    EXPECT_EQ(Get(path), "old contents"); // nothing reaches the target before Close
    file.Write("new", 3);
    // The file being written can be revisited before Close: "new" is stored, then its first byte
    // is overwritten, which gives "New".
    file.Seek(0, WSFILE_BEGIN);
    file.Write("N", 1);
    file.Close();
    EXPECT_EQ(Get(path), "New");
    struct stat info {};
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    // The mask drops the file type bits and leaves the permission bits for comparison.
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    EXPECT_TRUE(Others({"book.xls"}).empty());
}

TEST_F(EngineDiskFileTest, AbortedOrFailedSaveLeavesTheOldFile) {
    std::string path = Path("book.xls");
    // The length is given because of the zero byte inside; without it the string would end after
    // "old" and a truncated restore could go unnoticed.
    std::string old = std::string("old\0bytes", 9);
    enum class End { Abort, WriterThrows, Destroyed };
    for (End end : {End::Abort, End::WriterThrows, End::Destroyed}) {
        Put(path, old);
        try {
            // The file lives inside the try block, so its destructor has run before the target is
            // checked. In the Destroyed case that is the whole ending: leaving the scope without
            // Close must not count as a finished save.
            CWSFile file;
            ASSERT_TRUE(
                file.Open(path.c_str(), WSFILE_MODE_CREATE | WSFILE_MODE_READWRITE, nullptr));
            file.Write("half a", 6);
            if (end == End::Abort)
                file.Abort();
            // The exception unwinds past the open file, as when a writer fails halfway through a
            // save.
            if (end == End::WriterThrows)
                throw std::runtime_error("writer failed");
        } catch (const std::runtime_error&) {
        }
        EXPECT_EQ(Get(path), old) << static_cast<int>(end);
        EXPECT_TRUE(Others({"book.xls"}).empty()) << static_cast<int>(end);
    }
}

TEST_F(EngineDiskFileTest, CreateWithKeepWritesInPlace) {
    std::string path = Path("kept.bin");
    Put(path, "abcdef");
    CWSFile file;
    ASSERT_TRUE(file.Open(path.c_str(),
                          WSFILE_MODE_CREATE | WSFILE_MODE_NO_TRUNCATE | WSFILE_MODE_READWRITE,
                          nullptr));
    file.Write("XY", 2);
    file.Close();
    // Two bytes were written over the start and the other four survive, which shows that the file
    // was neither emptied nor replaced.
    EXPECT_EQ(Get(path), "XYcdef");

    CWSFile fresh;
    // Keeping the contents does not require a file to be there: with the create flag a missing one
    // is made.
    ASSERT_TRUE(fresh.Open(Path("fresh.bin").c_str(),
                           WSFILE_MODE_CREATE | WSFILE_MODE_NO_TRUNCATE | WSFILE_MODE_WRITE,
                           nullptr));
    fresh.Write("z", 1);
    fresh.Close();
    EXPECT_EQ(Get(Path("fresh.bin")), "z");
}

TEST_F(EngineDiskFileTest, NameWithAnAccentOpens) {
    // On disk the name is UTF-8, where the accented letter takes the two bytes C3 A9. The engine
    // is given the single byte E9, so Open must convert the name, yet GetFileName returns it as it
    // was passed in.
    Put((m_folders.Work() / "caf\xC3\xA9.xls").string(), "accent");
    std::string name = Path("caf\xE9.xls"); // the engine's text is Windows-1252
    CWSFile file;
    ASSERT_TRUE(file.Open(name.c_str(), WSFILE_MODE_READ, nullptr));
    char buffer[6];
    EXPECT_EQ(file.Read(buffer, 6), 6u);
    EXPECT_EQ(std::string(buffer, 6), "accent");
    EXPECT_STREQ(file.GetFileName(), name.c_str());
}

TEST_F(EngineDiskFileTest, LongNameIsCutInTheNameFieldOnly) {
    // The open uses the whole name; the name field keeps what fits.
    std::string folder = (m_folders.Work() / std::string(200, 'd')).string();
    std::string path = folder;
    // The length is built from folders of 200 characters because a single component that long in
    // total would be refused. Each pass adds 201 characters with the slash, so the path ends well
    // below the usual Linux limit of 4,096.
    while (path.size() < 2100) {
        path += "/" + std::string(200, 'd');
    }
    fs::create_directories(path);
    path += "/f.bin";
    Put(path, "long");
    CWSFile file;
    ASSERT_TRUE(file.Open(path.c_str(), WSFILE_MODE_READ, nullptr));
    // One place of the field is taken by the closing zero. The read that follows shows that the
    // cut name was not the one used for opening.
    EXPECT_EQ(std::string(file.GetFileName()), path.substr(0, CWSFile::kNameSize - 1));
    char buffer[4];
    EXPECT_EQ(file.Read(buffer, 4), 4u);
}
