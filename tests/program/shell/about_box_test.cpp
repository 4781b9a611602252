// The About box's texts and where its labels lead.
#include "shell_test_support.h"

#include "Ledgerly/shell/AboutBoxText.h"

namespace {

class AboutBoxTest : public ShellTest {};

TEST_F(AboutBoxTest, VersionPeriodNoticeAndCaption) {
    EXPECT_EQ(about_box::VersionText(), "2025.2 (30.1.0.1128)");
    EXPECT_EQ(about_box::PeriodText(), "2023/01/01 - 2026/05/31");
    EXPECT_EQ(about_box::NoticeText("Copyright (C) 2001-YYYY. YYYY!"),
              "Copyright (C) 2001-2026. 2026!");
    EXPECT_EQ(about_box::Caption(), "About Harbinlow T2 2025.2");
}

TEST_F(AboutBoxTest, WithoutJavaTheHintShows) {
    const about_box::JavaLabels labels = about_box::DescribeJava("", "", "");
    EXPECT_EQ(labels.java, "not installed");
    EXPECT_TRUE(labels.showHint);
    EXPECT_EQ(labels.hint,
              "Visit https://www.brimwell.example/t2/requirements.php for Java installation.");
}

TEST_F(AboutBoxTest, TheHintFollowsTheSettings) {
    box->WriteSettings("[Program]\r\nWebSite=https://maker.example\r\n");
    EXPECT_EQ(about_box::DescribeJava("", "", "").hint,
              "Visit https://maker.example/t2/requirements.php for Java installation.");
    box->WriteSettings("[Program]\r\nJavaRequirementsPage=https://maker.example/java\r\n");
    EXPECT_EQ(about_box::DescribeJava("", "", "").hint,
              "Visit https://maker.example/java for Java installation.");
}

TEST_F(AboutBoxTest, WithJavaThePathVersionAndRuntimeShow) {
    const struct {
        const char* path;
        const char* runtime;
        const char* expected;
    } cases[] = {
        {"/usr/lib/jvm/jdk-17/bin/java", "/usr/lib/jvm/jdk-17/lib/server/libjvm.so",
         "/usr/lib/jvm/jdk-17/bin/java (17.0.9, /usr/lib/jvm/jdk-17/lib/server/libjvm.so)"},
        // A library inside the program's folder loses that folder.
        {"/opt/java/bin/java", "/opt/java/bin/server/libjvm.so",
         "/opt/java/bin/java (17.0.9, server/libjvm.so)"},
        // The private runtime shows its path alone.
        {"/opt/Harbinlow/OpenJRE/bin/java", "/x/libjvm.so", "/opt/Harbinlow/OpenJRE/bin/java"},
    };
    for (const auto& c : cases) {
        const about_box::JavaLabels labels = about_box::DescribeJava(c.path, "17.0.9", c.runtime);
        EXPECT_EQ(labels.java, c.expected);
        EXPECT_FALSE(labels.showHint);
    }
}

TEST_F(AboutBoxTest, TheJavaLabelOpensTheJavaHome) {
    EXPECT_EQ(about_box::JavaFolder("/usr/lib/jvm/jdk-17/bin/java (17.0.9, x)"),
              "/usr/lib/jvm/jdk-17");
    EXPECT_EQ(about_box::JavaFolder("/opt/OpenJRE/BIN/JAVA"), "/opt/OpenJRE");
    EXPECT_EQ(about_box::JavaFolder("/opt/jre/java"), "/opt/jre");
    EXPECT_EQ(about_box::JavaFolder("not installed"), "");
}

} // namespace
