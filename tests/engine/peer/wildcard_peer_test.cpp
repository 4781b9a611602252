// Wildcard matching against Python's fnmatch on random patterns and texts.
#include "engine/core/framework/char_tables.h"
#include "engine/core/framework/res_string.h"
#include "engine/core/framework/wildcard.h"
#include "peer_support.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

namespace {
// Writes two digits a byte, so the oracle's file holds plain ASCII whatever the text contains. The
// bytes are taken as unsigned: 0xE9 gives "e9", where a negative char would index outside the
// digits.
std::string Hex(const std::string& bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string hex;
    for (unsigned char b : bytes) {
        hex.push_back(digits[b >> 4]);
        hex.push_back(digits[b & 15]);
    }
    return hex;
}

// Every byte goes through the engine's String::UpperOf, including those above 0x7F.
std::string UpperAscii(const std::string& text) {
    std::string upper = text;
    for (char& c : upper)
        c = static_cast<char>(String::UpperOf(static_cast<unsigned char>(c)));
    return upper;
}

// The length runs from 0 to maxLength inclusive, so empty patterns and texts occur. The alphabet
// must not be empty, or size() - 1 would wrap around.
std::string Random(std::mt19937& rng, const std::string& alphabet, int maxLength) {
    std::string s(std::uniform_int_distribution<int>(0, maxLength)(rng), ' ');
    for (char& c : s)
        c = alphabet[std::uniform_int_distribution<std::size_t>(0, alphabet.size() - 1)(rng)];
    return s;
}
} // namespace

TEST(EngineWildcardPeerTest, RandomPatternsAnswerAsFnmatch) {
    String::Init(nullptr, kEngineStringModule, true);
    // A fixed seed, so a failing pair comes up again on the next run.
    std::mt19937 rng(20240302);
    const std::string letters = "abAB\xE9\xC9\x9C\x8C";
    // Four of the twelve characters are wildcards, so about a third of each pattern is. Texts are
    // drawn from the letters alone.
    const std::string patternChars = letters + "**??";
    struct Pair {
        std::string pattern, text;
    };
    std::vector<Pair> pairs;
    for (int i = 0; i < 3000; ++i)
        pairs.push_back({Random(rng, patternChars, 7), Random(rng, letters, 9)});

    const char* base = std::getenv("HARBINLOW_TEST_TMP");
    std::filesystem::path dir = base ? base : std::filesystem::temp_directory_path().string();
    std::filesystem::create_directories(dir);
    // The process id keeps test processes running at the same time from sharing a file.
    std::filesystem::path file = dir / ("wildcards-" + std::to_string(getpid()) + ".txt");
    {
        // The stream lives in its own block so that the file is flushed and closed before the
        // oracle reads it.
        std::ofstream out(file);
        // Each field starts with "x" so that an empty text stays a field.
        for (const Pair& p : pairs)
            out << "x" << Hex(UpperAscii(p.pattern)) << " x" << Hex(UpperAscii(p.text)) << "\n";
    }
    std::vector<std::string> answers = RunOracle("wildcard " + file.string());
    std::filesystem::remove(file);
    ASSERT_EQ(answers.size(), pairs.size());
    int disagreed = 0;
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        // The engine gets the pair in its original case, while the oracle got both sides in upper
        // case, so agreement requires StrMatchWildcard to ignore case.
        int ours = StrMatchWildcard(pairs[i].pattern.c_str(), pairs[i].text.c_str());
        if (std::to_string(ours) == answers[i])
            continue;
        // Only the first ten disagreements are printed; the count goes on for the final check.
        if (++disagreed <= 10)
            ADD_FAILURE() << "pattern " << Hex(pairs[i].pattern) << " text " << Hex(pairs[i].text)
                          << ": ours " << ours << ", fnmatch " << answers[i];
    }
    EXPECT_EQ(disagreed, 0);
}
