// Sheet records other than cells: rows and columns, protection, page
// setup, window settings, panes, the selection and merged areas.
#include "engine/core/biff/book_reader.h"
#include "engine/core/biff/record_ids.h"
#include "engine/core/book/book.h"
#include "engine/core/book/sheet.h"
#include "engine/core/formats/cell_format.h"
#include "engine/core/model/row.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace {

constexpr int kMaxHeaderText = 255;
constexpr WORD kWindowFrozen = 0x0010;

void SetBit(WORD& word, WORD bit, bool on) {
    word = on ? WORD(word | bit) : WORD(word & ~bit);
}
} // namespace

bool CWBBookReader::ReadSheetRecord(CWBSheet& sheet) {
    PrintInfo& print = sheet.GetPrintInfo();
    switch (m_rs.Number()) {
    case biff::kDimensions:
        ReadDimensions(sheet);
        break;
    case biff::kRow:
        ReadRow(sheet);
        break;
    case biff::kColInfo:
        ReadColInfo(sheet);
        break;
    case biff::kDefaultRowHeight: {
        WORD option = m_rs.U16();
        WORD height = m_rs.U16();
        sheet.GetRowInfo().SetDefaultSize(nullptr, height, (option & 1) == 0);
        break;
    }
    case biff::kStandardWidth:
        sheet.SetStandardWidth(m_rs.U16());
        break;
    case biff::kProtect:
        sheet.SetProtected((m_rs.U16() & 1) != 0);
        break;
    case biff::kPassword:
        // Protected sheets with a password are not read.
        if (m_rs.U16() != 0 && sheet.IsProtected())
            ThrowNotSupportedException();
        break;
    case biff::kHeader:
        ReadHeaderFooter(sheet, true);
        break;
    case biff::kFooter:
        ReadHeaderFooter(sheet, false);
        break;
    case biff::kLeftMargin:
        print.margins[PrintInfo::kLeft] = m_rs.F64();
        break;
    case biff::kRightMargin:
        print.margins[PrintInfo::kRight] = m_rs.F64();
        break;
    case biff::kTopMargin:
        print.margins[PrintInfo::kTop] = m_rs.F64();
        break;
    case biff::kBottomMargin:
        print.margins[PrintInfo::kBottom] = m_rs.F64();
        break;
    case biff::kHCenter:
        SetBit(print.flags, PrintInfo::kCenterAcross, (m_rs.U16() & 1) != 0);
        break;
    case biff::kVCenter:
        SetBit(print.flags, PrintInfo::kCenterDown, (m_rs.U16() & 1) != 0);
        break;
    case biff::kPrintHeaders: {
        bool on = m_rs.U16() != 0;
        if (!m_sheetSettingsSeen) {
            SetBit(print.flags, PrintInfo::kRowHeadings, on);
            SetBit(print.flags, PrintInfo::kColHeadings, on);
        }
        break;
    }
    case biff::kPrintGridLines:
        SetBit(print.flags, PrintInfo::kGridLines, (m_rs.U16() & 1) != 0);
        break;
    case biff::kWsBool:
        SetBit(print.flags, PrintInfo::kFitToPages, (m_rs.U16() & 0x100) != 0);
        break;
    case biff::kSetup:
        ReadSetup(sheet);
        break;
    case biff::kPls:
        break; // no printer to look up
    case biff::kHorizontalPageBreaks:
        ReadPageBreaks(sheet, true);
        break;
    case biff::kVerticalPageBreaks:
        ReadPageBreaks(sheet, false);
        break;
    case biff::kWindow2:
        ReadWindow2(sheet);
        break;
    case biff::kPane:
        ReadPane(sheet);
        break;
    case biff::kSelection:
        ReadSelection(sheet);
        break;
    case biff::kScl: {
        DWORD numerator = m_rs.U16();
        DWORD denominator = m_rs.U16();
        if (denominator != 0) {
            DWORD zoom = (numerator * 100 + denominator / 2) / denominator;
            sheet.GetSheetWindow().zoom = static_cast<WORD>(std::min<DWORD>(zoom, 0xFFFF));
        }
        break;
    }
    case biff::kMergedCells:
        ReadMergedCells(sheet);
        break;
    default:
        return ReadNativeSheetRecord(sheet);
    }
    return true;
}

void CWBBookReader::ReadDimensions(CWBSheet& sheet) {
    m_rs.U32();
    DWORD rowsUsed = m_rs.U32();
    // Only a bound: rows are made as cells arrive. The sheet's row table
    // takes its room at once rather than growing (and moving) a thousand
    // rows at a time.
    if (rowsUsed > kWBMaxRow + 1)
        ThrowWrongFile();
    sheet.Reserve(static_cast<int>(rowsUsed));
}

