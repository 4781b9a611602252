// Saving a book under a path or into memory: the writers by file type,
// the refusals, and saves that fail leaving the old file as it was.
#include "book_writer_support.h"

#include "engine/core/files/ws_global_file.h"
#include "engine/core/formats/cell_format.h"
#include "engine/core/formats/font.h"
#include "engine/core/formats/num_fmt_element.h"
#include "engine/core/formats/palette.h"
#include "engine/core/formula/formula_block.h"
#include "engine/core/formula/tokens.h"
#include "platform/globalmem.h"
#include "platform/storage.h"

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/resource.h>
#include <sys/stat.h>

namespace {

std::string ReadAll(const std::string& path) {
    // A file that cannot be opened reads as an empty string, so comparing with known old bytes
    // also proves that the file still exists.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}
void Put(const std::string& path, const std::string& bytes) {
    // The temporary stream is closed at the end of this statement, so the bytes are in the file
    // before Put returns. A failed open goes unreported.
    std::ofstream(path, std::ios::binary) << bytes;
}
std::vector<std::string> FolderEntries() {
    std::vector<std::string> names;
    // Lists the working directory, so the tests need to start in an empty folder of their own. A
    // leftover temporary file shows up here as an extra name.
    for (const auto& entry : std::filesystem::directory_iterator("."))
        names.push_back(entry.path().filename());
    // Directory iteration has no defined order; sorting makes the list comparable.
    std::sort(names.begin(), names.end());
    return names;
}

// Writes past `bytes` fail with EFBIG while it lives, as on a full disk.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &m_old);
        // By default SIGXFSZ ends the process when a write crosses the limit. Ignoring it turns
        // the crossing into a failed write that the code under test can report.
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_old;
        // Only the soft limit is lowered. The hard limit stays, so the destructor can raise the
        // soft one again without special rights.
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        // The limit goes back up before the signal handler returns, so no write can meet the low
        // limit with the default handler in place. Both settings hold for the whole process, which
        // is why the object should live briefly.
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }

private:
    rlimit m_old{};
    void (*m_oldHandler)(int) = nullptr;
};

class BookSaveTest : public BookWriterBase {
protected:
    // A defined name whose formula has no file form that fits a record.
    void AddUnwritableName() {
        CWBNameContext context{book->GetSheet(0), 0, 0};
        // The name is first defined with a harmless formula, then its formula block is replaced
        // directly, so the text parser never sees the oversized one.
        ASSERT_EQ(book->DefineName(context, 0, u"Wide", "1", 0, true), WBERR_NONE);
        std::vector<BYTE> tokens;
        // Builds 20 strings joined in postfix order: each string after the first is followed at
        // once by its concatenation, so one operand is left at the end. A string takes 2 + 255
        // bytes, so the whole comes to 20 * 257 + 19 = 5159 bytes.
        for (int i = 0; i < 20; ++i) {
            tokens.push_back(ptgStr);
            tokens.push_back(255);
            tokens.insert(tokens.end(), 255, 0x80);
            if (i > 0)
                tokens.push_back(ptgConcat);
        }
        // Names are numbered from 1, unlike sheets, so this is the name just defined.
        book->GetName(1)->SetFormulaBlock(
            NewFormula(tokens.data(), static_cast<int>(tokens.size()), 0));
    }
};

// Types 4 and 5 are told apart from the other refused numbers by their error. The folder is
// checked after each attempt, so a refusal has to come before any file is created.
TEST_F(BookSaveTest, UnsupportedTypesAreRefusedAndWriteNothing) {
    struct Case {
        int type;
        WBError error;
    } cases[] = {
        {4, WBERR_NOT_SUPPORTED},     {5, WBERR_NOT_SUPPORTED},      {0, WBERR_INVALID_PARAMETER},
        {1, WBERR_INVALID_PARAMETER}, {2, WBERR_INVALID_PARAMETER},  {7, WBERR_INVALID_PARAMETER},
        {8, WBERR_INVALID_PARAMETER}, {13, WBERR_INVALID_PARAMETER}, {-1, WBERR_INVALID_PARAMETER}};
    for (const Case& c : cases) {
        EXPECT_EQ(book->SaveFile(nullptr, book->GetSheet(0), "out.xls", c.type), c.error) << c.type;
        EXPECT_TRUE(FolderEntries().empty()) << c.type;
    }
    // Even with this flag set and no sheet passed, type 5 keeps its own error.
    book->SetFlags(CWBBook::kEmptyPlainSave);
    EXPECT_EQ(book->SaveFile(nullptr, nullptr, "out.vwb", 5), WBERR_NOT_SUPPORTED);
    EXPECT_TRUE(FolderEntries().empty());
}

