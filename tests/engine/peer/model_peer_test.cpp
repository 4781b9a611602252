// The cell model against xlrd, olefile, Gnumeric's ssconvert and
// LibreOffice (tests/oracle/cell_model_peer.py).
#include "../book_test_support.h"
#include "engine/core/formats/cell_format.h"
#include "engine/core/model/cell.h"
#include "engine/core/model/value.h"
#include "peer_support.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cstring>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {
std::vector<std::string> RunCellModelOracle(const std::string& arguments) {
    return RunPythonOracle("cell_model_peer.py", arguments);
}

// from_chars reads without the locale and rounds to the nearest double, so a number the script
// prints in full can be compared with EXPECT_EQ and needs no tolerance. Text that is not a number
// fails the test and leaves 0 as the answer.
double ParseDouble(const std::string& text) {
    double value = 0;
    auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    EXPECT_EQ(result.ec, std::errc()) << text;
    return value;
}

// Two digits make one byte, in the order they stand: "0300" gives 3 and 0. A single digit left at
// the end is dropped, which is why callers check the count of bytes.
std::vector<BYTE> BytesFromHex(const std::string& hex) {
    std::vector<BYTE> bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes.push_back(static_cast<BYTE>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return bytes;
}

// A book with a cell format that shows two decimals, for rounding.
class ModelPeerTest : public BookTest {
protected:
    void SetUp() override {
        BookTest::SetUp();
        m_book.reset(NewBook());
        CWBCellFormat format;
        // Starting from a copy of the default format leaves the number format as the one thing
        // that differs, so the rounding seen in a test can come from nothing else.
        format.Assign(*m_book->GetCellFormatTable().Get(kWBDefaultCellFormat));
        format.SetNumFmt(2); // 0.00
        twoDecimals = static_cast<WORD>(m_book->AddCellFormat(format));
    }
    void TearDown() override {
        // The book goes before the base fixture is taken down. Left to the member's destructor, it
        // would go only afterwards.
        m_book.reset();
        BookTest::TearDown();
    }

    std::unique_ptr<CWBBook> m_book;
    // An index into m_book's own format table, so a cell made with it has to be given that book.
    WORD twoDecimals = 0;
};
} // namespace

TEST_F(ModelPeerTest, RKWordsDecodeToTheSameNumber) {
    // An RK word holds either a 30-bit signed integer or the top 30 bits of a double. 536870911
    // and -536870912 are the two ends of the integer range; -2.5 and 0.5 need the double form.
    const double numbers[] = {1.0,         3.0,          -2.5,  0.5, 123456789.0,
                              536870911.0, -536870912.0, 1e300, 0.1};
    std::string arguments = "rk";
    std::vector<double> encoded;
    for (double n : numbers) {
        CWBValue v;
        v.SetNumber(n);
        DWORD rk = 0;
        // A refused number is left out of both the arguments and the list, so that answer i still
        // belongs to encoded[i].
        if (!v.GetRK(&rk))
            continue;
        char word[16];
        std::snprintf(word, sizeof word, " %08x", static_cast<unsigned>(rk));
        arguments += word;
        encoded.push_back(n);
    }
    EXPECT_EQ(encoded.size(), 7u); // 1e300 and 0.1 have no RK form
    std::vector<std::string> decoded = RunCellModelOracle(arguments);
    ASSERT_EQ(decoded.size(), encoded.size());
    for (std::size_t i = 0; i < encoded.size(); ++i)
        EXPECT_EQ(ParseDouble(decoded[i]), encoded[i]) << decoded[i];
}

TEST_F(ModelPeerTest, ErrorFileCodesAreThoseXlrdKnows) {
    std::vector<std::string> lines = RunCellModelOracle("error-codes");
    ASSERT_EQ(lines.size(), 1u);
    std::string ours;
    // The codes must run without a gap from WBVAL_NULL to WBVAL_NA. They are joined by single
    // blanks in that order, because the script's line is compared as one string.
    for (int code = WBVAL_NULL; code <= WBVAL_NA; ++code)
        ours += (ours.empty() ? "" : " ") + std::to_string(ErrorValueToFileCode(code));
    EXPECT_EQ(lines[0], ours);
}