void CWBBookReader::ReadRow(CWBSheet& sheet) {
    LONG row = m_rs.U16();
    WORD firstCol = m_rs.U16();
    WORD colsEnd = m_rs.U16();
    WORD height = m_rs.U16();
    m_rs.U16();
    m_rs.U16();
    WORD option = m_rs.U16();
    WORD format = m_rs.U16();
    if (colsEnd != 0 && (colsEnd < firstCol || colsEnd > kWBMaxCol + 1))
        ThrowWrongFile();
    if (static_cast<size_t>(row) >= m_rowEnds.size())
        m_rowEnds.resize(static_cast<size_t>(row) + 1);
    m_rowEnds[static_cast<size_t>(row)] = colsEnd;
    WORD rowFormat = (option & 0x80) != 0 ? CheckedFormat(format & 0x0FFF) : WORD(15);
    sheet.SetRowAttributes(row, row, (height & 0x8000) != 0, height & 0x7FFF, (option & 0x40) == 0,
                           rowFormat, -1, (option & 0x20) != 0, option & 0x07,
                           (option & 0x10) != 0);
}

void CWBBookReader::ReadColInfo(CWBSheet& sheet) {
    LONG first = m_rs.U16();
    LONG last = m_rs.U16();
    WORD width = m_rs.U16();
    WORD format = CheckedFormat(m_rs.U16());
    WORD option = m_rs.U16();
    if (last == kWBMaxCol + 1)
        last = kWBMaxCol;
    if (first > kWBMaxCol || last > kWBMaxCol || last < first)
        ThrowWrongFile();
    sheet.SetColAttributes(first, last, false, width, format, -1, (option & 1) != 0,
                           (option >> 8) & 7, (option & 0x1000) != 0);
}

void CWBBookReader::ReadHeaderFooter(CWBSheet& sheet, bool header) {
    std::string text;
    if (m_rs.Remaining() > 0) {
        int length = m_rs.Biff8Strings() ? m_rs.U16() : m_rs.U8();
        text = m_rs.ReadText(length, kMaxHeaderText);
    }
    PrintInfo& print = sheet.GetPrintInfo();
    header ? print.SetHeader(text.c_str()) : print.SetFooter(text.c_str());
}

void CWBBookReader::ReadSetup(CWBSheet& sheet) {
    PrintInfo& print = sheet.GetPrintInfo();
    WORD paper = m_rs.U16();
    WORD scale = m_rs.U16();
    print.firstPage = m_rs.U16();
    print.pagesWide = m_rs.U16();
    print.pagesTall = m_rs.U16();
    WORD option = m_rs.U16();
    WORD resolution = m_rs.U16();
    WORD yResolution = m_rs.U16();
    print.margins[PrintInfo::kHeader] = m_rs.F64();
    print.margins[PrintInfo::kFooter] = m_rs.F64();
    WORD copies = m_rs.U16();
    bool noPrinterData = (option & 0x04) != 0;
    SetBit(print.flags, PrintInfo::kNoPrinterData, noPrinterData);
    if (noPrinterData)
        return;
    print.paperSize = paper;
    print.scale = scale;
    print.quality = resolution;
    print.yResolution = yResolution;
    print.copies = copies;
    SetBit(print.flags, PrintInfo::kAcrossThenDown, (option & 0x01) != 0);
    SetBit(print.flags, PrintInfo::kLandscape, (option & 0x02) == 0);
    SetBit(print.flags, PrintInfo::kBlackAndWhite, (option & 0x08) != 0);
    SetBit(print.flags, PrintInfo::kAutoFirstPage, (option & 0x80) == 0);
}

void CWBBookReader::ReadPageBreaks(CWBSheet& sheet, bool rows) {
    int count = m_rs.U16();
    PrintInfo& print = sheet.GetPrintInfo();
    for (int i = 0; i < count; ++i) {
        WORD at = m_rs.U16();
        WORD start = m_rs.U16();
        m_rs.U16();
        if (start != 0)
            continue;
        if (rows)
            print.rowBreaks.Insert(at);
        else if (at <= kWBMaxCol + 1)
            print.colBreaks.Insert(at);
    }
}

void CWBBookReader::ReadWindow2(CWBSheet& sheet) {
    CWBSheetWindow& window = sheet.GetSheetWindow();
    WORD option = m_rs.U16();
    WORD top = m_rs.U16();
    WORD left = m_rs.U16();
    if (left > kWBMaxCol)
        ThrowWrongFile();
    WORD flags = window.optionsA;
    flags = WORD((flags & ~0x03) | (option & 0x03));
    if (!m_sheetSettingsSeen) {
        SetBit(flags, 0x04, (option & 0x04) != 0);
        SetBit(flags, 0x08, (option & 0x04) != 0);
    }
    flags = WORD((flags & ~0x01F0) | ((option & 0xF8) << 1));
    window.optionsA = flags;
    window.topRow = top;
    window.leftCol = left;
    if (m_rs.Remaining() >= 4) {
        DWORD colour = m_rs.U32();
        // Excel 97 keeps a palette index in the low word.
        window.gridColour = m_nativeType ? colour : (0x01000000u | (colour & 0xFFFF));
    } else if (m_rs.Remaining() >= 2) {
        window.gridColour = 0x01000000u | m_rs.U16();
    }
    m_book.GetBookWindow().SetSheetSelected(sheet.GetIndex(), (option & 0x0200) != 0);
}

