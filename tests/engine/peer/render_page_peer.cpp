// A printed page read back from its PDF: a Gnumeric workbook (numbers in
// several formats, aligned and spilling texts, a merged area, a number too
// wide for its column, bold cells) saved by ssconvert as an Excel 97 file,
// loaded by the engine and drawn in page mode at 600 dpi into a PDF page.
// pdftotext's word boxes must fall in the cells the layout gives, show what
// Gnumeric's own export shows, and pdffonts must find the fonts embedded.
// The page is also kept as a PNG beside the test's output.
#include "../render_test_support.h"
#include "peer_support.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace {

const std::string kFolder = HARBINLOW_BINARY_DIR "/oracle/render";
const std::string kFixture = HARBINLOW_SOURCE_DIR "/tests/oracle/render/page.gnumeric";
const std::string kDifferences = HARBINLOW_SOURCE_DIR "/tests/oracle/render/page-differences.tsv";

constexpr int kDpi = 600;
// The sheet area on the page, in device pixels: half an inch in.
constexpr RECT kSheetArea{300, 300, 4800, 6300};

struct Word {
    double left, top, right, bottom;
    std::string text;
};
struct Box {
    double left, top, right, bottom;
    bool Holds(const Word& w, double slack = 0.5) const {
        return w.left >= left - slack && w.right <= right + slack && w.top >= top - slack &&
               w.bottom <= bottom + slack;
    }
    bool HoldsCentreOf(const Word& w) const {
        const double x = (w.left + w.right) / 2, y = (w.top + w.bottom) / 2;
        return x >= left && x <= right && y >= top && y <= bottom;
    }
};

std::string Join(const std::vector<Word>& words) {
    std::string joined;
    for (const Word& w : words)
        joined += (joined.empty() ? "" : " ") + w.text;
    return joined;
}

class RenderPagePeerTest : public RenderTest {
protected:
    // Loads the converted workbook in place of the test's empty book.
    void Load(const std::string& path) {
        m_view.SetBookSheet(nullptr, 0, false, 0, false);
        m_book->Release(0);
        m_book = new CWBBook;
        m_book->AddRef();
        m_book->Reset(0);
        int type = -1;
        ASSERT_EQ(m_book->ReadFile(path.c_str(), &type), WBERR_NONE);
        m_view.SetBookSheet(m_book, 0, true, 0, false);
        ASSERT_TRUE(m_view.EnsureLayout());
    }

    // A cell's (or its merged area's) rectangle in points on the page.
    static Box PointsOf(const ViewInfo& state, LONG row, LONG col, LONG lastRow, LONG lastCol) {
        const RECT first = Cell(state, row, col);
        const RECT last = Cell(state, lastRow, lastCol);
        const double scale = 72.0 / kDpi;
        return {first.left * scale, first.top * scale, (last.right + 1) * scale,
                (last.bottom + 1) * scale};
    }
};

