// Which kind of input a load recognises, and what each way in reports.
#include "biff_test_support.h"
#include "engine/core/book/sheet.h"
#include "engine/core/files/template_mask.h"

#include <cstring>

// Inside the helpers' namespace rather than a using-directive, which
// would reach the files compiled after this one in a unity batch.
namespace biff_test {

namespace {
// The length 9 is passed because the bytes hold NULs, and a plain literal would end after the
// first byte.
const std::string kNativeHead = std::string("\x09\x00\x06\x05\x00\x06\x00\x00\x00", 9);
// A native stream: BOF (code 9, fixed length) and EOF (code 10, empty).
const std::string kNativeBook = kNativeHead + std::string("\x0A", 1);

// A BOF whose version word is 0x0500. With Eof() behind it, it is the whole Book stream of the
// compound cases below.
std::string Biff5Head() {
    return Rec(0x0809, U16(0x0500) + U16(5) + U16(0) + U16(0));
}
} // namespace

class LoadDetectTest : public LoadTestBase {};

// A load can succeed and still leave the book empty: the native streams here carry no sheets, and
// the older head reports type 0 whatever bytes come after it. So the empty book is expected in
// accepted and refused cases alike.
TEST_F(LoadDetectTest, PlainFilesByTheirFirstBytes) {
    struct Case {
        const char* what;
        std::string bytes;
        WBError error;
        int type;
    };
    const Case cases[] = {
        {"native head", kNativeBook, WBERR_NONE, 12},
        {"older native head, whatever follows", std::string("\x09\x00\x05\x05\x00garbage", 12),
         WBERR_NONE, 0},
        {"empty file", "", WBERR_FILE_WRONG, -1},
        {"text with a NUL in the first bytes", std::string("abc\tdef\0ghi\n", 12), WBERR_FILE_WRONG,
         -1},
        {"native head with lowest version 7",
         std::string("\x09\x00\x06\x05\x00\x07\x00\x00\x00\x0A", 10), WBERR_FILE_WRONG, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Data and size are written as given, so the NULs inside the cases reach the file.
        WriteFile("input.bin", c.bytes.data(), c.bytes.size());
        // Set afresh each round, so that a refused load is seen to leave -1 and not the type of
        // the case before.
        int type = -1;
        EXPECT_EQ(m_book->ReadFile("input.bin", &type), c.error);
        EXPECT_EQ(type, c.type);
        EXPECT_TRUE(IsEmptyBook());
    }
}

TEST_F(LoadDetectTest, CompoundFilesByTheirStreams) {
    const std::string sheets = "";
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> streams;
        WBError error;
        int type;
        const char* firstSheet;
    };
    // Only the low byte of the lowest version counts: 0x206 has low byte 6 and loads, while 7 is
    // refused. In the case with both streams Book is listed first, so Workbook cannot win by its
    // place. A compound file with neither stream is an open error, not a wrong file.
    const Case cases[] = {
        {"Excel 97, lowest version 6",
         {{"Workbook", Book("", {{"Data", ""}})}},
         WBERR_NONE,
         11,
         "Data"},
        {"Excel 97, lowest version 7",
         {{"Workbook", Book("", {{"Data", ""}}, Bof(5, 7))}},
         WBERR_FILE_WRONG,
         -1,
         nullptr},
        {"flags above the low byte",
         {{"Workbook", Book("", {{"Data", ""}}, Bof(5, 0x206))}},
         WBERR_NONE,
         11,
         "Data"},
        {"Excel 5/95 Book alone", {{"Book", Biff5Head() + Eof()}}, WBERR_NONE, 0, nullptr},
        {"Workbook wins over Book",
         {{"Book", Biff5Head() + Eof()}, {"Workbook", Book("", {{"Second", ""}})}},
         WBERR_NONE,
         11,
         "Second"},
        {"neither stream", {{"Other", "x"}}, WBERR_OPEN_FILE, -1, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int type = -1;
        EXPECT_EQ(LoadCompound(c.streams, &type), c.error);
        EXPECT_EQ(type, c.type);
        // The split is on the sheet name and not on the error, since Book alone returns WBERR_NONE
        // and yet fills nothing.
        if (c.firstSheet != nullptr)
            EXPECT_EQ(m_book->GetSheet(0)->GetName(), c.firstSheet);
        else
            EXPECT_TRUE(IsEmptyBook());
    }
}

// A tab moves to the next column and CR LF to the next row, so "2.5" lands in B1 as a number and
// "c" in A2.
TEST_F(LoadDetectTest, TextFilesAreImportedIntoTheFirstSheet) {
    const std::string text = "a\t2.5\r\nc\r\n";
    WriteFile("input.txt", text.data(), text.size());
    int type = -1;
    ASSERT_EQ(m_book->ReadFile("input.txt", &type), WBERR_NONE);
    EXPECT_EQ(type, CWBBook::kFileTypeTabbedText);
    CWBSheet* sheet = m_book->GetSheet(0);
    EXPECT_EQ(sheet->GetCellValueText(0, 0), "a");
    EXPECT_EQ(sheet->GetCellNumber(0, 1), 2.5);
    EXPECT_EQ(sheet->GetCellValueText(1, 0), "c");
    // Memory blocks never hold text.
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 4 + text.size());
    auto* bytes = static_cast<BYTE*>(GlobalLock(block));
    // The plain layout is a four-byte count and then the bytes: 10 bytes of text make a block of
    // 14.
    const DWORD length = static_cast<DWORD>(text.size());
    std::memcpy(bytes, &length, 4);
    std::memcpy(bytes + 4, text.data(), text.size());
    GlobalUnlock(block);
    CWBBook other;
    other.Reset(0);
    // The very text that ReadFile has just imported is refused here, so the way in decides and not
    // the content.
    EXPECT_EQ(other.ReadBinaryFile(block, 0), WBERR_FILE_WRONG);
    GlobalFree(block);
}

// A file that is not there gives the open error rather than the wrong-file one, and the type stays
// as the caller set it.
TEST_F(LoadDetectTest, MissingFileCannotBeOpened) {
    int type = -1;
    EXPECT_EQ(m_book->ReadFile("no-such-file.xls", &type), WBERR_OPEN_FILE);
    EXPECT_EQ(type, -1);
}

TEST_F(LoadDetectTest, MemoryBlocksInBothLayouts) {
    std::string bytes = Book("", {{"Mem", ""}});
    EXPECT_EQ(LoadBytes(bytes), WBERR_NONE);
    EXPECT_EQ(m_book->GetSheet(0)->GetName(), "Mem");

    // The scrambled layout of templates: masked count, then the bytes
    // masked and back to front. The caller's block can be loaded twice.
    std::string count = U32(static_cast<std::uint32_t>(bytes.size()));
    // The count keeps its byte order and is only masked. The body is also reversed: b0 b1 b2 is
    // stored as b2, b1, b0, each XORed with the mask.
    std::string scrambled;
    for (char c : count)
        scrambled += static_cast<char>(c ^ kTemplateScrambleMask);
    for (auto it = bytes.rbegin(); it != bytes.rend(); ++it)
        scrambled += static_cast<char>(*it ^ kTemplateScrambleMask);
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, scrambled.size());
    std::memcpy(GlobalLock(block), scrambled.data(), scrambled.size());
    GlobalUnlock(block);
    // The second round fails if the first load unmasks the caller's block in place and leaves it
    // so.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        // The second argument 1 selects the scrambled layout; the plain blocks pass 0.
        EXPECT_EQ(m_book->ReadBinaryFile(block, 1), WBERR_NONE);
        EXPECT_EQ(m_book->GetSheet(0)->GetName(), "Mem");
    }
    GlobalFree(block);

    // A count larger than the block, and text offered from memory.
    std::string tooLong = U32(1000) + bytes;
    HGLOBAL bad = GlobalAlloc(GMEM_MOVEABLE, tooLong.size());
    std::memcpy(GlobalLock(bad), tooLong.data(), tooLong.size());
    GlobalUnlock(bad);
    EXPECT_EQ(m_book->ReadBinaryFile(bad, 0), WBERR_FILE_WRONG);
    GlobalFree(bad);
    EXPECT_EQ(LoadBytes("plain text\n"), WBERR_FILE_WRONG);
    // The book held the sheet "Mem" after the rounds above, so this also shows that a refused load
    // clears what was there.
    EXPECT_TRUE(IsEmptyBook());
}

} // namespace biff_test