void CWBBookReader::ReadPane(CWBSheet& sheet) {
    CWBSheetWindow& window = sheet.GetSheetWindow();
    WORD cols = m_rs.U16();
    WORD rows = m_rs.U16();
    WORD top = m_rs.U16();
    WORD left = m_rs.U16();
    // A split window (not frozen) keeps its split in twips here: nothing
    // of it is taken. A frozen pane that names columns past the sheet is
    // damaged and ignored; neither refuses the book.
    if ((window.optionsA & kWindowFrozen) == 0)
        return;
    if (left > kWBMaxCol || cols > kWBMaxCol + 1)
        return;
    window.frozenFirstCol = window.leftCol;
    window.frozenFirstRow = window.topRow;
    window.frozenCols = cols;
    window.frozenRows = rows;
    if (cols != 0)
        window.leftCol = left;
    if (rows != 0)
        window.topRow = top;
}

void CWBBookReader::ReadSelection(CWBSheet& sheet) {
    CWBSheetWindow& window = sheet.GetSheetWindow();
    BYTE pane = m_rs.U8();
    LONG activeRow = m_rs.U16();
    LONG activeCol = m_rs.U16();
    int activeIndex = m_rs.U16();
    int count = m_rs.U16();
    if (activeCol > kWBMaxCol)
        ThrowWrongFile();
    std::vector<CWBRange> ranges;
    for (int i = 0; i < count; ++i) {
        LONG row1 = m_rs.U16();
        LONG row2 = m_rs.U16();
        LONG col1 = m_rs.U8();
        LONG col2 = m_rs.U8();
        ranges.push_back({std::min(row1, row2), std::min(col1, col2), std::max(row1, row2),
                          std::max(col1, col2)});
    }
    bool frozen = (window.optionsA & kWindowFrozen) != 0;
    if (!((pane == 3 && !frozen) || (pane == 0 && frozen)))
        return;
    CWBSelection& selection = window.Selection();
    if (!ranges.empty() &&
        selection.SetRanges(static_cast<int>(ranges.size()), ranges.data()) != WBERR_NONE)
        ThrowMemoryException();
    if (activeIndex >= static_cast<int>(ranges.size()))
        activeIndex = 0;
    selection.SetActiveCell({activeRow, activeCol}, activeIndex);
}

void CWBBookReader::ReadMergedCells(CWBSheet& sheet) {
    int count = m_rs.U16();
    CWBTable& areas = sheet.MergedAreas();
    CWBTable& formats = m_book.GetCellFormatTable();
    for (int i = 0; i < count; ++i) {
        LONG row1 = m_rs.U16();
        LONG row2 = m_rs.U16();
        LONG col1 = m_rs.U16();
        LONG col2 = m_rs.U16();
        if (row2 < row1 || col2 < col1 || col1 > kWBMaxCol || col2 > kWBMaxCol)
            ThrowWrongFile();
        CWBRange area{row1, col1, row2, col2};
        if (area.IsWholeSheet())
            ThrowNotSupportedException();
        if (areas.GetSize() >= CWBSheet::kMaxMergedAreas - 1)
            ThrowWrongFile();
        int n = areas.AppendSlot();
        areas.Put(n, new CWBMergedArea(area));
        // Cells inside carry the area's index and a merged format.
        const LONG lastRow = std::min(row2, sheet.GetLastRow());
        for (LONG row = row1; row <= lastRow; ++row) {
            CWBRow* r = sheet.GetRow(row);
            if (r == nullptr)
                continue;
            const LONG lastCol = std::min<LONG>(col2, r->GetSize() - 1);
            for (LONG col = col1; col <= lastCol; ++col) {
                CWBCell* cell = r->GetCell(static_cast<int>(col));
                if (cell == nullptr)
                    continue;
                cell->SetMergeIndex(static_cast<WORD>(n));
                const auto* old = static_cast<const CWBCellFormat*>(formats.Get(cell->GetFormat()));
                if (old == nullptr || old->IsMerged())
                    continue;
                auto merged = std::make_unique<CWBCellFormat>();
                merged->Assign(*old);
                merged->SetMerged(true);
                cell->SetFormat(static_cast<WORD>(formats.AddUniqueOwned(merged.release())));
            }
        }
        if (area.IsWholeRows())
            sheet.GetRowInfo().SetMergeIndex(row1, row2, static_cast<SHORT>(n));
        if (area.IsWholeColumns())
            sheet.GetColInfo().SetMergeIndex(col1, col2, static_cast<SHORT>(n));
    }
}
