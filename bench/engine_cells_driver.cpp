// The whole-process driver of cells made in place: starts the engine as the
// library starts, makes a book with one sheet and fills ROWS x COLUMNS of
// it with numbers through CWBSheet::CreateCell and CWBCell::SetNumber, as
// the program and the template writer build books, then frees the book and
// the engine. memory_per_cell.py compares its peak resident size with that
// of a one-cell run.
//
//   usage: engine_cells_driver [--order down|up|across] [--report] ROWS COLUMNS
//
// --order   down: row by row from the top (the default); up: row by row
//           from the bottom; across: column by column, each from the top
// --report  prints the peak resident size to standard error
#include "bench/peak_memory.h"
#include "engine/GRX.h"
#include "engine/core/book/book.h"
#include "engine/core/book/sheet.h"
#include "engine/core/model/cell.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {
enum class Order { kDown, kUp, kAcross };

struct Options {
    Order order = Order::kDown;
    bool report = false;
    long rows = 0;
    long columns = 0;
};

bool ParseCount(const char* text, long limit, long* out) {
    char* end = nullptr;
    const long n = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || n < 1 || n > limit)
        return false;
    *out = n;
    return true;
}

bool ParseOptions(int argc, char** argv, Options* options) {
    int counts = 0;
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        if (std::strcmp(arg, "--report") == 0) {
            options->report = true;
        } else if (std::strcmp(arg, "--order") == 0 && i + 1 < argc) {
            const char* order = argv[++i];
            if (std::strcmp(order, "down") == 0)
                options->order = Order::kDown;
            else if (std::strcmp(order, "up") == 0)
                options->order = Order::kUp;
            else if (std::strcmp(order, "across") == 0)
                options->order = Order::kAcross;
            else
                return false;
        } else if (counts == 0 && ParseCount(arg, 65'536, &options->rows)) {
            ++counts;
        } else if (counts == 1 && ParseCount(arg, 256, &options->columns)) {
            ++counts;
        } else {
            return false;
        }
    }
    return counts == 2;
}

// Distinct numbers, whole and with decimals, as the numbers books hold.
double NumberAt(long row, long col) {
    const double n = static_cast<double>(row + 1);
    return col % 2 == 0 ? n * static_cast<double>(col + 1)
                        : n * 1.25 + 0.01 * static_cast<double>(col);
}
} // namespace

// Kept out of line so callgrind can name it.
namespace phase {
[[gnu::noinline]] void MakeCells(CWBBook& book, const Options& options) {
    CWBSheet& sheet = *book.GetSheet(0);
    auto make = [&](long row, long col) {
        sheet.CreateCell(row, col)->SetNumber(NumberAt(row, col), &book);
    };
    switch (options.order) {
    case Order::kDown:
        for (long row = 0; row < options.rows; ++row)
            for (long col = 0; col < options.columns; ++col)
                make(row, col);
        break;
    case Order::kUp:
        for (long row = options.rows - 1; row >= 0; --row)
            for (long col = 0; col < options.columns; ++col)
                make(row, col);
        break;
    case Order::kAcross:
        for (long col = 0; col < options.columns; ++col)
            for (long row = 0; row < options.rows; ++row)
                make(row, col);
        break;
    }
}
} // namespace phase

int main(int argc, char** argv) {
    Options options;
    if (!ParseOptions(argc, argv, &options)) {
        std::fprintf(stderr, "usage: %s [--order down|up|across] [--report] ROWS COLUMNS\n",
                     argv[0]);
        return 2;
    }
    if (!GRXLibraryAttach())
        return 3;
    auto* book = new CWBBook;
    book->AddRef();
    book->Reset(0);
    book->InitDefaults();
    if (book->GetSheetCount() < 1)
        return 4;
    phase::MakeCells(*book, options);
    book->Release(0);
    GRXLibraryDetach();
    if (options.report) {
        std::fprintf(stderr, "peak resident size %ld KB\n", PeakResidentKb());
    }
    return 0;
}
