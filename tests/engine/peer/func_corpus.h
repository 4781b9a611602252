// The built-in function corpus (tests/oracle/functions/; its format is
// told at the top of gnumeric_calls.py): reading its files and deviation
// lists, and the harness's result form and comparison.
#pragma once

#include "engine/core/model/value.h"
#include "peer_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace func_corpus {
namespace fs = std::filesystem;

// Where the harness puts the calls on Gnumeric's sheet (0-based), so that
// an area argument meets the implicit intersection at the same place.
constexpr LONG kFirstCallRow = 200;
constexpr LONG kCallCol = 11;
constexpr double kDefaultTolerance = 1e-12;
// What an evaluation answers for a call its form cannot express (formula
// text has no way to write one missing argument): the row is passed over.
inline const std::string kNotExpressible = "(not expressible)";

inline const fs::path& CorpusFolder() {
    static const fs::path folder =
        fs::path(HARBINLOW_SOURCE_DIR) / "tests" / "oracle" / "functions";
    return folder;
}

struct CorpusLine {
    int number;
    std::vector<std::string> fields;
};

// Lines of a corpus file, skipping blank lines and comments; fields split
// at every tab (a tab at the end is one more, empty, field).
inline std::vector<CorpusLine> ReadCorpusFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(in.is_open()) << path;
    std::vector<CorpusLine> lines;
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty() || line[0] == '#')
            continue;
        CorpusLine row{number, {}};
        std::size_t from = 0;
        for (std::size_t tab; (tab = line.find('\t', from)) != std::string::npos; from = tab + 1)
            row.fields.push_back(line.substr(from, tab - from));
        row.fields.push_back(line.substr(from));
        lines.push_back(row);
    }
    return lines;
}

// The characters of a quoted text token.
inline std::string Unquote(const std::string& token) {
    std::string out;
    for (std::size_t i = 1; i + 1 < token.size(); ++i) {
        if (token[i] == '"') {
            out += '"';
            ++i;
        } else if (token[i] == '\\' && token[i + 1] == 'x') {
            out += static_cast<char>(std::strtol(token.substr(i + 2, 2).c_str(), nullptr, 16));
            i += 3;
        } else if (token[i] == '\\' && token[i + 1] == '\\') {
            out += '\\';
            ++i;
        } else {
            out += token[i];
        }
    }
    return out;
}

inline int ErrorCodeOf(const std::string& token) {
    static const char* const kNames[] = {"#NULL!", "#DIV/0!", "#VALUE!", "#REF!",
                                         "#NAME?", "#NUM!",   "#N/A"};
    for (int i = 0; i < 7; ++i)
        if (token == kNames[i])
            return i + 1;
    return 0;
}

// A1 to 0-based row and column.
inline bool CellOf(const std::string& text, LONG* row, LONG* col) {
    std::size_t i = 0;
    LONG c = 0;
    for (; i < text.size() && text[i] >= 'A' && text[i] <= 'Z'; ++i)
        c = c * 26 + (text[i] - 'A' + 1);
    if (i == 0 || i == text.size())
        return false;
    for (std::size_t j = i; j < text.size(); ++j)
        if (text[j] < '0' || text[j] > '9')
            return false;
    *row = std::atol(text.c_str() + i) - 1;
    *col = c - 1;
    return true;
}

// The harness's result form of one of our values.
inline std::string ResultForm(const CWBValue& value) {
    char buffer[40];
    switch (value.GetType()) {
    case WBV_EMPTY:
        return "EMPTY";
    case WBV_NUMBER: {
        const auto written = std::to_chars(buffer, buffer + sizeof buffer, value.GetNumber());
        return std::string(buffer, written.ptr);
    }
    case WBV_BOOL:
        return value.GetBool() ? "TRUE" : "FALSE";
    case WBV_ERROR: {
        static const char* const kNames[] = {"#NULL!", "#DIV/0!", "#VALUE!", "#REF!",
                                             "#NAME?", "#NUM!",   "#N/A"};
        const int code = value.GetError();
        return code >= 1 && code <= 7 ? kNames[code - 1] : "#FORMULA";
    }
    case WBV_SHORT_TEXT:
    case WBV_LONG_TEXT: {
        std::string out = "\"";
        for (const char* p = value.GetText(); *p != '\0'; ++p) {
            const unsigned char b = static_cast<unsigned char>(*p);
            if (b == '"') {
                out += "\"\"";
            } else if (b == '\\') {
                out += "\\\\";
            } else if (b < 0x20 || b >= 0x7F) {
                std::snprintf(buffer, sizeof buffer, "\\x%02X", b);
                out += buffer;
            } else {
                out += static_cast<char>(b);
            }
        }
        return out + "\"";
    }
    default:
        return "REFERENCE";
    }
}