TEST_F(RenderPagePeerTest, APrintedPageShowsWhatGnumericShowsInsideTheLaidOutCells) {
    std::filesystem::create_directories(kFolder);
    std::map<std::pair<LONG, LONG>, std::string> shown;
    for (const std::string& line :
         RunPythonOracle("render_page_peer.py", "convert " + kFixture + " " + kFolder)) {
        std::istringstream in(line);
        LONG row = 0, col = 0;
        std::string text;
        in >> row >> col;
        in.ignore(1);
        std::getline(in, text);
        shown[{row, col}] = text;
    }
    ASSERT_EQ(shown.size(), 17u);
    Load(kFolder + "/page.xls");

    const std::string pdf = kFolder + "/page.pdf";
    PageGeometry geometry;
    geometry.dpi = kDpi;
    HDC page = CreatePdfDC(pdf.c_str(), geometry);
    ASSERT_NE(page, nullptr);
    DOCINFOA info{sizeof(DOCINFOA), "page", nullptr, nullptr, 0};
    ASSERT_GT(StartDoc(page, &info), 0);
    ASSERT_GT(StartPage(page), 0);
    ViewInfo& state = Draw(page, kSheetArea, kDpi, true);
    state.ReleaseDCs();
    ASSERT_GT(EndPage(page), 0);
    ASSERT_GT(EndDoc(page), 0);
    DeleteDC(page);
    RunPythonOracle("render_page_peer.py", "png " + pdf + " " + kFolder + "/page.png");

    std::vector<Word> words;
    for (const std::string& line : RunPythonOracle("render_page_peer.py", "words " + pdf)) {
        std::istringstream in(line);
        Word w;
        in >> w.left >> w.top >> w.right >> w.bottom;
        in.ignore(1);
        std::getline(in, w.text);
        words.push_back(w);
    }
    auto wordsIn = [&](const Box& box) {
        std::vector<Word> found;
        for (const Word& w : words)
            if (box.HoldsCentreOf(w))
                found.push_back(w);
        return found;
    };

    std::set<std::pair<LONG, LONG>> differences;
    std::ifstream listed(kDifferences);
    for (std::string line; std::getline(listed, line);)
        if (!line.empty() && line[0] != '#') {
            std::istringstream in(line);
            LONG row = 0, col = 0;
            in >> row >> col;
            differences.insert({row, col});
        }

    // Texts that fit: Gnumeric's text, every word inside the cell; numbers
    // (right-aligned in General) end at the cell's right edge.
    const std::set<std::pair<LONG, LONG>> rightAligned = {{0, 2}, {1, 0}, {1, 1}, {1, 2}, {1, 3},
                                                          {2, 0}, {2, 3}, {5, 1}, {7, 0}, {7, 3}};
    for (const auto& [cell, text] : shown) {
        if (differences.count(cell) != 0)
            continue;
        const bool merged = cell == std::pair<LONG, LONG>{3, 0};
        const Box box = PointsOf(state, cell.first, cell.second, cell.first + (merged ? 1 : 0),
                                 cell.second + (merged ? 1 : 0));
        const std::vector<Word> found = wordsIn(box);
        EXPECT_EQ(Join(found), text) << "cell " << cell.first << "," << cell.second;
        for (const Word& w : found)
            EXPECT_TRUE(box.Holds(w)) << w.text << " at " << w.left << ".." << w.right;
        if (rightAligned.count(cell) != 0 && !found.empty()) {
            EXPECT_NEAR(found.back().right, box.right, 2.0) << text;
        }
    }

    // A1's long text runs over empty B1 and stops at C1: the page holds
    // its words up to the one C1 cuts (whose glyph box may reach past the
    // clip), and nothing hidden under C1's text.
    const Box a1 = PointsOf(state, 0, 0, 0, 0);
    const Box c1 = PointsOf(state, 0, 2, 0, 2);
    std::vector<Word> spilled;
    for (const Word& w : words)
        if (w.top >= a1.top - 0.5 && w.bottom <= a1.bottom + 0.5 && w.text != "Stop")
            spilled.push_back(w);
    ASSERT_FALSE(spilled.empty());
    EXPECT_GT(spilled.back().right, a1.right);
    for (const Word& w : spilled)
        EXPECT_LT(w.left, c1.left) << w.text;
    const std::string& longText = shown[{0, 0}];
    const std::string cut = Join(spilled);
    EXPECT_EQ(longText.compare(0, cut.size(), cut), 0) << cut;
    EXPECT_LT(cut.size(), longText.size());
    EXPECT_EQ(Join(wordsIn(c1)), "Stop");

    // The too-wide number: "#" characters only, inside its cell.
    const Box a7 = PointsOf(state, 6, 0, 6, 0);
    const std::vector<Word> hashes = wordsIn(a7);
    ASSERT_EQ(hashes.size(), 1u);
    EXPECT_EQ(hashes[0].text.find_first_not_of('#'), std::string::npos) << hashes[0].text;
    EXPECT_TRUE(a7.Holds(hashes[0]));
    for (const Word& w : words)
        EXPECT_EQ(w.text.find("1234567"), std::string::npos) << w.text;

    std::set<std::string> embedded;
    for (const std::string& line : RunPythonOracle("render_page_peer.py", "fonts " + pdf))
        if (line.size() > 4 && line.compare(line.size() - 4, 4, " yes") == 0)
            embedded.insert(line.substr(0, line.size() - 4));
    EXPECT_EQ(embedded.count("LiberationSans"), 1u);
    EXPECT_EQ(embedded.count("LiberationSans-Bold"), 1u);
}

} // namespace
