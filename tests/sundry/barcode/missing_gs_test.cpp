// The renderer when the Ghostscript library cannot be loaded.
#include "../private_home.h"
#include "Sundry/Sundry.h"
#include "platform/responder.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace sundry;

TEST(BarcodeMissingGsTest, TellsTheUserOnceAndWritesNothing) {
    ScriptedResponder responder;
    responder.Answer(IDOK);
    ResponderScope scope(responder);
    CString bmp = CString((sundry_test::PrivateDir() / "none.bmp").string().c_str());
    EXPECT_EQ(CreateBarcodeImage("10 10 30 30 rectfill showpage\n", bmp), 0);
    auto boxes = responder.MessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_STREQ(boxes[0].text.GetString(),
                 "Could not load the script dll. Make sure it is installed on your system.");
    EXPECT_FALSE(std::filesystem::exists(bmp.GetString()));
    EXPECT_TRUE(responder.Failures().empty());
}