TEST_F(ModelPeerTest, CachedFormulaResultsReadAsXlrdReportsThem) {
    std::vector<std::string> lines = RunCellModelOracle("formula-results");
    int checked = 0;
    std::string writer;
    for (const std::string& line : lines) {
        // A line starting with "# " names the program that wrote the results after it. The name
        // serves only to tell in a failure whose file it was.
        if (line.rfind("# ", 0) == 0) {
            writer = line.substr(2);
            continue;
        }
        std::istringstream fields(line);
        int row = 0, col = 0, ctype = 0;
        std::string hex, shown;
        // Row, column, the eight result bytes in hex, xlrd's cell type and the value it shows. An
        // empty text leaves shown empty, which does no harm since the text case does not look at
        // it.
        fields >> row >> col >> hex >> ctype >> shown;
        std::vector<BYTE> bytes = BytesFromHex(hex);
        ASSERT_EQ(bytes.size(), 8u) << line;
        CWBCell cell;
        cell.Value().SetNumber(-12345); // a text result leaves this in place
        cell.SetFromResultBytes(bytes.data());
        const CWBValue& v = cell.Value();
        SCOPED_TRACE(writer + ": " + line);
        switch (ctype) {
        case 1: // text
            // A first byte of 3 is the empty text, complete in itself, so the cell must hold it at
            // once. With 0 the text is still to come and the earlier number must stay untouched.
            if (bytes[0] == 3) {
                EXPECT_TRUE(v.IsText());
                EXPECT_STREQ(v.GetText(), "");
            } else {
                EXPECT_EQ(bytes[0], 0);
                EXPECT_EQ(v.GetNumber(), -12345); // the text comes in its own record
            }
            break;
        case 2:
            ASSERT_TRUE(v.IsNumber());
            EXPECT_EQ(v.GetNumber(), ParseDouble(shown));
            break;
        case 4:
            ASSERT_TRUE(v.IsBool());
            EXPECT_EQ(v.GetBool(), shown == "1");
            break;
        case 5:
            ASSERT_TRUE(v.IsError());
            // xlrd shows the code as stored in the file, so the engine's own error number is
            // translated before comparing.
            EXPECT_EQ(ErrorValueToFileCode(v.GetError()), std::stoi(shown));
            break;
        default:
            ADD_FAILURE() << "unexpected cell type";
        }
        // Text is not written back: after a first byte of 0 the cell still holds the placeholder
        // number, not the result.
        if (ctype != 1) {
            BYTE back[8];
            cell.ToResultBytes(back);
            // For a boolean or an error, byte 0 is the kind, byte 2 the value, and 6 and 7 the FF
            // FF that tells it from a number; the bytes between carry nothing. For a number these
            // are four of the double's eight bytes.
            for (int i : {0, 2, 6, 7})
                EXPECT_EQ(back[i], bytes[static_cast<std::size_t>(i)]) << "byte " << i;
        }
        ++checked;
    }
    EXPECT_EQ(checked, 12); // six formulas, two writers
}

TEST_F(ModelPeerTest, DisplayRoundingMatchesRoundInGnumeric) {
    std::vector<std::string> lines = RunCellModelOracle("round");
    ASSERT_EQ(lines.size(), 206u);
    for (const std::string& line : lines) {
        std::size_t blank = line.find(' ');
        double value = ParseDouble(line.substr(0, blank));
        double expected = ParseDouble(line.substr(blank + 1));
        CWBCell cell(twoDecimals);
        // The cell finds its two-decimal format through the book passed here. The stored value
        // itself must come out rounded: 1.236 has to be held as 1.24, not merely shown so.
        cell.SetNumber(value, m_book.get());
        EXPECT_EQ(cell.Value().GetNumber(), expected) << line;
    }
}
