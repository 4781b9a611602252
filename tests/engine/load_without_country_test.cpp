// A workbook stream without COUNTRY: other producers need not write it, so
// the fixtures load the same once the record is cut out of their streams.
#include "biff_test_support.h"
#include "engine/core/book/sheet.h"

#include <memory>

// Inside the helpers' namespace rather than a using-directive, which
// would reach the files compiled after this one in a unity batch.
namespace biff_test {

namespace {
std::vector<BYTE> WorkbookStream(const std::string& fixture) {
    std::unique_ptr<CompoundFile> file;
    std::string path = HARBINLOW_SOURCE_DIR "/tests/fixtures/xls/" + fixture;
    EXPECT_TRUE(SUCCEEDED(StgOpenStorage(path.c_str(), STGM_READ | STGM_SHARE_DENY_WRITE, file)))
        << path;
    std::vector<BYTE> bytes;
    if (file == nullptr)
        return bytes;
    std::unique_ptr<StorageStream> stream;
    EXPECT_TRUE(SUCCEEDED(file->OpenStream("Workbook", STGM_READ | STGM_SHARE_EXCLUSIVE, stream)));
    if (stream != nullptr) {
        EXPECT_TRUE(SUCCEEDED(stream->ReadAll(bytes)));
    }
    return bytes;
}

DWORD Dword(const BYTE* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<DWORD>(p[3]) << 24);
}

// The stream with every COUNTRY record cut out and each BOUNDSHEET's
// sheet position moved back by what was cut before it; cut counts them.
std::string WithoutCountry(const std::vector<BYTE>& in, int* cut) {
    struct Record {
        size_t at, size;
        WORD number;
    };
    std::vector<Record> records;
    for (size_t at = 0; at + 4 <= in.size();) {
        size_t size = 4 + (in[at + 2] | (in[at + 3] << 8));
        records.push_back({at, size, static_cast<WORD>(in[at] | (in[at + 1] << 8))});
        at += size;
    }
    std::vector<size_t> cuts; // stream positions of the records cut
    for (const Record& r : records)
        if (r.number == 0x008C)
            cuts.push_back(r.at);
    *cut = static_cast<int>(cuts.size());
    std::string out;
    for (const Record& r : records) {
        if (r.number == 0x008C)
            continue;
        std::string bytes(reinterpret_cast<const char*>(in.data() + r.at), r.size);
        if (r.number == 0x0085) {
            DWORD position = Dword(in.data() + r.at + 4);
            DWORD moved = 0;
            for (size_t c : cuts)
                if (c < position)
                    moved += 8;
            bytes.replace(4, 4, U32(position - moved));
        }
        out += bytes;
    }
    return out;
}

// Every sheet's name and the text of each used cell.
std::vector<std::string> Contents(CWBBook& book) {
    std::vector<std::string> lines;
    for (int s = 0; s < book.GetSheetCount(); ++s) {
        CWBSheet& sheet = *book.GetSheet(s);
        lines.push_back("sheet " + sheet.GetName());
        CWBRange used = sheet.GetUsedRange();
        for (LONG row = used.row1; row >= 0 && row <= used.row2; ++row)
            for (LONG col = used.col1; col <= used.col2; ++col)
                if (sheet.GetCell(row, col) != nullptr)
                    lines.push_back(std::to_string(row) + "," + std::to_string(col) + " " +
                                    sheet.GetCellValueText(row, col));
    }
    return lines;
}
} // namespace

class LoadWithoutCountryTest : public LoadTestBase {};

TEST_F(LoadWithoutCountryTest, FixturesLoadTheSameWithoutIt) {
    for (const char* fixture : {"gnumeric-biff8.xls", "libreoffice.xls", "libreoffice-1904.xls"}) {
        SCOPED_TRACE(fixture);
        const std::vector<BYTE> stream = WorkbookStream(fixture);
        ASSERT_FALSE(stream.empty());
        ASSERT_EQ(LoadBytes(std::string(stream.begin(), stream.end())), WBERR_NONE);
        const std::vector<std::string> whole = Contents(*m_book);
        ASSERT_GT(whole.size(), 2u);

        int cut = 0;
        const std::string without = WithoutCountry(stream, &cut);
        ASSERT_EQ(cut, 1);
        ASSERT_EQ(without.size(), stream.size() - 8);
        ASSERT_EQ(LoadBytes(without), WBERR_NONE);
        EXPECT_EQ(Contents(*m_book), whole);
    }
}

} // namespace biff_test
