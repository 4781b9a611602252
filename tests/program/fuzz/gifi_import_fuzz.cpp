// Any bytes as an import file: the first byte picks the target form (and
// Schedule 3's part) and the date format, the rest goes through the reader
// (title line on, the delimiter the text calls for) and the planner into a
// recording sink. Besides not failing: every write lands on a page of the
// targets and a cell of the engine's grid, no more rows are imported than
// the file holds, and Schedule 8 stays within its 44 rows.
#include "tests/program/forms/gifiimport/recording_sink.h"

#include "Ledgerly/forms/CsvParser.h"
#include "Ledgerly/forms/GifiImportPlan.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

void Require(bool ok) {
    if (!ok)
        std::abort();
}

struct FuzzTarget {
    FORM_TYPE form;
    int part;
};
constexpr FuzzTarget kFuzzTargets[] = {
    {forms::S100, 0}, {forms::S101, 0}, {FORM_TYPE((3 << 16) | 80), 0}, {forms::S3, 1},
    {forms::S3, 3},   {forms::S6, 0},   {forms::S8, 0}};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    const FuzzTarget& target = kFuzzTargets[data[0] % 7];
    const int dateFormat = (data[0] / 7) % 3;
    const CString text(std::string(reinterpret_cast<const char*>(data + 1), size - 1));
    CsvParser reader;
    if (!reader.Open(text, CsvParser::DelimiterOf(text), true))
        return 0;
    GifiImportPlanner planner(target.form, target.part, dateFormat);
    RecordingSink sink;
    int rows = 0;
    CsvParser::Row row;
    while (reader.ReadRow(row)) {
        ++rows;
        Require(row.size() <= size);
        if (!planner.AddRow(row, sink))
            break;
    }
    Require(planner.ImportedRows() <= rows);
    if (target.form == forms::S8)
        Require(planner.ImportedRows() <= GifiImportPlanner::kSchedule8MaxRows);
    for (const RecordingSink::Write& write : sink.writes) {
        Require(write.page >= 1 && write.page <= 8);
        Require(write.row >= 1 && write.row <= 65536);
        Require(write.col >= 1 && write.col <= 256);
    }
    return 0;
}