TEST_F(BookSaveTest, SheetTypesNeedASheet) {
    // These four types export a single sheet, so a null sheet is a bad parameter. Types 11 and 12
    // save the whole book and take null elsewhere in these tests.
    for (int type : {3, 6, 9, 10})
        EXPECT_EQ(book->SaveFile(nullptr, nullptr, "out.txt", type), WBERR_INVALID_PARAMETER);
    EXPECT_TRUE(FolderEntries().empty());
}

TEST_F(BookSaveTest, ReadOnlyTargetGivesElevenAndStays) {
    for (int type : {3, 11, 12}) {
        Put("kept.xls", "old bytes");
        // The folder itself stays writable, so renaming a finished temporary file over the target
        // would succeed. The save therefore has to respect the target's own permission bits, for
        // the sheet export as well as for both book formats.
        ASSERT_EQ(chmod("kept.xls", 0444), 0);
        EXPECT_EQ(book->SaveFile(nullptr, book->GetSheet(0), "kept.xls", type), WBERR_OPEN_FILE)
            << type;
        EXPECT_EQ(ReadAll("kept.xls"), "old bytes") << type;
        EXPECT_EQ(FolderEntries(), std::vector<std::string>{"kept.xls"}) << type;
        // Removing needs rights on the folder only. Without it, the next Put could not open the
        // read-only file and would leave it as it was.
        std::filesystem::remove("kept.xls");
    }
}

TEST_F(BookSaveTest, MissingFolderGivesEleven) {
    for (int type : {3, 11, 12})
        EXPECT_EQ(book->SaveFile(nullptr, book->GetSheet(0), "missing/book.out", type),
                  WBERR_OPEN_FILE)
            << type;
    EXPECT_TRUE(FolderEntries().empty());
}

// Simulates a disk that fills up halfway. The target must keep its old bytes and the folder must
// hold nothing else, so neither a truncated book nor an abandoned temporary file may remain.
TEST_F(BookSaveTest, FailedWritingLeavesTheOldFileAndNoTemporary) {
    for (int type : {3, 11, 12}) {
        book->GetSheet(0)->CreateCell(0, 0)->Value().SetNumber(12345);
        // Has to run before the limit is set: these 12 bytes would already exceed the 4 allowed
        // for type 3.
        Put("book.out", "the old file");
        WBError error;
        {
            // The limit must be smaller than the output, or the save would succeed. The text
            // export holds at least the five digits of 12345, so 4 bytes stop it; the two book
            // formats are larger and get 256. The inner block lifts the limit before the checks
            // run.
            FileSizeLimit limit(type == 3 ? 4 : 256);
            error = book->SaveFile(nullptr, book->GetSheet(0), "book.out", type);
        }
        EXPECT_EQ(error, WBERR_WRITE_FILE) << type;
        EXPECT_EQ(ReadAll("book.out"), "the old file") << type;
        EXPECT_EQ(FolderEntries(), std::vector<std::string>{"book.out"}) << type;
    }
}

TEST_F(BookSaveTest, FormulaWithoutFileFormWarnsAndFailsTheSave) {
    AddUnwritableName();
    for (int type : {11, 12}) {
        Put("book.out", "the old file");
        // A fresh view for each type, so the list below shows that one save warns exactly once.
        WarningView view;
        EXPECT_EQ(book->SaveFile(&view, nullptr, "book.out", type), WBERR_WRITE_FILE) << type;
        EXPECT_EQ(view.warnings, std::vector<std::string>{"Long formula."}) << type;
        EXPECT_EQ(ReadAll("book.out"), "the old file") << type;
        EXPECT_EQ(FolderEntries(), std::vector<std::string>{"book.out"}) << type;
    }
}

