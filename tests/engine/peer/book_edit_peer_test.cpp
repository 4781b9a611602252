// Insertion, deletion, moves and copies on a loaded workbook, held against
// LibreOffice (tests/oracle/lo_edit.py on tests/fixtures/xls/edits.xls):
// every formula of every sheet and every defined name reads the same
// after each edit, but for the differences listed with their reasons in
// tests/oracle/edits/book-deviations.tsv (intended) and book-faults.tsv.
#include "../book_test_support.h"
#include "../private_folders.h"
#include "formula_texts_alike.h"
#include "peer_support.h"

#include "engine/GRX.h"
#include "engine/core/book/book_formula_env.h"
#include "engine/core/book/iterators.h"
#include "engine/core/book/name.h"
#include "engine/core/formula/formula_text.h"
#include "engine/core/model/ref_text.h"

#include <json/json.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {
using namespace formula_alike;

const std::string kBook = HARBINLOW_SOURCE_DIR "/tests/fixtures/xls/edits.xls";
const std::string kOps = HARBINLOW_SOURCE_DIR "/tests/oracle/edits/book-ops.json";
// Differences kept on purpose, and the engine's known faults, alike.
const std::string kDeviations = HARBINLOW_SOURCE_DIR "/tests/oracle/edits/book-deviations.tsv";
const std::string kFaults = HARBINLOW_SOURCE_DIR "/tests/oracle/edits/book-faults.tsv";

// "Sheet!A1" or a name ("Name", "Sheet!Name") -> its text, made alike.
using BookTexts = std::map<std::string, std::string>;

// One edit line for Apply() and the texts LibreOffice shows after it. An empty op means that
// nothing is edited and the book is compared as it stands.
struct Step {
    std::string op;
    BookTexts office;
};
// The steps run in order on one loaded book, so each builds on the edits before it.
struct Case {
    std::string name;
    std::vector<Step> steps;
};

// A parse error is recorded without stopping here; the test itself stops if no case comes back.
// Texts pass through the same AlikeFormulaText() as the engine's own, so both sides are compared
// in one form.
std::vector<Case> ReadOfficeCases(const std::string& path) {
    std::ifstream in(path);
    Json::Value root;
    Json::CharReaderBuilder reader;
    std::string errors;
    EXPECT_TRUE(Json::parseFromStream(reader, in, &root, &errors)) << path << ": " << errors;
    std::vector<Case> cases;
    for (const Json::Value& c : root["cases"]) {
        Case one{c["name"].asString(), {}};
        for (const Json::Value& s : c["steps"]) {
            Step step{s["op"].asString(), {}};
            // Cells and names share one map. Their keys are upper-cased, as in Ours() and
            // ReadDeviations(), because the maps are matched by exact key.
            for (const char* part : {"formulas", "names"})
                for (const std::string& key : s[part].getMemberNames())
                    step.office[Upper(key)] =
                        AlikeFormulaText(FromOfficeApiForm(s[part][key].asString()));
            one.steps.push_back(std::move(step));
        }
        cases.push_back(std::move(one));
    }
    return cases;
}

// A difference kept on purpose: case name, step (0 the book as loaded),
// key, our text, LibreOffice's text, reason.
struct Deviation {
    std::string ours;
    std::string office;
    bool seen = false;
};
using DeviationKey = std::tuple<std::string, int, std::string>;

// Both lists go into one map, since the test treats their entries alike. Empty lines and lines
// starting with # are skipped; a malformed line is reported and left out, and reading goes on.
std::map<DeviationKey, Deviation> ReadDeviations() {
    std::map<DeviationKey, Deviation> out;
    for (const std::string& path : {kDeviations, kFaults}) {
        std::ifstream in(path);
        EXPECT_TRUE(in.good()) << path;
        for (std::string line; std::getline(in, line);) {
            if (line.empty() || line[0] == '#')
                continue;
            std::vector<std::string> f;
            std::istringstream fields(line);
            // An empty last field is not delivered by getline, so a line that ends in a tab with
            // no reason after it yields five fields and fails the count below. The reason must be
            // there although it is not stored.
            for (std::string field; std::getline(fields, field, '\t');)
                f.push_back(field);
            EXPECT_EQ(f.size(), 6u) << line;
            if (f.size() != 6)
                continue;
            // insert() keeps the first entry and returns false for a repeated key, so a duplicate
            // is reported instead of silently replacing the earlier texts.
            const bool fresh =
                out.insert({{f[0], std::stoi(f[1]), Upper(f[2])}, {f[3], f[4]}}).second;
            EXPECT_TRUE(fresh) << "listed twice: " << line;
        }
    }
    return out;
}

