// mkdata: makes the installation's reference data files from T2Data/src:
// Vexa.dat, Vexa1.dat, IndustryCode.dat and SIC.dat (Windows-1252, CR LF).
//   mkdata --src DIR --out DIR [--iso-codes DIR] [--counts]
// Errors (file:line:column: message) go to the standard error and nothing
// is written then. --counts prints, per file and part, the rows confirmed,
// unconfirmed, the program's own, built in and still empty, and writes
// nothing.
#include "tools/mkdata/reference_data.h"

#include "tools/tplc/tpl_file.h"

#include "platform/cp1252.h"

#include <cstdio>
#include <string>

namespace {

constexpr const char* kIsoCodes = "/usr/share/iso-codes/json";

void PrintCounts(const mkdata::Generated& data) {
    std::printf(
        "file\tpart\tconfirmed\tunconfirmed\tours\tbuilt-in\tempty descriptions\tempty lists\n");
    for (const mkdata::PartCounts& c : data.counts)
        std::printf("%s\t%s\t%d\t%d\t%d\t%d\t%d\t%d\n", c.file.c_str(), c.part.c_str(), c.confirmed,
                    c.unconfirmed, c.ours, c.builtIn, c.emptyDescriptions, c.emptyLists);
}

} // namespace

int main(int argc, char** argv) {
    mkdata::Inputs inputs{"", kIsoCodes};
    std::string out;
    bool counts = false;
    bool usage = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--counts")
            counts = true;
        else if (i + 1 < argc && arg == "--src")
            inputs.sourceDir = argv[++i];
        else if (i + 1 < argc && arg == "--out")
            out = argv[++i];
        else if (i + 1 < argc && arg == "--iso-codes")
            inputs.isoCodesDir = argv[++i];
        else
            usage = true;
    }
    if (usage || inputs.sourceDir.empty() || (out.empty() && !counts)) {
        std::fputs("usage: mkdata --src DIR --out DIR [--iso-codes DIR] [--counts]\n", stderr);
        return 2;
    }
    mkdata::Generated data;
    tpl::Diagnostics diag;
    if (!mkdata::Generate(inputs, &data, diag)) {
        std::fputs(cp1252::ToUtf8(diag.Text()).c_str(), stderr);
        return 1;
    }
    if (counts) {
        PrintCounts(data);
        for (const std::string& note : data.notes)
            std::printf("note: %s\n", cp1252::ToUtf8(note).c_str());
        return 0;
    }
    const std::pair<const char*, const std::string*> files[] = {
        {mkdata::kVexaDat, &data.vexa},
        {mkdata::kVexa1Dat, &data.vexa1},
        {mkdata::kIndustryCodeDat, &data.industryCodes},
        {mkdata::kSicDat, &data.sic},
    };
    for (const auto& [name, bytes] : files) {
        std::string error;
        if (!tpl::WriteWholeFile(out + "/" + name,
                                 std::vector<unsigned char>(bytes->begin(), bytes->end()),
                                 &error)) {
            std::fprintf(stderr, "mkdata: %s\n", error.c_str());
            return 1;
        }
    }
    return 0;
}