TEST_F(BookSaveTest, ExcelSaveIsACompoundFileWithOneWorkbookStream) {
    book->GetSheet(0)->CreateCell(1, 1)->Value().SetNumber(2.5);
    ASSERT_EQ(book->SaveFile(nullptr, nullptr, "book.xls", 11), WBERR_NONE);
    // The expected bytes come from the fixture's Stream helper, so this test checks the container
    // and not the meaning of the records.
    const std::string expected = Stream(11);
    std::unique_ptr<CompoundFile> file;
    ASSERT_TRUE(SUCCEEDED(StgOpenStorage("book.xls", STGM_READ | STGM_SHARE_DENY_WRITE, file)));
    const std::vector<StorageElement> elements = file->EnumElements();
    // Exactly one element is allowed: a further stream or storage beside the workbook would fail
    // here.
    ASSERT_EQ(elements.size(), 1u);
    EXPECT_STREQ(elements[0].name, "Workbook");
    std::unique_ptr<StorageStream> stream;
    // Structured storage requires exclusive sharing for streams, whatever mode the file itself was
    // opened in. The stream is declared after the file and so is destroyed before it.
    ASSERT_TRUE(SUCCEEDED(file->OpenStream("Workbook", STGM_READ | STGM_SHARE_EXCLUSIVE, stream)));
    std::vector<BYTE> bytes;
    ASSERT_TRUE(SUCCEEDED(stream->ReadAll(bytes)));
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), expected);
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{"book.xls"});
}

TEST_F(BookSaveTest, NativeSaveIsThePlainStream) {
    ASSERT_EQ(book->SaveFile(nullptr, nullptr, "book.vwb", 12), WBERR_NONE);
    const std::string bytes = ReadAll("book.vwb");
    EXPECT_EQ(bytes, Stream(12));
    // The opening bytes are spelled out as well, since the comparison with Stream(12) would still
    // pass if both sides changed in the same way.
    EXPECT_EQ(book_writer_test::Hex(bytes.substr(0, 9)), "09 00 06 05 00 06 00 00 00");
}

TEST_F(BookSaveTest, SavingReplacesAnOlderFile) {
    Put("book.xls", "older");
    ASSERT_EQ(book->SaveFile(nullptr, nullptr, "book.xls", 11), WBERR_NONE);
    std::unique_ptr<CompoundFile> file;
    // The five old bytes are no compound file, so opening one here proves that the content was
    // replaced and not appended to.
    EXPECT_TRUE(SUCCEEDED(StgOpenStorage("book.xls", STGM_READ | STGM_SHARE_DENY_WRITE, file)));
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{"book.xls"});
}

// Each sheet type must write the same bytes as a direct call of the exporter over the whole sheet.
// Types 3 and 6 differ in one flag of the text export, 9 and 10 in one flag of the HTML export.
TEST_F(BookSaveTest, SheetTypesWriteTheSheetsExport) {
    CWBSheet* sheet = book->GetSheet(0);
    sheet->CreateCell(1, 1)->Value().SetNumber(1.5);
    sheet->CreateCell(2, 2)->SetText("<b>");
    struct Case {
        int type;
        std::function<void(CWSFile&)> expected;
    } cases[] = {
        {3,
         [&](CWSFile& f) {
             sheet->ExportText({0, 0, kWBMaxRow, kWBMaxCol}, false, f, false);
         }},
        {6,
         [&](CWSFile& f) {
             sheet->ExportText({0, 0, kWBMaxRow, kWBMaxCol}, true, f, false);
         }},
        {9,
         [&](CWSFile& f) {
             sheet->ExportHtml(false, {0, 0, kWBMaxRow, kWBMaxCol}, false, f);
         }},
        {10,
         [&](CWSFile& f) {
             sheet->ExportHtml(false, {0, 0, kWBMaxRow, kWBMaxCol}, true, f);
         }},
    };
    for (const Case& c : cases) {
        CWSGlobalFile memory;
        c.expected(memory);
        HGLOBAL block = memory.Detach();
        // Read as a C string, so the block has to end in a zero and the export may not contain one
        // earlier. The copy is made while the block is locked; Detach left the block to this test,
        // which frees it.
        const std::string expected(static_cast<const char*>(GlobalLock(block)));
        GlobalUnlock(block);
        GlobalFree(block);
        ASSERT_EQ(book->SaveFile(nullptr, sheet, "sheet.out", c.type), WBERR_NONE) << c.type;
        EXPECT_EQ(ReadAll("sheet.out"), expected) << c.type;
        // Guards against two empty results counting as a match.
        EXPECT_FALSE(expected.empty());
    }
}