// The edge as a user makes it: one sheet selected.
class BookEditPeerTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(GRXLibraryAttach()); }
    // The book is released while the library is still attached, the reverse of the order in which
    // they were set up.
    void TearDown() override {
        if (m_book != nullptr)
            m_book->Release(0);
        GRXLibraryDetach();
    }

    // Drops the book of the previous case and reads the file again, so no edit carries over from
    // one case to the next.
    void Load() {
        if (m_book != nullptr)
            m_book->Release(0);
        m_book = new CWBBook;
        m_book->AddRef();
        m_book->Reset(0);
        int type = -1;
        ASSERT_EQ(m_book->ReadFile(kBook.c_str(), &type), WBERR_NONE);
        ASSERT_EQ(type, 11);
    }

    // The line holds the kind, a sheet index counted from 0, then numbers whose meaning depends on
    // the kind. Whole rows or columns take a start and a count, blocks take row1 col1 row2 col2,
    // and move and copy add the top-left cell of the destination. For example, "insert_rows 0 4 2"
    // leaves n = {4, 2} and inserts at rows 4 to 5.
    WBError Apply(const std::string& line) {
        std::istringstream in(line);
        std::string kind;
        int sheetIndex = 0;
        in >> kind >> sheetIndex;
        std::vector<LONG> n;
        for (LONG x; in >> x;)
            n.push_back(x);
        RecordingView view;
        view.Watch(m_book, sheetIndex);
        // The selection is settled before the iterator is built on the view: the sheet named in
        // the line is switched on and every other one off.
        for (int i = 0; i < m_book->GetSheetCount(); ++i)
            view.BookWindow().SetSheetSelected(i, i == sheetIndex);
        CWBSheetIter iter(&view);
        CWBBook& book = *m_book;
        if (kind == "insert_rows")
            return book.InsertRange(iter, {n[0], 0, n[0] + n[1] - 1, 0}, CWBBook::kShiftRows, 0);
        if (kind == "delete_rows")
            return book.DeleteRange(iter, {n[0], 0, n[0] + n[1] - 1, 0}, CWBBook::kShiftRows);
        if (kind == "insert_cols")
            return book.InsertRange(iter, {0, n[0], 0, n[0] + n[1] - 1}, CWBBook::kShiftColumns, 0);
        if (kind == "delete_cols")
            return book.DeleteRange(iter, {0, n[0], 0, n[0] + n[1] - 1}, CWBBook::kShiftColumns);
        // The row and column kinds must have returned by now, as they bring only two numbers and
        // this line reads four.
        const CWBRange block{n[0], n[1], n[2], n[3]};
        if (kind == "insert_down")
            return book.InsertRange(iter, block, CWBBook::kShiftDown, 0);
        if (kind == "insert_right")
            return book.InsertRange(iter, block, CWBBook::kShiftRight, 0);
        // The constant names the axis and the call gives the direction, so deleting with cells
        // moving up passes the same kShiftDown as inserting with cells moving down. The same holds
        // for delete_left and kShiftRight.
        if (kind == "delete_up")
            return book.DeleteRange(iter, block, CWBBook::kShiftDown);
        if (kind == "delete_left")
            return book.DeleteRange(iter, block, CWBBook::kShiftRight);
        // Only move and copy bring a fifth and sixth number, so these are read after the block
        // kinds have returned. A block starting at row 2 with destination row 5 gives dr = 3.
        const LONG dr = n[4] - n[0];
        const LONG dc = n[5] - n[1];
        if (kind == "move")
            return Move(iter, block, dr, dc);
        // Unlike a move, which takes an offset, a copy is given its destination as a range of one
        // cell, the top-left corner.
        if (kind == "copy")
            return book.CopyRange(iter, book.GetSheet(sheetIndex), block, {n[4], n[5], n[4], n[5]},
                                  true, CWBSheet::kCopyAll);
        ADD_FAILURE() << "unknown edit " << kind;
        return WBERR_INVALID_PARAMETER;
    }

    // What the moved block will cover outside its own place is cleared
    // first (at most a strip of rows and one of columns), then it moves.
    WBError Move(CWBSheetIter& iter, const CWBRange& block, LONG dr, LONG dc) {
        const CWBRange target{block.row1 + dr, block.col1 + dc, block.row2 + dr, block.col2 + dc};
        std::vector<CWBRange> uncovered;
        // The keep range is the overlap of the target with the block's old place. It must not be
        // cleared, as it holds cells still waiting to be moved. Rows 2 to 4 moved down by 1 have
        // the target 3 to 5 and keep 3 to 4, so only row 5 is cleared.
        const LONG keepRow1 = std::max(target.row1, block.row1),
                   keepRow2 = std::min(target.row2, block.row2);
        const LONG keepCol1 = std::max(target.col1, block.col1),
                   keepCol2 = std::min(target.col2, block.col2);
        // A first row or column beyond the last means there is no overlap, and the whole target is
        // cleared.
        if (keepRow1 > keepRow2 || keepCol1 > keepCol2) {
            uncovered.push_back(target);
        } else {
            // Row strips span the full width of the target, while column strips cover only the
            // kept rows, so a corner is never cleared twice.
            if (target.row1 < keepRow1)
                uncovered.push_back({target.row1, target.col1, keepRow1 - 1, target.col2});
            if (target.row2 > keepRow2)
                uncovered.push_back({keepRow2 + 1, target.col1, target.row2, target.col2});
            if (target.col1 < keepCol1)
                uncovered.push_back({keepRow1, target.col1, keepRow2, keepCol1 - 1});
            if (target.col2 > keepCol2)
                uncovered.push_back({keepRow1, keepCol2 + 1, keepRow2, target.col2});
        }
        for (const CWBRange& part : uncovered) {
            // One iterator serves every clear and the move itself, so it is rewound before each
            // use.
            iter.Reset();
            WBError error =
                m_book->ClearRange(iter, part, CWBSheet::kClearWholeCells, false, false, false);
            // A failed clear ends the edit before anything has moved.
            if (error != WBERR_NONE)
                return error;
        }
        iter.Reset();
        return m_book->MoveRange(iter, block, dr, dc, false, true, 0);
    }

    // Every formula cell and every name that is not built in, in English.
    BookTexts Ours() {
        BookTexts out;
        // All sheets are read, not just the edited one, because an edit can also change references
        // held in formulas elsewhere.
        for (int s = 0; s < m_book->GetSheetCount(); ++s) {
            CWBSheet* sheet = m_book->GetSheet(s);
            CWBBookFormulaEnv env(*m_book, sheet);
            for (LONG row = 0; row <= sheet->GetLastRow(); ++row)
                for (LONG col = 0; col <= kWBMaxCol; ++col) {
                    const CWBCell* cell = sheet->GetCell(row, col);
                    if (cell == nullptr || !cell->IsFormula())
                        continue;
                    const auto* formula = static_cast<const CWBFmlaCell*>(cell);
                    CWBFormulaTextContext context{&env, 0, 0, true};
                    char letters[8];
                    ColToLetters(col, letters);
                    // Rows count from 0 in the engine and from 1 in the key: row 0, column 0 of a
                    // sheet becomes "SHEET!A1" once upper-cased.
                    const std::string key =
                        sheet->GetName() + "!" + letters + std::to_string(row + 1);
                    out[Upper(key)] = AlikeFormulaText(FormulaText(
                        context, formula->Formula().Tokens(), formula->Formula().length));
                }
        }
        // Names are numbered from 1, unlike sheets, and a number may have no name behind it.
        for (int i = 1; i <= m_book->GetNameCount(); ++i) {
            const CWBName* name = m_book->GetName(i);
            if (name == nullptr || name->IsBuiltin())
                continue;
            // A scope above 0 is a sheet number counted from 1, so scope 2 means GetSheet(1). A
            // name for the whole book has no sheet of its own and is read against the first one.
            CWBSheet* scope =
                name->GetScope() > 0 ? m_book->GetSheet(name->GetScope() - 1) : m_book->GetSheet(0);
            std::string key(name->GetRawText().begin(), name->GetRawText().end());
            // The sheet prefix keeps a sheet's own name apart from a book-wide name spelled the
            // same.
            if (name->GetScope() > 0)
                key = scope->GetName() + "!" + key;
            out[Upper(key)] = AlikeFormulaText(name->GetFormulaText(*m_book, scope, 0, 0, true));
        }
        return out;
    }

    // Null until the first Load(), then holds the one reference taken there, which the next Load()
    // or TearDown() gives back.
    CWBBook* m_book = nullptr;
    PrivateFolders m_folders;
};

