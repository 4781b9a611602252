// The whole-process benchmark driver: starts the engine as the library
// starts, loads a book, recalculates everything (the chain build that every
// load needs included) and exits, freeing the book and the engine on the
// way out. compare_with_peers.py times it beside ssconvert; callgrind
// counts its phases (callgrind_counts.sh), which are the functions in the
// namespace `phase` below, kept out of line so callgrind can name them.
//
//   usage: engine_driver [--no-recalc] [--enter CELL=TEXT]... [--save OUT.xls]
//                        [--report] [--sums] BOOK
//
// --no-recalc   load only
// --enter       types TEXT into CELL (A1 notation, first sheet) and
//               recalculates, as a user's edit does; may repeat
// --save        saves the book as Excel 97 at the end
// --report      prints each phase's wall time and the peak resident size
//               to standard error
// --sums        prints, for each column of the first sheet that holds
//               numbers, the letter, the sum of its numbers added from the
//               top row down (17 significant digits) and their count, one
//               column a line (check_values.py holds them against peers)
#include "bench/peak_memory.h"
#include "engine/GRX.h"
#include "engine/core/book/book.h"
#include "engine/core/book/sheet.h"
#include "engine/core/model/cell.h"
#include "engine/core/model/row.h"

#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {
struct Edit {
    LONG row = 0;
    LONG col = 0;
    std::string text;
};

struct Options {
    const char* book = nullptr;
    bool recalc = true;
    bool report = false;
    bool sums = false;
    const char* save = nullptr;
    std::vector<Edit> edits;
};

// "B12=text" into row 11, column 1 and the text.
bool ParseEdit(const char* arg, Edit* edit) {
    const char* p = arg;
    LONG col = 0;
    while (std::isalpha(static_cast<unsigned char>(*p)))
        col = col * 26 + (std::toupper(static_cast<unsigned char>(*p++)) - 'A' + 1);
    LONG row = 0;
    while (std::isdigit(static_cast<unsigned char>(*p)))
        row = row * 10 + (*p++ - '0');
    if (col < 1 || col > 256 || row < 1 || row > 65'536 || *p != '=')
        return false;
    *edit = {row - 1, col - 1, p + 1};
    return true;
}

bool ParseOptions(int argc, char** argv, Options* options) {
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        if (std::strcmp(arg, "--no-recalc") == 0) {
            options->recalc = false;
        } else if (std::strcmp(arg, "--report") == 0) {
            options->report = true;
        } else if (std::strcmp(arg, "--sums") == 0) {
            options->sums = true;
        } else if (std::strcmp(arg, "--save") == 0 && i + 1 < argc) {
            options->save = argv[++i];
        } else if (std::strcmp(arg, "--enter") == 0 && i + 1 < argc) {
            Edit edit;
            if (!ParseEdit(argv[++i], &edit))
                return false;
            options->edits.push_back(edit);
        } else if (arg[0] != '-' && options->book == nullptr) {
            options->book = arg;
        } else {
            return false;
        }
    }
    return options->book != nullptr;
}

class Clock {
public:
    explicit Clock(bool on) : m_on(on) {}
    void Lap(const char* what) {
        const auto now = std::chrono::steady_clock::now();
        if (m_on)
            std::fprintf(stderr, "%-10s %9.3f ms\n", what,
                         std::chrono::duration<double, std::milli>(now - m_last).count());
        m_last = now;
    }

private:
    bool m_on;
    std::chrono::steady_clock::time_point m_last = std::chrono::steady_clock::now();
};

// Column letters of a 0-based column: A ... Z, AA ... IV.
std::string ColumnLetters(int col) {
    std::string letters;
    for (int n = col + 1; n > 0; n = (n - 1) / 26)
        letters.insert(letters.begin(), static_cast<char>('A' + (n - 1) % 26));
    return letters;
}

void PrintColumnSums(const CWBSheet& sheet) {
    constexpr int kColumns = 256;
    std::vector<double> sums(kColumns, 0.0);
    std::vector<long> counts(kColumns, 0);
    for (LONG row = 0; row <= sheet.GetLastRow(); ++row) {
        const CWBRow* cells = sheet.GetRow(row);
        for (int col = 0; cells != nullptr && col < cells->GetSize(); ++col) {
            const CWBCell* cell = sheet.GetCell(row, col);
            if (cell != nullptr && cell->Value().IsNumber()) {
                sums[col] += cell->Value().GetNumber();
                ++counts[col];
            }
        }
    }
    for (int col = 0; col < kColumns; ++col)
        if (counts[col] > 0)
            std::printf("%s %.17g %ld\n", ColumnLetters(col).c_str(), sums[col], counts[col]);
}
} // namespace

// The phases callgrind collects by name (callgrind_counts.sh).
namespace phase {
[[gnu::noinline]] WBError Load(CWBBook& book, const char* path) {
    int type = 0;
    return book.ReadFile(path, &type);
}

// Everything: every formula dirty and the chain built again.
[[gnu::noinline]] WBError RecalcAll(CWBBook& book) {
    book.SetFlags(CWBBook::kStructureChanged);
    return book.Recalc(-1);
}

// A user's edit: typed entry, then the recalculation it asks for.
[[gnu::noinline]] WBError EnterAndRecalc(CWBBook& book, const Edit& edit) {
    WBError error = book.GetSheet(0)->EnterCellText(nullptr, edit.row, edit.col, edit.text.c_str());
    return error != WBERR_NONE ? error : book.RecalcIfNeeded(0);
}

[[gnu::noinline]] WBError Save(CWBBook& book, const char* path) {
    return book.SaveFile(nullptr, nullptr, path, CWBBook::kFileTypeExcel97);
}
} // namespace phase

int main(int argc, char** argv) {
    Options options;
    if (!ParseOptions(argc, argv, &options)) {
        std::fprintf(
            stderr,
            "usage: %s [--no-recalc] [--enter CELL=TEXT]... [--save OUT.xls] [--report] [--sums] "
            "BOOK\n",
            argv[0]);
        return 2;
    }
    Clock clock(options.report);
    if (!GRXLibraryAttach())
        return 3;
    clock.Lap("start");

    auto* book = new CWBBook;
    book->AddRef();
    book->Reset(0);
    WBError error = phase::Load(*book, options.book);
    clock.Lap("load");
    if (error == WBERR_NONE && options.recalc) {
        error = phase::RecalcAll(*book);
        clock.Lap("recalc");
    }
    for (const Edit& edit : options.edits) {
        if (error != WBERR_NONE)
            break;
        error = phase::EnterAndRecalc(*book, edit);
        clock.Lap("edit");
    }
    if (error == WBERR_NONE && options.sums && book->GetSheetCount() > 0)
        PrintColumnSums(*book->GetSheet(0));
    if (error == WBERR_NONE && options.save != nullptr) {
        error = phase::Save(*book, options.save);
        clock.Lap("save");
    }
    book->Release(0);
    GRXLibraryDetach();
    clock.Lap("exit");

    if (options.report) {
        std::fprintf(stderr, "peak resident size %ld KB\n", PeakResidentKb());
    }
    if (error != WBERR_NONE) {
        std::fprintf(stderr, "%s: engine error %d\n", options.book, static_cast<int>(error));
        return 1;
    }
    return 0;
}
