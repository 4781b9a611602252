/*
 * Checks how failures travel through the engine: a system error number becomes a cause, an
 * exception carries cause, number and file name, and CatchEngineErrors turns the exception into an
 * error code. The code depends on where the exception is caught as well as on its class. The tests
 * need no book or files; they throw directly and compare what arrives.
 */
#include "engine/core/framework/error_boundary.h"
#include "engine/core/framework/errors.h"
#include "platform/syserr.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

TEST(EngineErrorsTest, OsErrorToCauseKeepsTheOddRows) {
    // The mapping is not made of neat ranges: 154 and 206 are bad paths while their neighbours 153
    // and 205 are generic. 999 means access denied, but 1000 and -1 fall back to the generic
    // cause.
    struct Case {
        int osError;
        int cause;
    } cases[] = {
        {0, CAUSE_NONE},         {2, CAUSE_FILE_NOT_FOUND},
        {154, CAUSE_BAD_PATH},   {206, CAUSE_BAD_PATH},
        {153, CAUSE_GENERIC},    {205, CAUSE_GENERIC},
        {38, CAUSE_END_OF_FILE}, {999, CAUSE_ACCESS_DENIED},
        {1000, CAUSE_GENERIC},   {32, CAUSE_SHARING_VIOLATION},
        {112, CAUSE_DISK_FULL},  {145, CAUSE_REMOVE_CURRENT_DIR},
        {-1, CAUSE_GENERIC},
    };
    for (const Case& c : cases)
        EXPECT_EQ(OsErrorToCause(c.osError), c.cause) << c.osError;
}

TEST(EngineErrorsTest, EachSiteTurnsEachExceptionIntoItsCode) {
    using Thrower = std::function<void()>;
    // The table below keeps pointers to these functions, so they must be named locals that outlive
    // it and not temporaries.
    const Thrower memory = [] { ThrowMemoryException(); };
    const Thrower unsupported = [] { ThrowNotSupportedException(); };
    const Thrower resource = [] { ThrowResourceException(); };
    const Thrower ole = [] { ThrowOleException(0x80030002); };
    const Thrower file = [] { ThrowFileException(CAUSE_END_OF_FILE, -1, nullptr); };
    const Thrower user = [] { throw CWSUserException(); };
    const Thrower stdMemory = [] { throw std::bad_alloc(); };
    // Loading tells exceptions apart: 3 for memory, 59 for unsupported and 12 for the others
    // listed. Saving answers 19 and editing 3 whatever was thrown here. The standard bad_alloc
    // counts as the engine's own memory exception.
    struct Case {
        const char* what;
        WBCatchSite site;
        const Thrower* thrower;
        WBError code;
    } cases[] = {
        {"load memory", WBCatchSite::Load, &memory, 3},
        {"load unsupported", WBCatchSite::Load, &unsupported, 59},
        {"load resource", WBCatchSite::Load, &resource, 12},
        {"load ole", WBCatchSite::Load, &ole, 12},
        {"load file", WBCatchSite::Load, &file, 12},
        {"load user", WBCatchSite::Load, &user, 12},
        {"load std memory", WBCatchSite::Load, &stdMemory, 3},
        {"save memory", WBCatchSite::Save, &memory, 19},
        {"save unsupported", WBCatchSite::Save, &unsupported, 19},
        {"save file", WBCatchSite::Save, &file, 19},
        {"edit memory", WBCatchSite::Edit, &memory, 3},
        {"edit unsupported", WBCatchSite::Edit, &unsupported, 3},
        {"edit file", WBCatchSite::Edit, &file, 3},
        {"edit ole", WBCatchSite::Edit, &ole, 3},
    };
    for (const Case& c : cases) {
        WBError e = CatchEngineErrors(c.site, [&]() -> WBError {
            (*c.thrower)();
            // Reached if the thrower fails to throw; the result then differs from the expected
            // code and the case fails.
            return WBERR_NONE;
        });
        EXPECT_EQ(e, c.code) << c.what;
    }
}

