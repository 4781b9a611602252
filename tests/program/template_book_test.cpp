// What a compiled template holds as a whole: the engine's own reader gives
// the compiled book back byte for byte; the format texts and colours of the
// shared styles come back exactly; neighbouring cells keep their own border
// edges; "main" is laid out from the forms list; and the dump gives the
// normalised source again.
#include "template_test_support.h"

#include "tools/tplc/tpl_dump.h"
#include "tools/tplc/tpl_parser.h"
#include "tools/tplc/tpl_styles.h"

#include "engine/core/book/book.h"
#include "engine/core/book/sheet.h"
#include "engine/core/formats/cell_format.h"
#include "engine/core/formats/font.h"
#include "engine/core/formats/num_fmt_element.h"
#include "engine/core/formats/palette.h"
#include "engine/core/model/cell.h"
#include "platform/cp1252.h"

namespace {

using template_test::CompileText;
using template_test::FormatAt;
using template_test::LoadedCopy;
using template_test::SourceFolder;

// The shared styles, as the compiler reads them.
tpl::StyleTable SharedStyles(std::vector<tpl::StyleDef>& defs) {
    std::string text;
    EXPECT_TRUE(tpl::ReadWholeFile(HARBINLOW_SOURCE_DIR "/T2Data/src/styles.tpl", text));
    tpl::Diagnostics diag;
    EXPECT_TRUE(tpl::ParseStyleFile("styles.tpl", text, defs, diag)) << diag.Text();
    tpl::StyleTable styles;
    EXPECT_TRUE(styles.Build(defs, diag)) << diag.Text();
    return styles;
}

const char* const kRichSource =
    "tpl 1\nform S8\nsource \"T2 SCH 8\"\ninclude styles\n"
    "style head size=12 bold align=center\n"
    "page 1\ncolumns A 30, B-C 14\nrows 1 20\nfreeze A5\ngridlines off\n"
    "setup orientation=landscape print-area=A1:K60\nlinecolumns Q R\nendrow 60\n"
    "A1 \"Capital cost allowance\" @head\nB5 input @amount-cents line 200 zero\n"
    "C5 =B5*S8_2!A1 @calc line 201\nrow 6 r \"/B\"\nB6 applied =S50!B5 @link\n"
    "merge A1:C1\npage 2\nA1 0.5 @percent\nB2:D2 input @date\n";

// The engine's reader, given the tool's scrambled block, gives a book
// whose native save equals the compiled book's.
TEST(TemplateBook, ScrambledBlockReadsBackToTheSameBook) {
    SourceFolder folder;
    template_test::Compiled compiled = CompileText(folder, "forms/S8.tpl", kRichSource);
    ASSERT_TRUE(compiled.book) << compiled.diag.Text();
    std::string error;
    const std::vector<unsigned char> plain = tpl::NativeBlock(*compiled.book, &error);
    ASSERT_FALSE(plain.empty()) << error;
    tpl::BookRef loaded = LoadedCopy(*compiled.book);
    EXPECT_EQ(tpl::NativeBlock(*loaded, &error), plain);
    // The layout: the count masked, the stream reversed and masked.
    const std::vector<unsigned char> scrambled = tpl::ScrambleBlock(plain);
    ASSERT_EQ(scrambled.size(), plain.size());
    EXPECT_EQ(scrambled[0], plain[0] ^ 0xA7);
    EXPECT_EQ(scrambled[4], plain.back() ^ 0xA7);
    EXPECT_EQ(scrambled.back(), plain[4] ^ 0xA7);
}

// Every format text of the shared styles reads back byte for byte through
// the book's number-format table, and every colour exactly.
TEST(TemplateBook, SharedFormatTextsAndColoursReadBackExactly) {
    std::vector<tpl::StyleDef> defs;
    const tpl::StyleTable styles = SharedStyles(defs);
    std::string body;
    int row = 0;
    for (const std::string& name : styles.Names())
        body += "B" + std::to_string(++row) + " \"x\" @" + name + "\n";
    SourceFolder folder;
    template_test::Compiled compiled =
        CompileText(folder, "forms/S50.tpl", template_test::OnePageSource("S50", body));
    ASSERT_TRUE(compiled.book) << compiled.diag.Text();
    tpl::BookRef loaded = LoadedCopy(*compiled.book);
    int formats = 0;
    row = 0;
    for (const std::string& name : styles.Names()) {
        const tpl::Look& look = *styles.Find(name);
        const CWBCellFormat& format = FormatAt(*loaded, 0, ++row, 2);
        if (look.format) {
            const auto* entry = static_cast<const CWBNumFmtElement*>(
                loaded->GetNumFmtTable().Get(format.GetNumFmt()));
            ASSERT_NE(entry, nullptr) << name;
            EXPECT_EQ(entry->m_entry.format.CodeText(2).str(), *look.format) << name;
            ++formats;
        }
        const auto& builtin = CWSPalette::BuiltinColours();
        if (look.colour) {
            EXPECT_EQ(loaded->GetPalette().GetColor(loaded->GetFont(format.GetFont())->GetColour()),
                      builtin[static_cast<std::size_t>(*look.colour)])
                << name;
        }
        if (look.fill && *look.fill >= 0) {
            EXPECT_EQ(loaded->GetPalette().GetColor(format.GetForeground()),
                      builtin[static_cast<std::size_t>(*look.fill)])
                << name;
        }
    }
    EXPECT_GE(formats, 60);
    // The meanings the program tests, by value.
    EXPECT_EQ(
        CWSPalette::BuiltinColours()[static_cast<std::size_t>(*styles.Find("calc-alt")->colour)],
        0xF96F2Au);
    EXPECT_EQ(
        CWSPalette::BuiltinColours()[static_cast<std::size_t>(*styles.Find("link-alt")->colour)],
        0x808000u);
    EXPECT_EQ(
        CWSPalette::BuiltinColours()[static_cast<std::size_t>(*styles.Find("action")->colour)],
        0x800080u);
}

// The engine's range change clears a neighbour's facing side; a compiled
// cell ends with exactly the edges it declares.
TEST(TemplateBook, AdjacentCellsKeepTheirOwnEdges) {
    SourceFolder folder;
    template_test::Compiled compiled = CompileText(
        folder, "forms/S50.tpl",
        "tpl 1\nform S50\nstyle under borders=bottom:thin\nstyle over borders=top:double\n"
        "style right borders=right:thick\nstyle left borders=left:dotted\n"
        "style box borders=all:medium\nstyle bare borders=none\npage 1\n"
        "B2 - @under\nB3 - @over\nC2 - @right\nD2 - @left\nB5:D5 - @box\nC5 - @bare\n");
    ASSERT_TRUE(compiled.book) << compiled.diag.Text();
    tpl::BookRef loaded = LoadedCopy(*compiled.book);
    auto side = [&](int row, int col, int s) {
        return FormatAt(*loaded, 0, row, col).Borders().GetSide(s).style;
    };
    EXPECT_EQ(side(2, 2, CWBBorders::kBottom), 1);
    EXPECT_EQ(side(3, 2, CWBBorders::kTop), 6);
    EXPECT_EQ(side(2, 3, CWBBorders::kRight), 5);
    EXPECT_EQ(side(2, 4, CWBBorders::kLeft), 4);
    EXPECT_EQ(side(2, 2, CWBBorders::kTop), 0);
    EXPECT_EQ(side(3, 2, CWBBorders::kBottom), 0);
    // A cell named twice takes its styles in order: C5 ends without edges
    // while its neighbours keep theirs.
    EXPECT_EQ(side(5, 3, CWBBorders::kLeft), 0);
    EXPECT_EQ(side(5, 2, CWBBorders::kRight), 2);
    EXPECT_EQ(side(5, 4, CWBBorders::kLeft), 2);
}

TEST(TemplateBook, MainHoldsRefThenEveryPageInOrder) {
    SourceFolder folder;
    folder.Write(
        "forms/S5.tpl",
        "tpl 1\nform S5\ninclude styles\npage 1\nA1 0\nB2 \"five\"\npage 2\nA1 =S5_1!A1\n");
    const tpl::SourceTree tree(folder.Root());
    tpl::TemplateCompiler compiler(tree);
    tpl::Diagnostics diag;
    ASSERT_TRUE(compiler.Open(diag));
    tpl::BookRef main = compiler.CompileMain(diag);
    ASSERT_TRUE(main) << diag.Text();
    tpl::BookRef loaded = LoadedCopy(*main);
    const std::vector<std::string> expected = {"Ref",  "T2_1", "T2_2", "S5_1", "S5_2", "S7",
                                               "S8_1", "S8_2", "S50",  "S53",  "S100"};
    ASSERT_EQ(loaded->GetSheetCount(), static_cast<int>(expected.size()));
    for (int i = 0; i < loaded->GetSheetCount(); ++i)
        EXPECT_EQ(loaded->GetSheet(i)->GetName(), expected[i]);
    // Ref and S5 from their sources; the flags of S5 and S7 are 0.
    EXPECT_FALSE(FormatAt(*loaded, 0, 2, 2).IsLocked());
    EXPECT_EQ(std::string(loaded->GetSheet(3)->GetCell(1, 1)->Value().GetText()), "five");
    for (int sheet : {3, 5}) {
        const CWBCell* flag = loaded->GetSheet(sheet)->GetCell(0, 0);
        ASSERT_NE(flag, nullptr) << sheet;
        EXPECT_TRUE(flag->Value().IsNumber());
        EXPECT_EQ(flag->Value().GetNumber(), 0);
        EXPECT_FALSE(flag->IsFormula());
    }
    EXPECT_EQ(loaded->GetSheet(6)->GetUsedRange().row1, -1); // a placeholder
}

// The main.t of the build follows the shipped forms list.
TEST(TemplateBook, TheBuildsMainFollowsTheFormsList) {
    std::string text;
    ASSERT_TRUE(tpl::ReadWholeFile(HARBINLOW_SOURCE_DIR "/T2Data/src/forms.tsv", text));
    tpl::Manifest manifest;
    tpl::Diagnostics diag;
    ASSERT_TRUE(manifest.Load("forms.tsv", text, diag)) << diag.Text();
    EXPECT_EQ(manifest.Forms().size(), 281u);
    std::vector<unsigned char> file;
    ASSERT_TRUE(tpl::ReadWholeFile(HARBINLOW_BINARY_DIR "/T2Data/tpl/main.t", file));
    tpl::BookRef main = tpl::BookRef::Empty();
    std::string error;
    ASSERT_TRUE(tpl::DecodeTemplate(file, *main, &error)) << error;
    const std::vector<std::string> names = manifest.MainSheetNames();
    ASSERT_EQ(main->GetSheetCount(), static_cast<int>(names.size()));
    EXPECT_LT(main->GetSheetCount(), CWBBook::kMaxSheets / 2);
    for (int i = 0; i < main->GetSheetCount(); ++i)
        ASSERT_EQ(main->GetSheet(i)->GetName(), names[i]) << i;
    for (const char* flagged : {"S5_1", "S7_1", "S53"}) {
        CWBSheet* sheet = main->FindSheetByName(flagged);
        ASSERT_NE(sheet, nullptr) << flagged;
        ASSERT_NE(sheet->GetCell(0, 0), nullptr) << flagged;
        EXPECT_TRUE(sheet->GetCell(0, 0)->Value().IsNumber()) << flagged;
        EXPECT_EQ(sheet->GetCell(0, 0)->Value().GetNumber(), 0) << flagged;
    }
}

// The dump of a template in normalised form is that source again, and the
// import of its Excel 97 save gives the same source.
TEST(TemplateBook, DumpAndImportGiveTheNormalisedSource) {
    const std::string normalised =
        "tpl 1\nform S8\nsource \"T2 SCH 8\"\ninclude styles\n"
        "style f1 size=12 bold=yes align=center\n\n"
        "page 1\ncolumns A 30, B-C 14\nrows 1 20\nfreeze A5\ngridlines off\n"
        "setup orientation=landscape print-area=A1:K60\nlinecolumns Q R\nendrow 60\n"
        "A1 \"Capital cost allowance\" @f1\n"
        "B5 input @amount-cents line 200 zero\n"
        "C5 =B5*S8_2!A1 @calc line 201\n"
        "row 6 r \"/B\"\nB6 applied =S50!B5 @link\n"
        "row 7 r \"210|/C\"\nC7 input @amount map \"C,R\"\n"
        "merge A1:C1\n\n"
        "page 2\nA1 0.5 @percent\nB2:D2 input @date\n";
    SourceFolder folder;
    template_test::Compiled compiled = CompileText(folder, "forms/S8.tpl", normalised);
    ASSERT_TRUE(compiled.book) << compiled.diag.Text();
    std::vector<tpl::StyleDef> defs;
    const tpl::StyleTable styles = SharedStyles(defs);
    tpl::DumpOptions options;
    options.form = "S8";
    options.styles = &styles;
    options.includes = {"styles"};
    options.digits = 3;
    tpl::BookRef loaded = LoadedCopy(*compiled.book);
    std::vector<std::string> warnings;
    EXPECT_EQ(tpl::DumpSource(*loaded, options, &warnings), normalised);
    EXPECT_TRUE(warnings.empty());

    const std::string xls = folder.Path("S8.xls");
    ASSERT_EQ(compiled.book->SaveFile(nullptr, nullptr, xls.c_str(), CWBBook::kFileTypeExcel97),
              WBERR_NONE);
    tpl::BookRef imported = tpl::BookRef::Empty();
    ASSERT_EQ(imported->ReadFile(xls.c_str(), nullptr), WBERR_NONE);
    EXPECT_EQ(tpl::DumpSource(*imported, options, &warnings), normalised);
    EXPECT_TRUE(warnings.empty());
}

} // namespace
