// Insertion, deletion, moves and copies against LibreOffice
// (tests/oracle/lo_edit.py): the formulas read the same afterwards.
#include "../calc_chain_test_support.h"
#include "formula_texts_alike.h"
#include "peer_support.h"

#include "engine/core/book/iterators.h"
#include "engine/core/formula/formula_text.h"

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {
// Both data files are read through DataLines, and the same two paths are handed to the oracle, so
// the engine and LibreOffice start from the same cells and edits.
const std::string kCells = HARBINLOW_SOURCE_DIR "/tests/oracle/edits/cells.txt";
const std::string kRangeOps = HARBINLOW_SOURCE_DIR "/tests/oracle/edits/ops.txt";

// Empty lines and lines starting with '#' are skipped, so an edit's index counts data lines, not
// file lines. A path that cannot be opened gives an empty list.
std::vector<std::string> DataLines(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] != '#')
            lines.push_back(line);
    return lines;
}

class RangeEditPeerTest : public ChainTest {
protected:
    // Rebuilds sheet 0 from the cell list. It runs before each edit, so that one edit's shifts do
    // not carry over into the next.
    void Load() {
        Book().GetSheet(0)->Clear();
        Book().GetSheet(0)->InitDefaults(true);
        for (const std::string& line : DataLines(kCells)) {
            const size_t tab = line.find('\t');
            const std::string where = line.substr(0, tab);
            const std::string content = line.substr(tab + 1);
            // A leading '=' marks a formula and is dropped: "=A1+1" is passed on as "A1+1". Other
            // content must be a number, since std::stod throws on text.
            if (content[0] == '=')
                Formula(where.c_str(), content.c_str() + 1);
            else
                Number(where.c_str(), std::stod(content));
        }
    }
    // An edit line is a name followed by integers. Row and column edits take a first index and a
    // count; the others take a block as top, left, bottom, right, and move and copy add the
    // target's top-left cell as n[4] and n[5].
    WBError Apply(const std::string& line) {
        std::istringstream in(line);
        std::string kind;
        in >> kind;
        std::vector<LONG> n;
        for (LONG x; in >> x;)
            n.push_back(x);
        RecordingView view;
        view.Watch(&Book(), 0);
        CWBSheetIter iter(&view);
        // The range's last row is inclusive, hence the -1: "insert_rows 3 2" covers rows 3 to 4,
        // counted from 0.
        if (kind == "insert_rows")
            return Book().InsertRange(iter, {n[0], 0, n[0] + n[1] - 1, 0}, CWBBook::kShiftRows, 0);
        if (kind == "delete_rows")
            return Book().DeleteRange(iter, {n[0], 0, n[0] + n[1] - 1, 0}, CWBBook::kShiftRows);
        if (kind == "insert_cols")
            return Book().InsertRange(iter, {0, n[0], 0, n[0] + n[1] - 1}, CWBBook::kShiftColumns,
                                      0);
        if (kind == "delete_cols")
            return Book().DeleteRange(iter, {0, n[0], 0, n[0] + n[1] - 1}, CWBBook::kShiftColumns);
        const CWBRange block{n[0], n[1], n[2], n[3]};
        if (kind == "insert_down")
            return Book().InsertRange(iter, block, CWBBook::kShiftDown, 0);
        if (kind == "insert_right")
            return Book().InsertRange(iter, block, CWBBook::kShiftRight, 0);
        // Deletions take the same constants as insertions: delete_up passes kShiftDown and
        // delete_left passes kShiftRight.
        if (kind == "delete_up")
            return Book().DeleteRange(iter, block, CWBBook::kShiftDown);
        if (kind == "delete_left")
            return Book().DeleteRange(iter, block, CWBBook::kShiftRight);
        // The offset from the block's old corner to its new one. Block 1 1 2 2 moved to 5 3 gives
        // dr = 4 and dc = 2, so the target is 5 3 6 4.
        const LONG dr = n[4] - n[0];
        const LONG dc = n[5] - n[1];
        if (kind == "move") {
            const CWBRange target{n[4], n[5], n[2] + dr, n[3] + dc};
            // The target is cleared before the block is shifted onto it; an error here returns
            // with the shift not yet tried.
            WBError error =
                Book().ClearRange(iter, target, CWBSheet::kClearWholeCells, false, false, false);
            if (error != WBERR_NONE)
                return error;
            // A block moved on one sheet: the move rule, not the shift rule.
            return Book().GetSheet(0)->ShiftCells(block, dr, dc, false);
        }
        // The destination is passed as a single cell, with n[4], n[5] as both corners; the block
        // alone carries the size.
        if (kind == "copy")
            return Book().CopyRange(iter, Book().GetSheet(0), block, {n[4], n[5], n[4], n[5]}, true,
                                    CWBSheet::kCopyAll);
        ADD_FAILURE() << "unknown edit " << kind;
        return WBERR_INVALID_PARAMETER;
    }
    // Collects formula cells only, keyed by A1 name. Both sides pass through AlikeFormulaText, so
    // differences that it evens out do not fail the comparison, while a formula that is missing,
    // extra or in another cell does.
    std::map<std::string, std::string> Formulas() {
        std::map<std::string, std::string> out;
        CWBSheet* s = Book().GetSheet(0);
        for (LONG row = 0; row <= s->GetLastRow(); ++row)
            for (LONG col = 0; col <= kWBMaxCol; ++col) {
                const CWBCell* cell = s->GetCell(row, col);
                if (cell == nullptr || !cell->IsFormula())
                    continue;
                // The cast relies on the IsFormula check just above.
                const auto* formula = static_cast<const CWBFmlaCell*>(cell);
                CWBFormulaTextContext context{Env(), 0, 0, true};
                out[A1({row, col})] = formula_alike::AlikeFormulaText(
                    FormulaText(context, formula->Formula().Tokens(), formula->Formula().length));
            }
        return out;
    }
};

TEST_F(RangeEditPeerTest, FormulasFollowEditsAsInLibreOffice) {
    // One map per edit, filled by index. An edit for which the oracle reports no formulas keeps an
    // empty map and is still compared.
    std::vector<std::map<std::string, std::string>> office(DataLines(kRangeOps).size());
    for (const std::string& line : RunPythonOracle("lo_edit.py", kCells + " " + kRangeOps)) {
        std::istringstream fields(line);
        size_t index = 0;
        std::string where, text;
        // Each oracle line holds the edit's index, the cell and the formula. The formula is read
        // with getline because it may contain spaces.
        fields >> index >> where;
        std::getline(fields >> std::ws, text);
        ASSERT_LT(index, office.size()) << line;
        office[index][where] = formula_alike::AlikeFormulaText(text);
    }
    const std::vector<std::string> ops = DataLines(kRangeOps);
    for (size_t i = 0; i < ops.size(); ++i) {
        Load();
        ASSERT_EQ(Apply(ops[i]), WBERR_NONE) << ops[i];
        EXPECT_EQ(Formulas(), office[i]) << ops[i];
    }
}
} // namespace