TEST_F(BookSaveTest, SaveBringsThePendingCalculationUpToDate) {
    book->SetFlags(CWBBook::kRecalcPending);
    // With automatic recalculation off, the option set on the next line is what should make the
    // save calculate and clear the pending flag.
    book->ClearFlags(CWBBook::kAutoRecalc);
    book->SetFlags(CWBBook::kRecalcBeforeSave);
    ASSERT_EQ(book->SaveFile(nullptr, nullptr, "book.vwb", 12), WBERR_NONE);
    EXPECT_FALSE(book->HasFlags(CWBBook::kRecalcPending));
}

TEST_F(BookSaveTest, SaveDataBlockHoldsTheCountAndTheNativeStream) {
    HGLOBAL block = nullptr;
    ASSERT_EQ(book->SaveData(nullptr, &block, 0), WBERR_NONE);
    ASSERT_NE(block, nullptr);
    const auto* p = static_cast<const BYTE*>(GlobalLock(block));
    const std::string all(reinterpret_cast<const char*>(p), GlobalSize(block));
    GlobalUnlock(block);
    const std::string stream = Stream(12);
    // GlobalSize may be larger than the size asked for, so the block is only required to be big
    // enough. The real length is the 32-bit count in its first four bytes.
    ASSERT_GE(all.size(), 4 + stream.size());
    EXPECT_EQ(book_writer_test::U32At(all, 0), stream.size());
    EXPECT_EQ(all.substr(4, stream.size()), stream);
    GlobalFree(block);

    HGLOBAL none = nullptr;
    EXPECT_EQ(book->SaveData(nullptr, &none, 1), WBERR_INVALID_PARAMETER)
        << "the templates' scrambled form";
    // A refused form must leave the caller's handle untouched, so that nothing needs freeing.
    EXPECT_EQ(none, nullptr);
}

TEST_F(BookSaveTest, SaveDataBytesAreNoText) {
    HGLOBAL block = nullptr;
    ASSERT_EQ(book->SaveData(nullptr, &block, 0), WBERR_NONE);
    const auto* p = static_cast<const char*>(GlobalLock(block));
    // Only the count and the stream are written out, 4 bytes plus the counted length; any slack at
    // the end of the block stays behind.
    Put("block.txt", std::string(p, 4 + book_writer_test::U32At(std::string(p, 4), 0)));
    GlobalUnlock(block);
    GlobalFree(block);
    CWBBook* other = NewBook(false);
    other->AddRef();
    int type = -1;
    // The leading count hides the native stream from file detection. The reader must then report a
    // wrong file and not fall back to importing the bytes as text.
    EXPECT_EQ(other->ReadFile("block.txt", &type), WBERR_FILE_WRONG);
    other->Release(0);
}

TEST_F(BookSaveTest, SavedBooksLoadBack) {
    ASSERT_EQ(book->GetSheet(1)->SetName("Zahlen", false, false), WBERR_NONE);
    CWBNameContext context{book->GetSheet(0), 0, 0};
    ASSERT_EQ(book->DefineName(context, 0, u"Label", "\"abc\"", 0, true), WBERR_NONE);
    // A failed ASSERT leaves only this lambda, so the caller still goes on to release the book it
    // loaded.
    auto check = [&](CWBBook* back, const char* how) {
        ASSERT_EQ(back->GetSheetCount(), 3) << how;
        EXPECT_EQ(back->GetSheet(1)->GetName(), "Zahlen") << how;
        ASSERT_EQ(back->GetNameCount(), 1) << how;
        EXPECT_EQ(back->GetName(1)->GetRawText(), u"Label") << how;
        EXPECT_TRUE(FormulaEquals(*back->GetName(1)->GetFormula(), *book->GetName(1)->GetFormula()))
            << how;
    };
    for (int type : {11, 12}) {
        ASSERT_EQ(book->SaveFile(nullptr, nullptr, "book.out", type), WBERR_NONE);
        CWBBook* back = NewBook(false);
        back->AddRef();
        int found = -1;
        EXPECT_EQ(back->ReadFile("book.out", &found), WBERR_NONE) << type;
        // Both types are saved under the same name, so the type has to be recognised from the
        // content and not from the extension.
        EXPECT_EQ(found, type);
        check(back, type == 11 ? "type 11" : "type 12");
        back->Release(0);
    }
    HGLOBAL block = nullptr;
    ASSERT_EQ(book->SaveData(nullptr, &block, 0), WBERR_NONE);
    CWBBook* back = NewBook(false);
    back->AddRef();
    // ReadBinaryFile takes the block exactly as SaveData made it, count included. The block is
    // freed by the test after the book is released.
    EXPECT_EQ(back->ReadBinaryFile(block, 0), WBERR_NONE);
    check(back, "memory");
    back->Release(0);
    GlobalFree(block);
}

