// Books that LibreOffice and Gnumeric wrote, loaded with Load and printed
// with PrintWS to the file printer, held against LibreOffice's printing of
// the same files (tests/oracle/print_books_peer.py): the same cells on each
// page, the footer on every page and nothing past the right margin. One
// LibreOffice run writes and prints every book.
#include "host_support.h"

#include "tests/engine/peer/peer_support.h"

#include <filesystem>

TEST_F(HostTest, PrintedBooksLineUpWithLibreOfficesPrintingOfThem) {
    const std::string folder = (std::filesystem::current_path() / "books").string();
    RunPythonOracle("print_books_peer.py", "write " + folder);
    // The merged areas paint their texts over their rows; the 300 and
    // 600 dpi books print at the paper's size, eight columns a page.
    for (const char* name : {"merged", "merged-gnumeric", "print300", "print600"}) {
        SCOPED_TRACE(name);
        HWND worksheet = MakeWorksheet();
        const std::string book = folder + "/" + name + ".xls";
        ASSERT_EQ(Load(worksheet, book.c_str()), 11);
        // Without the print dialog, whose printer choice would set every
        // sheet's resolution: the book's page setup decides. The file
        // printer asks where to write.
        const std::string ours = folder + "/" + name + "-engine.pdf";
        m_responder.ChooseFileAnswer(ours.c_str());
        PrintWS(worksheet, 0);
        ASSERT_TRUE(std::filesystem::exists(ours));
        const std::string footer = std::string(name).rfind("merged", 0) == 0 ? "" : " footer";
        EXPECT_EQ(RunPythonOracle("print_books_peer.py",
                                  "compare " + ours + " " + folder + "/" + name + "-lo.pdf" + footer),
                  std::vector<std::string>{"ok"});
    }
}
