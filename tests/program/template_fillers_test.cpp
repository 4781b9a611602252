// The filler bytes: inserting then removing gives any block back; short
// files pass unchanged or are refused; every template the build made
// comes apart and together again.
#include "Ledgerly/forms/template_fillers.h"

#include "tools/tplc/tpl_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>

namespace {

using template_fillers::InsertFillers;
using template_fillers::RemoveFillers;
using template_fillers::RemoveResult;

TEST(TemplateFillers, InsertThenRemoveRestoresAnyBlock) {
    std::mt19937 random(20250101);
    std::vector<std::size_t> sizes = {21, 22, 25, 26, 100'000};
    for (int i = 0; i < 40; ++i)
        sizes.push_back(std::uniform_int_distribution<std::size_t>(21, 100'000)(random));
    for (std::size_t size : sizes) {
        std::vector<unsigned char> block(size);
        for (unsigned char& b : block)
            b = static_cast<unsigned char>(random());
        std::vector<unsigned char> file = block;
        ASSERT_TRUE(InsertFillers(file)) << size;
        ASSERT_EQ(file.size(), size + 5);
        for (std::size_t position : template_fillers::kPositions)
            EXPECT_EQ(file[position], 0xA5) << size;
        EXPECT_EQ(RemoveFillers(file), RemoveResult::kRemoved);
        EXPECT_EQ(file, block) << size;
    }
}

TEST(TemplateFillers, ShortFiles) {
    for (std::size_t size = 0; size <= 4; ++size) {
        std::vector<unsigned char> file(size, 0x5A);
        EXPECT_EQ(RemoveFillers(file), RemoveResult::kPlain) << size;
        EXPECT_EQ(file, std::vector<unsigned char>(size, 0x5A));
    }
    // Five to 25 bytes cannot hold the last position: removing would read
    // past the end.
    for (std::size_t size = 5; size <= 25; ++size) {
        std::vector<unsigned char> file(size, 0x5A);
        EXPECT_EQ(RemoveFillers(file), RemoveResult::kTooShort) << size;
        EXPECT_EQ(file.size(), size);
    }
    for (std::size_t size = 0; size <= 20; ++size) {
        std::vector<unsigned char> block(size, 1);
        EXPECT_FALSE(InsertFillers(block)) << size;
        EXPECT_EQ(block.size(), size);
    }
}

TEST(TemplateFillers, EveryBuiltTemplateRoundTrips) {
    int seen = 0;
    for (const auto& entry :
         std::filesystem::directory_iterator(HARBINLOW_BINARY_DIR "/T2Data/tpl")) {
        if (entry.path().extension() != ".t")
            continue;
        std::vector<unsigned char> file;
        ASSERT_TRUE(tpl::ReadWholeFile(entry.path().string(), file));
        std::vector<unsigned char> block = file;
        ASSERT_EQ(RemoveFillers(block), RemoveResult::kRemoved) << entry.path();
        for (std::size_t position : template_fillers::kPositions)
            EXPECT_EQ(file[position], 0xA5) << entry.path();
        ASSERT_TRUE(InsertFillers(block));
        EXPECT_EQ(block, file) << entry.path();
        ++seen;
    }
    EXPECT_GE(seen, 2); // main and barcode at least
}

} // namespace
