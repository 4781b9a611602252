// Splitting, delimited lines and sorting against Python's str and csv.
#include "../string_arrays.h"
#include "Sundry/Sundry.h"
#include "peer.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

using namespace sundry;
using sundry_test::AskPeer;
using sundry_test::Items;
using sundry_test::PackList;
using sundry_test::UnpackList;

namespace {

std::string RandomText(std::mt19937_64& random, std::string_view alphabet, std::size_t maxLength) {
    std::string text;
    const std::size_t length = random() % (maxLength + 1);
    for (std::size_t i = 0; i < length; ++i)
        text += alphabet[random() % alphabet.size()];
    return text;
}

} // namespace

TEST(SundryTextPeerTest, GetArrayFromStringMatchesStrSplit) {
    std::mt19937_64 random(1);
    const char* const kDelimiters[] = {",", ";", ",,", "ab", ", "};
    std::vector<std::pair<std::string, std::string>> splits;
    for (int i = 0; i < 5000; ++i)
        splits.emplace_back(kDelimiters[random() % 5], RandomText(random, "ab,; ", 12));
    std::vector<std::string> cases;
    for (const auto& [delimiter, text] : splits)
        cases.push_back(PackList({delimiter, text}));
    const auto answers = AskPeer("split", cases);
    ASSERT_EQ(answers.size(), cases.size());
    for (std::size_t i = 0; i < splits.size(); ++i) {
        CStringArray pieces;
        GetArrayFromString(splits[i].second.c_str(), pieces, splits[i].first.c_str());
        ASSERT_EQ(Items(pieces), UnpackList(answers[i]))
            << "'" << splits[i].second << "' at '" << splits[i].first << "'";
    }
}

// Only where the two readers agree: unquoted fields of letters, digits and
// blanks, the last one not empty; quoted fields that are not last, with no
// inner quote and no blank at their edges. Decision-kept differences are a
// table in the unit tests.
TEST(SundryTextPeerTest, GetArrayFromCSVStringMatchesCsvReader) {
    std::mt19937_64 random(2);
    std::vector<std::string> lines;
    for (int i = 0; i < 5000; ++i) {
        const int fields = 1 + random() % 6;
        std::string line;
        for (int f = 0; f < fields; ++f) {
            const bool last = f == fields - 1;
            if (f > 0)
                line += ',';
            if (!last && random() % 3 == 0) {
                const std::string inner = RandomText(random, "abc1, ", 4);
                line += "\"x" + inner + "y\"";
            } else {
                std::string field = RandomText(random, "abz09 ", 5);
                if (last && field.empty())
                    field = "z";
                line += field;
            }
        }
        lines.push_back(line);
    }
    const auto answers = AskPeer("csv", lines);
    ASSERT_EQ(answers.size(), lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        CStringArray fields;
        GetArrayFromCSVString(lines[i].c_str(), fields, ",");
        ASSERT_EQ(Items(fields), UnpackList(answers[i])) << lines[i];
    }
}

TEST(SundryTextPeerTest, BubbleSortMatchesSortedByLowerCase) {
    std::mt19937_64 random(3);
    std::string printable;
    for (char c = ' '; c <= '~'; ++c)
        printable += c;
    std::vector<std::vector<std::string>> arrays;
    for (int i = 0; i < 2000; ++i) {
        // A small alphabet makes equal keys (and so stability) common.
        const std::string_view alphabet = i % 2 ? std::string_view(printable) : "aAbB_[`zZ";
        std::vector<std::string> items(random() % 13);
        for (auto& item : items)
            item = RandomText(random, alphabet, 4);
        arrays.push_back(items);
    }
    std::vector<std::string> cases;
    for (const auto& items : arrays)
        cases.push_back(PackList(items));
    for (const int ascending : {1, 0}) {
        const auto answers = AskPeer(ascending ? "sorted_asc" : "sorted_desc", cases);
        ASSERT_EQ(answers.size(), cases.size());
        for (std::size_t i = 0; i < arrays.size(); ++i) {
            CStringArray items;
            for (const auto& item : arrays[i])
                items.Add(item.c_str());
            bubbleSort(items, ascending);
            ASSERT_EQ(Items(items), UnpackList(answers[i])) << cases[i];
        }
    }
}