TEST(EngineErrorsTest, CodesOfTheBodyPassThroughUnchanged) {
    // Without an exception the boundary must not reinterpret the result, even if it is itself an
    // error.
    EXPECT_EQ(CatchEngineErrors(WBCatchSite::Load, [] { return WBERR_CELL_REFERENCE; }),
              WBERR_CELL_REFERENCE);
    EXPECT_EQ(CatchEngineErrors(WBCatchSite::Edit, [] { return WBERR_NONE; }), WBERR_NONE);
}

TEST(EngineErrorsTest, HResultsOfTheExceptionClasses) {
    // The cast makes the signed result comparable with the unsigned constants. Resource and file
    // exceptions give the same general failure as the base class, while the OLE exception hands
    // back the very code it was built with.
    EXPECT_EQ(static_cast<DWORD>(CWSException().GetHResult()), 0x8000FFFFu);
    EXPECT_EQ(static_cast<DWORD>(CWSMemoryException().GetHResult()), 0x8007000Eu);
    EXPECT_EQ(static_cast<DWORD>(CWSNotSupportedException().GetHResult()), 0x80004001u);
    EXPECT_EQ(static_cast<DWORD>(CWSResourceException().GetHResult()), 0x8000FFFFu);
    EXPECT_EQ(static_cast<DWORD>(CWSFileException(1, -1, "x").GetHResult()), 0x8000FFFFu);
    EXPECT_EQ(static_cast<DWORD>(CWSOleException(0x80030002).GetHResult()), 0x80030002u);
}

TEST(EngineErrorsTest, FileExceptionNamesAreCopiedAndCut) {
    CWSFileException nameless(CAUSE_GENERIC, -1, nullptr);
    CWSFileException copy(nameless);
    // This object begins with another name, cause and error so that the assignment has something
    // to overwrite; a leftover "old name" would show here.
    CWSFileException assigned(CAUSE_DISK_FULL, 112, "old name");
    assigned = nameless;
    EXPECT_STREQ(nameless.m_fileName, "");
    EXPECT_STREQ(copy.m_fileName, "");
    EXPECT_STREQ(assigned.m_fileName, "");
    EXPECT_EQ(assigned.m_cause, CAUSE_GENERIC);
    EXPECT_EQ(assigned.m_osError, -1);

    // The name is longer than the field, which keeps 2,047 characters and the closing zero. The
    // copy must be ended properly too.
    std::string longName(3000, 'n');
    CWSFileException cut(CAUSE_BAD_PATH, 3, longName.c_str());
    CWSFileException cutCopy(cut);
    EXPECT_EQ(std::string(cut.m_fileName), longName.substr(0, 2047));
    EXPECT_EQ(std::string(cutCopy.m_fileName), longName.substr(0, 2047));
}

TEST(EngineErrorsTest, FileExceptionFromSystemErrorCarriesCauseErrorAndName) {
    try {
        ThrowFileExceptionFromOSError(206, "C:/a/b.vwb");
        FAIL() << "nothing thrown";
    } catch (const CWSFileException& e) {
        EXPECT_EQ(e.m_cause, CAUSE_BAD_PATH);
        EXPECT_EQ(e.m_osError, 206);
        EXPECT_STREQ(e.m_fileName, "C:/a/b.vwb");
    }
}

TEST(EngineErrorsTest, TheLastSystemErrorGivesTheCause) {
    // The cause is taken from the thread's last error, so no other system call may come between
    // this line and the throw.
    SetLastError(ERROR_SHARING_VIOLATION);
    try {
        ThrowLastFileError("book.vwb");
        FAIL() << "nothing thrown";
    } catch (const CWSFileException& e) {
        EXPECT_EQ(e.m_cause, CAUSE_SHARING_VIOLATION);
        EXPECT_EQ(e.m_osError, 32);
        EXPECT_STREQ(e.m_fileName, "book.vwb");
    }
}
