// PDF documents: written whole at the end, or not at all. What the pages
// hold is checked against poppler by tests/oracle/gdi_pdf_check.py.
#include "gdi_test_support.h"
#include "scratch_dir.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void DrawPage(HDC dc, const char* text) {
    ASSERT_GT(StartPage(dc), 0);
    TextOut(dc, 600, 600, text, static_cast<int>(std::strlen(text)));
    ASSERT_GT(EndPage(dc), 0);
}

} // namespace

TEST(PdfTest, TheFileAppearsWholeAtEndDoc) {
    ScratchDir dir("gdi-pdf");
    std::string path = dir.Path("return.pdf");
    HDC dc = CreatePdfDC(path.c_str(), PageGeometry{});
    DOCINFOA doc{sizeof doc, "Tax Return", nullptr, nullptr, 0};
    ASSERT_GT(StartDoc(dc, &doc), 0);
    DrawPage(dc, "Page one");
    EXPECT_FALSE(std::filesystem::exists(path));
    DrawPage(dc, "Page two");
    ASSERT_GT(EndDoc(dc), 0);
    std::string bytes = ReadFile(path);
    EXPECT_EQ(bytes.substr(0, 5), "%PDF-");
    EXPECT_NE(bytes.find("%%EOF"), std::string::npos);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}),
              1); // no leftovers
    DeleteDC(dc);
}

TEST(PdfTest, AnAbortedDocumentLeavesTheOldFile) {
    ScratchDir dir("gdi-pdf");
    std::string path = dir.Path("return.pdf");
    std::ofstream(path) << "previous";
    DOCINFOA doc{sizeof doc, "Tax Return", nullptr, nullptr, 0};
    for (bool viaDelete : {false, true}) {
        HDC dc = CreatePdfDC(path.c_str(), PageGeometry{});
        ASSERT_GT(StartDoc(dc, &doc), 0);
        DrawPage(dc, "Never written");
        if (!viaDelete) {
            EXPECT_GT(AbortDoc(dc), 0);
        }
        DeleteDC(dc);
        EXPECT_EQ(ReadFile(path), "previous");
    }
}

TEST(PdfTest, FailuresAreReported) {
    ScratchDir dir("gdi-pdf");
    DOCINFOA doc{sizeof doc, "Tax Return", nullptr, nullptr, 0};
    // A folder that takes no file fails the document at its start, before
    // anything is drawn; one that goes away meanwhile fails it at the end.
    HDC dc = CreatePdfDC(dir.Path("missing/folder/out.pdf").c_str(), PageGeometry{});
    EXPECT_LE(StartDoc(dc, &doc), 0);
    DeleteDC(dc);
    std::filesystem::create_directories(dir.Path("going"));
    dc = CreatePdfDC(dir.Path("going/out.pdf").c_str(), PageGeometry{});
    ASSERT_GT(StartDoc(dc, &doc), 0);
    DrawPage(dc, "Nowhere to go");
    std::filesystem::remove_all(dir.Path("going"));
    EXPECT_LE(EndDoc(dc), 0);
    DeleteDC(dc);

    HDC idle = CreatePdfDC(dir.Path("idle.pdf").c_str(), PageGeometry{});
    EXPECT_EQ(StartPage(idle), SP_ERROR); // no document started
    EXPECT_EQ(EndDoc(idle), SP_ERROR);
    TextOut(idle, 0, 0, "ignored", 7); // drawing outside a page goes nowhere
    DeleteDC(idle);
    EXPECT_FALSE(std::filesystem::exists(dir.Path("idle.pdf")));

    GdiCanvas canvas(2, 2);
    EXPECT_EQ(StartDoc(canvas.dc(), &doc), SP_ERROR); // not a page DC
    PageGeometry bad;
    bad.marginPt = 400; // no printable area left
    EXPECT_EQ(CreatePdfDC("x.pdf", bad), nullptr);
}

// DOCINFO may name another file, as a print-to-file does.
TEST(PdfTest, DocInfoOutputOverridesThePath) {
    ScratchDir dir("gdi-pdf");
    std::string other = dir.Path("other.pdf");
    HDC dc = CreatePdfDC(dir.Path("first.pdf").c_str(), PageGeometry{});
    DOCINFOA doc{sizeof doc, "Tax Return", other.c_str(), nullptr, 0};
    ASSERT_GT(StartDoc(dc, &doc), 0);
    DrawPage(dc, "Elsewhere");
    ASSERT_GT(EndDoc(dc), 0);
    EXPECT_TRUE(std::filesystem::exists(other));
    EXPECT_FALSE(std::filesystem::exists(dir.Path("first.pdf")));
    DeleteDC(dc);
}
