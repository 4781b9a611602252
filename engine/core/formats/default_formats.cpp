/*
 * Builds the default fonts and cell formats and puts them into a book's format tables.
 * EnsureDefaultFormatTables is the entry point: it has FillEmptyEntries create a record for each
 * vacant index, which MakeDefaultFont or MakeDefaultCellFormat then fills. Records already present
 * are left alone, so a partly filled book keeps its own. The formats refer to fonts by index, so
 * the rows of the format table and the order of the fonts must change together.
 */
#include "engine/core/formats/default_formats.h"

#include "engine/core/formats/cell_format.h"
#include "engine/core/formats/cell_rule.h"
#include "engine/core/formats/font.h"
#include "engine/core/formats/format_tables.h"
#include "engine/core/framework/locale.h"
#include "engine/core/model/table.h"

#include <memory>

namespace {
constexpr UINT kDefaultFaceString = 12069;
constexpr BYTE kShiftJisCharset = 128;

struct DefaultFormat {
    WORD font;
    WORD numFmt;
    bool style;
    WORD groups;
};

constexpr WORD kAllButFont = CWBCellFormat::kAllGroups & ~CWBCellFormat::kFontGroup;
constexpr WORD kAllButNumber = CWBCellFormat::kAllGroups & ~CWBCellFormat::kNumberGroup;

// Font, number format, style or cell, group bits.
constexpr DefaultFormat kDefaultFormats[kDefaultCellFormatCount] = {
    {0, 0, true, 0},              // 0: Normal
    {1, 0, true, kAllButFont},    // 1
    {1, 0, true, kAllButFont},    // 2
    {2, 0, true, kAllButFont},    // 3
    {2, 0, true, kAllButFont},    // 4
    {0, 0, true, kAllButFont},    // 5
    {0, 0, true, kAllButFont},    // 6
    {0, 0, true, kAllButFont},    // 7
    {0, 0, true, kAllButFont},    // 8
    {0, 0, true, kAllButFont},    // 9
    {0, 0, true, kAllButFont},    // 10
    {0, 0, true, kAllButFont},    // 11
    {0, 0, true, kAllButFont},    // 12
    {0, 0, true, kAllButFont},    // 13
    {0, 0, true, kAllButFont},    // 14
    {0, 0, false, 0},             // 15: the default of cells, rows and columns
    {1, 43, true, kAllButNumber}, // 16
    {1, 41, true, kAllButNumber}, // 17
    {1, 44, true, kAllButNumber}, // 18
    {1, 42, true, kAllButNumber}, // 19
    {1, 9, true, kAllButNumber},  // 20
};

// Grows the table when it is shorter than count but never shrinks it. With 3 fonts present and a
// count of 6, only entries 3 to 5 are made.
template <class Record, class Fill> void FillEmptyEntries(CWBTable& table, int count, Fill fill) {
    if (table.GetSize() < count)
        table.SetSize(count);
    for (int i = 0; i < count; ++i) {
        if (table.Get(i) != nullptr)
            continue;
        // The unique_ptr owns the record while fill runs, so an exception there frees it; release
        // then hands it to the table.
        auto record = std::make_unique<Record>();
        fill(i, *record);
        table.Put(i, record.release());
    }
}
} // namespace

void MakeDefaultFont(int index, CWBFont& font) {
    BYTE charset = TheLocale().m_uiCharset;
    WORD height = charset == kShiftJisCharset ? 220 : 200;
    bool bold = index == 1 || index == 3 || index == 4;
    bool italic = index == 2 || index == 3;
    CWSString face;
    face.LoadString(kDefaultFaceString);
    font.Set(height, bold, italic, false, false, false, false, CWBFont::kNoColour, face.GetText(),
             charset);
    // Must come after Set, which clears the whole style word, the placeholder bit included.
    if (index == 4)
        font.SetPlaceholder();
}

void MakeDefaultCellFormat(int index, CWBCellFormat& format) {
    // The index isn't checked; it must be from 0 to 20.
    const DefaultFormat& row = kDefaultFormats[index];
    // Styles have no parent; the one cell format, row 15, gets style 0 as its parent.
    WORD parent = row.style ? CWBCellFormat::kNoParent : WORD{0};
    format.Set(row.font, row.numFmt, true, false, row.style, false, parent, 0, false, 2, 0, false,
               row.groups, 0, 0, 1);
}

void EnsureDefaultFormatTables(CWBFormatTables& tables) {
    FillEmptyEntries<CWBCellFormat>(
        tables.GetCellFormatTable(), kDefaultCellFormatCount,
        [](int i, CWBCellFormat& format) { MakeDefaultCellFormat(i, format); });
    FillEmptyEntries<CWBFont>(tables.GetFontTable(), kDefaultFontCount,
                              [](int i, CWBFont& font) { MakeDefaultFont(i, font); });
    // A rule table that isn't empty is skipped whole. The fill does nothing because a new record
    // already has no message and no formula.
    if (tables.GetCellRuleTable().IsEmpty())
        FillEmptyEntries<CWBCellRule>(tables.GetCellRuleTable(), 1, [](int, CWBCellRule&) {});
    if (tables.GetRuleTextTable().IsEmpty())
        FillEmptyEntries<CWBRuleText>(tables.GetRuleTextTable(), 1, [](int, CWBRuleText&) {});
}
