#include "tools/mkdata/reference_data.h"

#include "tools/mkdata/code_lists.h"
#include "tools/mkdata/currencies_countries.h"
#include "tools/mkdata/gifi_list.h"
#include "tools/mkdata/naics_list.h"
#include "tools/mkdata/profile_writer.h"
#include "tools/mkdata/sic_list.h"
#include "tools/mkdata/source_list.h"
#include "tools/mkdata/titles.h"

#include "tools/tplc/tpl_file.h"
#include "tools/tplc/tpl_manifest.h"

namespace mkdata {
namespace {

bool ReadSource(const Inputs& inputs, const std::string& name, std::string* text,
                tpl::Diagnostics& diag) {
    if (tpl::ReadWholeFile(inputs.sourceDir + "/" + name, *text))
        return true;
    diag.Error({name, 0, 0}, "cannot read " + inputs.sourceDir + "/" + name);
    return false;
}

PartCounts& Part(Generated* out, const char* file, const char* part) {
    out->counts.push_back({file, part});
    return out->counts.back();
}

} // namespace

bool Generate(const Inputs& inputs, Generated* out, tpl::Diagnostics& diag) {
    *out = Generated{};
    out->counts.reserve(16);
    std::string forms, sourcesText, gifi, codes, naics, sic;
    ReadSource(inputs, "forms.tsv", &forms, diag);
    ReadSource(inputs, SourceList::kFile, &sourcesText, diag);
    ReadSource(inputs, kGifiFile, &gifi, diag);
    ReadSource(inputs, kCodesFile, &codes, diag);
    ReadSource(inputs, kNaicsFile, &naics, diag);
    ReadSource(inputs, kSicFile, &sic, diag);
    if (diag.HasErrors())
        return false;

    tpl::Manifest manifest;
    SourceList sources;
    if (!manifest.Load("forms.tsv", forms, diag) || !sources.Load(sourcesText, diag))
        return false;
    if (!manifest.Forms().empty() && manifest.Forms().front().columns.size() < 10)
        diag.Error({"forms.tsv", 1, 1}, "the forms list lacks the columns efile, src and status");
    CodeLists codeLists;
    codeLists.Load(codes, sources, diag);
    NaicsList naicsList;
    naicsList.Load(naics, sources, diag);
    std::vector<std::string> currencies;
    ReadCurrencies(inputs.isoCodesDir, &currencies, diag);

    ProfileWriter vexa(kVexaDat);
    WriteTitles(manifest, sources, vexa, Part(out, kVexaDat, "TITLES"), diag);
    WriteGifi(gifi, sources, vexa, Part(out, kVexaDat, "GIFI sections"), out->notes, diag);
    codeLists.Write(kVexaDat, vexa, Part(out, kVexaDat, "code lists"), diag);
    CheckTooltips(manifest, vexa.Bytes(), diag);

    ProfileWriter vexa1(kVexa1Dat);
    codeLists.Write(kVexa1Dat, vexa1, Part(out, kVexa1Dat, "code lists"), diag);
    WriteCurrencies(currencies, vexa1, Part(out, kVexa1Dat, "CURRENCYCODE (iso-codes)"), diag);
    WriteCountryCodes(vexa1, Part(out, kVexa1Dat, "COUNTRYCODE1 (built-in list)"), diag);
    naicsList.WriteNaicsCode(vexa1, Part(out, kVexa1Dat, "NAICSCODE"), diag);

    out->industryCodes = naicsList.IndustryCodeDat(Part(out, kIndustryCodeDat, "NAICS codes"));
    out->sic = MakeSicDat(sic, sources, Part(out, kSicDat, "SIC catalogs"), diag);
    out->vexa = vexa.Bytes();
    out->vexa1 = vexa1.Bytes();
    return !diag.HasErrors();
}

} // namespace mkdata
