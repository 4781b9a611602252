// Drawing in these tests measures with the pinned fonts, and the font
// caches go at exit so that the leak checker sees only real leaks.
#include "platform/gdi.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

class PinnedFonts : public ::testing::Environment {
public:
    void SetUp() override {
        ::setenv("FONTCONFIG_FILE", HARBINLOW_SOURCE_DIR "/tests/platform/fonts/fonts.conf", 1);
    }
    void TearDown() override { ReleaseGdiCaches(); }
};

[[maybe_unused]] auto* const g_fonts = ::testing::AddGlobalTestEnvironment(new PinnedFonts);

} // namespace
