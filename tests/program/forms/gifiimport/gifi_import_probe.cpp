// The import's reader and planner as the peer scripts call them:
//   gifi_import_probe read PATH            each row of the file (no title
//       line) as its fields in hexadecimal, tab-separated, one row a line;
//       the delimiter the file calls for.
//   gifi_import_probe plan FORM PART DATEFORMAT PATH
//       the file (title line on) planned for form number FORM into a
//       recording sink: one line per cell, "page row col kind text", in
//       page, row and column order.
#include "recording_sink.h"

#include "Ledgerly/forms/CsvParser.h"
#include "Ledgerly/forms/GifiImportPlan.h"
#include "Sundry/Files.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "read") == 0) {
        const CString text = sundry::GetFileText(argv[2]);
        CsvParser reader;
        if (!reader.Open(text, CsvParser::DelimiterOf(text), false)) {
            std::fprintf(stderr, "%s\n", reader.ErrorText().GetString());
            return 2;
        }
        CsvParser::Row row;
        while (reader.ReadRow(row)) {
            for (size_t i = 0; i < row.size(); ++i) {
                if (i)
                    std::putchar('\t');
                for (int k = 0; k < row[i].GetLength(); ++k)
                    std::printf("%02x", static_cast<unsigned char>(row[i][k]));
            }
            std::putchar('\n');
        }
        return 0;
    }
    if (argc == 6 && std::strcmp(argv[1], "plan") == 0) {
        const CString text = sundry::GetFileText(argv[5]);
        CsvParser reader;
        if (!reader.Open(text, CsvParser::DelimiterOf(text), true)) {
            std::fprintf(stderr, "%s\n", reader.ErrorText().GetString());
            return 2;
        }
        GifiImportPlanner planner(FORM_TYPE(std::atoi(argv[2])), std::atoi(argv[3]),
                                  std::atoi(argv[4]));
        if (int(reader.Title().size()) < planner.MinColumns()) {
            std::fprintf(stderr, "title line too short\n");
            return 3;
        }
        RecordingSink sink;
        CsvParser::Row row;
        while (reader.ReadRow(row))
            if (!planner.AddRow(row, sink))
                break;
        for (const auto& [key, cell] : sink.cells)
            std::printf("%d %d %d %s\n", std::get<0>(key), std::get<1>(key), std::get<2>(key),
                        cell.text.c_str());
        return 0;
    }
    std::fprintf(stderr, "usage: gifi_import_probe read PATH | plan FORM PART DATEFORMAT PATH\n");
    return 1;
}
