// Formatted values against Gnumeric and LibreOffice. Each code goes to the
// peers as ToText(2) writes it, so the check also shows that the code text
// we put into files means the same to other programs.
#include "../numfmt_env.h"
#include "peer_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {
struct FormatCase {
    std::string value;
    std::string code;
};

std::vector<std::vector<std::string>> ReadTable(const std::string& path, std::size_t fields) {
    std::ifstream in(path);
    EXPECT_TRUE(in.is_open()) << path;
    std::vector<std::vector<std::string>> rows;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#')
            continue;
        std::vector<std::string> row;
        std::istringstream split(line);
        for (std::string field; row.size() < fields && std::getline(split, field, '\t');)
            row.push_back(field);
        rows.push_back(row);
    }
    return rows;
}

// Peers write U+2212 for minus and fill with narrow spaces (U+2000 to
// U+200A); blanks of every width count as one.
std::string Normalised(std::string text) {
    for (std::size_t at; (at = text.find("\xE2\x88\x92")) != std::string::npos;)
        text.replace(at, 3, "-");
    for (std::size_t at; (at = text.find("\xC2\xA0")) != std::string::npos;)
        text.replace(at, 2, " ");
    for (std::size_t at = 0; (at = text.find("\xE2\x80", at)) != std::string::npos;) {
        const unsigned char third =
            static_cast<unsigned char>(at + 2 < text.size() ? text[at + 2] : 0);
        if (third >= 0x80 && third <= 0x8A)
            text.replace(at, 3, " ");
        else
            ++at;
    }
    std::string out;
    for (char c : text) {
        if (c == ' ' || c == '\t') {
            if (!out.empty() && out.back() != ' ')
                out += ' ';
        } else {
            out += c;
        }
    }
    while (!out.empty() && out.back() == ' ')
        out.pop_back();
    return out;
}

std::string CodeOf(const std::string& code) {
    if (code.rfind("builtin:", 0) == 0)
        return BuiltinFormats()[static_cast<std::size_t>(std::stoi(code.substr(8)))].finalText;
    return code;
}
} // namespace

TEST(EngineFormatPeerTest, GnumericAndLibreOfficeShowTheSame) {
    EnsureNumFmtTables();
    const std::string source = HARBINLOW_SOURCE_DIR "/tests/oracle/";
    std::vector<FormatCase> cases;
    for (const auto& row : ReadTable(source + "format_cases.tsv", 2)) {
        ASSERT_EQ(row.size(), 2u);
        cases.push_back({row[0], row[1]});
    }
    std::set<std::string> allowed; // "peer|value|code"
    for (const auto& row : ReadTable(source + "format_deviations.tsv", 4)) {
        ASSERT_GE(row.size(), 3u);
        allowed.insert(row[0] + "|" + row[1] + "|" + row[2]);
    }

    const std::filesystem::path work =
        std::filesystem::path(HARBINLOW_BINARY_DIR) / "oracle" / "formats";
    std::filesystem::remove_all(work);
    std::filesystem::create_directories(work);
    std::vector<std::string> ours;
    {
        std::ofstream peerCases(work / "cases.tsv", std::ios::binary);
        for (const FormatCase& c : cases) {
            CWBNumFmt f = CompiledOrFail(CodeOf(c.code).c_str());
            const bool text = c.value.rfind("text:", 0) == 0;
            if (text) {
                f.Format(FmtValue::Text(c.value.c_str() + 5));
            } else {
                f.Format(FmtValue::Number(std::stod(c.value)));
            }
            ours.push_back(Normalised(ShownWithBlanks()));
            peerCases << c.value << "\t" << f.ToText(2).GetString() << "\n";
        }
    }
    const std::vector<std::string> peers =
        RunPythonOracle("format_oracle.py", (work / "cases.tsv").string() + " " + work.string());
    ASSERT_EQ(peers.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const std::size_t tab = peers[i].find('\t');
        ASSERT_NE(tab, std::string::npos) << peers[i];
        const std::string shown[2] = {Normalised(peers[i].substr(0, tab)),
                                      Normalised(peers[i].substr(tab + 1))};
        const char* names[2] = {"gnumeric", "libreoffice"};
        for (int p = 0; p < 2; ++p) {
            const std::string key =
                std::string(names[p]) + "|" + cases[i].value + "|" + cases[i].code;
            if (allowed.count(key))
                continue;
            EXPECT_EQ(ours[i], shown[p]) << names[p] << ": " << cases[i].value << " under "
                                         << cases[i].code << " (" << CodeOf(cases[i].code) << ")";
        }
    }
}