// Sets one distinctive value in each shared table and in the window, then compares them after a
// round trip through both book formats.
TEST_F(BookSaveTest, SavesKeepTheSharedTablesAndWindow) {
    book->GetPalette().SetEntry(40, 10, 20, 30);
    CWBFont* font = book->GetFont(0);
    font->SetColour(12);
    font->SetStyleBit(CWBFont::kItalic, true);
    font->SetCharset(228);
    CWBTable& numFmts = book->GetNumFmtTable();
    if (numFmts.GetSize() <= 64)
        numFmts.SetSize(65);
    auto* element = new CWBNumFmtElement;
    ASSERT_TRUE(element->m_entry.format.Compile("0.000"));
    numFmts.Put(64, element);
    CWBCellFormat format;
    // The 64 refers to the number format stored above; it is followed back to its text "0.000"
    // after loading.
    format.Set(0, 64, true, false, false, false, 15, 2, true, 1, 0, false,
               CWBCellFormat::kNumberGroup, 1, 10, 1);
    // Colour 40 is the palette entry changed at the start, so the border depends on the palette
    // being saved too.
    format.Borders().Set(1, 2, 0, 6, 9, 40, 0, 12);
    const int index = book->AddCellFormat(format);
    book->GetSheet(0)->CreateCell(0, 0)->SetFormat(static_cast<WORD>(index));
    book->GetSheet(0)->GetCell(0, 0)->Value().SetNumber(1);
    CWBBookWindow& window = book->GetBookWindow();
    window.x = 5;
    window.width = 900;
    window.tabRatio = 300;
    window.activeSheet = 1;

    for (int type : {11, 12}) {
        SCOPED_TRACE(type);
        ASSERT_EQ(book->SaveFile(nullptr, nullptr, "tables.out", type), WBERR_NONE);
        CWBBook* back = NewBook(false);
        back->AddRef();
        ASSERT_EQ(back->ReadFile("tables.out", nullptr), WBERR_NONE);
        EXPECT_EQ(back->GetPalette().GetColor(40), RGB(10, 20, 30));
        const CWBFont* backFont = back->GetFont(0);
        EXPECT_EQ(backFont->GetColour(), 12);
        // Only the style bits that count in font comparison are checked; other bits may differ
        // after loading.
        EXPECT_EQ(backFont->GetStyle() & CWBFont::kCompared, font->GetStyle() & CWBFont::kCompared);
        EXPECT_STREQ(backFont->GetName(), font->GetName());
        EXPECT_EQ(backFont->GetHeight(), font->GetHeight());
        EXPECT_EQ(backFont->GetCharset(), type == 12 ? 228 : 0)
            << "228 names no character set in Excel files";
        const auto* backFormat = back->GetCellFormat(back->GetSheet(0)->GetCell(0, 0));
        ASSERT_NE(backFormat, nullptr);
        EXPECT_EQ(backFormat->Compare(*book->GetCellFormat(book->GetSheet(0)->GetCell(0, 0))), 0);
        const auto* backCode = static_cast<const CWBNumFmtElement*>(
            back->GetNumFmtTable().Get(backFormat->GetNumFmt()));
        ASSERT_NE(backCode, nullptr);
        EXPECT_EQ(std::string(backCode->m_entry.format.ToText(2)), "0.000");
        const CWBBookWindow& backWindow = back->GetBookWindow();
        EXPECT_EQ(backWindow.x, 5);
        EXPECT_EQ(backWindow.width, 900);
        EXPECT_EQ(backWindow.tabRatio, 300);
        EXPECT_EQ(backWindow.activeSheet, 1);
        back->Release(0);
    }
}

} // namespace