// Locale-free both ways: the C locale may have a decimal comma.
inline bool IsNumberForm(const std::string& text, double* number) {
    if (text.empty() || text.front() == '"' || text.front() == '#')
        return false;
    const char* end = text.data() + text.size();
    const auto read = std::from_chars(text.data(), end, *number);
    return read.ec == std::errc() && read.ptr == end;
}

// Same result: numbers within the relative tolerance, all else exactly.
inline bool SameResult(const std::string& a, const std::string& b, double tolerance) {
    double x, y;
    if (IsNumberForm(a, &x) && IsNumberForm(b, &y))
        return x == y || std::fabs(x - y) <= tolerance * std::max(std::fabs(x), std::fabs(y));
    return a == b;
}

struct Deviation {
    std::string ours;
    std::string gnumeric;
};

inline std::map<std::string, Deviation> ReadDeviations(const std::string& family) {
    std::map<std::string, Deviation> listed;
    const fs::path path = CorpusFolder() / ("deviations-" + family + ".tsv");
    if (!fs::exists(path))
        return listed;
    for (const CorpusLine& line : ReadCorpusFile(path)) {
        EXPECT_EQ(line.fields.size(), 4u)
            << path << ":" << line.number << ": key, ours, gnumeric, why";
        if (line.fields.size() >= 3)
            listed[line.fields[0]] = {line.fields[1], line.fields[2]};
    }
    return listed;
}

// One call's result in the result form: the function's English name, the
// argument tokens as the corpus writes them, and the 0-based row the
// harness gives the call on Gnumeric's sheet.
using CorpusEvaluate = std::function<std::string(const std::string& name,
                                                 const std::vector<std::string>& args, LONG row)>;

// Runs the Gnumeric harness in work and compares every call of the corpus
// with it: equal unless listed in its family's deviations file, and a
// listed call must still differ as listed.
inline void CompareCorpusWithGnumeric(const fs::path& work, const CorpusEvaluate& evaluate) {
    fs::remove_all(work);
    fs::create_directories(work);
    const std::vector<std::string> peer =
        RunPythonOracle("functions/gnumeric_calls.py", work.string());

    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(CorpusFolder())) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("calls-", 0) == 0 && entry.path().extension() == ".tsv")
            files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    ASSERT_FALSE(files.empty());

    std::size_t at = 0;
    LONG row = kFirstCallRow;
    for (const fs::path& file : files) {
        const std::string family = file.stem().string().substr(6);
        std::map<std::string, Deviation> listed = ReadDeviations(family);
        for (const CorpusLine& line : ReadCorpusFile(file)) {
            ASSERT_LT(at, peer.size()) << "Gnumeric answered fewer calls than the corpus holds";
            const std::string expectedHead = family + "\t" + std::to_string(line.number) + "\t";
            ASSERT_EQ(peer[at].rfind(expectedHead, 0), 0u) << peer[at];
            const std::string theirs = peer[at++].substr(expectedHead.size());

            std::string name = line.fields[0];
            double tolerance = kDefaultTolerance;
            if (const std::size_t tilde = name.find('~'); tilde != std::string::npos) {
                EXPECT_TRUE(IsNumberForm(name.substr(tilde + 1), &tolerance)) << name;
                name.resize(tilde);
            }
            const std::vector<std::string> args(line.fields.begin() + 1, line.fields.end());
            std::string key = name + "(";
            for (std::size_t i = 0; i < args.size(); ++i)
                key += (i > 0 ? "," : "") + args[i];
            key += ")";

            const std::string ours = evaluate(name, args, row++);
            const std::string where =
                file.filename().string() + ":" + std::to_string(line.number) + " " + key;
            auto it = listed.find(key);
            if (ours == kNotExpressible) {
                if (it != listed.end())
                    listed.erase(it);
                continue;
            }
            if (it == listed.end()) {
                EXPECT_TRUE(SameResult(ours, theirs, tolerance))
                    << where << "\n  ours " << ours << "\n  Gnumeric " << theirs
                    << "\n  (a deviation line: " << key << "\t" << ours << "\t" << theirs
                    << "\twhy)";
                continue;
            }
            EXPECT_FALSE(SameResult(ours, theirs, tolerance))
                << where << ": listed, but no longer differs";
            EXPECT_TRUE(SameResult(ours, it->second.ours, tolerance))
                << where << ": ours is " << ours;
            EXPECT_TRUE(SameResult(theirs, it->second.gnumeric, tolerance))
                << where << ": Gnumeric's is " << theirs;
            listed.erase(it);
        }
        for (const auto& [key, deviation] : listed)
            ADD_FAILURE() << "deviations-" << family << ".tsv lists " << key
                          << ", which no call of the corpus makes";
    }
    EXPECT_EQ(at, peer.size()) << "Gnumeric answered more calls than the corpus holds";
}
} // namespace func_corpus