TEST_F(BookEditPeerTest, FormulasAndNamesFollowEditsAsInLibreOffice) {
    const std::string out = (std::filesystem::current_path() / "lo_edit.json").string();
    // The script runs once for all cases and leaves its answers in a file in the working
    // directory; the engine then replays the same steps from that file.
    RunPythonOracle("lo_edit.py", kBook + " " + kOps + " " + out);
    const std::vector<Case> cases = ReadOfficeCases(out);
    ASSERT_FALSE(cases.empty());
    std::map<DeviationKey, Deviation> deviations = ReadDeviations();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fatal assertion inside Load() returns only from Load(), so the wrapper is needed to
        // stop the test as well.
        ASSERT_NO_FATAL_FAILURE(Load());
        for (size_t i = 0; i < c.steps.size(); ++i) {
            const Step& step = c.steps[i];
            if (!step.op.empty()) {
                ASSERT_EQ(Apply(step.op), WBERR_NONE) << step.op;
            }
            const BookTexts ours = Ours();
            // The keys of both sides are joined, so a formula or name that only one side has is
            // still compared, with "(none)" standing for the other.
            std::set<std::string> keys;
            for (const auto& [key, text] : ours)
                keys.insert(key);
            for (const auto& [key, text] : step.office)
                keys.insert(key);
            for (const std::string& key : keys) {
                const std::string mine = ours.count(key) ? ours.at(key) : "(none)";
                const std::string theirs = step.office.count(key) ? step.office.at(key) : "(none)";
                auto listed = deviations.find({c.name, static_cast<int>(i), key});
                if (listed == deviations.end()) {
                    EXPECT_EQ(mine, theirs) << "step " << i << " " << step.op << " at " << key
                                            << "\nours:\t" << mine << "\ntheirs:\t" << theirs;
                    continue;
                }
                listed->second.seen = true;
                // A listed difference is held as strictly as an agreement: the two texts must
                // still differ, and each must still read as listed. An entry that has gone stale
                // therefore fails instead of hiding a change.
                EXPECT_NE(mine, theirs)
                    << "listed difference now agrees: step " << i << " at " << key;
                EXPECT_EQ(mine, AlikeFormulaText(listed->second.ours))
                    << "step " << i << " at " << key;
                EXPECT_EQ(theirs, AlikeFormulaText(listed->second.office))
                    << "step " << i << " at " << key;
            }
        }
    }
    // Entries that no comparison reached fail too, for instance one with a misspelled case name or
    // a step number beyond the last step.
    for (const auto& [key, deviation] : deviations) {
        EXPECT_TRUE(deviation.seen) << "listed difference not met: " << std::get<0>(key) << " step "
                                    << std::get<1>(key) << " " << std::get<2>(key);
    }
}
} // namespace
