// Runs the template checker once and writes its reports into a folder:
// template-contract.tsv, template-contract-rows.tsv, the assembled return
// as assembled-return.xls (a calendar 2025 return: the T2's dates typed)
// and the bar-code template as barcode.xls, and main.t as main.xls, whose
// names the peers read. Then every empty cell of the shipped forms that
// takes typing gets a number (from 45292, 1 January 2024, up by 31), and
// the recalculated return is filled-return.xls: the peers recalculate both.
// With a fixture template folder and a file of tax years (start and end,
// YYYY-MM-DD, tab-separated), the fixture's main.t is saved once a year as
// fixture-START-END.xls with the year in Ref B5 and B6, and the engine's
// value of its first fact goes to fixture-years.tsv.
//   usage: template_contract_probe SOURCE_DIR TEMPLATE_DIR OUT_DIR
//                                  [FIXTURE_TEMPLATE_DIR YEARS_FILE]
// Exit status 0 when it ran (whatever the verdict), 1 when it could not.
#include "template_check.h"

#include "tools/tplc/tpl_facts.h"
#include "tools/tplc/tpl_file.h"

#include "engine/core/book/book.h"
#include "engine/core/book/sheet.h"

#include <cstdio>
#include <filesystem>
#include <sstream>

namespace {

constexpr double kFirstEntry = 45292;
constexpr double kEntryStep = 31;

void FillInputs(template_check::TemplateCheck& check) {
    CWBBook& book = check.Return()->Book();
    double next = kFirstEntry;
    for (const tpl::FormEntry& form : check.GetManifest().Forms()) {
        if (check.Shipped().count(form.code) == 0)
            continue;
        for (int page = 1; page <= form.pages; ++page) {
            CWBSheet* sheet = book.FindSheetByName(tpl::Manifest::SheetName(form, page).c_str());
            if (sheet == nullptr)
                continue;
            for (int row = 1; row <= template_check::LastRow(*sheet); ++row)
                for (int col = 1; col <= template_check::LastCol(*sheet); ++col)
                    if (template_check::DisplayText(*sheet, row, col).empty() &&
                        !template_check::HasFormula(*sheet, row, col) &&
                        template_check::TakesTyping(*sheet, row, col, check.Free())) {
                        sheet->SetCellNumber(row - 1, col - 1, next);
                        next += kEntryStep;
                    }
        }
    }
    check.Return()->Recalculate();
}

// The T2's dates, R22 and X22 of page 1, as the new return types them.
void TypeTaxYear(template_check::ReturnModel& ret, const char* start, const char* end) {
    if (CWBSheet* page1 = ret.Book().FindSheetByName("T2_1")) {
        page1->SetCellNumber(21, 17, tpl::DayNumber(start));
        page1->SetCellNumber(21, 23, tpl::DayNumber(end));
    }
    ret.Recalculate();
}

bool Save(CWBBook& book, const std::string& path) {
    if (book.SaveFile(nullptr, nullptr, path.c_str(), CWBBook::kFileTypeExcel97) == WBERR_NONE)
        return true;
    std::fprintf(stderr, "cannot write %s\n", path.c_str());
    return false;
}

// The fixture's main.t once a year: the year typed into Ref B5 and B6.
bool FixtureYears(const std::string& templates, const std::string& yearsFile,
                  const std::string& out) {
    std::string years;
    if (!tpl::ReadWholeFile(yearsFile, years)) {
        std::fprintf(stderr, "cannot read %s\n", yearsFile.c_str());
        return false;
    }
    std::string values = "start\tend\tengine\n";
    std::istringstream lines(years);
    for (std::string line; std::getline(lines, line);) {
        const std::size_t tab = line.find('\t');
        if (tab == std::string::npos)
            continue;
        const std::string start = line.substr(0, tab), end = line.substr(tab + 1);
        tpl::BookRef main;
        std::string error;
        if (!template_check::LoadTemplate(templates + "/main.t", &main, &error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return false;
        }
        template_check::ReturnModel ret(std::move(main));
        CWBSheet* ref = ret.Book().FindSheetByName("Ref");
        ref->SetCellNumber(4, 1, tpl::DayNumber(start));
        ref->SetCellNumber(5, 1, tpl::DayNumber(end));
        ret.Recalculate();
        const double value =
            ref->GetCellNumber(tpl::FactTable::kFirstRow - 1, tpl::FactTable::kValueColumn - 1);
        char text[64];
        std::snprintf(text, sizeof text, "%.17g", value);
        values += start + "\t" + end + "\t" + text + "\n";
        if (!Save(ret.Book(), out + "/fixture-" + start + "-" + end + ".xls"))
            return false;
    }
    std::string error;
    return tpl::WriteWholeFile(out + "/fixture-years.tsv",
                               std::vector<unsigned char>(values.begin(), values.end()), &error);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4 && argc != 6) {
        std::fputs("usage: template_contract_probe SOURCE_DIR TEMPLATE_DIR OUT_DIR "
                   "[FIXTURE_TEMPLATE_DIR YEARS_FILE]\n",
                   stderr);
        return 2;
    }
    tpl::EngineSession engine;
    if (!engine.Ok())
        return 1;
    template_check::TemplateCheck check;
    std::vector<std::string> errors;
    if (!check.Open({argv[1], argv[2], {}, ""}, &errors)) {
        for (const std::string& error : errors)
            std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    check.Run();
    if (check.Return() != nullptr)
        TypeTaxYear(*check.Return(), "2025-01-01", "2025-12-31");
    std::error_code ignored;
    std::filesystem::create_directories(argv[3], ignored);
    std::string error;
    tpl::BookRef main;
    if (!template_check::LoadTemplate(std::string(argv[2]) + "/main.t", &main, &error) ||
        !Save(*main, std::string(argv[3]) + "/main.xls"))
        return 1;
    if (argc == 6 && !FixtureYears(argv[4], argv[5], argv[3]))
        return 1;
    if (!template_check::WriteReports(check, argv[3], true, &error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    std::fputs(check.ReportText().c_str(), stdout);
    for (const std::string& failure : check.Failures())
        std::printf("failure: %s\n", failure.c_str());
    FillInputs(check);
    return Save(check.Return()->Book(), std::string(argv[3]) + "/filled-return.xls") ? 0 : 1;
}
